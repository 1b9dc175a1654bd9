#include "DriverProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "Interruption.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto kEndGrace = 5s;   // asked politely, a process gets this long to end
constexpr auto kKillGrace = 2s;  // after SIGKILL
constexpr auto kPollStep = 20ms;

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The port from the driver's "... started successfully on port 12345." line, or 0.
int PortFromLog(const std::string& log) {
    const std::string marker = "successfully on port ";
    const std::size_t at = log.find(marker);
    if (at == std::string::npos)
        return 0;
    int port = 0;
    for (std::size_t i = at + marker.size(); i < log.size() && log[i] >= '0' && log[i] <= '9';
         ++i) {
        port = port * 10 + (log[i] - '0');
        if (port > 65535)
            return 0;
    }
    return port;
}

std::string LogTail(const std::string& log) {
    constexpr std::size_t kTail = 600;
    return log.size() > kTail ? "..." + log.substr(log.size() - kTail) : log;
}

// Waits until `pid` has ended and reaps it; false when it still runs at the deadline.
bool ReapWithin(pid_t pid, std::chrono::milliseconds span) {
    const CDeadline deadline = CDeadline::After(span);
    for (;;) {
        int status = 0;
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        if (result == pid || (result < 0 && errno == ECHILD))
            return true;
        if (deadline.Expired())
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

bool GroupEndsWithin(pid_t group, std::chrono::milliseconds span) {
    const CDeadline deadline = CDeadline::After(span);
    while (ProcessGroupAlive(group)) {
        if (deadline.Expired())
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

}  // namespace

bool ProcessGroupAlive(pid_t group) {
    // kill(-group, 0) also counts zombies that nobody reaps (in a container the first process
    // often does not), so the process table is read instead.
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return ::kill(-group, 0) == 0;
    bool alive = false;
    while (dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid pgrp ...; the command name may hold blanks and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        long processGroup = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &parent, &processGroup) !=
            3) {
            continue;
        }
        if (processGroup == group && state != 'Z' && state != 'X') {
            alive = true;
            break;
        }
    }
    ::closedir(proc);
    return alive;
}

bool CDriverProcess::Start(const std::string& driverPath, const std::string& logPath,
                           const std::string& tempDirectory, const CDeadline& deadline, int& port,
                           std::string& error) {
    // The environment is made before the fork: the child may only make async-signal-safe calls.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0)
            environment.emplace_back(*entry);
    }
    environment.push_back("TMPDIR=" + tempDirectory);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const char* const argv[] = {driverPath.c_str(), "--port=0", nullptr};

    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int execPipe[2] = {-1, -1};
    if (logFd < 0 || nullFd < 0 || ::pipe2(execPipe, O_CLOEXEC) != 0) {
        error = std::string("cannot prepare the driver's start: ") + std::strerror(errno);
        if (logFd >= 0)
            ::close(logFd);
        if (nullFd >= 0)
            ::close(nullFd);
        return false;
    }

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the driver must not outlive a crashed formpilot
        if (::getppid() != parent)
            ::_exit(127);
        ::dup2(nullFd, STDIN_FILENO);
        ::dup2(logFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
        ::execve(driverPath.c_str(), const_cast<char* const*>(argv), envp.data());
        const int code = errno;
        [[maybe_unused]] ssize_t ignored = ::write(execPipe[1], &code, sizeof code);
        ::_exit(127);
    }
    ::close(logFd);
    ::close(nullFd);
    ::close(execPipe[1]);
    if (pid < 0) {
        error = std::string("cannot start the driver: ") + std::strerror(errno);
        ::close(execPipe[0]);
        return false;
    }
    ::setpgid(pid, pid);  // also here, so that the group exists whichever side runs first
    m_pid = pid;

    int execError = 0;
    ssize_t got;
    do {
        got = ::read(execPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(execPipe[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        error = "cannot start " + driverPath + ": " + std::strerror(execError);
        ReapWithin(m_pid, kEndGrace);
        m_pid = -1;
        return false;
    }

    for (;;) {
        const std::string log = ReadWholeFile(logPath);
        port = PortFromLog(log);
        if (port > 0)
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            error = driverPath + " ended before it was ready: " + LogTail(log);
            return false;
        }
        if (RunInterrupted()) {
            error = "interrupted while " + driverPath + " was starting";
            EndAll();
            return false;
        }
        if (deadline.Expired()) {
            error = driverPath + " did not report its port in time: " + LogTail(log);
            EndAll();
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

bool CDriverProcess::EndDriver() {
    if (m_pid <= 0)
        return false;
    ::kill(m_pid, SIGTERM);
    if (!ReapWithin(m_pid, kEndGrace)) {
        ::kill(m_pid, SIGKILL);
        ReapWithin(m_pid, kKillGrace);
    }
    return true;
}

void CDriverProcess::EndAll() {
    const pid_t group = m_pid;
    if (!EndDriver())
        return;
    m_pid = -1;
    if (ProcessGroupAlive(group)) {
        ::kill(-group, SIGTERM);
        if (!GroupEndsWithin(group, kEndGrace)) {
            ::kill(-group, SIGKILL);
            GroupEndsWithin(group, kKillGrace);
        }
    }
}

void CDriverProcess::EndDriverOnly() {
    EndDriver();
    m_pid = -1;
}
