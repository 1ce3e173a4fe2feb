#include "setuptestsupport.h"

#include "setupmessages.h"
#include "setup/selfcheckrunner.h"

using namespace setuptest;
using qx::setup::SelfCheckRunner;

namespace {

QString msg(const char* text) {
    return QString::fromLatin1(text);
}

class InstallCheckTest : public SetupFixture {
protected:
    QString link() const { return target() + QStringLiteral("/runtime"); }
    // Nothing of the menu or the registrations was written.
    void expectNothingAnnounced() const {
        EXPECT_TRUE(menu.commands.isEmpty());
        EXPECT_TRUE(menu.events.isEmpty());
        EXPECT_TRUE(spelling.paths.isEmpty());
        EXPECT_TRUE(runtime.paths.isEmpty());
    }
};

// What is at <folder>/runtime before the run.
struct LinkCase {
    const char* name;
    const char* setup; // "file", "stale folder", "empty folder", "stale link", "dangling link"
    bool installed;
};

class RuntimeLinkTest : public InstallCheckTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RuntimeLinkTest, LinkReplacesOnlyALinkOrAnEmptyFolder) {
    const LinkCase& c = GetParam();
    const std::string setup = c.setup;
    QDir().mkpath(target());
    if (setup == "file")
        writeFile(link(), "someone's file");
    else if (setup == "stale folder")
        writeFile(link() + QStringLiteral("/libQt6Core.so.6"), "an old runtime");
    else if (setup == "empty folder")
        QDir().mkpath(link());
    else if (setup == "stale link")
        ASSERT_TRUE(QFile::link(home, link()));
    else
        ASSERT_TRUE(QFile::link(home + QStringLiteral("/gone"), link()));
    sink.script(fw::Answer::Yes);

    EXPECT_EQ(install(target()), c.installed) << qPrintable(sink.texts().join(u'\n'));
    if (c.installed) {
        EXPECT_EQ(sink.texts().size(), 1) << qPrintable(sink.texts().join(u'\n'));
        EXPECT_EQ(QFileInfo(link()).symLinkTarget(), QDir::cleanPath(sys));
        EXPECT_EQ(check.programs.size(), 1);
        return;
    }
    // The question, then the one refusal naming what is in the way, which stays.
    ASSERT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(sink.messages()[1].text, msg(qx::setupmsg::kRuntimeInTheWay).arg(link()));
    EXPECT_EQ(sink.messages()[1].icon, fw::Icon::Stop);
    EXPECT_FALSE(QFileInfo(link()).isSymLink());
    if (setup == "file")
        EXPECT_EQ(readAll(link()), QByteArray("someone's file"));
    else
        EXPECT_EQ(readAll(link() + QStringLiteral("/libQt6Core.so.6")), "an old runtime");
    EXPECT_TRUE(check.programs.isEmpty()) << "the program is not started over a foreign runtime";
    expectNothingAnnounced();
    EXPECT_EQ(progress.finishes, 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, RuntimeLinkTest,
                         ::testing::Values(LinkCase{"RegularFile", "file", false},
                                           LinkCase{"StaleFolder", "stale folder", false},
                                           LinkCase{"EmptyFolder", "empty folder", true},
                                           LinkCase{"StaleLink", "stale link", true},
                                           LinkCase{"DanglingLink", "dangling link", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallCheckTest, FailedCheckSaysWhatFailedAndAnnouncesNothing) {
    check.result = QStringLiteral("plug-in /x/libqxcb.so: cannot load");
    EXPECT_FALSE(install(target()));
    ASSERT_EQ(sink.texts(),
              QStringList{msg(qx::setupmsg::kProgramCheckFailed)
                              .arg(QStringLiteral("plug-in /x/libqxcb.so: cannot load"))});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(check.programs, QStringList{target() + QStringLiteral("/quendrix")});
    EXPECT_EQ(check.dictionaries, QStringList{target() + QStringLiteral("/en_US")})
        << "the program checks the dictionary it was given";
    expectNothingAnnounced();
    EXPECT_EQ(progress.finishes, 1);
}

TEST_F(InstallCheckTest, UnwritableSystemFolderIsOneMessage) {
    // A file where the system folder should be: every runtime copy would fail alike.
    QDir().mkpath(QFileInfo(QDir::cleanPath(sys)).absolutePath());
    writeFile(QDir::cleanPath(sys), "in the way");
    EXPECT_FALSE(install(target()));
    ASSERT_EQ(sink.messages().size(), 1u) << qPrintable(sink.texts().join(u'\n'));
    EXPECT_TRUE(sink.messages()[0].text.startsWith(
        QStringLiteral("Unable to open file %1%2.").arg(sys, kRuntime[0])));
    EXPECT_TRUE(check.programs.isEmpty());
    expectNothingAnnounced();
}

TEST_F(InstallCheckTest, PlantedLinksAreReplacedNeverWrittenThrough) {
    const QString victim = home + QStringLiteral("/victim");
    writeFile(victim, "the teacher's own file");
    // Older than the runtime's copy, so the runtime file is copied rather than kept.
    setTime(victim, 1000);
    QDir().mkpath(target());
    QDir().mkpath(sys);
    const QStringList planted = {target() + QStringLiteral("/readme.txt"),
                                 target() + QStringLiteral("/quendrix"), sys + kRuntime[0]};
    for (const QString& path : planted)
        ASSERT_TRUE(QFile::link(victim, path));
    sink.script(fw::Answer::Yes);
    EXPECT_TRUE(install(target())) << qPrintable(sink.texts().join(u'\n'));
    EXPECT_EQ(readAll(victim), QByteArray("the teacher's own file"));
    EXPECT_EQ(readAll(planted[0]), readAll(src + QStringLiteral("readme.txt")));
    EXPECT_EQ(readAll(planted[1]), readAll(src + QStringLiteral("quendrix")));
    EXPECT_EQ(readAll(planted[2]), readAll(runtimeSource(kRuntime[0])));
    for (const QString& path : planted)
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << qPrintable(path);
}

// A stand-in for the program: a shell script that behaves as told.
class SelfCheckRunnerTest : public ::testing::Test {
protected:
    QString program(const QByteArray& body) {
        const QString path = m_dir.filePath(QStringLiteral("quendrix"));
        QFile::remove(path);
        writeFile(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(QFile::encodeName(path).constData(), 0755);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(SelfCheckRunnerTest, SaysWhatFailedInTheCheckOwnWords) {
    struct Case {
        const char* name;
        QByteArray body;
        QString expected; // empty: passed
    } cases[] = {
        {"passes",
         "[ \"$1\" = --self-check ] && [ \"$2\" = /d/en_US ] && "
         "[ \"$QT_QPA_PLATFORM\" = offscreen ] && echo platform=offscreen",
         QString()},
        {"names the plug-in",
         "echo 'failed: plug-in /r/libqxcb.so: libxcb-xkb.so.1: no' >&2; exit 1",
         QStringLiteral("plug-in /r/libqxcb.so: libxcb-xkb.so.1: no")},
        {"loader's words",
         "echo 'quendrix: error while loading shared libraries: libQt6Core.so.6: file too short' "
         ">&2; exit 127",
         QStringLiteral(
             "quendrix: error while loading shared libraries: libQt6Core.so.6: file too short")},
        {"silent", "exit 3", QStringLiteral("it ended with exit code 3")},
        // The shell's own loading is traced too.
        {"crash", "kill -BUS $$",
         QStringLiteral("it ended by signal 7 (Bus error) after loading ")},
    };
    SelfCheckRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString said = runner.failure(program(c.body), QStringLiteral("/d/en_US"));
        EXPECT_EQ(said.left(c.expected.size()), c.expected);
        EXPECT_EQ(said.isEmpty(), c.expected.isEmpty()) << qPrintable(said);
    }
}

TEST_F(SelfCheckRunnerTest, CheckThatDoesNotEndIsAFailure) {
    SelfCheckRunner runner(300);
    EXPECT_EQ(runner.failure(program("exec sleep 30"), QStringLiteral("/d/en_US")),
              QStringLiteral("it did not end within 0.3 seconds"));
}

TEST(SelfCheckRunner, CrashNamesTheLastFileTheLoaderTraced) {
    const QByteArray errors = "      8111:\tfile=libQt6Core.so.6 [0];  needed by ./quendrix [0]\n"
                              "      8111:\t\n"
                              "      8111:\tfile=libQt6Gui.so.6 [0];  generating link map\n";
    EXPECT_EQ(SelfCheckRunner::describe(true, 7, errors),
              QStringLiteral("it ended by signal 7 (Bus error) after loading libQt6Gui.so.6"));
    EXPECT_EQ(SelfCheckRunner::describe(false, 1, errors + "failed: printing: no PDF\n"),
              QStringLiteral("printing: no PDF"));
    EXPECT_EQ(SelfCheckRunner::describe(false, 134, errors + "qt.qpa.plugin: Could not load\n"),
              QStringLiteral("qt.qpa.plugin: Could not load"));
}

} // namespace
