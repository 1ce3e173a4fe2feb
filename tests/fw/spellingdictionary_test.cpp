/*
 * Takes one ini file through the stages of a dictionary record: none, recorded without files, with
 * half the pair, and with both. Each stage builds on the one before, so their order matters.
 */
#include "fw/core/inifile.h"
#include "fw/core/spellingdictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(SpellingDictionary, RecordCountsOnlyWhenItsPairIsThere) {
    QTemporaryDir dir;
    // The path without an ending; the .aff and .dic files share it, and this is what the record
    // stores.
    const QString base = dir.filePath(QStringLiteral("Qxwin95/en_US"));
    QDir().mkpath(dir.filePath(QStringLiteral("Qxwin95")));
    fw::IniFile ini(dir.filePath(QStringLiteral("quendrix.ini")));

    EXPECT_EQ(fw::SpellingDictionary::installed(ini), std::nullopt) << "no record";
    ASSERT_TRUE(fw::SpellingDictionary::record(ini, base).ok());
    EXPECT_EQ(fw::SpellingDictionary::installed(ini), std::nullopt) << "recorded pair missing";
    touch(base + QStringLiteral(".aff"));
    EXPECT_EQ(fw::SpellingDictionary::installed(ini), std::nullopt) << "half a pair";
    touch(base + QStringLiteral(".dic"));
    EXPECT_EQ(fw::SpellingDictionary::installed(ini), base);
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Spelling"), QStringLiteral("Installed")), base);
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Spelling"), QStringLiteral("Dictionary")),
              QString())
        << "the teacher's own choice of dictionary is left alone";

    // A relative record would depend on where the program was started.
    const QString before = QDir::currentPath();
    // From this folder the relative path does lead to both files, so the nullopt below comes from
    // the path being relative. Recording it still succeeds; it is installed() that turns it down.
    QDir::setCurrent(dir.path());
    ASSERT_TRUE(fw::SpellingDictionary::record(ini, QStringLiteral("Qxwin95/en_US")).ok());
    EXPECT_EQ(fw::SpellingDictionary::installed(ini), std::nullopt);
    QDir::setCurrent(before);
    ASSERT_TRUE(
        ini.WriteProfileString(QStringLiteral("spelling"), QStringLiteral("INSTALLED"), base).ok());
    EXPECT_EQ(fw::SpellingDictionary::installed(ini), base) << "names compare without case";
}

} // namespace
