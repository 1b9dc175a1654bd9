// The built program, copied under another name and run as a user runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/LogLines.h"
#include "support/TempDirectory.h"

namespace {

// exitCode stays -1 when the pipe cannot be made or when the child did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs `program` with `arguments` from `directory`, with XDG_RUNTIME_DIR set to `runtime`.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& directory, const std::string& runtime) {
    RunResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return result;
    pid_t child = ::fork();
    // In the child, standard output goes into the pipe and both original ends are closed, so the
    // parent's read sees end of file once the program exits.
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // Exit code 126 marks a failed chdir, and 127 below marks a failed exec.
        if (::chdir(directory.c_str()) != 0)
            ::_exit(126);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // argv[0] is the program path; the casts only satisfy execv's signature, and the strings
        // stay valid because exec replaces the process or _exit follows.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got;
    // Output is drained to end of file before waitpid, so a child that fills the pipe cannot block
    // while the parent waits for it.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir((m_dir / "bin").c_str(), 0755);
        ::mkdir((m_dir / "elsewhere").c_str(), 0755);
        // The built program is copied as bin/Foo, so every name it derives uses the title Foo; it
        // is run from a separate empty folder.
        m_program = m_dir / "bin/Foo";
        std::filesystem::copy_file(TAMSEL_PROGRAM, m_program);
        ::chmod(m_program.c_str(), 0755);
        m_binDirectory = m_dir / "bin/";
    }

    CTempDirectory m_dir;
    std::string m_program;
    std::string m_binDirectory;
};

TEST_F(ProgramRunTest, VersionLeavesTheBannerInTheLogBesideTheProgram) {
    std::string old(2000000, '\0');
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<char>('a' + i % 19);
    WriteBytes(m_binDirectory + "Foo.log", old);

    // The runtime folder is the scratch root, which is where the lock file appears.
    RunResult run = RunProgram(m_program, {"--version"}, m_dir / "elsewhere", m_dir.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "TamselCAD 1.4.0.0\n");

    std::string log = ReadBytes(m_binDirectory + "Foo.log");
    ASSERT_GT(log.size(), 1000000u);
    EXPECT_TRUE(log.compare(0, 1000000, old, 1000000, 1000000) == 0);
    // Unlike the in-process start-up, the whole banner including End is present, because the
    // process has exited.
    EXPECT_EQ(StampedLines(log.substr(1000000)), BannerLines(m_binDirectory, "Foo"));
    // The version run reads and writes no settings, and leaves the user's folder alone.
    EXPECT_EQ(m_dir.Entries(),
              (std::vector<std::string>{"Tamsel.TamselCAD.Foo.lock", "bin", "elsewhere"}));
    EXPECT_EQ(std::filesystem::is_empty(m_dir / "elsewhere"), true);
    EXPECT_EQ(std::filesystem::exists(m_binDirectory + "Foo.ini"), false);

    // The lock went with the process.
    int lock = ::open((m_dir / "Tamsel.TamselCAD.Foo.lock").c_str(), O_RDWR);
    // Taking the lock without waiting succeeds only because the program's lock was released when
    // the program ended.
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ::close(lock);
}

TEST_F(ProgramRunTest, ASecondInstanceRunsWhileTheFirstHoldsTheMutex) {
    int firstInstance =
        ::open((m_dir / "Tamsel.TamselCAD.Foo.lock").c_str(), O_RDWR | O_CREAT, 0600);
    // The test holds the lock as a first instance would.
    ASSERT_EQ(::flock(firstInstance, LOCK_EX | LOCK_NB), 0);

    RunResult run = RunProgram(m_program, {"--version"}, m_dir / "elsewhere", m_dir.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "TamselCAD 1.4.0.0\n");
    // There is no old log here, so the log is exactly one banner with no error line.
    EXPECT_EQ(StampedLines(ReadBytes(m_binDirectory + "Foo.log")),
              BannerLines(m_binDirectory, "Foo"));
    ::close(firstInstance);
}

}  // namespace
