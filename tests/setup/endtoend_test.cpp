#include "setuptestsupport.h"

#include "setup/freedesktopmenuwriter.h"
#include "setup/runtimemanifest.h"
#include "setup/runtimeregistrar.h"
#include "setup/selfcheckrunner.h"
#include "setup/setupprocedure.h"
#include "setup/spellingregistrar.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

using namespace setuptest;

namespace {

// Installs the distribution folder the build made into an empty home, with the real menu
// writer, registrars and program check.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(dist + QStringLiteral("/runtime/runtime.lst")).isFile())
            << "the build makes the distribution folder " << QX_DIST_DIR;
        QDir().mkpath(home);
        env.sourceDir = dist + u'/';
        env.systemDir = home + QStringLiteral("/.local/lib/quendrix/");
        env.iniPath = home + QStringLiteral("/.config/quendrix/quendrix.ini");
        env.dataHome = home + QStringLiteral("/.local/share/");
        env.configHome = home + QStringLiteral("/.config/");
        env.home = home;
    }

    bool install() {
        qx::setup::FreedesktopMenuWriter menu(env.dataHome, env.configHome);
        qx::setup::SpellingRegistrar spelling(env.iniPath);
        qx::setup::RuntimeRegistrar runtime;
        qx::setup::SelfCheckRunner check;
        RecordingProgress progress;
        qx::setup::SetupProcedure procedure(env, menu, spelling, runtime, check);
        return procedure.Install(folder, progress);
    }

    const QString dist = QStringLiteral(QX_DIST_DIR);
    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/home");
    const QString folder = home + QStringLiteral("/Qxwin95");
    qx::setup::SetupEnvironment env;
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scoped{sink};
};

// Then starts the installed program from another folder with nothing of the build in its
// environment.
TEST_F(EndToEnd, InstalledProgramStartsWithItsRuntimeAndDictionary) {
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    const QString runDir = root.path() + QStringLiteral("/run");
    QDir().mkpath(elsewhere);
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(install()) << qPrintable(sink.texts().join(u'\n'));
    EXPECT_TRUE(
        QFileInfo(qx::setup::FreedesktopMenuWriter(env.dataHome, env.configHome).itemPath(0))
            .isFile());

    QProcessEnvironment clean;
    clean.insert(QStringLiteral("HOME"), home);
    clean.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    clean.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    clean.insert(QStringLiteral("XDG_RUNTIME_DIR"), runDir);
    // A sanitizer build's program reports the way the tests are told to.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(name))
            clean.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    QProcess program;
    program.setProcessEnvironment(clean);
    program.setWorkingDirectory(elsewhere);
    program.start(folder + QStringLiteral("/quendrix"), {QStringLiteral("--self-check")});
    ASSERT_TRUE(program.waitForFinished(40000)) << "the installed program did not end";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << qPrintable(err);
    ASSERT_EQ(program.exitCode(), 0) << qPrintable(out + err);

    QMap<QString, QString> report;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    const QString systemDir = QFileInfo(env.systemDir).canonicalFilePath();
    EXPECT_EQ(report.value(QStringLiteral("platform")), QStringLiteral("offscreen"));
    EXPECT_EQ(QFileInfo(report.value(QStringLiteral("qtcore"))).canonicalFilePath(),
              systemDir + QStringLiteral("/libQt6Core.so.6"))
        << "Qt comes from the installed runtime: " << qPrintable(out);
    EXPECT_EQ(QFileInfo(report.value(QStringLiteral("plugins"))).canonicalFilePath(),
              systemDir + QStringLiteral("/plugins"));
    EXPECT_EQ(report.value(QStringLiteral("dictionary")), folder + QStringLiteral("/en_US"));
}

// A damaged runtime file with a newer time is kept by the time rule; the program cannot start
// on it, and the run says so instead of "installed".
TEST_F(EndToEnd, DamagedRuntimeKeptByItsTimeEndsTheRunCanceled) {
    ASSERT_TRUE(install()) << qPrintable(sink.texts().join(u'\n'));
    const QString core = env.systemDir + QStringLiteral("libQt6Core.so.6");
    ASSERT_TRUE(QFile::resize(core, QFileInfo(core).size() / 2));
    setTime(core, QDateTime::currentSecsSinceEpoch() + 3600);
    sink.clear();
    sink.script(fw::Answer::Yes);
    EXPECT_FALSE(install());
    ASSERT_EQ(sink.messages().size(), 2u) << qPrintable(sink.texts().join(u'\n'));
    const QString said = sink.messages()[1].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("The installed program does not start: ")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("libQt6Core.so.6"))) << qPrintable(said);
}

// The distribution folder holds every installation file, and its help book is one file
// whose links all lead to one of its own sections.
TEST(EndToEndDist, DistributionFolderHoldsTheInstallationFiles) {
    const QString dist = QStringLiteral(QX_DIST_DIR) + u'/';
    for (const qx::setup::InstallFile& file : qx::setup::InstallFiles())
        EXPECT_TRUE(QFileInfo(dist + QString::fromLatin1(file.name)).isFile()) << file.name;
    EXPECT_TRUE(QFileInfo(dist + QStringLiteral("setup")).isExecutable());
    // The programs come without their debug information (the build keeps it).
    for (const char* program : {"quendrix", "setup"}) {
        const QByteArray bytes = readAll(dist + QString::fromLatin1(program));
        EXPECT_GT(bytes.size(), 0) << program;
        EXPECT_FALSE(bytes.contains(".debug_info")) << program;
        EXPECT_FALSE(bytes.contains(".symtab")) << program;
    }
    EXPECT_EQ(QFileInfo(dist + QStringLiteral("user.dic")).size(), 0);
    for (const char* text : {"readme.txt", "orderfrm.txt", "upgrade.txt"})
        EXPECT_TRUE(readAll(dist + QString::fromLatin1(text)).contains("Quendrix")) << text;

    const QString book = QString::fromUtf8(readAll(dist + QStringLiteral("quendrix.html")));
    QSet<QString> sections;
    for (const auto& m :
         QRegularExpression(QStringLiteral("<section id=\"([^\"]+)\"")).globalMatch(book))
        sections.insert(m.captured(1));
    EXPECT_GT(sections.size(), 10);
    int links = 0;
    for (const auto& m :
         QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(book)) {
        ++links;
        const QString target = m.captured(1);
        EXPECT_TRUE(target.startsWith(u'#') && sections.contains(target.mid(1)))
            << "a link that leaves the book: " << qPrintable(target);
    }
    EXPECT_GT(links, 10);

    const auto runtime =
        qx::setup::RuntimeManifest::read(dist + QStringLiteral("runtime/runtime.lst"));
    ASSERT_TRUE(runtime);
    for (const char* needed :
         {"libQt6Core.so.6", "libQt6Widgets.so.6", "plugins/platforms/libqxcb.so",
          "plugins/platforms/libqoffscreen.so"})
        EXPECT_TRUE(runtime->contains(QString::fromLatin1(needed))) << needed;
    for (const QString& name : *runtime) {
        EXPECT_TRUE(QFileInfo(dist + QStringLiteral("runtime/") + name).isFile())
            << qPrintable(name);
        EXPECT_FALSE(name.startsWith(QStringLiteral("libc.so")) ||
                     name.startsWith(QStringLiteral("libstdc++")))
            << "the C and C++ run-time are the desktop's own";
    }
}

} // namespace
