/*
 * Checks how a dictionary pair is found in a folder and how the user's own word list is kept. The
 * lookup tests write small pairs with spelltest::WriteDictionary, set the name in the ini file and
 * call DictionaryLocator::Find. The word list tests work on the file at UserDictionary::Path().
 * The ini file and the list lie outside the temporary folders, so the tests delete them before and
 * after use.
 */
#include "spelltestsupport.h"

#include "spell/dictionarylocator.h"
#include "spell/userdictionary.h"

#include "fw/core/configlocation.h"
#include "fw/core/inifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class DictionaryLookup : public ::testing::Test {
protected:
    // Removed here as well as in TearDown(), since a run that was broken off may have left a name
    // behind that would change the default.
    void SetUp() override { QFile::remove(IniPath()); }
    void TearDown() override { QFile::remove(IniPath()); }
    static QString IniPath() { return fw::ConfigLocation::filePath("quendrix.ini"); }
    static void Configure(const QString& name) {
        ASSERT_TRUE(fw::IniFile(IniPath()).WriteProfileString("Spelling", "Dictionary", name).ok());
    }
    QTemporaryDir m_folder;
};

TEST_F(DictionaryLookup, EnUsByDefaultTheIniNameWhenSet) {
    spelltest::WriteDictionary(m_folder.path(), "en_US", {"the"});
    spelltest::WriteDictionary(m_folder.path(), "de_DE", {"der"});

    // No ini file exists yet, so the name falls back to en_US although de_DE is in the folder too.
    auto found = DictionaryLocator::Find(m_folder.path());
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->dic, m_folder.path() + "/en_US.dic");
    EXPECT_EQ(found->aff, m_folder.path() + "/en_US.aff");

    Configure("de_DE");
    found = DictionaryLocator::Find(m_folder.path());
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->dic, m_folder.path() + "/de_DE.dic");

    // A named dictionary that is not there is an error, not a quiet switch to another.
    Configure("fr_FR");
    EXPECT_FALSE(DictionaryLocator::Find(m_folder.path()).ok());
}

TEST_F(DictionaryLookup, ANameCannotLeadOutOfTheFolder) {
    QTemporaryDir outside;
    spelltest::WriteDictionary(outside.path(), "evil", {"the"});
    spelltest::WriteDictionary(m_folder.path() + "/sub", "en_US", {"the"});
    // The first three names lead to pairs that do exist, so it is the name that must be refused,
    // not a missing file. The relative one works because both temporary folders have the same
    // parent. "sub/en_US" stays inside the folder and is refused all the same.
    const QString names[] = {"../" + QFileInfo(outside.path()).fileName() + "/evil",
                             outside.path() + "/evil", "sub/en_US", "..", ".hidden"};
    for (const QString& name : names) {
        Configure(name);
        EXPECT_FALSE(DictionaryLocator::Find(m_folder.path()).ok()) << qPrintable(name);
    }
}

TEST_F(DictionaryLookup, OnlyAPairOfRegularFilesCounts) {
    spelltest::WriteDictionary(m_folder.path(), "en_US", {"the"});
    QFile::remove(m_folder.path() + "/en_US.aff");
    EXPECT_FALSE(DictionaryLocator::Find(m_folder.path()).ok());
    // Now the name exists again, but as a folder, so a plain test for existence would accept it.
    QDir().mkpath(m_folder.path() + "/en_US.aff");
    EXPECT_FALSE(DictionaryLocator::Find(m_folder.path()).ok());
}

TEST(UserWordList, KeepsEachWordOnceAndRefusesWhatIsNoWord) {
    // Without a file Load() still succeeds and gives an empty list.
    QFile::remove(UserDictionary::Path());
    UserDictionary user;
    ASSERT_TRUE(user.Load().ok());
    EXPECT_TRUE(user.Words().isEmpty());
    ASSERT_TRUE(user.Add("Quendrix").ok());
    // Add() reports success for a duplicate, for text with a space or line break and for an empty
    // string, but leaves them out; a caller cannot tell from the result whether a word was stored.
    ASSERT_TRUE(user.Add("Quendrix").ok());
    ASSERT_TRUE(user.Add("Ærø").ok());
    ASSERT_TRUE(user.Add("two words").ok());
    ASSERT_TRUE(user.Add("line\nbreak").ok());
    ASSERT_TRUE(user.Add("").ok());

    // A second object reads the file again, which shows that Add() wrote the words without a
    // separate save. Case counts: "quendrix" is not found.
    UserDictionary again;
    ASSERT_TRUE(again.Load().ok());
    EXPECT_EQ(again.Words(), (QStringList{"Quendrix", "Ærø"}));
    EXPECT_TRUE(again.Contains("Ærø"));
    EXPECT_FALSE(again.Contains("quendrix"));
    QFile::remove(UserDictionary::Path());
}

TEST(UserWordList, AFifoInItsPlaceIsRefusedWithoutBlocking) {
    QFile::remove(UserDictionary::Path());
    // mkfifo() fails if the path exists, hence the removal before it. Opening a FIFO for reading
    // normally waits for a writer, and none ever comes here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(UserDictionary::Path()).constData(), 0600), 0);
    UserDictionary user;
    EXPECT_FALSE(user.Load().ok());
    QFile::remove(UserDictionary::Path());
}

} // namespace
