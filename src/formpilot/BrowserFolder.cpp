/*
 * Makes and locks a temporary folder for each run, tells which browser still runs on a profile,
 * and removes the folders of earlier runs that nothing uses any more. Create makes the folder with
 * mkdtemp and takes an exclusive flock on its lock file before giving that file its final name. It
 * then adds the "profile" and "tmp" folders. The lock's descriptor stays open until Release,
 * Remove or the destructor closes it. RemoveAbandonedBrowserFolders relies on that same lock: it
 * removes a folder only when it can take the lock without waiting and BrowserOnProfile finds no
 * browser on the folder's profile.
 */
#include "BrowserFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kPrefix = "formpilot-";
constexpr std::size_t kRandomPart = 6;  // mkdtemp's XXXXXX
constexpr const char* kLockName = "lock";

bool IsRunFolderName(const std::string& name) {
    const std::string prefix = kPrefix;
    // Checks the exact length as well as the prefix. For example, "formpilot-a1B2c3" is 10 + 6 =
    // 16 characters and qualifies, while "formpilot-old" does not.
    return name.size() == prefix.size() + kRandomPart &&
           name.compare(0, prefix.size(), prefix) == 0;
}

std::string ProcessStat(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    return line;
}

std::string CommandLineOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs, and is not a zombie.
bool Running(pid_t pid) {
    const std::string line = ProcessStat(pid);
    // The command name inside the parentheses may itself hold ')' or spaces, so the search looks
    // for the last ')'. The state letter follows ") ". For "1234 (chrome) S 1 ...", close + 2
    // points at 'S'. A process that is gone leaves the line empty, which yields false.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

}  // namespace

pid_t BrowserOnProfile(const std::string& profile) {
    std::error_code code;
    const std::string target =
        std::filesystem::read_symlink(profile + "/SingletonLock", code).string();
    if (code)
        return 0;
    const std::size_t dash = target.rfind('-');
    // At most 9 digits can follow the dash, so pid * 10 cannot overflow. For "host-12345", the
    // dash is at 4 and the size is 10, giving 6, which is within the limit.
    if (dash == std::string::npos || dash + 1 >= target.size() || target.size() - dash > 10)
        return 0;
    pid_t pid = 0;
    for (std::size_t i = dash + 1; i < target.size(); ++i) {
        if (target[i] < '0' || target[i] > '9')
            return 0;
        pid = pid * 10 + (target[i] - '0');
    }
    // The number may have been given to another process since: it must run on this profile.
    if (pid <= 0 || !Running(pid) || CommandLineOf(pid).find(profile) == std::string::npos)
        return 0;
    return pid;
}

CBrowserFolder::~CBrowserFolder() {
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool CBrowserFolder::Create(const std::string& parent, std::string& error) {
    std::string pattern = parent + "/" + kPrefix + std::string(kRandomPart, 'X');
    // mkdtemp replaces the six X's in place, so afterwards pattern holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a temporary folder for the browser in " + parent + ": " +
                std::strerror(errno);
        return false;
    }
    m_path = pattern;
    // Locked before it has its name, so that no other run ever sees the lock file unlocked.
    const std::string fresh = m_path + "/" + kLockName + ".new";
    // The folder has only just been made, so O_EXCL requires that the file is new.
    m_lockFd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // errno comes from whichever call failed. Remove deletes the half-made folder and closes the
    // descriptor, if one was opened.
    if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX) != 0 ||
        ::rename(fresh.c_str(), (m_path + "/" + kLockName).c_str()) != 0) {
        error =
            "cannot lock the browser's temporary folder " + m_path + ": " + std::strerror(errno);
        Remove();
        return false;
    }
    std::error_code code;
    // When making "profile" fails, "tmp" is not attempted, and the first error is the one
    // reported.
    std::filesystem::create_directory(Profile(), code);
    if (!code)
        std::filesystem::create_directory(TemporaryFiles(), code);
    if (code) {
        error = "cannot create the browser's folders: " + code.message();
        Remove();
        return false;
    }
    return true;
}

pid_t CBrowserFolder::BrowserPid() const {
    // An empty path means the folder was never made or has been released, so there is no profile
    // to look at.
    return m_path.empty() ? 0 : BrowserOnProfile(Profile());
}

// Errors from removal are ignored. Release still runs, so the lock is always let go and the path
// forgotten. The lock is held until the removal is over, so a sweep by another run cannot take the
// folder in between.
void CBrowserFolder::Remove() {
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Release();
}

void CBrowserFolder::Release() {
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    m_path.clear();
}

// When `parent` cannot be read, the error goes to `code`, the loop sees no entries, and the result
// is 0.
int RemoveAbandonedBrowserFolders(const std::string& parent) {
    int removed = 0;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(parent, code)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (!IsRunFolderName(name) || !entry.is_directory(ignored) || entry.is_symlink(ignored))
            continue;
        const std::string folder = entry.path().string();
        struct stat info {};
        // lstat looks at the entry itself. Only folders owned by the real user ID of this process
        // are touched.
        if (::lstat(folder.c_str(), &info) != 0 || info.st_uid != ::getuid())
            continue;
        const int lock =
            ::open((folder + "/" + kLockName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (lock < 0)
            continue;
        // Held by a run still going on; or a browser left open still uses the profile.
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0 && BrowserOnProfile(folder + "/profile") == 0) {
            std::filesystem::remove_all(folder, ignored);
            // A folder counts as removed only when remove_all reported no error.
            removed += ignored ? 0 : 1;
        }
        ::close(lock);
    }
    return removed;
}
