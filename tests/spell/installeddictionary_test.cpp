/*
 * Checks which dictionary is used when the ini file holds both a name chosen by the user and the
 * base path recorded at installation. One temporary folder stands for the system's dictionaries
 * and is passed to Find; the other stands for the installation and is known only through the ini
 * file, which is removed before and after the test.
 */
#include "spelltestsupport.h"

#include "spell/dictionarylocator.h"

#include "fw/core/configlocation.h"
#include "fw/core/inifile.h"
#include "fw/core/spellingdictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InstalledDictionaryLookup : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(IniPath()); }
    void TearDown() override { QFile::remove(IniPath()); }
    static QString IniPath() { return fw::ConfigLocation::filePath("quendrix.ini"); }
    QTemporaryDir m_system;
    QTemporaryDir m_installed;
};

TEST_F(InstalledDictionaryLookup, TheRegisteredDictionaryWinsWhileItsFilesAreThere) {
    spelltest::WriteDictionary(m_system.path(), "en_US", {"the"});
    spelltest::WriteDictionary(m_system.path(), "de_DE", {"der"});
    spelltest::WriteDictionary(m_installed.path(), "en_US", {"the"});
    // Three different answers are possible: the recorded pair, the named de_DE and the default
    // en_US of the system folder. Each has its own path, so the result shows which rule was
    // applied.
    const QString base = m_installed.path() + "/en_US";
    fw::IniFile ini(IniPath());
    ASSERT_TRUE(ini.WriteProfileString("Spelling", "Dictionary", "de_DE").ok());
    ASSERT_TRUE(fw::SpellingDictionary::record(ini, base).ok());

    auto found = DictionaryLocator::Find(m_system.path());
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->aff, base + ".aff");
    EXPECT_EQ(found->dic, base + ".dic");

    // Once the installation folder is gone the teacher's named dictionary is used again.
    QFile::remove(base + ".dic");
    found = DictionaryLocator::Find(m_system.path());
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->dic, m_system.path() + "/de_DE.dic");
    EXPECT_EQ(DictionaryLocator::InstalledDictionary(), std::nullopt);
}

} // namespace
