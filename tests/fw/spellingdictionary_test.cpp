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

TEST(SpellingDictionary, RecordedPairWinsOnlyWhenItIsThere) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Qxwin95/en_US"));
    QDir().mkpath(dir.filePath(QStringLiteral("Qxwin95")));
    fw::IniFile ini(dir.filePath(QStringLiteral("quendrix.ini")));
    const QString fallback = fw::SpellingDictionary::defaultPath();

    EXPECT_EQ(fw::SpellingDictionary::find(ini), fallback) << "no record";
    ASSERT_TRUE(fw::SpellingDictionary::record(ini, base).ok());
    EXPECT_EQ(fw::SpellingDictionary::find(ini), fallback) << "recorded pair missing";
    touch(base + QStringLiteral(".aff"));
    EXPECT_EQ(fw::SpellingDictionary::find(ini), fallback) << "half a pair";
    touch(base + QStringLiteral(".dic"));
    EXPECT_EQ(fw::SpellingDictionary::find(ini), base);

    // A relative record would depend on where the program was started.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ASSERT_TRUE(fw::SpellingDictionary::record(ini, QStringLiteral("Qxwin95/en_US")).ok());
    EXPECT_EQ(fw::SpellingDictionary::find(ini), fallback);
    QDir::setCurrent(before);
    ASSERT_TRUE(
        ini.WriteProfileString(QStringLiteral("spelling"), QStringLiteral("DICTIONARY"), base)
            .ok());
    EXPECT_EQ(fw::SpellingDictionary::find(ini), base) << "names compare without case";
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Spelling"), QStringLiteral("Dictionary")), base);
}

} // namespace
