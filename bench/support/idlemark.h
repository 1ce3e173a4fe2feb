#pragma once

#include <QByteArray>
#include <QProcess>

#include <chrono>
#include <cstdio>

// A start-up is timed to the child's first idle moment, not to its end: how long a program
// takes to close is no part of its start. The child says when it got there on the monotonic
// clock, which every process on the machine shares.
namespace benchtest {

// The child's side, called at its first idle moment.
inline void PrintIdleMark() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "idle %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// The parent's: seconds from started to the finished child's idle mark, or to its end when it
// printed none.
inline double SecondsToIdle(QProcess& child, std::chrono::steady_clock::time_point started) {
    auto end = std::chrono::steady_clock::now();
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("idle ")) {
            bool ok = false;
            const long long ns = line.mid(5).trimmed().toLongLong(&ok);
            if (ok)
                end = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
        }
    return std::chrono::duration<double>(end - started).count();
}

} // namespace benchtest
