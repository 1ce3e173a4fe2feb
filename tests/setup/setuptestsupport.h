#pragma once

#include "setup/componentregistrar.h"
#include "setup/installfiles.h"
#include "setup/programcheck.h"
#include "setup/recordingmenuwriter.h"
#include "setup/setupenvironment.h"
#include "setup/setupprocedure.h"
#include "setup/setupprogress.h"
#include "fw/core/recordingmessagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace setuptest {

// Keeps what a run showed in its progress window.
class RecordingProgress : public qx::setup::SetupProgress {
public:
    // Counted instead of flagged, so a test can tell one start from two; the answer is true every
    // time.
    bool start() override {
        ++starts;
        return true;
    }
    void setStatus(const QString& status) override { statuses << status; }
    void setRange(int maximum) override { ranges.push_back(maximum); }
    void setPosition(int position) override { positions.push_back(position); }
    void finish() override { ++finishes; }

    int starts = 0;
    int finishes = 0;
    QStringList statuses;
    std::vector<int> ranges;
    std::vector<int> positions;
};

// Records the components it is asked to register and answers as told.
class FakeRegistrar : public qx::setup::ComponentRegistrar {
public:
    bool registerComponent(const QString& path) override {
        // Recorded before answering, so a path that is refused is in the list as well.
        paths << path;
        return result;
    }
    QStringList paths;
    bool result = true;
};

// Records the programs it is asked to check and answers as told (empty: passed).
class FakeCheck : public qx::setup::ProgramCheck {
public:
    QString failure(const QString& program, const QString& dictionary) override {
        programs << program;
        dictionaries << dictionary;
        return result;
    }
    QStringList programs;
    QStringList dictionaries;
    QString result;
};

// A file that cannot be opened and an empty file both give an empty array; where the difference
// matters, a test has to check that the file exists.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes missing parent folders, then replaces the whole content. A failed ASSERT leaves only this
// helper: the calling test runs on with the failure recorded.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline struct stat statOf(const QString& path) {
    // Zeroed first, so a path that stat() fails on gives size 0 and time 0.
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s;
}

// Sets a file's modification (and access) time to seconds since the epoch.
inline void setTime(const QString& path, qint64 seconds) {
    // utimensat() takes the access time first and the modification time second. The nanoseconds
    // are 0, so times can be compared in whole seconds.
    const timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Bytes of a given size that differ from file to file.
inline QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, '\0');
    // The bytes repeat every 251, which does not divide 64000: byte 64000 is seed + 246 while byte
    // 0 is seed, so a copy that wrote its first block twice would not compare equal.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// The runtime files of the fixture's distribution folder; the middle one is registered.
inline const QStringList kRuntime = {QStringLiteral("libalpha.so.1"),
                                     QString::fromLatin1(qx::setup::kRegisteredRuntime),
                                     QStringLiteral("plugins/platforms/libbeta.so")};

// A distribution folder of small files (sizes around the copy block included), an empty
// home with its system, config and XDG folders, fakes for the menu and the registrars,
// and a message recorder.
class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        const QString root = m_root.path();
        src = root + QStringLiteral("/dist/");
        home = root + QStringLiteral("/home");
        sys = home + QStringLiteral("/.local/lib/quendrix/");
        QDir().mkpath(src);
        QDir().mkpath(home);
        int n = 0;
        for (const qx::setup::InstallFile& file : qx::setup::InstallFiles()) {
            // n is added to the size and to the seed: the first three files get 64001, 1 and 64002
            // bytes, starting at 'a', 'b' and 'c'.
            static const qsizetype sizes[] = {64001, 0, 64000, 17, 300};
            const QString name = QString::fromLatin1(file.name);
            writeFile(src + name, pattern(sizes[n % 5] + n, char('a' + n)));
            ::chmod(QFile::encodeName(src + name).constData(), file.program ? 0755 : 0640);
            // Comes after the write, which would set the time to now. The files are a minute apart
            // (n = 2 gives 1000000120), so a time taken from the wrong file shows.
            setTime(src + name, 1'000'000'000 + n * 60);
            ++n;
        }
        QByteArray manifest;
        int k = 0;
        for (const QString& name : kRuntime) {
            writeFile(runtimeSource(name), pattern(1000 + k, char('A' + k)));
            setTime(runtimeSource(name), 1'100'000'000 + k * 60);
            // One encoded name per line, relative to the runtime folder and in the order of
            // kRuntime.
            manifest += QFile::encodeName(name) + '\n';
            ++k;
        }
        writeFile(src + QStringLiteral("runtime/runtime.lst"), manifest);
    }

    qx::setup::SetupEnvironment env() const {
        qx::setup::SetupEnvironment e;
        e.sourceDir = src;
        e.systemDir = sys;
        e.iniPath = home + QStringLiteral("/.config/quendrix/quendrix.ini");
        e.dataHome = home + QStringLiteral("/.local/share/");
        e.configHome = home + QStringLiteral("/.config/");
        e.home = home;
        return e;
    }

    bool install(const QString& folder) {
        qx::setup::SetupProcedure procedure(env(), menu, spelling, runtime, check);
        return procedure.Install(folder, progress);
    }

    QString target() const { return home + QStringLiteral("/Qxwin95"); }
    QString runtimeSource(const QString& name) const {
        return src + QStringLiteral("runtime/") + name;
    }
    QString iniText() const { return QString::fromUtf8(readAll(env().iniPath)); }

    QTemporaryDir m_root;
    QString src, home, sys;
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scoped{sink};
    qx::setup::RecordingMenuWriter menu;
    FakeRegistrar spelling;
    FakeRegistrar runtime;
    FakeCheck check;
    RecordingProgress progress;
};

} // namespace setuptest
