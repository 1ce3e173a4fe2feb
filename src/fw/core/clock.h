#pragma once

#include <QtGlobal>

namespace fw {

// Time as the program reads it: seconds of the C clock and a millisecond tick count.
// Replaceable so tests can fix the seeds that come from the clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 time() const = 0;       // seconds since 1970, like time()
    virtual quint32 tickCount() const = 0; // milliseconds, wrapping, like GetTickCount()

    // The clock in use (never null): the installed one or the system clock.
    static const Clock& current();
    // Not owned; nullptr returns to the system clock. Returns the previous one.
    static const Clock* install(const Clock* clock);
};

// A clock that says what it is told. For tests.
class FakeClock : public Clock {
public:
    explicit FakeClock(qint64 seconds = 0, quint32 ticks = 0)
        : m_seconds(seconds), m_ticks(ticks) {}
    qint64 time() const override { return m_seconds; }
    quint32 tickCount() const override { return m_ticks; }
    void setTime(qint64 s) { m_seconds = s; }
    void advanceTicks(quint32 ms) { m_ticks += ms; }

private:
    qint64 m_seconds;
    quint32 m_ticks;
};

class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock) : m_previous(Clock::install(&clock)) {}
    ~ScopedClock() { Clock::install(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* m_previous;
};

} // namespace fw
