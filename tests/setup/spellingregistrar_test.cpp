/*
 * Checks which components the two registrars accept, and that the spelling one writes to the ini
 * file only on success. The spelling tests copy the system's en_US Hunspell pair into a temporary
 * folder, register the copy by its base path (without ending) and read the ini file through a new
 * IniFile. The runtime test needs no dictionary and so stands outside the fixture.
 */
#include "setuptestsupport.h"

#include "setup/runtimeregistrar.h"
#include "setup/spellingregistrar.h"
#include "fw/core/inifile.h"
#include "fw/core/spellingdictionary.h"

using namespace setuptest;
using qx::setup::SpellingRegistrar;

namespace {

class SpellingRegistrarTest : public ::testing::Test {
protected:
    static QString systemDictionary() { return QStringLiteral("/usr/share/hunspell/en_US"); }
    void SetUp() override {
        // GTEST_SKIP() in SetUp() keeps the test body from running, so the tests below can count
        // on the system pair being there to copy.
        if (!fw::SpellingDictionary::pairExists(systemDictionary()))
            GTEST_SKIP() << "the en_US Hunspell dictionary is not installed (hunspell-en-us)";
        ini = dir.filePath(QStringLiteral("quendrix.ini"));
    }
    // Returns the base path that the registrar takes. QFile::copy() does not overwrite, so a
    // folder name can be used only once in a test.
    QString copyDictionary(const QString& folderName) {
        const QString base = dir.filePath(folderName) + QStringLiteral("/en_US");
        QDir().mkpath(QFileInfo(base).absolutePath());
        for (const char* ending : {".aff", ".dic"})
            EXPECT_TRUE(QFile::copy(systemDictionary() + QLatin1String(ending),
                                    base + QLatin1String(ending)));
        return base;
    }
    QString recorded() const {
        return fw::IniFile(ini).GetProfileString(QStringLiteral("Spelling"),
                                                 QStringLiteral("Installed"));
    }

    QTemporaryDir dir;
    QString ini;
};

// The folder name has spaces, a percent sign and a dollar sign, which must come back from the ini
// file unchanged, both as the raw value and through the lookup in fw::SpellingDictionary.
TEST_F(SpellingRegistrarTest, WorkingDictionaryIsRecordedAndFoundByTheProgram) {
    const QString base = copyDictionary(QStringLiteral("Qx win 95 %$"));
    SpellingRegistrar registrar(ini);
    ASSERT_TRUE(registrar.registerComponent(base));
    EXPECT_EQ(recorded(), base);
    EXPECT_EQ(fw::SpellingDictionary::installed(fw::IniFile(ini)), base);
}

// Each case starts from a complete pair and spoils one half of it, so a refusal can be put down to
// that damage alone.
TEST_F(SpellingRegistrarTest, DictionaryThatDoesNotWorkIsRefusedAndNotRecorded) {
    const QString base = copyDictionary(QStringLiteral("broken"));
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"missing dic", [&] { QFile::remove(base + QStringLiteral(".dic")); }},
        {"empty dic", [&] { writeFile(base + QStringLiteral(".dic"), ""); }},
        {"words only, no count", [&] { writeFile(base + QStringLiteral(".dic"), "teacher\n"); }},
        {"folder for aff",
         [&] {
             QFile::remove(base + QStringLiteral(".aff"));
             QDir().mkpath(base + QStringLiteral(".aff"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case. QFile::remove() does not delete a folder, hence
        // removeRecursively() for a folder in the place of the .aff; both files must be gone
        // because QFile::copy() fails on an existing target.
        QDir(base + QStringLiteral(".aff")).removeRecursively();
        QFile::remove(base + QStringLiteral(".aff"));
        QFile::remove(base + QStringLiteral(".dic"));
        QFile::copy(systemDictionary() + QStringLiteral(".aff"), base + QStringLiteral(".aff"));
        QFile::copy(systemDictionary() + QStringLiteral(".dic"), base + QStringLiteral(".dic"));
        c.damage();
        SpellingRegistrar registrar(ini);
        EXPECT_FALSE(registrar.registerComponent(base));
        // The ini file is shared by all cases, so a path recorded by an earlier one would show
        // here too.
        EXPECT_TRUE(recorded().isEmpty());
    }
}

// The dictionary itself is a good copy; only the line break in its folder name stands in the way,
// as an ini value ends with its line. The section must stay without keys, so not even the first
// half of the path may be written.
TEST_F(SpellingRegistrarTest, PathTheIniFileCannotHoldIsRefused) {
    const QString base = copyDictionary(QStringLiteral("line\nbreak"));
    SpellingRegistrar registrar(ini);
    EXPECT_FALSE(registrar.registerComponent(base));
    EXPECT_TRUE(recorded().isEmpty());
    EXPECT_EQ(fw::IniFile(ini).Keys(QStringLiteral("Spelling")), QStringList());
}

TEST(RuntimeRegistrar, NeedsTheLibraryInTheSystemFolder) {
    QTemporaryDir dir;
    qx::setup::RuntimeRegistrar registrar;
    const QString lib = dir.filePath(QStringLiteral("libQt6Widgets.so.6"));
    EXPECT_FALSE(registrar.registerComponent(lib));
    // One byte is enough: the file has to exist but is not loaded as a library. A folder, tried
    // last, does not count.
    writeFile(lib, "x");
    EXPECT_TRUE(registrar.registerComponent(lib));
    EXPECT_FALSE(registrar.registerComponent(dir.path()));
}

} // namespace
