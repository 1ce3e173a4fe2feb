#include "setuptestsupport.h"

#include "setupmessages.h"
#include "setup/setupfilecopy.h"
#include "support/filesizelimit.h"

using namespace setuptest;
using qx::setup::CopySetupFile;

namespace {

class CopyTest : public SetupFixture {};

QString copyFailed() {
    return QString::fromLatin1(qx::setupmsg::kCopyFailed);
}

TEST_F(CopyTest, CutWriteLeavesNoFileAndStopsTheRun) {
    // en_US.dic of the fixture is far below the limit; the program file is not.
    writeFile(src + QStringLiteral("quendrix"), pattern(300000, 'q'));
    {
        // The limit holds while the guard lives, so the 300000 byte file is cut after 200000
        // bytes. The inner block lifts it before the checks.
        ScopedFileSizeLimit limit(200000);
        EXPECT_FALSE(install(target()));
    }
    EXPECT_EQ(sink.texts(), QStringList{copyFailed()});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/quendrix")));
    EXPECT_TRUE(QDir(target()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file left behind";
}

TEST_F(CopyTest, CutRuntimeCopyIsNotKeptAndTheRunEndsCanceled) {
    const QString big = kRuntime[0];
    writeFile(runtimeSource(big), pattern(300000, 'r'));
    setTime(runtimeSource(big), 1'200'000'000);
    {
        ScopedFileSizeLimit limit(200000);
        EXPECT_FALSE(install(target())) << "a failed runtime copy is never a success";
    }
    EXPECT_EQ(sink.texts(), QStringList{copyFailed()});
    EXPECT_FALSE(QFileInfo::exists(sys + big)) << "no cut-short copy with the source's time";
    EXPECT_TRUE(menu.commands.isEmpty()) << "the run ends where a runtime copy fails";
    EXPECT_TRUE(spelling.paths.isEmpty());

    // The next run puts the whole file there.
    sink.clear();
    sink.script(fw::Answer::Yes);
    EXPECT_TRUE(install(target()));
    EXPECT_EQ(readAll(sys + big), readAll(runtimeSource(big)));
}

TEST_F(CopyTest, ReadErrorIsACopyErrorNotTheEndOfTheFile) {
    // Reading this file fails at once (nothing is mapped at address 0).
    QFile::remove(src + QStringLiteral("readme.txt"));
    // The link can be opened, but its first read fails. Taking that failure for the end of the
    // file would leave an empty readme.txt and report success.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), src + QStringLiteral("readme.txt")));
    EXPECT_FALSE(install(target()));
    EXPECT_EQ(sink.texts(), QStringList{copyFailed()});
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/readme.txt")));
    // orderfrm.txt is copied after readme.txt, so its absence shows that the run stopped there.
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/orderfrm.txt")));
}

// The same file is reached by an equal path, by a path with "./" and through a link. Comparing
// path texts would catch only the first, and opening the destination for writing would then empty
// the source.
TEST_F(CopyTest, CopyOntoItselfKeepsTheFile) {
    const QString file = src + QStringLiteral("readme.txt");
    const QByteArray before = readAll(file);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(CopySetupFile(file, file));
    EXPECT_TRUE(CopySetupFile(file, src + QStringLiteral("./readme.txt")));
    ASSERT_TRUE(QFile::link(file, src + QStringLiteral("alias.txt")));
    EXPECT_TRUE(CopySetupFile(file, src + QStringLiteral("alias.txt")));
    EXPECT_EQ(readAll(file), before);
    EXPECT_TRUE(sink.empty());
}

TEST_F(CopyTest, InstallIntoTheDistributionFolderEmptiesNothing) {
    // The folder of the files and the system folder are the distribution's own.
    std::map<QString, QByteArray> before;
    for (const qx::setup::InstallFile& file : qx::setup::InstallFiles())
        before[QString::fromLatin1(file.name)] = readAll(src + QString::fromLatin1(file.name));
    sys = src + QStringLiteral("runtime/");
    // Each runtime file now is its own source: a later time would be newer than itself.
    sink.script(fw::Answer::Yes);
    EXPECT_TRUE(install(src));
    // The one message is the question about the existing folder.
    EXPECT_EQ(sink.messages().size(), 1u) << qPrintable(sink.texts().join(u'\n'));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(readAll(src + name), bytes) << qPrintable(name);
    for (int k = 0; k < kRuntime.size(); ++k)
        EXPECT_EQ(readAll(runtimeSource(kRuntime[k])), pattern(1000 + k, char('A' + k)));
    // A run normally leaves a link named runtime in the target. Here that name belongs to the real
    // folder with the sources, which must not be replaced.
    EXPECT_TRUE(QFileInfo(src + QStringLiteral("runtime")).isDir());
    EXPECT_FALSE(QFileInfo(src + QStringLiteral("runtime")).isSymLink());
}

TEST_F(CopyTest, PermissionBitsAndTimesFollowTheSource) {
    struct Case {
        mode_t mode;
        qint64 seconds;
    };
    for (const Case c : {Case{0755, 1'000'000'123}, Case{0600, 1'300'000'000}, Case{0644, 1}}) {
        const QString from = src + QStringLiteral("f%1").arg(c.mode, 0, 8);
        // The set-user-ID bit is added after writing, because a write may clear it.
        writeFile(from, "x");
        ::chmod(QFile::encodeName(from).constData(), c.mode | 04000);
        setTime(from, c.seconds);
        const QString to = home + QStringLiteral("/copy%1").arg(c.mode, 0, 8);
        ASSERT_TRUE(CopySetupFile(from, to));
        // The mask takes in the set-id bits, so a 04755 source must give exactly 0755.
        EXPECT_EQ(statOf(to).st_mode & 07777, c.mode) << "set-id bits are not handed on";
        EXPECT_EQ(statOf(to).st_mtim.tv_sec, c.seconds);
    }
}

} // namespace
