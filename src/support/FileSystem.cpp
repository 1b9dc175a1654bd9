/*
 * Wraps POSIX calls for existence tests, Windows-style wildcard lookups, whole-file reads and
 * in-place file replacement. FileExists splits its pattern with SplitPath, tries the exact name
 * and otherwise scans a sorted directory listing through MatchesPattern. ReplaceFileContents
 * writes through WriteAllBytes into a temporary file beside the target and then renames it over
 * the target. ReadWholeFile hands its descriptor to ReadFromDescriptor.
 */
#include "FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "support/FilePath.h"

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// "*" any run of characters, "?" one byte; letters without regard to case. "*.*" takes every
// name, dotted or not, as it always did for the Windows program.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*")
        return true;
    // starP remembers the last "*" and starN where it began absorbing; on a mismatch the star
    // takes one more byte. "a*c" against "abbc": the star absorbs "b", then "bb", and "c" matches
    // the last byte.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool IsExistingNonDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::string> SortedEntries(const std::string& directory) {
    std::vector<std::string> names;
    // An empty directory part means the current directory. A directory that cannot be opened
    // yields no entries, which FileExists treats as no match. The sort is by byte value.
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool ReadModulePath(std::string& path) {
    std::string buffer(PATH_MAX, '\0');
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink does not terminate the text; a length that fills the whole buffer may be cut, so it
    // is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return false;
    buffer.resize(static_cast<std::size_t>(length));
    path = std::move(buffer);
    return true;
}

std::string HomeDirectory() {
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0')
        home = variable;
    if (home.empty() || !DirectoryExists(home)) {
        home.clear();
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr && DirectoryExists(found->pw_dir))
            home = found->pw_dir;
    }
    if (home.empty())
        return "/";
    return home.back() == '/' ? home : home + "/";
}

bool DriveExists(std::string_view /*drive*/) {
    return false;
}

bool DirectoryExists(std::string_view path) {
    if (path.empty())
        return false;
    // Backslashes become "/" first, and "///" trims to empty and is taken as the root. opendir is
    // the test, so a directory that cannot be read counts as missing.
    std::string trimmed = TrimTrailingChars(NativePath(path), "/");
    if (trimmed.empty())
        trimmed = "/";
    DIR* dir = ::opendir(trimmed.c_str());
    if (dir == nullptr)
        return false;
    ::closedir(dir);
    return true;
}

bool FileExists(std::string_view pattern, std::string* foundPath) {
    CPathParts parts = SplitPath(NativePath(pattern));
    std::string name = parts.FileName();
    if (name.empty())
        return false;
    std::string directory = parts.drive + parts.directory;

    std::string found;
    // A plain name is first tried as it is; when that fails the listing is still scanned, so
    // "Data.TXT" can find "data.txt".
    if (!HasWildcard(name) && IsExistingNonDirectory(directory + name)) {
        found = name;
    } else {
        for (const std::string& entry : SortedEntries(directory)) {
            if (MatchesPattern(name, entry) && IsExistingNonDirectory(directory + entry)) {
                found = entry;
                break;
            }
        }
    }
    if (found.empty())
        return false;
    if (foundPath != nullptr)
        *foundPath = directory + found;
    return true;
}

bool ReadFromDescriptor(int fd, std::string& bytes) {
    std::string content;
    char chunk[16384];
    off_t offset = 0;
    for (;;) {
        // pread starts at offset 0 whatever the descriptor's position, and `bytes` is replaced
        // only once the end is reached without error.
        ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        content.append(chunk, static_cast<std::size_t>(got));
        offset += got;
    }
    bytes = std::move(content);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, bool* missing) {
    if (missing != nullptr)
        *missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing != nullptr)
            *missing = (errno == ENOENT);
        return false;
    }
    bool ok = ReadFromDescriptor(fd, bytes);
    ::close(fd);
    return ok;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    std::string target = path;
    struct stat info;
    // A symbolic link is resolved so that the rename replaces the file it names, not the link. A
    // link whose target does not exist fails in realpath.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr)
            return false;
        target = resolved;
    }
    mode_t mode = NewFileMode();
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // The mask 07777 keeps the permission bits and drops the file-type bits.
        mode = info.st_mode & 07777;
    }

    CPathParts parts = SplitPath(target);
    // The temporary file sits in the target's directory, hidden by a leading dot, so the rename
    // stays within one file system. mkostemp replaces the six X's.
    std::string temporary = parts.directory + "." + parts.FileName() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // fchmod gives the new file the chosen mode, and fsync puts its contents on disk before the
    // rename makes it the target.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and a failing close fails the whole call.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        // The caller reports the failure's cause, not the clean-up's.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}
