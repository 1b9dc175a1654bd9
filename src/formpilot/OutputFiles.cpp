/*
 * Output files are written whole or not at all: ReplaceFile writes the bytes to a temporary
 * sibling, syncs it and renames it over the target, and deletes the temporary on any failure.
 * ToFileBytes converts to CP932 and reports characters it had to replace instead of failing.
 * WriteResultFile chains FormatResultText, that conversion and ReplaceFile.
 */
#include "OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "support/FileSystem.h"
#include "support/TextEncoding.h"

namespace {

// This reads errno, so it must be called before anything else can change it.
std::string ErrorText(const std::string& action, const std::string& path) {
    return action + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    // mkstemp fills in the trailing six X's in place. Keeping the temporary in the same folder
    // keeps it on the same file system, so the rename is atomic.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = ErrorText("cannot create a file beside", path);
        return false;
    }
    // mkstemp makes the file private; the file gets the permissions a plain create would give.
    ::fchmod(fd, NewFileMode());

    // fsync runs before the rename, so the contents are on disk before the name points at them.
    // The close below runs even after a failed write.
    bool ok = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        error = ErrorText("cannot write", temporary);
    // A close error counts only when nothing failed earlier, so the first error message is kept.
    if (::close(fd) != 0 && ok) {
        error = ErrorText("cannot write", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrorText("cannot replace", path);
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

bool RemoveFileIfPresent(const std::string& path, std::string& error) {
    // ENOENT means the file was already gone, which counts as success.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = ErrorText("cannot remove", path);
    return false;
}

std::string FormatPageDump(const std::vector<PageElement>& elements) {
    std::string text;
    for (const PageElement& element : elements) {
        text += '"' + element.tagName + "\",\"" + element.id + "\",\"" + element.innerHtml + "\",";
        text += element.onclick ? '"' + *element.onclick + '"' : std::string("#NULL#");
        text += "\r\n";
    }
    return text;
}

std::string ToFileBytes(const std::string& utf8, const char* fileKind, std::string& problem) {
    TextConversion converted = Utf8ToCp932(utf8);
    problem.clear();
    if (!converted.ok()) {
        problem = std::to_string(converted.failures) + " character(s) of the " + fileKind +
                  " have no CP932 form and were written as '?' (the first at text offset " +
                  std::to_string(converted.firstFailure) + ")";
    }
    return std::move(converted.text);
}

bool WriteResultFile(const std::string& path, int status, const ResultTable& table,
                     std::string& error, std::string& problem) {
    const std::string bytes = ToFileBytes(FormatResultText(status, table), "result file", problem);
    return ReplaceFile(path, bytes, error);
}
