// Children run in a group of their own, end within the bound when asked, say how they ended, and
// go with the program that started them however it ends.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDirectory.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kSleep = {"sleep", "30"};
// A sleep that has to be killed: env sets SIGTERM to be ignored and execs sleep.
const std::vector<std::string> kStubbornSleep = {"env", "--ignore-signal=TERM", "sleep", "30"};

std::string ProcessState(pid_t pid, std::string* command = nullptr) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size())
        return "";
    if (command != nullptr)
        *command = line.substr(open + 1, close - open - 1);
    return line.substr(close + 2, 1);
}

// Gone, or a zombie that nobody has reaped yet.
bool ProcessGone(pid_t pid) {
    const std::string state = ProcessState(pid);
    return state.empty() || state == "Z" || state == "X";
}

bool WaitUntilGone(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!ProcessGone(pid)) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Waits until `pid` runs `command` (env has applied its settings and exec'd sleep).
bool WaitUntilRunning(pid_t pid, const std::string& command) {
    const auto deadline = Clock::now() + 10s;
    std::string current;
    while (ProcessState(pid, &current).empty() || current != command) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Starts `arguments` as a further member of `group`: a process the group's end has to reach
// although it is not the child's own.
pid_t SpawnIntoGroup(pid_t group, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, group);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ) != 0)
        pid = 0;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

int TermSignalOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status))
        return 0;
    return WTERMSIG(status);
}

bool NoChildLeft() {
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ChildProcess, EndTermsTheGroupAndKillsWhatOutlastsTheGrace) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int endedBy;
    };
    const Case cases[] = {
        {"ends on request", kSleep, SIGTERM},
        {"ignores the request", kStubbornSleep, SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempDirectory folder;
        CChildProcess child;
        std::string error;
        // The cleanup paths are for the watcher alone: an end by the program leaves them.
        ASSERT_TRUE(child.Start({.arguments = c.arguments, .cleanupPaths = {folder.Path()}}, error))
            << error;
        const pid_t pid = child.Pid();
        EXPECT_EQ(getpgid(pid), pid) << "a group of its own";
        EXPECT_NE(getpgid(pid), getpgrp());
        ASSERT_TRUE(WaitUntilRunning(pid, "sleep"));
        const pid_t member = SpawnIntoGroup(pid, kStubbornSleep);
        ASSERT_GT(member, 0);
        ASSERT_TRUE(WaitUntilRunning(member, "sleep"));
        EXPECT_FALSE(child.HasExited());

        const auto started = Clock::now();
        child.End(500ms);
        EXPECT_GE(Clock::now() - started, 500ms) << "the stubborn member had its grace";
        EXPECT_EQ(child.Pid(), 0);
        EXPECT_TRUE(ProcessGone(pid));
        ASSERT_TRUE(child.ExitStatus().has_value());
        EXPECT_TRUE(child.ExitStatus()->signalled);
        EXPECT_EQ(child.ExitStatus()->value, c.endedBy);
        EXPECT_EQ(TermSignalOf(member), SIGKILL);
        EXPECT_TRUE(std::filesystem::exists(folder.Path()));
        EXPECT_TRUE(NoChildLeft()) << "the child and its watcher are reaped";
    }
}

TEST(ChildProcess, EndLeaderOnlyLeavesTheRestOfTheGroup) {
    CChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start({.arguments = kSleep}, error)) << error;
    const pid_t pid = child.Pid();
    const pid_t member = SpawnIntoGroup(pid, kSleep);
    ASSERT_GT(member, 0);
    child.EndLeaderOnly(5s);
    EXPECT_TRUE(ProcessGone(pid));
    ASSERT_TRUE(child.ExitStatus().has_value());
    EXPECT_TRUE(child.ExitStatus()->signalled);
    EXPECT_EQ(child.ExitStatus()->value, SIGTERM);
    EXPECT_FALSE(ProcessGone(member));
    kill(member, SIGKILL);
    EXPECT_EQ(TermSignalOf(member), SIGKILL);
}

// A browser left open for the user runs in a group of its own after its driver has ended; the
// driver's watcher stays and removes the browser's folder once that group has gone, and only
// then. A zombie nobody reaps does not keep the group alive.
TEST(ChildProcess, EndLeaderCleaningUpAfterWaitsForTheGroupLeftRunning) {
    CTempDirectory folder;
    std::filesystem::create_directories(folder / "profile/inner");
    CChildProcess driver;
    CChildProcess browser;
    std::string error;
    ASSERT_TRUE(driver.Start({.arguments = kSleep, .cleanupPaths = {folder / "profile"}}, error))
        << error;
    ASSERT_TRUE(browser.Start({.arguments = kSleep, .endWithProgram = false}, error)) << error;
    const pid_t zombie = SpawnIntoGroup(browser.Pid(), {"true"});
    ASSERT_GT(zombie, 0);

    const pid_t driverPid = driver.Pid();
    EXPECT_TRUE(driver.EndLeaderCleaningUpAfter(browser.Pid(), 5s));
    EXPECT_TRUE(ProcessGone(driverPid));
    EXPECT_EQ(driver.Pid(), 0);
    std::this_thread::sleep_for(2500ms);
    EXPECT_TRUE(std::filesystem::exists(folder / "profile")) << "removed while the group ran";

    browser.End(5s);
    ASSERT_TRUE(WaitUntilGone(zombie, 5s));  // exited, and left unreaped
    const auto deadline = Clock::now() + 15s;
    while (std::filesystem::exists(folder / "profile") && Clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(std::filesystem::exists(folder / "profile"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path()));

    // The zombie and the watcher, which has finished, are this test's to reap.
    const auto reapBy = Clock::now() + 10s;
    while (!NoChildLeft() && Clock::now() < reapBy)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(NoChildLeft());
}

// Without a watcher there is nobody to leave the cleanup to; the child is ended all the same.
TEST(ChildProcess, EndLeaderCleaningUpAfterNeedsAWatcher) {
    CChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start({.arguments = kSleep, .endWithProgram = false}, error)) << error;
    EXPECT_FALSE(child.EndLeaderCleaningUpAfter(getpid(), 5s));
    EXPECT_EQ(child.Pid(), 0);
    EXPECT_TRUE(child.ExitStatus().has_value());
}

TEST(ChildProcess, ExitStatusOutputAndEnvironment) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {{{"true"}, 0}, {{"false"}, 1}, {{"/bin/false"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        CChildProcess child;
        std::string error;
        ASSERT_TRUE(child.Start({.arguments = c.arguments}, error)) << error;
        const pid_t pid = child.Pid();
        ASSERT_TRUE(child.WaitForExit(10s));
        ASSERT_TRUE(child.ExitStatus().has_value());
        EXPECT_TRUE(child.ExitStatus()->ExitedWith(c.exitCode)) << child.ExitStatus()->Describe();
        EXPECT_EQ(child.Pid(), pid) << "held, unreaped, until it is ended";
        child.End();
        EXPECT_EQ(child.Pid(), 0);
        EXPECT_TRUE(child.ExitStatus()->ExitedWith(c.exitCode));
    }

    // The environment is the program's, less what is unset, with what is set replacing it.
    CTempDirectory folder;
    setenv("TAMSEL_CHILD_DROPPED", "1", 1);
    setenv("TAMSEL_CHILD_REPLACED", "old", 1);
    CChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start({.arguments = {"env"},
                             .unsetVariables = {"TAMSEL_CHILD_DROPPED"},
                             .setVariables = {"TAMSEL_CHILD_REPLACED=new value"},
                             .outputPath = folder / "env.txt"},
                            error))
        << error;
    ASSERT_TRUE(child.WaitForExit(10s));
    child.End();
    unsetenv("TAMSEL_CHILD_DROPPED");
    unsetenv("TAMSEL_CHILD_REPLACED");
    const std::string output = ReadBytes(folder / "env.txt");
    EXPECT_NE(output.find("\nTAMSEL_CHILD_REPLACED=new value\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("TAMSEL_CHILD_REPLACED=old"), std::string::npos) << output;
    EXPECT_EQ(output.find("TAMSEL_CHILD_DROPPED"), std::string::npos) << output;
    EXPECT_NE(output.find("PATH="), std::string::npos) << "the rest is inherited";
    struct stat info {};
    ASSERT_EQ(stat((folder / "env.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ChildProcess, StartFailuresSayWhy) {
    CTempDirectory folder;
    WriteBytes(folder / "not-executable", "#!/bin/sh\n");
    struct Case {
        std::string program;
        int code;
    };
    const Case cases[] = {
        {"/nonexistent/program", ENOENT},
        {"tamsel-no-such-program", ENOENT},  // looked up on PATH
        {folder / "not-executable", EACCES},
        {folder.Path(), EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string expected = "cannot start " + c.program + ": " + std::strerror(c.code);
        CChildProcess child;
        std::string error;
        EXPECT_FALSE(child.Start({.arguments = {c.program, "x"}}, error));
        EXPECT_EQ(error, expected);
        EXPECT_EQ(child.Pid(), 0);
        EXPECT_TRUE(NoChildLeft()) << "the forked child and the watcher are reaped";

        error.clear();
        EXPECT_FALSE(StartDetachedProcess({c.program, "x"}, error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(NoChildLeft());
    }
    CChildProcess child;
    std::string error;
    EXPECT_FALSE(child.Start({.arguments = {"true"}, .outputPath = folder / "no/such/log"}, error));
    EXPECT_EQ(error,
              "cannot start true: " + (folder / "no/such/log") + ": " + std::strerror(ENOENT));
}

TEST(ChildProcess, DetachedProcessLivesOnWithoutAParent) {
    CTempDirectory folder;
    std::string error;
    ASSERT_TRUE(StartDetachedProcess({"touch", folder / "touched"}, error)) << error;
    EXPECT_TRUE(NoChildLeft()) << "nothing of it to wait for";
    const auto deadline = Clock::now() + 10s;
    while (!std::filesystem::exists(folder / "touched") && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(std::filesystem::exists(folder / "touched"));
}

// A small program (a fork of the test) starts a child and dies without ending it, by _exit or by
// SIGKILL: the watcher ends the child's group and removes the paths it was given.
TEST(ChildProcess, TheChildGoesWithTheProgramThatStartedIt) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "_exit");
        CTempDirectory folder;
        std::filesystem::create_directories(folder / "profile/inner");
        WriteBytes(folder / "profile/inner/file", "x");
        WriteBytes(folder / "later", "x");
        WriteBytes(folder / "kept", "x");
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t program = fork();
        if (program == 0) {
            close(report[0]);
            auto* child = new CChildProcess;  // never ended: the program dies holding it
            std::string error;
            pid_t pids[2] = {0, 0};
            // The one that ignores SIGTERM shows that the watcher's end is bounded too.
            if (child->Start({.arguments = killed ? kSleep : kStubbornSleep,
                              .cleanupPaths = {folder / "profile"}},
                             error) &&
                child->AddCleanupPath(folder / "later")) {
                pids[0] = child->Pid();
                pids[1] = SpawnIntoGroup(child->Pid(), kSleep);
            }
            [[maybe_unused]] ssize_t written = write(report[1], pids, sizeof pids);
            if (killed)
                raise(SIGKILL);
            _exit(0);
        }
        ASSERT_GT(program, 0);
        close(report[1]);
        pid_t pids[2] = {0, 0};
        ASSERT_EQ(read(report[0], pids, sizeof pids), static_cast<ssize_t>(sizeof pids));
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        ASSERT_GT(pids[0], 0) << "the small program could not start its child";
        ASSERT_GT(pids[1], 0);

        EXPECT_TRUE(WaitUntilGone(pids[0], 20s)) << "the child outlived its program";
        EXPECT_TRUE(WaitUntilGone(pids[1], 20s)) << "its group outlived the program";
        const auto deadline = Clock::now() + 10s;
        while (std::filesystem::exists(folder / "later") && Clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(std::filesystem::exists(folder / "profile"));
        EXPECT_FALSE(std::filesystem::exists(folder / "later"));
        EXPECT_TRUE(std::filesystem::exists(folder / "kept"));
    }
}

}  // namespace
