/*
 * Allows one instance per mutex name by taking a non-blocking exclusive flock on a lock file. The
 * open descriptor is the handle, and closing it releases the lock.
 */
#include "SingleInstanceMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

std::string MutexLockPath(const std::string& name) {
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    std::string directory =
        (runtimeDirectory != nullptr && *runtimeDirectory != '\0') ? runtimeDirectory : "/tmp";
    // This makes sure exactly one slash stands before the name.
    if (directory.back() != '/')
        directory += '/';
    return directory + name + ".lock";
}

MutexOpenResult OpenSingleInstanceMutex(const std::string& name, int& handle) {
    handle = -1;
    // No link following: in a shared /tmp the name could have been planted by someone else.
    int fd = ::open(MutexLockPath(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return MutexOpenResult::failed;
    // A signal that interrupts flock causes a retry. EWOULDBLOCK means another process holds the
    // lock, and any other error is a failure. In both cases the file is closed.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? MutexOpenResult::alreadyRunning : MutexOpenResult::failed;
    }
    handle = fd;
    return MutexOpenResult::created;
}

void CloseSingleInstanceMutex(int& handle) {
    if (handle >= 0)
        ::close(handle);
    // Reset to -1, so a second close does nothing.
    handle = -1;
}
