/*
 * Appends records to the shared log and trims it. Each record is built in memory, starting with CR
 * LF, and AppendRecord writes it in one locked open-append-close cycle, so records from several
 * processes do not interleave. LogTrim holds the same lock while CopyKeptPart renames a shorter
 * copy over the log. Writers that waited meanwhile then reach the new file through OpenFileRetry's
 * identity check. The remembered path is state shared by all LogWrite calls in the process.
 */
#include "Log.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/FilePath.h"
#include "support/FileSystem.h"
#include "support/LockedFile.h"
#include "support/StringFormat.h"
#include "support/TextEncoding.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Same length as a stamp plus its blank (26 bytes), so continued text lines up.
constexpr std::string_view kContinuationPrefix = "[****/**/** **:**:**.***] ";
constexpr std::uint32_t kRecordTimeoutMs = 5000;
constexpr std::uint32_t kErrorRecordTimeoutMs = 60000;
constexpr std::size_t kTrimChunkBytes = 16384;

// The path the last LogWrite with a path named; the program logs from one thread only.
std::string& RememberedPath() {
    static std::string path;
    return path;
}

std::string Stamp() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%d/%02d/%02d %02d:%02d:%02d.%03d]", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(now.tv_nsec / 1000000));
    return buffer;
}

// pread uses an explicit offset and loops over short reads. End of file before `size` bytes gives
// false, so a trim fails instead of writing a short copy.
bool ReadExactly(int fd, char* buffer, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t got = ::pread(fd, buffer, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

bool AppendRecord(const std::string& path, std::string_view record, std::uint32_t timeoutMs) {
    // An interval of 0 is raised to 1 ms by OpenFileRetry.
    CFileDescriptor file = OpenFileRetry(path, O_WRONLY | O_CREAT | O_APPEND, 0666, timeoutMs, 0);
    if (!file.IsValid())
        return false;
    bool written = WriteAllBytes(file.Get(), record);
    // The close result counts as well, since a failed close can mean the bytes were not written.
    return file.Close() && written;
}

// Copies the kept part of the log into a new file beside it and renames that over the log, all
// while the log is locked, so that no record written meanwhile is lost.
bool CopyKeptPart(const std::string& path, int log, std::uint64_t size, std::uint64_t limitBytes,
                  bool keepHead) {
    struct stat info;
    // The log's mode is copied to the new file, because mkostemp creates it with mode 0600.
    if (::fstat(log, &info) != 0)
        return false;
    // The copy lies in the log's own directory, so the rename stays on one file system and
    // replaces the log in one step.
    std::string temporary = path + ".XXXXXX";
    CFileDescriptor copy(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!copy.IsValid())
        return false;

    bool ok = ::fchmod(copy.Get(), info.st_mode & 07777) == 0;
    // LogTrim calls this only when size exceeds limitBytes. Keeping the tail with size 10000 and
    // limit 4000 copies bytes 6000 to 9999.
    off_t offset = keepHead ? 0 : static_cast<off_t>(size - limitBytes);
    std::uint64_t left = limitBytes;
    std::string chunk(kTrimChunkBytes, '\0');
    // The copy runs in 16 KiB chunks and yields the processor between them.
    while (ok && left > 0) {
        std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(left, kTrimChunkBytes));
        ok = ReadExactly(log, chunk.data(), part, offset) &&
             WriteAllBytes(copy.Get(), std::string_view(chunk.data(), part));
        offset += static_cast<off_t>(part);
        left -= part;
        ::sched_yield();
    }
    // The copy is flushed to disk before it takes the log's name.
    ok = ok && ::fsync(copy.Get()) == 0;
    ok = copy.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool LogWrite(std::string_view path, int level, std::string_view text) {
    // The path is remembered before any check, so later calls with an empty path reuse it even if
    // this call fails.
    if (!path.empty())
        RememberedPath() = std::string(path);
    const std::string logPath = RememberedPath();
    if (logPath.empty())
        return false;

    CPathParts parts = SplitPath(logPath);
    if (parts.FileName().empty())
        return false;
    // Trailing separators are dropped, so "logs/" is checked as "logs". A bare file name gives an
    // empty directory and skips the check.
    std::string directory = TrimTrailingChars(parts.drive + parts.directory, "/\\");
    if (!directory.empty() && !DirectoryExists(directory))
        return false;

    std::string record(kCrLf);
    if (level > 0) {
        record += Stamp();
        record += ' ';
    } else if (level < 0) {
        record += kContinuationPrefix;
    }
    std::string cp932 = Utf8ToCp932(text).text;
    // A stamped record starts with 28 bytes (CR LF, 25-byte stamp, blank), leaving 2019 bytes for
    // text; level 0 leaves 2045.
    std::size_t room = kLogRecordLimit - record.size();
    record += TruncateCp932(cp932, room);
    return AppendRecord(logPath, record, kRecordTimeoutMs);
}

void LogPrintf(std::string_view path, int level, const char* format, ...) {
    // A null format writes nothing. LogWrite's result is not passed on.
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    LogWrite(path, level, text);
}

bool LogTrim(std::string_view path, std::uint64_t limitBytes, bool keepHead) {
    if (path.empty())
        return false;
    const std::string logPath(path);
    // O_CREAT means a missing log is created empty and reports true. The lock is held through
    // `log` until return, which covers CopyKeptPart.
    CFileDescriptor log = OpenFileRetry(logPath, O_RDONLY | O_CREAT, 0666, kRecordTimeoutMs, 0);
    if (!log.IsValid())
        return false;
    struct stat info;
    if (::fstat(log.Get(), &info) != 0)
        return false;
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size <= limitBytes)
        return true;
    return CopyKeptPart(logPath, log.Get(), size, limitBytes, keepHead);
}

bool LogErrorEntry(std::string_view path, std::string_view sourceFile, int line,
                   std::string_view text) {
    std::string logPath(path);
    // An empty path gives, for example, "/opt/app/tool.log" for "/opt/app/tool". It is not
    // remembered, unlike LogWrite, and this record has no length limit.
    if (logPath.empty()) {
        std::string modulePath;
        if (!ReadModulePath(modulePath))
            return false;
        CPathParts parts = SplitPath(modulePath);
        logPath = parts.drive + parts.directory + parts.title + ".log";
    }
    std::string record(kCrLf);
    record += Stamp();
    record += kCrLf;
    record += Utf8ToCp932(sourceFile).text;
    record += "(" + std::to_string(line) + ")";
    record += kCrLf;
    record += Utf8ToCp932(text).text;
    record += kCrLf;
    return AppendRecord(logPath, record, kErrorRecordTimeoutMs);
}
