#pragma once

#include "setup/programcheck.h"

#include <QByteArray>

namespace qx::setup {

// Runs "<program> --self-check <dictionary>" without a display (the offscreen window system),
// bounded in time, with the dynamic loader tracing which files it loads, so that a library
// that brings the program down before it can say anything is still named.
class SelfCheckRunner : public ProgramCheck {
public:
    explicit SelfCheckRunner(int timeoutMs = kTimeoutMs) : m_timeoutMs(timeoutMs) {}
    QString failure(const QString& program, const QString& dictionary) override;

    // What failed, from the check's exit (code, or signal when crashed) and standard error.
    static QString describe(bool crashed, int exitCode, const QByteArray& errors);

    // Far longer than a start on a slow machine takes.
    static constexpr int kTimeoutMs = 60000;

private:
    int m_timeoutMs;
};

} // namespace qx::setup
