/*
 * Checks the distribution folder that the build made, named by QX_DIST_DIR, from two sides. One
 * test drives the real setup classes into a temporary home, starts the installed program there
 * with --self-check, and reads its key=value output to see which Qt library, plugins and
 * dictionary it found. The other reads the folder itself: the installation files, the links of the
 * help book and the entries of the runtime list. Both need the build to have made the folder
 * first.
 */
#include "setuptestsupport.h"

#include "setup/freedesktopmenuwriter.h"
#include "setup/runtimemanifest.h"
#include "setup/runtimeregistrar.h"
#include "setup/setupprocedure.h"
#include "setup/spellingregistrar.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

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
    // XDG_RUNTIME_DIR is expected to be open to its owner only; Qt checks this and complains about
    // other permissions.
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

    // The environment starts empty, so a library or plugin path set for the build or the tests
    // cannot reach the program and hide a missing runtime file. The platform is offscreen because
    // a test machine may have no display.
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
    // The wait also fails when the program could not be started at all, not only after 40 seconds.
    ASSERT_TRUE(program.waitForFinished(40000)) << "the installed program did not end";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // The exit status is checked first, since an exit code means nothing after a crash.
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << qPrintable(err);
    ASSERT_EQ(program.exitCode(), 0) << qPrintable(out + err);

    QMap<QString, QString> report;
    // Splits at the first equals sign only: plugins=/a=b gives the key plugins and the value /a=b,
    // so a path may contain the sign.
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    // Canonical paths make the comparison independent of symbolic links, such as a linked
    // temporary folder. A path that is missing from the report or does not exist gives an empty
    // string and fails.
    const QString systemDir = QFileInfo(env.systemDir).canonicalFilePath();
    EXPECT_EQ(report.value(QStringLiteral("platform")), QStringLiteral("offscreen"));
    EXPECT_EQ(QFileInfo(report.value(QStringLiteral("qtcore"))).canonicalFilePath(),
              systemDir + QStringLiteral("/libQt6Core.so.6"))
        << "Qt comes from the installed runtime: " << qPrintable(out);
    EXPECT_EQ(QFileInfo(report.value(QStringLiteral("plugins"))).canonicalFilePath(),
              systemDir + QStringLiteral("/plugins"));
    EXPECT_EQ(report.value(QStringLiteral("dictionary")), folder + QStringLiteral("/en_US"));
}

// The distribution folder holds every installation file, and its help book is one file
// whose links all lead to one of its own sections.
TEST(EndToEnd, DistributionFolderHoldsTheInstallationFiles) {
    const QString dist = QStringLiteral(QX_DIST_DIR) + u'/';
    for (const qx::setup::InstallFile& file : qx::setup::InstallFiles())
        EXPECT_TRUE(QFileInfo(dist + QString::fromLatin1(file.name)).isFile()) << file.name;
    EXPECT_TRUE(QFileInfo(dist + QStringLiteral("setup")).isExecutable());
    EXPECT_EQ(QFileInfo(dist + QStringLiteral("user.dic")).size(), 0);
    for (const char* text : {"readme.txt", "orderfrm.txt", "upgrade.txt"})
        EXPECT_TRUE(readAll(dist + QString::fromLatin1(text)).contains("Quendrix")) << text;

    const QString book = QString::fromUtf8(readAll(dist + QStringLiteral("quendrix.html")));
    QSet<QString> sections;
    for (const auto& m :
         QRegularExpression(QStringLiteral("<section id=\"([^\"]+)\"")).globalMatch(book))
        sections.insert(m.captured(1));
    // The lower bounds here and on the links keep the test from passing when an expression finds
    // nothing, in which case the loop below would check nothing.
    EXPECT_GT(sections.size(), 10);
    int links = 0;
    for (const auto& m :
         QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(book)) {
        ++links;
        const QString target = m.captured(1);
        // The target #index is looked up as index. A link to another file does not begin with #
        // and fails, even if it ends in a section's name.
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
        // The dot is part of the prefix, so libc.so.6 is refused while a library such as
        // libcrypto.so may be in the list.
        EXPECT_FALSE(name.startsWith(QStringLiteral("libc.so")) ||
                     name.startsWith(QStringLiteral("libstdc++")))
            << "the C and C++ run-time are the desktop's own";
    }
}

} // namespace
