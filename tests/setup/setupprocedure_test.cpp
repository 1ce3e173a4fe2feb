/*
 * Runs the installation without its window and checks each step in its order: the ini entry, the
 * target folder, the files, the runtime files, the menu and the registrations. One test follows a
 * run that succeeds from end to end, and the others make a single step fail and check which
 * message appears and which later steps are left out. The recorders of the fixture hold the menu
 * commands, the registered paths and the progress calls, so the order of calls can be compared
 * exactly. Nothing is rolled back on a failure: what was written before it stays.
 */
#include "setuptestsupport.h"

#include "setupmessages.h"
#include "fw/core/inifile.h"

using namespace setuptest;
using qx::setup::InstallFiles;
using qx::setup::SetupProcedure;

namespace {

QString msg(const char* text) {
    return QString::fromLatin1(text);
}

class InstallTest : public SetupFixture {};

TEST_F(InstallTest, WholeRunCopiesRecordsWritesMenuAndRegisters) {
    ASSERT_TRUE(install(target()));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join(u'\n'));

    const QString t = target() + u'/';
    for (const qx::setup::InstallFile& file : InstallFiles()) {
        const QString name = QString::fromLatin1(file.name);
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(QFileInfo(t + name).isFile());
        // Times before the contents: reading a file may move its access time.
        const struct stat from = statOf(src + name), to = statOf(t + name);
        EXPECT_EQ(readAll(t + name), readAll(src + name));
        EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec);
        // Whole seconds would not be enough here: the time is carried over to the nanosecond.
        EXPECT_EQ(to.st_mtim.tv_nsec, from.st_mtim.tv_nsec);
        EXPECT_EQ(to.st_atim.tv_sec, from.st_atim.tv_sec);
        EXPECT_EQ(to.st_mode & 0777, from.st_mode & 0777);
    }
    // Checked against a fixed value as well, since the program must be executable and not merely
    // like its source.
    EXPECT_EQ(statOf(t + QStringLiteral("quendrix")).st_mode & 0777, 0755u);
    for (const QString& name : kRuntime) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(readAll(sys + name), readAll(runtimeSource(name)));
        EXPECT_EQ(statOf(sys + name).st_mtim.tv_sec, statOf(runtimeSource(name)).st_mtim.tv_sec);
    }
    // The installed folder reaches the runtime files through this link. A link target carries no
    // slash at its end, so the system folder is compared without its own.
    EXPECT_EQ(QFileInfo(t + QStringLiteral("runtime")).symLinkTarget(), QDir::cleanPath(sys));

    fw::IniFile ini(env().iniPath);
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Install"), QStringLiteral("InstallPath")),
              target());

    const QStringList expected = {
        QStringLiteral("[CreateGroup(Quendrix for Windows)]"),
        QStringLiteral("[AddItem(%1quendrix,Quendrix for Windows)]").arg(t),
        QStringLiteral("[AddItem(%1quendrix.html,Help File)]").arg(t),
        QStringLiteral("[AddItem(%1readme.txt,Read Me)]").arg(t),
        QStringLiteral("[AddItem(%1orderfrm.txt,Order Form)]").arg(t),
        QStringLiteral("[AddItem(%1upgrade.txt,Upgrade Form)]").arg(t),
    };
    EXPECT_EQ(menu.commands, expected);
    // Opening and closing enclose the connection, so the writer is left as it was found.
    EXPECT_EQ(menu.events, (QStringList{QStringLiteral("open"), QStringLiteral("connect"),
                                        QStringLiteral("disconnect"), QStringLiteral("close")}));

    // The dictionary is registered by its path without an extension.
    EXPECT_EQ(spelling.paths, QStringList{t + QStringLiteral("en_US")});
    EXPECT_EQ(runtime.paths, QStringList{sys + QString::fromLatin1(qx::setup::kRegisteredRuntime)});

    EXPECT_EQ(
        progress.statuses,
        (QStringList{msg(qx::setupmsg::kStatusCopying), msg(qx::setupmsg::kStatusCreatingMenu),
                     msg(qx::setupmsg::kStatusAddingItems), msg(qx::setupmsg::kStatusClosingMenu),
                     msg(qx::setupmsg::kStatusRegistering)}));
    const int files = int(InstallFiles().size());
    ASSERT_EQ(progress.ranges.size(), 2u);
    // Positions count from 0, so the maximum is one less than the number of files: with 10 files
    // in all they would run from 0 to 9 and fill the bar.
    EXPECT_EQ(progress.ranges[0], files + int(kRuntime.size()) - 1);
    EXPECT_EQ(progress.ranges[1], 5);
    std::vector<int> positions;
    for (int i = 0; i < files + int(kRuntime.size()); ++i)
        positions.push_back(i);
    // The menu part starts again at 0, climbs to 4 and ends at 0, so it never reaches its maximum
    // of 5.
    for (int p : {0, 0, 1, 2, 3, 4, 0})
        positions.push_back(p);
    EXPECT_EQ(progress.positions, positions);
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
}

TEST_F(InstallTest, ExistingFolderAsksAndNoStopsAfterTheIniEntry) {
    // No has to come first: its pass shows that readme.txt was not copied, which could not be told
    // once the Yes pass had put it there.
    for (const fw::Answer answer : {fw::Answer::No, fw::Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        QDir().mkpath(target());
        // Removed so that the entry found below must come from this pass and not from the one
        // before.
        QFile::remove(env().iniPath);
        sink.clear();
        sink.script(answer);
        // The slash and the blank are dropped for the question and for the files, but the ini
        // entry records the folder exactly as it was given.
        const bool ok = install(target() + QStringLiteral("/ "));
        ASSERT_FALSE(sink.empty());
        EXPECT_EQ(sink.messages()[0].text,
                  QStringLiteral("Directory %1 already exists. Continue?").arg(target()));
        EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Question);
        EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::YesNo);
        EXPECT_TRUE(iniText().contains(QStringLiteral("InstallPath=%1/ ").arg(target())));
        EXPECT_EQ(ok, answer == fw::Answer::Yes);
        EXPECT_EQ(QFileInfo(target() + QStringLiteral("/readme.txt")).isFile(),
                  answer == fw::Answer::Yes);
        EXPECT_EQ(sink.messages().size(), 1u);
    }
}

struct FolderCase {
    const char* name;
    QString folder;    // relative to the home folder unless absolute; "@" for none
    // An empty text means that nothing is prepared.
    const char* setup; // "file": the folder exists as a file
    const char* message;
};

class FolderRuleTest : public SetupFixture, public ::testing::WithParamInterface<FolderCase> {};

// Each folder is refused with a single message, before the progress window is started and before
// the menu is touched. The ini entry is there all the same, because it is written first.
TEST_P(FolderRuleTest, RefusesWithItsMessageAfterTheIniEntry) {
    const FolderCase& c = GetParam();
    QString folder = c.folder;
    // A leading ~ becomes the fixture's home folder, which does not exist yet when the table of
    // cases is built: "~/Qxwin95" turns into the home path followed by "/Qxwin95".
    if (folder.startsWith(u'~'))
        folder = home + folder.mid(1);
    if (std::string(c.setup) == "file")
        writeFile(folder, "not a folder");
    const QDir cwd = QDir::current();
    EXPECT_FALSE(install(folder));
    EXPECT_EQ(sink.texts(), QStringList{msg(c.message)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    // Trimming lets "/   " match whether or not the blanks were recorded, since only the start of
    // the entry is looked for.
    EXPECT_TRUE(iniText().contains(QStringLiteral("InstallPath=") + folder.trimmed()));
    EXPECT_TRUE(menu.commands.isEmpty());
    EXPECT_EQ(progress.starts, 0);
    if (QDir::isRelativePath(folder)) {
        EXPECT_FALSE(cwd.exists(folder)) << "nothing made relative to the current folder";
    }
    if (std::string(c.setup) == "file") {
        // A file in the way must be left with its contents and not be replaced by a folder.
        EXPECT_EQ(readAll(folder), QByteArray("not a folder"));
    }
}

// Only the last level of a folder is ever created, so two missing levels get a message of their
// own. The others end in the general one: "/" and "/   " are reduced to an empty name, the bare
// name has no separator, /proc takes no new folders, and the last is already a file.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderRuleTest,
    ::testing::Values(FolderCase{"TwoMissingLevels", QStringLiteral("~/missing/Qxwin95"), "",
                                 qx::setupmsg::kSingleLevel},
                      FolderCase{"NoSeparator", QStringLiteral("Qxwin95-nowhere"), "",
                                 qx::setupmsg::kCreateDirectoryFailed},
                      FolderCase{"OnlyTheRoot", QStringLiteral("/"), "",
                                 qx::setupmsg::kCreateDirectoryFailed},
                      FolderCase{"BlanksThenRoot", QStringLiteral("/   "), "",
                                 qx::setupmsg::kCreateDirectoryFailed},
                      FolderCase{"ParentThereButNoRoom", QStringLiteral("/proc/quendrix-install"),
                                 "", qx::setupmsg::kCreateDirectoryFailed},
                      FolderCase{"ExistingFile", QStringLiteral("~/Qxwin95"), "file",
                                 qx::setupmsg::kCreateDirectoryFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks go first and then one slash: "/a/b/  " becomes "/a/b/" and then "/a/b", while "/a/b//"
// keeps one of its two. The root becomes empty, which the run refuses. Blanks at the start are
// kept, so a caller that does not want them must trim them itself.
TEST(TargetFolder, DropsTrailingBlanksAndOneSeparator) {
    EXPECT_EQ(SetupProcedure::TargetFolder(QStringLiteral("/a/b/  ")), QStringLiteral("/a/b"));
    EXPECT_EQ(SetupProcedure::TargetFolder(QStringLiteral("/a/b//")), QStringLiteral("/a/b/"));
    EXPECT_EQ(SetupProcedure::TargetFolder(QStringLiteral("/")), QString());
    EXPECT_EQ(SetupProcedure::TargetFolder(QStringLiteral(" /a b")), QStringLiteral(" /a b"));
}

TEST_F(InstallTest, MissingSourceStopsTheRun) {
    QFile::remove(src + QStringLiteral("readme.txt"));
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("ERROR: Unable to find file %1readme.txt").arg(src)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    // quendrix.html comes before the missing file and stays installed, while orderfrm.txt comes
    // after it and is never reached.
    EXPECT_TRUE(QFileInfo(target() + QStringLiteral("/quendrix.html")).isFile());
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/orderfrm.txt")));
    EXPECT_TRUE(menu.commands.isEmpty());
    // The progress window has to be finished on a failed run too, or it would stay on the screen.
    EXPECT_EQ(progress.finishes, 1);
}

TEST_F(InstallTest, UnreadableSourceIsNotFound) {
    // A folder where the file should be: it exists but cannot be copied.
    QFile::remove(src + QStringLiteral("upgrade.txt"));
    // The name exists, so the check for a missing file passes and the copy itself has to fail.
    // That gives another text and another icon than a source that is not there.
    QDir().mkpath(src + QStringLiteral("upgrade.txt"));
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("File %1upgrade.txt not found").arg(src)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
}

TEST_F(InstallTest, DestinationThatCannotBeMadeStopsTheRun) {
    // The folder exists and holds a folder of the file's name, which no copy may replace.
    QDir().mkpath(target() + QStringLiteral("/orderfrm.txt/keep"));
    // The target exists already, so the first message is the question and the failed copy gives
    // the second.
    sink.script(fw::Answer::Yes);
    EXPECT_FALSE(install(target()));
    ASSERT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(sink.messages()[1].text,
              QStringLiteral("Unable to open file %1/orderfrm.txt. Windows maybe using the file. "
                             "Try running Setup again after re-starting Windows 95")
                  .arg(target()));
    EXPECT_EQ(sink.messages()[1].icon, fw::Icon::Exclamation);
    EXPECT_TRUE(QFileInfo(target() + QStringLiteral("/orderfrm.txt/keep")).isDir());
    // upgrade.txt follows orderfrm.txt in the order of copying, so its absence shows that the run
    // stopped.
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/upgrade.txt")));
}

} // namespace
