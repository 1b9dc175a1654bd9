// A point in time by which something has to be done, on the monotonic clock.
#pragma once

#include <algorithm>
#include <chrono>

class CDeadline {
public:
    using Clock = std::chrono::steady_clock;

    CDeadline() : m_time(Clock::time_point::max()) {}
    explicit CDeadline(Clock::time_point time) : m_time(time) {}

    static CDeadline After(std::chrono::milliseconds span) {
        return CDeadline(Clock::now() + span);
    }
    static CDeadline Never() { return CDeadline(); }

    bool Expired() const { return Clock::now() >= m_time; }

    // Time left, never negative.
    std::chrono::milliseconds Remaining() const {
        if (m_time == Clock::time_point::max())
            return std::chrono::hours(24 * 365);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_time - Clock::now());
        return std::max(left, std::chrono::milliseconds(0));
    }

    // The earlier of the two; a wait is bounded by its own limit and by the whole run's.
    CDeadline Earlier(const CDeadline& other) const {
        return CDeadline(std::min(m_time, other.m_time));
    }

    Clock::time_point Time() const { return m_time; }

private:
    Clock::time_point m_time;
};
