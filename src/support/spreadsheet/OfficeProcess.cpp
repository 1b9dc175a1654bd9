#include "OfficeProcess.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "support/spreadsheet/UnoOfficeConnection.h"

namespace {

namespace uno = css::uno;
using namespace std::chrono_literals;

constexpr const char* kProfilePrefix = "tamsel-office-";
constexpr auto kPollInterval = 100ms;
constexpr auto kTerminateGrace = 15s;  // for the office to close down after terminate()
constexpr auto kKillGrace = 3s;

// soffice.bin ends with one of these to ask its launcher to start it again (after it has set up
// a new profile, after a crash with recovery).
bool IsRestartRequest(const CExitStatus& status) {
    return status.ExitedWith(79) || status.ExitedWith(81);
}

std::string UnoMessage(const uno::Exception& e) {
    return ToUtf8(e.Message);
}

// The local UNO runtime: bootstrapped once per process and never released, since UNO objects
// must not be torn down during the static destruction at exit. It reads the office's unorc beside
// the UNO libraries; the office's fundamentalrc adds the office's own types (offapi) to the URE's,
// without which the bridge cannot describe the office's interfaces and crashes on the first call.
uno::Reference<uno::XComponentContext> LocalContext(std::string& error) {
    static uno::Reference<uno::XComponentContext>* context = nullptr;
    static std::string failure;
    if (!context && failure.empty()) {
        rtl::Bootstrap::set("URE_BOOTSTRAP",
                            "vnd.sun.star.pathname:" TAMSEL_OFFICE_PROGRAM_DIR "/fundamentalrc");
        try {
            context = new uno::Reference<uno::XComponentContext>(
                cppu::defaultBootstrap_InitialComponentContext());
        } catch (const uno::Exception& e) {
            failure = "the UNO runtime does not start: " + UnoMessage(e);
        } catch (...) {
            failure = "the UNO runtime does not start";
        }
    }
    if (context)
        return *context;
    error = failure;
    return {};
}

std::string TempDir() {
    const char* dir = std::getenv("TMPDIR");
    return (dir && *dir == '/') ? dir : "/tmp";
}

// Profiles left behind by programs that died without exiting: named after a process that no
// longer exists, owned by this user.
void RemoveStaleProfiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TempDir(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kProfilePrefix, 0) != 0)
            continue;
        long owner = std::strtol(name.c_str() + std::strlen(kProfilePrefix), nullptr, 10);
        struct stat info {};
        if (owner <= 0 || owner == getpid() || lstat(entry.path().c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
            continue;
        if (kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

std::string RandomHex() {
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// Kills a process group unless cancelled in time: a hung office must not hang the program's
// exit.
class CKillTimer {
public:
    CKillTimer(pid_t group, std::chrono::milliseconds limit)
        : m_thread([this, group, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_cancelled.wait_for(lock, limit, [this] { return m_bCancelled; }))
                  killpg(group, SIGKILL);
          }) {}
    ~CKillTimer() {
        {
            std::lock_guard lock(m_mutex);
            m_bCancelled = true;
        }
        m_cancelled.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cancelled;
    bool m_bCancelled = false;
    std::thread m_thread;
};

COfficeProcess* g_pSharedOffice = nullptr;

// The Unix sockets an office listens on (its UNO pipe, the pipe of its single-instance check)
// live as files in the pipe folders; an office that is killed leaves them behind. Found through
// /proc: the office's socket inodes, matched with the paths of the system's Unix sockets.
std::vector<std::string> PipeFilesOf(pid_t pid) {
    std::set<std::string> inodes;
    std::error_code ec;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind("socket:[", 0) == 0 && target.back() == ']')
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::vector<std::string> files;
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, path;
        fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> path;
        if (inodes.count(inode) &&
            (path.rfind("/tmp/OSL_PIPE_", 0) == 0 || path.rfind("/var/tmp/OSL_PIPE_", 0) == 0))
            files.push_back(path);
    }
    return files;
}

}  // namespace

std::string FileUrlFromPath(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     std::strchr("/-._~", c) != nullptr;
        if (plain && c != 0) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

std::string COfficeProcess::DefaultProgram() {
    return std::string(TAMSEL_OFFICE_PROGRAM_DIR) + "/soffice.bin";
}

COfficeProcess::COfficeProcess(std::string strProgram, std::chrono::milliseconds startDeadline)
    : m_strProgram(std::move(strProgram)), m_startDeadline(startDeadline) {}

COfficeProcess::~COfficeProcess() {
    Shutdown();
}

COfficeProcess& COfficeProcess::Shared() {
    // Never destroyed: its UNO references must not be released during the static destruction.
    if (!g_pSharedOffice)
        g_pSharedOffice = new COfficeProcess();
    return *g_pSharedOffice;
}

void COfficeProcess::ShutdownShared() {
    if (g_pSharedOffice)
        g_pSharedOffice->Shutdown();
}

bool COfficeProcess::IsConnected() const {
    if (!m_pConnection || !m_child.IsHeld() || m_child.HasExited())
        return false;
    try {
        return m_pConnection->m_xContext->getServiceManager().is();
    } catch (const uno::Exception&) {
        return false;  // the bridge is gone
    }
}

COfficeProcess::Status COfficeProcess::Ensure() {
    if (IsConnected())
        return Status::Ready;
    Shutdown();  // whatever is left of an office that died
    return Start();
}

COfficeProcess::Status COfficeProcess::Fail(Status status, std::string strError) {
    m_strLastError = std::move(strError);
    m_pConnection.reset();
    EndProcess(0ms);
    RemoveProfile();
    return status;
}

COfficeProcess::Status COfficeProcess::Start() {
    m_strLastError.clear();
    // The bridge writes to the office's pipe without MSG_NOSIGNAL: an office that dies would
    // otherwise end the whole program with SIGPIPE on the next call instead of failing that call.
    ::signal(SIGPIPE, SIG_IGN);
    if (access(m_strProgram.c_str(), X_OK) != 0)
        return Fail(Status::NotInstalled, "no office program at " + m_strProgram);
    std::string error;
    uno::Reference<uno::XComponentContext> local = LocalContext(error);
    if (!local.is())
        return Fail(Status::NotInstalled, error);

    uno::Reference<css::connection::XConnector> connector;
    uno::Reference<css::bridge::XBridgeFactory2> bridges;
    try {
        connector = css::connection::Connector::create(local);
        bridges = css::bridge::BridgeFactory::create(local);
    } catch (const uno::Exception& e) {
        return Fail(Status::NotInstalled, "the UNO runtime lacks its connector: " + UnoMessage(e));
    }

    RemoveStaleProfiles();
    std::string pattern = TempDir() + "/" + kProfilePrefix + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return Fail(Status::NotStarted,
                    "cannot create a profile folder in " + TempDir() + ": " + std::strerror(errno));
    m_strProfileDir = name.data();
    m_strPipeName = "tamsel" + std::to_string(getpid()) + "_" + RandomHex();
    if (!Spawn())
        return Fail(Status::NotStarted, m_strLastError);

    int restarts = 0;
    std::string lastAttempt;
    auto deadline = std::chrono::steady_clock::now() + m_startDeadline;
    for (;;) {
        if (const std::optional<CExitStatus> status = m_child.ExitStatus()) {
            m_child.End(kKillGrace);  // reaps it, with whatever of its group is left
            RemovePipeFiles();
            if (IsRestartRequest(*status) && restarts++ < 2) {
                if (!Spawn())
                    return Fail(Status::NotStarted, m_strLastError);
                continue;
            }
            std::ifstream console(m_strProfileDir + "/console.log");
            std::string output((std::istreambuf_iterator<char>(console)), {});
            if (output.size() > 500)
                output.erase(0, output.size() - 500);
            return Fail(Status::NotStarted, m_strProgram + " ended while starting (" +
                                                status->Describe() + ")" +
                                                (output.empty() ? "" : ": " + output));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return Fail(Status::NotStarted,
                        "the office did not accept a connection within " +
                            std::to_string(m_startDeadline.count() / 1000) + " s" +
                            (lastAttempt.empty() ? "" : " (" + lastAttempt + ")"));
        }
        uno::Reference<css::bridge::XBridge> bridge;
        try {
            uno::Reference<css::connection::XConnection> link =
                connector->connect(ToOUString("pipe,name=" + m_strPipeName));
            bridge = bridges->createBridge(rtl::OUString(), "urp", link, nullptr);
            uno::Reference<uno::XComponentContext> context(
                bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY_THROW);
            uno::Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(context);
            m_pConnection.reset(new CConnection{bridge, context, desktop});
            NotePipeFiles();
            return Status::Ready;
        } catch (const css::connection::NoConnectException&) {
            lastAttempt = "no connection on the pipe";
        } catch (const uno::Exception& e) {
            lastAttempt = UnoMessage(e);  // up, but not ready to serve yet
        }
        if (bridge.is()) {
            try {
                uno::Reference<css::lang::XComponent>(bridge, uno::UNO_QUERY_THROW)->dispose();
            } catch (const uno::Exception&) {
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool COfficeProcess::Spawn() {
    CChildSpec spec;
    spec.arguments = {
        m_strProgram,
        "--headless",
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        "--accept=pipe,name=" + m_strPipeName + ";urp;",
        "-env:UserInstallation=" + FileUrlFromPath(m_strProfileDir),
    };
    // File names reach the office as UTF-8 URLs; a UTF-8 locale turns them into the same bytes
    // again. File locking as the office's own launcher sets it up.
    spec.unsetVariables = {"URE_BOOTSTRAP"};
    spec.setVariables = {"LC_ALL=C.UTF-8", "SAL_ENABLE_FILE_LOCKING=1"};
    spec.outputPath = m_strProfileDir + "/console.log";
    // The UNO pipe's file is known by its name before the office makes it.
    const std::string pipeFile = "OSL_PIPE_" + std::to_string(getuid()) + "_" + m_strPipeName;
    for (const char* folder : {"/tmp/", "/var/tmp/"})
        m_pipeFiles.push_back(folder + pipeFile);
    spec.cleanupPaths = m_pipeFiles;
    spec.cleanupPaths.push_back(m_strProfileDir);
    return m_child.Start(spec, m_strLastError);
}

void COfficeProcess::NotePipeFiles() {
    for (const std::string& file : PipeFilesOf(m_child.Pid())) {
        if (std::find(m_pipeFiles.begin(), m_pipeFiles.end(), file) != m_pipeFiles.end())
            continue;
        m_pipeFiles.push_back(file);
        m_child.AddCleanupPath(file);
    }
}

void COfficeProcess::RemovePipeFiles() {
    for (const std::string& file : m_pipeFiles)
        unlink(file.c_str());
    m_pipeFiles.clear();
}

void COfficeProcess::Shutdown() {
    std::chrono::milliseconds grace = 0ms;
    if (m_pConnection) {
        grace = kTerminateGrace;
        std::optional<CKillTimer> timer;
        if (m_child.IsHeld())
            timer.emplace(m_child.Pid(), kTerminateGrace);
        try {
            m_pConnection->m_xDesktop->terminate();
        } catch (const uno::Exception&) {
            // The office may drop the connection before it answers.
        }
        try {
            uno::Reference<css::lang::XComponent>(m_pConnection->m_xBridge, uno::UNO_QUERY_THROW)
                ->dispose();
        } catch (const uno::Exception&) {
        }
        m_pConnection.reset();
    }
    EndProcess(grace);
    RemoveProfile();
}

void COfficeProcess::EndProcess(std::chrono::milliseconds grace) {
    if (!m_child.IsHeld())
        return;
    m_child.WaitForExit(grace);  // after terminate() it closes down by itself
    m_child.End(kKillGrace);
    RemovePipeFiles();
}

void COfficeProcess::RemoveProfile() {
    if (m_strProfileDir.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_strProfileDir, ignored);
    m_strProfileDir.clear();
}
