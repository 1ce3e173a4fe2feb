/*
 * Supplies seconds and a millisecond tick count, from the system unless another clock is
 * installed.
 */
#include "fw/core/clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace fw {

namespace {

class SystemClock : public Clock {
public:
    qint64 time() const override { return QDateTime::currentSecsSinceEpoch(); }
    quint32 tickCount() const override {
        // Started by the first call, so ticks count from then and not from system start; the cast
        // below wraps after 2^32 ms, about 49.7 days.
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return static_cast<quint32>(started.elapsed());
    }
};

const Clock* g_clock = nullptr;

} // namespace

const Clock& Clock::current() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

const Clock* Clock::install(const Clock* clock) {
    const Clock* previous = g_clock;
    g_clock = clock;
    return previous;
}

} // namespace fw
