#include "ChildProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto kPollStep = 20ms;

// Why a watcher process and not PR_SET_PDEATHSIG: the death signal fires when the *thread* that
// forked ends, not the process (the office may be started from a worker thread that ends long
// before the program does), it reaches the child alone and not the processes the child starts
// (the browser, the office's helpers), and it is lost across a set-user-id exec. A watcher holds
// one end of a socket whose other end only this program holds: the kernel closes that end
// however the program ends, and the watcher then ends the whole group and removes what it was
// told to. The watcher execs this fixed script at once rather than staying a copy of the
// program: a fork left running would keep every page of the program's memory alive (copy on
// write) for the child's lifetime, and could only make async-signal-safe calls. The script is a
// constant; the group and the paths reach it as arguments and lines, never as script text. The
// child waits for a go from the program until its watcher is in place, so that there is no moment
// in which the program could die leaving a child nobody watches.
//
// $1 is the group; each line is a path to remove after the group has ended, "done": the
// program has dealt with the child itself and the watcher leaves, or "linger GROUP": the
// program has ended the child and leaves the rest of group GROUP running (a browser left open
// for the user); the watcher stays, signals nobody, and removes the paths once no process of
// that group is left (zombies, which a container's first process may never reap, do not
// count). Otherwise the end is bounded: SIGTERM, up to 3 s for the group to go, then SIGKILL
// (only then: a group that has gone may not be signalled again, its id may be someone else's by
// now).
constexpr const char* kWatcherScript =
    "trap '' HUP INT QUIT TERM PIPE\n"
    "group=$1\n"
    "shift\n"
    "alive() {\n"
    "  for stat in /proc/[0-9]*/stat; do\n"
    "    { read -r line < \"$stat\"; } 2>/dev/null || continue\n"
    "    set -- ${line##*) }\n"
    "    [ \"$3\" = \"$watched\" ] && [ \"$1\" != Z ] && [ \"$1\" != X ] && return 0\n"
    "  done\n"
    "  return 1\n"
    "}\n"
    "watched=\n"
    "while IFS= read -r line; do\n"
    "  case $line in\n"
    "    done) exit 0 ;;\n"
    "    \"linger \"[0-9]*) watched=${line#linger }; break ;;\n"
    "    /*) set -- \"$@\" \"$line\" ;;\n"
    "  esac\n"
    "done\n"
    "case $watched in *[!0-9]*) exit 0 ;; esac\n"
    "if [ -n \"$watched\" ]; then\n"
    "  while alive; do sleep 1; done\n"
    "else\n"
    "  kill -TERM -\"$group\" 2>/dev/null\n"
    "  tries=0\n"
    "  while [ $tries -lt 30 ] && kill -0 -\"$group\" 2>/dev/null; do\n"
    "    sleep 0.1\n"
    "    tries=$((tries + 1))\n"
    "  done\n"
    "  [ $tries -lt 30 ] || kill -KILL -\"$group\" 2>/dev/null\n"
    "fi\n"
    "[ $# -eq 0 ] || rm -rf -- \"$@\"\n";

// A descriptor closed when it goes out of scope.
class CFd {
public:
    CFd() = default;
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd() { Close(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    int Release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Moves the descriptor above the standard ones, so that setting up the child's standard
    // input and output cannot overwrite it (a program may start with one of them closed).
    void AboveStdio() {
        if (m_fd >= 0 && m_fd <= STDERR_FILENO) {
            int moved = ::fcntl(m_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            ::close(m_fd);
            m_fd = moved;
        }
    }

private:
    int m_fd = -1;
};

bool MakePipe(CFd& readEnd, CFd& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    readEnd.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
    readEnd.AboveStdio();
    writeEnd.AboveStdio();
    return readEnd.Valid() && writeEnd.Valid();
}

bool OpenAboveStdio(CFd& fd, const char* path, int flags, mode_t mode = 0) {
    fd.Reset(::open(path, flags | O_CLOEXEC, mode));
    fd.AboveStdio();
    return fd.Valid();
}

enum class Separation { group, session, none };

// Everything the forked side needs, prepared before the fork.
struct CExecPlan {
    std::string program;  // the path to execute
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
    int input = -1;   // becomes standard input; -1 keeps the program's
    int output = -1;  // becomes standard output and error; -1 keeps the program's
    Separation separation = Separation::group;
    int goRead = -1;  // when set, a byte must arrive here before the exec
    int goWrite = -1;

    void Seal() {
        argv.clear();
        envp.clear();
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
};

// The forked side: only async-signal-safe calls. On failure the errno of the exec goes to
// `reportFd` (close-on-exec, so the parent reads nothing when the exec succeeds).
[[noreturn]] void ExecPrepared(const CExecPlan& plan, int reportFd) {
    if (plan.separation == Separation::group)
        ::setpgid(0, 0);
    else if (plan.separation == Separation::session)
        ::setsid();
    // Signals the program ignores would stay ignored across the exec; the program's handlers are
    // not to run here. Everything back to the default, then unblocked.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP)
            ::sigaction(signal, &standard, nullptr);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (plan.goRead >= 0) {
        ::close(plan.goWrite);  // else a program that died would never be noticed here
        char go = 0;
        ssize_t got;
        do {
            got = ::read(plan.goRead, &go, 1);
        } while (got < 0 && errno == EINTR);
        if (got != 1)
            ::_exit(127);  // the program went before the watcher was in place
    }
    if (plan.input >= 0)
        ::dup2(plan.input, STDIN_FILENO);
    if (plan.output >= 0) {
        ::dup2(plan.output, STDOUT_FILENO);
        ::dup2(plan.output, STDERR_FILENO);
    }
    // Descriptors the program opened without close-on-exec (libraries do) stay behind.
    if (reportFd > STDERR_FILENO + 1)
        ::close_range(STDERR_FILENO + 1, static_cast<unsigned>(reportFd) - 1, 0);
    ::close_range(static_cast<unsigned>(reportFd) + 1, ~0U, 0);
    ::execve(plan.program.c_str(), plan.argv.data(), plan.envp.data());
    const int code = errno;
    [[maybe_unused]] ssize_t written = ::write(reportFd, &code, sizeof code);
    ::_exit(127);
}

// Forks with every signal blocked, so that no handler of the program runs in the child before
// ExecPrepared has reset them.
pid_t ForkPlan(const CExecPlan& plan, int reportFd) {
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecPrepared(plan, reportFd);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = forkError;
    return pid;
}

// 0 when the program was executed (the report pipe closed empty), else the exec's errno.
int ReadExecReport(int reportRead) {
    int code = 0;
    std::size_t have = 0;
    while (have < sizeof code) {
        ssize_t got = ::read(reportRead, reinterpret_cast<char*>(&code) + have, sizeof code - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    return have == sizeof code ? code : 0;
}

std::string CannotStart(const std::string& what, int code) {
    return "cannot start " + what + ": " + std::strerror(code);
}

// The path execve needs: a name without a slash is looked up on PATH, as a shell would.
bool ResolveProgram(const std::string& name, std::string& path) {
    if (name.find('/') != std::string::npos) {
        path = name;
        return true;
    }
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            path = std::move(candidate);
            return true;
        }
        if (colon == std::string_view::npos)
            return false;
        folders.remove_prefix(colon + 1);
    }
}

std::string VariableName(std::string_view entry) {
    return std::string(entry.substr(0, entry.find('=')));
}

std::vector<std::string> ChildEnvironment(const CChildSpec& spec) {
    std::vector<std::string> dropped = spec.unsetVariables;
    for (const std::string& entry : spec.setVariables)
        dropped.push_back(VariableName(entry));
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name = VariableName(*entry);
        bool drop = false;
        for (const std::string& d : dropped)
            drop = drop || d == name;
        if (!drop)
            environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), spec.setVariables.begin(), spec.setVariables.end());
    return environment;
}

bool SendAll(int socket, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // A socket rather than a pipe: a word to a watcher that is gone must not raise SIGPIPE.
        ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string CExitStatus::Describe() const {
    if (signalled)
        return std::string("signal ") + strsignal(value);
    if (value < 0)
        return "an unknown end";
    return "exit status " + std::to_string(value);
}

CChildProcess::~CChildProcess() {
    End();
}

bool CChildProcess::Start(const CChildSpec& spec, std::string& error) {
    if (spec.arguments.empty()) {
        error = "cannot start a child without a program";
        return false;
    }
    const std::string& name = spec.arguments[0];
    if (m_pid > 0) {
        error = "cannot start " + name + ": another child is still held";
        return false;
    }
    m_status.reset();

    CExecPlan plan;
    if (!ResolveProgram(name, plan.program)) {
        error = CannotStart(name, ENOENT);
        return false;
    }
    plan.arguments = spec.arguments;
    plan.environment = ChildEnvironment(spec);
    plan.Seal();
    CFd input, output, reportRead, reportWrite, goRead, goWrite;
    if (!OpenAboveStdio(input, "/dev/null", O_RDONLY)) {
        error = CannotStart(name, errno);
        return false;
    }
    if (!spec.outputPath.empty() &&
        !OpenAboveStdio(output, spec.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {
        error = "cannot start " + name + ": " + spec.outputPath + ": " + std::strerror(errno);
        return false;
    }
    if (!MakePipe(reportRead, reportWrite) || (spec.endWithProgram && !MakePipe(goRead, goWrite))) {
        error = CannotStart(name, errno);
        return false;
    }
    plan.input = input.Get();
    plan.output = output.Get();
    plan.goRead = goRead.Get();
    plan.goWrite = goWrite.Get();

    const pid_t pid = ForkPlan(plan, reportWrite.Get());
    const int forkError = errno;
    input.Close();
    output.Close();
    reportWrite.Close();
    goRead.Close();
    if (pid < 0) {
        error = CannotStart(name, forkError);
        return false;
    }
    // Also from this side, so that the group exists before anyone signals it; the child waits
    // for the go (or has not exec'd yet), so this cannot come too late.
    ::setpgid(pid, pid);
    m_pid = pid;

    if (spec.endWithProgram) {
        if (!StartWatcher(spec.cleanupPaths, error)) {
            goWrite.Close();  // the child sees no go and leaves without running the program
            Reap();
            m_status.reset();
            error = "cannot start " + name + ": " + error;
            return false;
        }
        if (::write(goWrite.Get(), "g", 1) != 1) {
            error = CannotStart(name, errno);
            goWrite.Close();
            Reap();
            m_status.reset();
            return false;
        }
        goWrite.Close();
    }
    if (const int code = ReadExecReport(reportRead.Get()); code != 0) {
        error = CannotStart(name, code);
        Reap();
        m_status.reset();
        return false;
    }
    return true;
}

bool CChildProcess::StartWatcher(const std::vector<std::string>& cleanupPaths, std::string& error) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = std::string("no watcher: ") + std::strerror(errno);
        return false;
    }
    CFd watcherEnd(ends[0]), programEnd(ends[1]), quiet, reportRead, reportWrite;
    watcherEnd.AboveStdio();
    programEnd.AboveStdio();
    if (!watcherEnd.Valid() || !programEnd.Valid() || !OpenAboveStdio(quiet, "/dev/null", O_RDWR) ||
        !MakePipe(reportRead, reportWrite)) {
        error = std::string("no watcher: ") + std::strerror(errno);
        return false;
    }
    CExecPlan plan;
    plan.program = "/bin/sh";
    plan.arguments = {"sh", "-c", kWatcherScript, "tamsel-watcher", std::to_string(m_pid)};
    plan.environment = {"PATH=/usr/bin:/bin", "LC_ALL=C"};
    plan.Seal();
    plan.input = watcherEnd.Get();
    plan.output = quiet.Get();
    // Outside the program's group and terminal: it must outlive the program.
    plan.separation = Separation::session;

    const pid_t pid = ForkPlan(plan, reportWrite.Get());
    const int forkError = errno;
    watcherEnd.Close();
    quiet.Close();
    reportWrite.Close();
    if (pid < 0) {
        error = std::string("no watcher: ") + std::strerror(forkError);
        return false;
    }
    if (const int code = ReadExecReport(reportRead.Get()); code != 0) {
        ::waitpid(pid, nullptr, 0);
        error = std::string("no watcher: ") + std::strerror(code);
        return false;
    }
    m_watcherPid = pid;
    m_watcherSocket = programEnd.Release();
    for (const std::string& path : cleanupPaths)
        AddCleanupPath(path);
    return true;
}

bool CChildProcess::AddCleanupPath(const std::string& path) {
    if (m_watcherSocket < 0 || path.empty() || path[0] != '/' ||
        path.find('\n') != std::string::npos)
        return false;
    return SendAll(m_watcherSocket, path + "\n");
}

void CChildProcess::StopWatcher() {
    if (m_watcherSocket >= 0) {
        SendAll(m_watcherSocket, "done\n");  // a watcher that is gone needs no word
        ::close(m_watcherSocket);
        m_watcherSocket = -1;
    }
    if (m_watcherPid > 0) {
        ::waitpid(m_watcherPid, nullptr, 0);
        m_watcherPid = 0;
    }
}

void CChildProcess::Reap() {
    if (m_pid <= 0)
        return;
    // The watcher goes first: until the child is reaped its group id cannot be reused, so the
    // watcher can never end a stranger's group.
    StopWatcher();
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result == m_pid) {
        m_status = WIFSIGNALED(status) ? CExitStatus{true, WTERMSIG(status)}
                                       : CExitStatus{false, WEXITSTATUS(status)};
    } else if (!m_status) {
        m_status = CExitStatus{false, -1};  // reaped elsewhere
    }
    m_pid = 0;
}

std::optional<CExitStatus> CChildProcess::ExitStatus() const {
    if (m_pid <= 0 || m_status)
        return m_status;
    siginfo_t info{};
    // WNOWAIT: the child stays a zombie, holding its group id, until End().
    if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        m_status = CExitStatus{false, -1};  // not our child any more
    } else if (info.si_pid == m_pid) {
        m_status = info.si_code == CLD_EXITED ? CExitStatus{false, info.si_status}
                                              : CExitStatus{true, info.si_status};
    }
    return m_status;
}

bool CChildProcess::WaitUntil(std::chrono::milliseconds limit, bool wholeGroup) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (wholeGroup ? !ProcessGroupAlive(m_pid) : HasExited())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

bool CChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    return m_pid <= 0 || WaitUntil(limit, false);
}

void CChildProcess::SignalGroup(int signal) const {
    if (m_pid > 0)
        ::killpg(m_pid, signal);
}

void CChildProcess::End(std::chrono::milliseconds grace) {
    if (m_pid <= 0)
        return;
    SignalGroup(SIGTERM);
    if (!WaitUntil(grace, true))
        SignalGroup(SIGKILL);
    Reap();
}

void CChildProcess::EndLeaderOnly(std::chrono::milliseconds grace) {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    if (!WaitUntil(grace, false))
        ::kill(m_pid, SIGKILL);
    Reap();
}

bool CChildProcess::EndLeaderCleaningUpAfter(pid_t group, std::chrono::milliseconds grace) {
    if (m_pid <= 0 || m_watcherSocket < 0 || group <= 0) {
        EndLeaderOnly(grace);
        return false;
    }
    // Told before the child ends: a watcher that hears nothing ends the whole group.
    const bool handed = SendAll(m_watcherSocket, "linger " + std::to_string(group) + "\n");
    ::close(m_watcherSocket);
    m_watcherSocket = -1;
    // The watcher lives on by itself; it is this program's child only until the program ends.
    m_watcherPid = 0;
    ::kill(m_pid, SIGTERM);
    if (!WaitUntil(grace, false))
        ::kill(m_pid, SIGKILL);
    Reap();
    return handed;
}

bool StartDetachedProcess(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.empty()) {
        error = "cannot start a process without a program";
        return false;
    }
    const std::string& name = arguments[0];
    CExecPlan plan;
    if (!ResolveProgram(name, plan.program)) {
        error = CannotStart(name, ENOENT);
        return false;
    }
    plan.arguments = arguments;
    for (char** entry = environ; *entry != nullptr; ++entry)
        plan.environment.emplace_back(*entry);
    plan.Seal();
    plan.separation = Separation::none;  // the intermediate process makes the session
    CFd input, reportRead, reportWrite;
    if (!OpenAboveStdio(input, "/dev/null", O_RDONLY) || !MakePipe(reportRead, reportWrite)) {
        error = CannotStart(name, errno);
        return false;
    }
    plan.input = input.Get();

    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        // The program's grandchild: adopted by init once this process leaves, so nobody waits.
        ::setsid();
        const pid_t child = ::_Fork();
        if (child == 0)
            ExecPrepared(plan, reportWrite.Get());
        if (child < 0) {
            const int code = errno;
            [[maybe_unused]] ssize_t written = ::write(reportWrite.Get(), &code, sizeof code);
        }
        ::_exit(0);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    input.Close();
    reportWrite.Close();
    if (intermediate < 0) {
        error = CannotStart(name, forkError);
        return false;
    }
    while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (const int code = ReadExecReport(reportRead.Get()); code != 0) {
        error = CannotStart(name, code);
        return false;
    }
    return true;
}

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
