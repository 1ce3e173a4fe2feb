#pragma once

#include "fw/core/recordingmessagesink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs: an application object, a sink that answers every message
// without a dialog (and forgets it, so memory stays flat), and a scratch folder.
class FuzzEnv {
public:
    static FuzzEnv& get() {
        static FuzzEnv env;
        return env;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const char* data, size_t size) const {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(data, qint64(size));
    }
    void remove(const QString& name) const { QFile::remove(path(name)); }
    // Messages shown so far are dropped; the answers stay "No"/"Cancel"/"OK".
    void forget() { m_sink.clear(); }
    fw::RecordingMessageSink& sink() { return m_sink; }

private:
    FuzzEnv() : m_app(m_argc, m_argv), m_guard(m_sink) {
        qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(m_dir.path()));
    }
    int m_argc = 1;
    char m_name[8] = "fuzz";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_app;
    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_guard;
};
