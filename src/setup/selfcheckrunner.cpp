#include "setup/selfcheckrunner.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstring>

namespace qx::setup {

namespace {

// Enough of the check's words to name what failed, never a screenful.
constexpr qsizetype kMaxWords = 600;

QString shortened(QString text) {
    text = text.trimmed();
    if (text.size() > kMaxWords)
        text = text.left(kMaxWords) + QStringLiteral("...");
    return text;
}

} // namespace

QString SelfCheckRunner::describe(bool crashed, int exitCode, const QByteArray& errors) {
    // The loader's trace ("file=<name> [0]; ...") interleaves with what the program says.
    static const QRegularExpression traced(QStringLiteral("^\\s*\\d+:\\s+file=(\\S+)"));
    static const QRegularExpression tracing(QStringLiteral("^\\s*\\d+:\\s"));
    QString lastFile;
    QStringList said;
    for (const QString& line : QString::fromLocal8Bit(errors).split(u'\n', Qt::SkipEmptyParts)) {
        if (const QRegularExpressionMatch m = traced.match(line); m.hasMatch())
            lastFile = m.captured(1);
        else if (!tracing.match(line).hasMatch())
            said << line;
    }
    for (const QString& line : said)
        if (line.startsWith(QStringLiteral("failed: ")))
            return shortened(line.mid(8));
    if (crashed) {
        QString text = QStringLiteral("it ended by signal %1 (%2)")
                           .arg(exitCode)
                           .arg(QString::fromLocal8Bit(::strsignal(exitCode)));
        if (!lastFile.isEmpty())
            text += QStringLiteral(" after loading %1").arg(lastFile);
        return text;
    }
    if (!said.isEmpty())
        return shortened(said.mid(std::max<qsizetype>(0, said.size() - 4)).join(u'\n'));
    return QStringLiteral("it ended with exit code %1").arg(exitCode);
}

QString SelfCheckRunner::failure(const QString& program, const QString& dictionary) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program must stand on what was installed, as when started from the menu.
    for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "LD_PRELOAD"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess check;
    check.setProcessEnvironment(env);
    check.setStandardOutputFile(QProcess::nullDevice());
    check.start(program, {QStringLiteral("--self-check"), dictionary});
    if (!check.waitForStarted())
        return QStringLiteral("%1 cannot be started: %2").arg(program, check.errorString());
    if (!check.waitForFinished(m_timeoutMs)) {
        check.kill();
        check.waitForFinished();
        return QStringLiteral("it did not end within %1 seconds").arg(m_timeoutMs / 1000.0);
    }
    const bool crashed = check.exitStatus() == QProcess::CrashExit;
    if (!crashed && check.exitCode() == 0)
        return {};
    // After a crash the exit code is the signal the process ended by.
    return describe(crashed, check.exitCode(), check.readAllStandardError());
}

} // namespace qx::setup
