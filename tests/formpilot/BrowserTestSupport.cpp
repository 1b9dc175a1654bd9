#include "BrowserTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The pointers point into the strings themselves, so `texts` must outlive the result and must not
// be changed meanwhile. The trailing null ends the list, as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads one line from `fd` within `limit`; empty on timeout or end of file.
std::string ReadLine(int fd, std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    std::string line;
    while (Clock::now() < end) {
        pollfd entry = {fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // A negative timeout would make poll wait with no limit. The time left can drop below zero
        // between the loop check and this call, so it is raised to at least 1 ms. Interrupted or
        // timed-out polls simply retry until the deadline.
        if (::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0) {
            continue;
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::string();
}

// Checks every 20 ms without blocking. ECHILD also counts as ended: AdoptedProcesses may already
// have reaped the process through waitpid(-1).
bool EndedWithin(pid_t pid, std::chrono::milliseconds limit, int* status) {
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        const pid_t result = ::waitpid(pid, status, WNOHANG);
        if (result == pid || (result < 0 && errno == ECHILD))
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

void Stop(pid_t pid) {
    // A pid of 0 or -1 given to kill would signal the process group or every process. A pid that
    // is not positive is therefore skipped.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    if (!EndedWithin(pid, 5s, &status)) {
        ::kill(pid, SIGKILL);
        EndedWithin(pid, 5s, &status);
    }
}

}  // namespace

// The pipe's read end is closed in the child, and the write end becomes its standard output. dup2
// clears close-on-exec on the copy only. m_pid is set once the spawn succeeds, but m_port is set
// only if the first line reads, for example, "PORT 8123".
CStandInService::CStandInService(const std::vector<std::string>& options) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> arguments = {FORMPILOT_PYTHON, FORMPILOT_STANDIN};
    arguments.insert(arguments.end(), options.begin(), options.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv = Pointers(arguments);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, FORMPILOT_PYTHON, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0) {
        m_pid = pid;
        const std::string line = ReadLine(out[0], 20s);
        if (line.rfind("PORT ", 0) == 0)
            m_port = std::atoi(line.c_str() + 5);
    }
    ::close(out[0]);
}

CStandInService::~CStandInService() {
    Stop(m_pid);
}

std::string CStandInService::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Standard error goes to a temporary file and standard input to /dev/null. whileRunning runs
// before the wait starts, so the limit counts from when it returns, while elapsed covers the whole
// run. exitStatus is set only on a normal exit. After a timeout or a signal it keeps its starting
// value.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, std::chrono::milliseconds limit,
                      const std::function<void(pid_t)>& whileRunning) {
    ProgramRun run;
    char errorPath[] = "/tmp/formpilot-test-stderr-XXXXXX";
    const int errorFd = ::mkstemp(errorPath);
    if (errorFd < 0)
        return run;
    std::vector<std::string> argvTexts = {program};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    // Copied because Pointers needs strings it may point into.
    std::vector<std::string> envTexts = environment;
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envp = Pointers(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const Clock::time_point started = Clock::now();
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorFd);
    if (spawned == 0) {
        if (whileRunning)
            whileRunning(pid);
        int status = 0;
        if (!EndedWithin(pid, limit, &status)) {
            ::kill(pid, SIGKILL);
            EndedWithin(pid, 5s, &status);
        } else if (WIFEXITED(status)) {
            run.exitStatus = WEXITSTATUS(status);
        }
    }
    run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    std::ifstream in(errorPath, std::ios::binary);
    run.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ::unlink(errorPath);
    return run;
}

// Copies this process's environment without DISPLAY and WAYLAND_DISPLAY. Any variable that `extra`
// also names is dropped, and `extra` is appended at the end. For example, an extra "TMPDIR=/s"
// replaces the inherited TMPDIR, and an extra DISPLAY survives because it is added after the
// filtering.
std::vector<std::string> EnvironmentWithoutDisplay(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        bool replaced = false;
        for (const std::string& e : extra) {
            if (text.substr(0, text.find('=') + 1) == e.substr(0, e.find('=') + 1))
                replaced = true;
        }
        if (!replaced)
            result.push_back(text);
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

void AdoptOrphans() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

// Returns the live children of this process, except the pids in `except`. This includes orphans it
// has adopted, and any helper it started itself that is not listed.
std::vector<pid_t> AdoptedProcesses(const std::vector<pid_t>& except) {
    // Orphans that ended are ours to reap; the ones we want to keep are excepted by pid.
    for (;;) {
        int status = 0;
        // Reaping ended children first keeps them out of /proc, so zombies neither pile up nor get
        // reported.
        const pid_t reaped = ::waitpid(-1, &status, WNOHANG | __WALL);
        if (reaped <= 0)
            break;
    }
    std::vector<pid_t> found;
    const pid_t self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return found;
    while (dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The process name sits in parentheses and may itself contain spaces or ')'. The state and
        // parent pid are therefore read after the last ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2)
            continue;
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        bool excepted = false;
        for (pid_t e : except)
            excepted = excepted || e == pid;
        if (parent == self && state != 'Z' && !excepted)
            found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

// Polls every 50 ms until no process is left or the limit passes, and returns what the last scan
// found.
std::vector<pid_t> AdoptedProcessesAfter(std::chrono::milliseconds limit,
                                         const std::vector<pid_t>& except) {
    const Clock::time_point end = Clock::now() + limit;
    std::vector<pid_t> found = AdoptedProcesses(except);
    while (!found.empty() && Clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        found = AdoptedProcesses(except);
    }
    return found;
}

void EndProcesses(const std::vector<pid_t>& pids) {
    // Every process gets SIGTERM before any wait, so they shut down side by side. The waits that
    // follow add up to at most 10 s each, and to far less when they all end together.
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    for (pid_t pid : pids) {
        int status = 0;
        if (!EndedWithin(pid, 5s, &status)) {
            ::kill(pid, SIGKILL);
            EndedWithin(pid, 5s, &status);
        }
    }
}

CPrivateDisplay::CPrivateDisplay() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0)
        return;
    int out[2];
    // A plain pipe without close-on-exec: Xvfb must inherit the write end, since its number is
    // passed on the command line. Only the read end is closed in the child.
    if (::pipe(out) != 0)
        return;
    // Xvfb picks a free display number and writes it to the descriptor given.
    std::vector<std::string> arguments = {"Xvfb",      "-displayfd",  std::to_string(out[1]),
                                          "-nolisten", "tcp",         "-screen",
                                          "0",         "1280x1024x24"};
    std::vector<char*> argv = Pointers(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, "/usr/bin/Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0) {
        m_pid = pid;
        // A number such as "1" becomes ":1". If nothing arrives within 20 s, m_pid is still set,
        // so the destructor still stops Xvfb.
        const std::string number = ReadLine(out[0], 20s);
        if (!number.empty())
            m_strDisplay = ":" + number;
    }
    ::close(out[0]);
}

CPrivateDisplay::~CPrivateDisplay() {
    Stop(m_pid);
}
