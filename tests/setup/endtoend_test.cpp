#include "setuptestsupport.h"

#include "setup/freedesktopmenuwriter.h"
#include "setup/runtimeregistrar.h"
#include "setup/setupprocedure.h"
#include "setup/spellingregistrar.h"

#include <QProcess>

using namespace setuptest;

namespace {

// Installs the distribution folder the build made into an empty home, then starts the
// installed program from another folder with nothing of the build in its environment.
TEST(EndToEnd, InstalledProgramStartsWithItsRuntimeAndDictionary) {
    const QString dist = QStringLiteral(QX_DIST_DIR);
    ASSERT_TRUE(QFileInfo(dist + QStringLiteral("/runtime/runtime.lst")).isFile())
        << "the build makes the distribution folder " << QX_DIST_DIR;

    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/home");
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    const QString runDir = root.path() + QStringLiteral("/run");
    QDir().mkpath(home);
    QDir().mkpath(elsewhere);
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    qx::setup::SetupEnvironment env;
    env.sourceDir = dist + u'/';
    env.systemDir = home + QStringLiteral("/.local/lib/quendrix/");
    env.iniPath = home + QStringLiteral("/.config/quendrix/quendrix.ini");
    env.dataHome = home + QStringLiteral("/.local/share/");
    env.configHome = home + QStringLiteral("/.config/");
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scoped(sink);
    qx::setup::FreedesktopMenuWriter menu(env.dataHome, env.configHome);
    qx::setup::SpellingRegistrar spelling(env.iniPath);
    qx::setup::RuntimeRegistrar runtime;
    RecordingProgress progress;
    const QString folder = home + QStringLiteral("/Qxwin95");
    qx::setup::SetupProcedure procedure(env, menu, spelling, runtime);
    ASSERT_TRUE(procedure.Install(folder, progress)) << qPrintable(sink.texts().join(u'\n'));
    EXPECT_TRUE(QFileInfo(menu.itemPath(0)).isFile());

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

} // namespace
