/*
 * Opens a file under an exclusive lock with a bounded wait. A monotonic millisecond countdown
 * limits the wait, and an owning descriptor wrapper closes the file on every early return.
 * OpenFileRetry loops through open, a non-blocking flock and a check that the locked file is still
 * the one the path names. A CountdownTimer must be started before Remaining or Expired is used,
 * because each call measures from the tick the last call stored.
 */
#include "LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// A failed stat, as when the path was removed, counts as a different file, so the caller opens
// again.
bool IsSameFile(int fd, const std::string& path) {
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    timespec delay{static_cast<time_t>(milliseconds / 1000),
                   static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the unslept time back into delay, so after a signal only the rest is slept.
    // For example, 1500 ms becomes {1 s, 500000000 ns}.
    while (::nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::uint32_t CountdownTimer::Tick() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Computed in 64 bits, then cut to 32, so the tick wraps about every 49.7 days; only
    // differences are used.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

std::uint32_t CountdownTimer::Start(std::uint32_t milliseconds, std::uint32_t now) {
    total = milliseconds;
    remaining = milliseconds;
    lastTick = now;
    reserved = 0;
    return remaining;
}

// Each call subtracts only the time since the previous call and moves lastTick. For example,
// remaining 5000, lastTick 100 and now 1300 give 3800.
std::uint32_t CountdownTimer::Remaining(std::uint32_t now) {
    if (total == kInfinite) {
        remaining = total;
    } else if (total == 0) {
        remaining = 0;
    } else {
        // Unsigned wrap: lastTick 0xFFFFFF00 and now 0x100 give 512.
        std::uint32_t elapsed = now - lastTick;
        remaining = elapsed >= remaining ? 0 : remaining - elapsed;
        lastTick = now;
    }
    return remaining;
}

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept {
    // Without this check, Close would shut the descriptor about to be taken.
    if (this != &other) {
        Close();
        m_fd = other.Release();
    }
    return *this;
}

int CFileDescriptor::Release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

// Release runs before close, so the descriptor is never closed twice, even when close fails.
bool CFileDescriptor::Close() {
    if (m_fd < 0)
        return false;
    int fd = Release();
    return ::close(fd) == 0;
}

CFileDescriptor OpenFileRetry(const std::string& path, int flags, mode_t mode,
                              std::uint32_t timeoutMs, std::uint32_t intervalMs) {
    CountdownTimer timer;
    timer.Start(timeoutMs);
    // A zero interval would make the wait a busy spin.
    const std::uint32_t pause = std::max<std::uint32_t>(intervalMs, 1);
    for (;;) {
        // O_CLOEXEC keeps the descriptor, and its lock, out of programs started by exec.
        CFileDescriptor file(::open(path.c_str(), flags | O_CLOEXEC, mode));
        if (!file.IsValid())
            return file;
        for (;;) {
            if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
                break;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK || timer.Expired()) {
                // Saved because close may overwrite errno.
                int error = errno;
                file.Close();
                errno = error;
                return file;
            }
            SleepMilliseconds(pause);
        }
        // When the path now names another file, as after a trim's rename, this descriptor is
        // dropped at the end of the iteration and the path is opened again.
        if (IsSameFile(file.Get(), path))
            return file;
        if (timer.Expired()) {
            file.Close();
            // A mismatch at expiry is reported as a lock timeout.
            errno = EWOULDBLOCK;
            return file;
        }
    }
}
