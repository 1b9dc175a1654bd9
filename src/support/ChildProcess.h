// Child processes the programs start: the headless office, the browser driver, a message box.
//
// A child is started from an argument vector (never through a shell), in a process group of its
// own, so that it and whatever it starts in turn can be ended together and are untouched by the
// terminal's signals. Everything the child needs is prepared before the fork; between fork and
// exec only async-signal-safe calls run, as the program may have other threads.
//
// A watcher process ends the child's group should the program go without ending it (exit()
// from anywhere, a crash, SIGKILL), and then removes the paths it was given; or, told to, waits
// for a group the program leaves running and removes the paths once that group has gone. See
// ChildProcess.cpp for why a watcher process rather than PR_SET_PDEATHSIG.
//
// A CChildProcess is used from one thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct CChildSpec {
    // [0] is the program: a path, or a name looked up on PATH before the fork.
    std::vector<std::string> arguments{};
    // The program's own environment, less these variables, plus `setVariables` ("NAME=value").
    std::vector<std::string> unsetVariables{};
    std::vector<std::string> setVariables{};
    // Standard output and error go to this file (created or emptied, mode 0600); empty: the
    // program's own. Standard input is always /dev/null.
    std::string outputPath{};
    // A watcher ends the child's group when this program goes without ending it.
    bool endWithProgram = true;
    // Absolute paths the watcher removes (recursively) after ending the group that way.
    std::vector<std::string> cleanupPaths{};
};

// How a child ended.
struct CExitStatus {
    bool signalled = false;
    int value = 0;  // the exit code, or the signal's number

    bool ExitedWith(int code) const { return !signalled && value == code; }
    // "exit status 3", "signal Killed".
    std::string Describe() const;
};

class CChildProcess {
public:
    static constexpr std::chrono::milliseconds kDefaultEndGrace{3000};

    CChildProcess() = default;
    // Ends a child still held, within kDefaultEndGrace.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts the child; false with `error` ("cannot start PROGRAM: <errno text>") when it could
    // not be executed. Only one child per object at a time.
    bool Start(const CChildSpec& spec, std::string& error);

    // The child's process id, which is also its group's id; 0 when no child is held.
    pid_t Pid() const { return m_pid; }
    bool IsHeld() const { return m_pid > 0; }

    // How the child ended, once it has (a child that has not been reaped yet keeps its group id
    // from being reused until End()). After End() the status it ended with, if it was learned.
    std::optional<CExitStatus> ExitStatus() const;
    bool HasExited() const { return ExitStatus().has_value(); }
    // Waits up to `limit` for the child itself to end; true when it has.
    bool WaitForExit(std::chrono::milliseconds limit);

    // One more path for the watcher to remove (absolute, without line breaks); false when the
    // path is not one or there is no watcher.
    bool AddCleanupPath(const std::string& path);

    // Sends `signal` to every process of the child's group.
    void SignalGroup(int signal) const;

    // Ends the child and its whole group: SIGTERM, up to `grace` for every process of the group to
    // end, then SIGKILL. Reaps the child and lets the watcher go. Nothing when no child is held.
    void End(std::chrono::milliseconds grace = kDefaultEndGrace);
    // Ends the child alone the same way; the rest of its group stays and outlives the program.
    void EndLeaderOnly(std::chrono::milliseconds grace = kDefaultEndGrace);
    // Ends the child alone, and leaves its watcher to remove the cleanup paths once no process
    // of `group` is left, however long that takes (a browser that its driver started in a group
    // of its own, left open for the user). The watcher outlives the program. False when there
    // is no watcher to leave it to (the child is still ended).
    bool EndLeaderCleaningUpAfter(pid_t group, std::chrono::milliseconds grace = kDefaultEndGrace);

private:
    bool StartWatcher(const std::vector<std::string>& cleanupPaths, std::string& error);
    void StopWatcher();
    void Reap();
    bool WaitUntil(std::chrono::milliseconds limit, bool wholeGroup);

    pid_t m_pid = 0;
    pid_t m_watcherPid = 0;
    int m_watcherSocket = -1;  // the watcher acts when this closes without a word
    mutable std::optional<CExitStatus> m_status;  // learned once, kept
};

// Starts a program that lives on by itself: in a session of its own, not this program's child
// (nothing to wait for, no zombie left), not ended with the program. Standard output and error
// are the program's own. False with `error` when it could not be executed.
bool StartDetachedProcess(const std::vector<std::string>& arguments, std::string& error);

// True while a process of group `group` is alive (zombies do not count).
bool ProcessGroupAlive(pid_t group);
