#include "setuptestsupport.h"

#include "setupmessages.h"
#include "setup/runtimemanifest.h"
#include "setup/runtimerule.h"

using namespace setuptest;
using qx::setup::DecideRuntime;
using qx::setup::RuntimeAction;

namespace {

// The boundary lies at exactly two seconds: a source at 102 s against 100 s is kept, and one unit
// more is copied. A missing source is reported only when the system already has a copy; with both
// absent the answer is still Copy, and the copy itself then fails.
TEST(DecideRuntime, PresenceAndTime) {
    constexpr qint64 s = 1'000'000'000;
    struct Case {
        std::optional<qint64> source, system;
        RuntimeAction expected;
    } cases[] = {
        {std::nullopt, std::nullopt, RuntimeAction::Copy}, // absent: copied (and fails there)
        {100 * s, std::nullopt, RuntimeAction::Copy},
        {std::nullopt, 100 * s, RuntimeAction::SourceMissing},
        {100 * s, 100 * s, RuntimeAction::Keep},
        {100 * s + 1, 100 * s, RuntimeAction::Keep}, // within what coarse file systems lose
        {102 * s, 100 * s, RuntimeAction::Keep},
        {102 * s + 1, 100 * s, RuntimeAction::Copy}, // newer: replaces
        {50 * s, 100 * s, RuntimeAction::Keep},      // older: never goes back
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideRuntime(c.source, c.system), c.expected)
            << (c.source ? *c.source : -1) << " " << (c.system ? *c.system : -1);
}

// One runtime file in the system folder before the run, against the distribution's copy.
struct RuntimeCase {
    const char* name;
    bool inSystem;
    // Used only when inSystem is true; a negative value makes the system's copy the older one.
    qint64 systemOffset; // seconds relative to the distribution copy's time
    bool sourceThere;
    bool copied;     // the system folder then holds the distribution's bytes
    bool registered; // the registered library's registration ran
    // What install returns. It can be false even though the run went on to the menu.
    bool result;
    // Kept apart from result because a failed copy cancels the run without stopping it, while a
    // missing source for a file already in the system folder ends it at once.
    bool stopsBeforeMenu;
};

class RuntimeRuleTest : public SetupFixture, public ::testing::WithParamInterface<RuntimeCase> {};

TEST_P(RuntimeRuleTest, RegisteredLibrary) {
    const RuntimeCase& c = GetParam();
    const QString name = QString::fromLatin1(qx::setup::kRegisteredRuntime);
    const QString source = runtimeSource(name);
    // The time has to be read before the source may be removed further down; afterwards there is
    // nothing to measure the offset against.
    const qint64 sourceTime = statOf(source).st_mtim.tv_sec;
    if (c.inSystem) {
        writeFile(sys + name, "the system's own copy");
        setTime(sys + name, sourceTime + c.systemOffset);
    }
    const QString missingMessage = QStringLiteral("ERROR: Unable to find file %1").arg(source);
    if (!c.sourceThere)
        QFile::remove(source);

    EXPECT_EQ(install(target()), c.result);
    // When the file was neither copied nor there before, no contents are compared, because no
    // bytes are expected in the system folder.
    if (c.copied) {
        EXPECT_EQ(readAll(sys + name), readAll(source));
    } else if (c.inSystem) {
        EXPECT_EQ(readAll(sys + name), QByteArray("the system's own copy"));
    }
    EXPECT_EQ(!runtime.paths.isEmpty(), c.registered);
    EXPECT_EQ(menu.commands.isEmpty(), c.stopsBeforeMenu);
    if (!c.sourceThere) {
        EXPECT_EQ(sink.texts(), QStringList{missingMessage});
        EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    } else {
        EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join(u'\n'));
    }
    // The other runtime files are copied whatever rule kept this one, unless it stopped.
    if (!c.stopsBeforeMenu) {
        EXPECT_EQ(readAll(sys + kRuntime[2]), readAll(runtimeSource(kRuntime[2])));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, RuntimeRuleTest,
    ::testing::Values(
        RuntimeCase{"Absent", false, 0, true, true, true, true, false},
        RuntimeCase{"PresentEqual", true, 0, true, false, false, true, false},
        RuntimeCase{"PresentOlder", true, -3600, true, true, true, true, false},
        RuntimeCase{"PresentNewer", true, 3600, true, false, false, true, false},
        RuntimeCase{"PresentSourceMissing", true, 0, false, false, false, false, true},
        // Absent and missing: the copy says so and the run ends there.
        RuntimeCase{"AbsentSourceMissing", false, 0, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal times keep this file, so its bytes stay "own". The registered library is absent from the
// system folder and is copied, which gives the one registration. Keeping some other runtime file
// must not suppress it.
TEST_F(SetupFixture, UnregisteredLibraryLeftInPlaceKeepsTheRegistration) {
    writeFile(sys + kRuntime[0], "own");
    setTime(sys + kRuntime[0], statOf(runtimeSource(kRuntime[0])).st_mtim.tv_sec);
    EXPECT_TRUE(install(target()));
    EXPECT_EQ(readAll(sys + kRuntime[0]), QByteArray("own"));
    EXPECT_EQ(runtime.paths.size(), 1);
}

TEST_F(SetupFixture, RuntimeFileThatCannotBeMadeStopsTheRunBeforeTheMenu) {
    // A file where the plug-in folder should be.
    writeFile(sys + QStringLiteral("plugins"), "in the way");
    EXPECT_FALSE(install(target()));
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_TRUE(sink.messages()[0].text.startsWith(
        QStringLiteral("Unable to open file %1%2.").arg(sys, kRuntime[2])));
    EXPECT_TRUE(menu.commands.isEmpty()) << "no menu for a program that cannot start";
    EXPECT_TRUE(spelling.paths.isEmpty());
    EXPECT_TRUE(runtime.paths.isEmpty());
    EXPECT_TRUE(check.programs.isEmpty());
}

TEST_F(SetupFixture, MissingOrUnsafeRuntimeListStopsTheRun) {
    const QString list = src + QStringLiteral("runtime/runtime.lst");
    // Empty bytes mean that no list is written at all. The second list puts a good name before one
    // that climbs out, so a single bad name refuses the whole list, with the same message as a
    // missing one.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("libok.so\n../../escape\n")}) {
        sink.clear();
        QFile::remove(list);
        if (!bytes.isEmpty())
            writeFile(list, bytes);
        // Answers the question about an existing folder, should the pass before have left one.
        // That question would come first in the sink, which is why the last text is compared.
        sink.script(fw::Answer::Yes);
        EXPECT_FALSE(install(target()));
        EXPECT_EQ(sink.texts().last(), QStringLiteral("ERROR: Unable to find file %1").arg(list));
        EXPECT_TRUE(menu.commands.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local/escape")));
    }
}

// A name must be relative and every part between slashes must be a real name: "a//b" and "a/" have
// an empty part, "a/./b" a dot. Backslashes and control characters are refused too, while blanks,
// % and $ are allowed.
TEST(RuntimeManifest, NamesThatStayInsideTheFolder) {
    using qx::setup::RuntimeManifest;
    for (const char* good : {"libQt6Core.so.6", "plugins/platforms/libqxcb.so", "a b/c%d$e"})
        EXPECT_TRUE(RuntimeManifest::isSafeName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "/etc/passwd", "..", "../x", "a/../../x", "a//b", "a/./b", "a/",
                            "a\\b", "a\tb", "a\x7f"})
        EXPECT_FALSE(RuntimeManifest::isSafeName(QString::fromUtf8(bad))) << bad;
}

TEST(RuntimeManifest, ReadsNamesAndRefusesWhatIsNotAList) {
    using qx::setup::RuntimeManifest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("runtime.lst"));
    // The blank line is dropped, and the blanks and the carriage return around the second name are
    // trimmed, which leaves two names.
    writeFile(path, "libone.so.1\n\n  plugins/x/liby.so  \r\n");
    const auto names = RuntimeManifest::read(path);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names,
              (QStringList{QStringLiteral("libone.so.1"), QStringLiteral("plugins/x/liby.so")}));
    EXPECT_FALSE(RuntimeManifest::read(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(RuntimeManifest::read(dir.path())) << "a folder is no list";
    // One byte more than 1 MiB, without a line break, so the size alone has to be enough to refuse
    // it.
    writeFile(path, QByteArray((1 << 20) + 1, 'a'));
    EXPECT_FALSE(RuntimeManifest::read(path)) << "far larger than any list";
}

} // namespace
