// Runs the built program as a user does, with its standard output and error captured.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
    // Stays -1 when the spawn fails or the child does not exit normally, for example when a signal
    // ends it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments`; the captured streams pass through files in `scratch`.
inline ProgramRun RunProgramCapturing(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& scratch) {
    ProgramRun run;
    // The capture names are fixed, so each run truncates and then deletes whatever an earlier run
    // left in the same scratch directory.
    const std::string outPath = scratch + "/.stdout";
    const std::string errPath = scratch + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files in place of its standard output and error before the program
    // starts.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is the program path itself, then the arguments. The pointers borrow from strings
    // that outlive the spawn.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The child gets the test's own environment, and waiting before the files are read means they
    // are complete.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // A file that was never created reads as an empty string.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return run;
}
