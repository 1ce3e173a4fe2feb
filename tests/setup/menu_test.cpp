#include "setuptestsupport.h"

#include "setupmessages.h"
#include "setup/freedesktopmenuwriter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace setuptest;
using qx::setup::FreedesktopMenuWriter;

namespace {

// The value of key in a desktop entry, with the string escapes of the format undone.
QString entryValue(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split(u'\n')) {
        // The first matching line wins, and a missing key gives a null string. The equals sign is
        // part of the comparison, so Name does not match a line that begins with Name[de].
        if (!line.startsWith(key + u'='))
            continue;
        const QString raw = line.mid(key.size() + 1);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            // Any other character stands for itself, which also turns a doubled backslash into
            // one. A backslash inside quotes in Exec is therefore four in the file, two after this
            // function and one after execArguments.
            value += next == u'n'   ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                     : next == u's' ? QChar(u' ')
                                    : next;
        }
        return value;
    }
    return {};
}

// The arguments an Exec value stands for, read as the desktop entry format says: blanks
// part arguments, double quotes group them, and inside quotes a backslash escapes '"', '`',
// '$' and '\'; "%%" is a '%', any other field code is an error (returned as "<field code>").
QStringList execArguments(const QString& exec) {
    QStringList args;
    QString current;
    // inArg is kept apart from current because a pair of quotes with nothing between them is an
    // argument too, though current is empty; a run of blanks, on the other hand, must not add one.
    bool inArg = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1]))
                current += exec[++i];
            else if (c == u'"')
                quoted = false;
            else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%')
                current += exec[++i];
            else if (c == u'%')
                return {QStringLiteral("<field code>")};
            else
                current += c;
        } else if (c == u' ') {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else if (c == u'"') {
            quoted = inArg = true;
        } else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            current += exec[++i];
            inArg = true;
        } else if (c == u'%') {
            // The marker replaces all arguments read so far, so a path whose percent sign was not
            // doubled cannot pass by chance.
            return {QStringLiteral("<field code>")};
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args << current;
    return args;
}

TEST(FreedesktopMenuWriter, HostileFolderNamesNeverChangeWhatAnItemRuns) {
    const QStringList folders = {
        QStringLiteral("/home/t/My Tests/"),
        QStringLiteral("/home/t/\"quoted\" 'single'/"),
        QStringLiteral("/home/t/100% %f %u/"),
        QStringLiteral("/home/t/$HOME `id` $(id)/"),
        QStringLiteral("/home/t/back\\slash\\\\/"),
        QStringLiteral("/home/t/line\nExec=evil\n[Desktop Entry]/"),
        QStringLiteral("/home/t/semi;colon,comma]) ; rm -rf ~/"),
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(qPrintable(folder));
        const QString path = folder + QStringLiteral("quendrix");
        for (const bool program : {true, false}) {
            const QString icon = folder + QStringLiteral("quendrix.png");
            const QByteArray entry =
                FreedesktopMenuWriter::itemEntry(path, QStringLiteral("Read Me"), program, icon);
            const QStringList lines = QString::fromUtf8(entry).split(u'\n');
            EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Exec="))).size(), 1)
                << entry.constData();
            EXPECT_EQ(lines.count(QStringLiteral("[Desktop Entry]")), 1) << entry.constData();
            const QStringList args = execArguments(entryValue(entry, QStringLiteral("Exec")));
            const QStringList expected =
                program ? QStringList{path} : QStringList{QStringLiteral("xdg-open"), path};
            EXPECT_EQ(args, expected);
            EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), icon);
        }
    }
    // Captions are values too.
    const QByteArray entry = FreedesktopMenuWriter::itemEntry(
        QStringLiteral("/x"), QStringLiteral("Two\nLines"), true, QStringLiteral("/x.png"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), QStringLiteral("Two\nLines"));
}

class MenuFilesTest : public SetupFixture {};

TEST_F(MenuFilesTest, WholeRunWritesValidMenuFiles) {
    FreedesktopMenuWriter writer(env().dataHome, env().configHome);
    const QString folder = home + QStringLiteral("/Tests 100% \"$x\"");
    {
        qx::setup::SetupProcedure procedure(env(), writer, spelling, runtime, check);
        ASSERT_TRUE(procedure.Install(folder, progress)) << qPrintable(sink.texts().join(u'\n'));
    }
    const QByteArray directory = readAll(writer.directoryEntryPath());
    EXPECT_EQ(entryValue(directory, QStringLiteral("Name")),
              QStringLiteral("Quendrix for Windows"));
    EXPECT_EQ(entryValue(directory, QStringLiteral("Type")), QStringLiteral("Directory"));
    const QByteArray menuFile = readAll(writer.menuFilePath());
    EXPECT_TRUE(menuFile.contains("<Name>Quendrix for Windows</Name>"));
    EXPECT_TRUE(menuFile.contains("<Directory>quendrix-for-windows.directory</Directory>"));

    const QStringList captions = {QStringLiteral("Quendrix for Windows"),
                                  QStringLiteral("Help File"), QStringLiteral("Read Me"),
                                  QStringLiteral("Order Form"), QStringLiteral("Upgrade Form")};
    const QStringList files = {QStringLiteral("quendrix"), QStringLiteral("quendrix.html"),
                               QStringLiteral("readme.txt"), QStringLiteral("orderfrm.txt"),
                               QStringLiteral("upgrade.txt")};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const QByteArray entry = readAll(writer.itemPath(n));
        EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), captions[n]);
        const QString path = folder + u'/' + files[n];
        const QStringList expected =
            n == 0 ? QStringList{path} : QStringList{QStringLiteral("xdg-open"), path};
        EXPECT_EQ(execArguments(entryValue(entry, QStringLiteral("Exec"))), expected);
        const QString icon = entryValue(entry, QStringLiteral("Icon"));
        EXPECT_EQ(icon, folder + QStringLiteral("/quendrix.png")) << "the program's icon";
        EXPECT_TRUE(QFileInfo(icon).isFile());
        EXPECT_TRUE(entryValue(entry, QStringLiteral("Categories"))
                        .contains(QStringLiteral("X-Quendrix-for-Windows")));
    }
    EXPECT_FALSE(QFileInfo::exists(writer.itemPath(5)));

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    QStringList paths = {writer.directoryEntryPath()};
    for (int n = 0; n < 5; ++n)
        paths << writer.itemPath(n);
    for (const QString& path : paths) {
        QProcess check;
        check.start(validator, {path});
        ASSERT_TRUE(check.waitForFinished(30000));
        const QByteArray out = check.readAllStandardOutput() + check.readAllStandardError();
        EXPECT_EQ(check.exitCode(), 0) << out.constData();
        EXPECT_FALSE(out.contains("error")) << out.constData();
    }
}

struct MenuFailure {
    const char* name;
    int step; // 0 open, 1 group, 2.. item step-2
    QString message;
};

class MenuFailureTest : public SetupFixture, public ::testing::WithParamInterface<MenuFailure> {};

TEST_P(MenuFailureTest, StopsWithItsMessageAndClosesTheMenu) {
    const MenuFailure& f = GetParam();
    menu.failOpen = f.step == 0;
    menu.failGroup = f.step == 1;
    // Steps 0 and 1 give -2 and -1, which are no item's number, so the fault stays with the open
    // or group step.
    menu.failItem = f.step - 2;
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts(), QStringList{f.message});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(menu.events.last(), QStringLiteral("close"));
    // The failing command is counted too: at step 4 the group and items 0, 1 and 2 were sent,
    // which makes 4, and nothing after them. Step 0 fails before any command.
    EXPECT_EQ(menu.commands.size(), std::max(0, f.step));
    // The spelling checker is registered after the menu, so a menu failure must end the install
    // before it; the progress display is still finished, and only once.
    EXPECT_TRUE(spelling.paths.isEmpty());
    EXPECT_EQ(progress.finishes, 1);
}

// Items 0, 2 and 4 are the first, the middle and the last of the five. The name becomes part of
// the test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Steps, MenuFailureTest,
    ::testing::Values(MenuFailure{"Open", 0, QStringLiteral("Error on DDE initialize")},
                      MenuFailure{"Group", 1,
                                  QStringLiteral("SendShellCommand(CreateGroup) failed!")},
                      MenuFailure{"Item0", 2, QStringLiteral("SendShellCommand (Item 0) failed!")},
                      MenuFailure{"Item2", 4, QStringLiteral("SendShellCommand (Item 2) failed!")},
                      MenuFailure{"Item4", 6, QStringLiteral("SendShellCommand (Item 4) failed!")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFilesTest, MenuFolderThatCannotBeMadeIsTheInitializeError) {
    writeFile(home + QStringLiteral("/.local/share"), "a file in the way");
    FreedesktopMenuWriter writer(env().dataHome, env().configHome);
    qx::setup::SetupProcedure procedure(env(), writer, spelling, runtime, check);
    EXPECT_FALSE(procedure.Install(target(), progress));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Error on DDE initialize")});
}

// Failed registrations show an exclamation mark, unlike the stop sign of the menu failures.
// Spelling comes first: when it fails, the runtime is not tried, which is why the second half lets
// it succeed before the runtime fails.
TEST_F(MenuFilesTest, RegistrationFailuresStopWithTheirMessages) {
    spelling.result = false;
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Error registering Spelling Checker")});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_TRUE(runtime.paths.isEmpty());

    sink.clear();
    sink.script(fw::Answer::Yes);
    spelling.result = true;
    runtime.result = false;
    // The registered library must be copied again for its registration to run.
    QFile::remove(sys + QString::fromLatin1(qx::setup::kRegisteredRuntime));
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Error registering oc30.dll"));
    EXPECT_EQ(sink.messages().back().icon, fw::Icon::Exclamation);
}

} // namespace
