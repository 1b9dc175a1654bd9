#include "NewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/FilePath.h"
#include "support/FileSystem.h"

namespace {

// Gives the complete temporary file its final name unless that name is taken.
bool PublishWithoutReplacing(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails just as surely on an
    // existing name.
    if (::link(temporary.c_str(), path.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace

bool CreateNewFile(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    CPathParts parts = SplitPath(path);
    std::string temporary = parts.directory + "." + parts.FileName() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, NewFileMode()) == 0 && WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && PublishWithoutReplacing(temporary, path);
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
