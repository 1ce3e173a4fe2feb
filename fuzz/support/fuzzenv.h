#pragma once

#include "fw/core/recordingmessagesink.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Ends the run on a failed check, saying which, so a finding is told from another at once.
[[noreturn]] inline void FuzzFail(const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
    std::abort();
}
#define QX_FUZZ_FAIL() FuzzFail(__FILE__, __LINE__)

// What every fuzz target needs: an application object, a sink that answers every message
// without a dialog (and forgets it, so memory stays flat), and a scratch folder that is
// also the config folder.
class FuzzEnv {
public:
    // The application object a target needs: printing needs the GUI side, windows the
    // widgets (both offscreen).
    enum class App { Core, Gui, Widgets };

    // The one environment of the process, made on the first call with that call's kind.
    static FuzzEnv& get(App app = App::Core) {
        static FuzzEnv env(app);
        return env;
    }
    // The path of name in the scratch folder (the folder itself, with its '/', for "").
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    void write(const QString& name, const char* data, size_t size) const {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(data, qint64(size));
    }
    void write(const QString& name, const QByteArray& bytes) const {
        write(name, bytes.constData(), size_t(bytes.size()));
    }
    void writeText(const QString& name, const QString& text) const { write(name, text.toLatin1()); }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void remove(const QString& name) const { QFile::remove(path(name)); }
    // Messages shown so far are dropped, and so are answers not yet given; then the
    // answers are "No"/"Cancel"/"OK" until scripted again.
    void forget() {
        m_sink.clear();
        m_sink.clearScript();
    }
    fw::RecordingMessageSink& sink() { return m_sink; }

private:
    explicit FuzzEnv(App app) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(m_dir.path()));
        switch (app) {
        case App::Core:
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
            break;
        case App::Gui:
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
            break;
        case App::Widgets:
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
            break;
        }
    }
    int m_argc = 1;
    char m_name[8] = "fuzz";
    char* m_argv[2] = {m_name, nullptr};
    // In memory when the system has a memory file system: every save syncs its file, and a
    // disk would slow each input down to a crawl.
    QTemporaryDir m_dir{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                            ? QStringLiteral("/dev/shm/quendrix-fuzz-XXXXXX")
                            : QString()};
    std::unique_ptr<QCoreApplication> m_app;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_guard{m_sink};
};
