// Files that several processes share: opened under an exclusive lock, retried while another
// process holds it.
//
// Writers of the shared log hold an exclusive flock for one open-write-close cycle; readers that
// take no lock are never kept out, as with the read sharing the Windows program asked for.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// A millisecond countdown on the system's monotonic tick. Tick differences use unsigned 32-bit
// arithmetic, so the wrap of the tick counter does no harm.
struct CountdownTimer {
    static constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

    std::uint32_t total = 0;
    std::uint32_t remaining = 0;
    std::uint32_t lastTick = 0;
    std::uint32_t reserved = 0;

    // Both return the milliseconds that remain.
    std::uint32_t Start(std::uint32_t milliseconds) { return Start(milliseconds, Tick()); }
    std::uint32_t Start(std::uint32_t milliseconds, std::uint32_t now);
    std::uint32_t Remaining() { return Remaining(Tick()); }
    std::uint32_t Remaining(std::uint32_t now);
    bool Expired() { return Remaining() == 0; }

    static std::uint32_t Tick();
};

// An open file descriptor that closes itself.
class CFileDescriptor {
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor() { Close(); }
    CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    int Release();
    // True when the descriptor was open and closed without an error.
    bool Close();

private:
    int m_fd = -1;
};

// Opens `path` with the open(2) `flags` and `mode` and takes an exclusive lock on it. While
// another process holds the lock the attempt is repeated every `intervalMs` (at least 1 ms) until
// `timeoutMs` have passed; any other failure ends the attempts at once. A file that was replaced
// while this call waited for it (the log after a trim) is opened again, so the lock is always on
// the file that the path names. Returns an invalid descriptor on failure, with errno set.
CFileDescriptor OpenFileRetry(const std::string& path, int flags, mode_t mode,
                              std::uint32_t timeoutMs, std::uint32_t intervalMs);
