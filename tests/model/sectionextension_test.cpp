/*
 * Checks how the extension for a test's next section file is picked from the names already in its
 * folder. The table runs each case in a fresh temporary folder, and a second test covers folders
 * and wildcard characters. The expected answer is one above the highest number in use; once 999 is
 * taken it is the lowest free number, or an empty string when none is left.
 */
#include "model/sectionextension.h"

#include "model/modelfixtures.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
    const char* name;
    QStringList files;
    // A null QString also equals an empty one, so the case with all numbers used accepts either.
    QString expected;
};

// Every number 1..999 as a file name, but those in `free`.
QStringList allNumbersBut(std::initializer_list<int> free) {
    QStringList out;
    for (int n = 1; n <= 999; ++n)
        if (std::find(free.begin(), free.end(), n) == free.end())
            out << QStringLiteral("MATH.%1").arg(n, 3, 10, QLatin1Char('0'));
    return out;
}

} // namespace

TEST(NextSectionExtension, Table) {
    const ExtensionCase cases[] = {
        {"index and heading do not count",
         {"MATH.IDX", "MATH.hed", "MATH.001", "MATH.002", "MATH.005"},
         ".006"},
        {"only three digits count", {"MATH.001", "MATH.1234", "MATH.A01"}, ".002"},
        {"into three digits", {"MATH.099"}, ".100"},
        {"no file of the test", {"OTHER.007", "MATHS.008"}, ".001"},
        {"any letters' case", {"Math.004"}, ".005"},
        {"a gap is not reused below the top", {"MATH.001", "MATH.003"}, ".004"},
        {"past 999 the lowest free number",
         {"MATH.001", "MATH.002", "MATH.004", "MATH.999"},
         ".003"},
        {"past 999 with nothing but 999", {"MATH.999"}, ".001"},
        {"all numbers used", allNumbersBut({}), QString()},
        {"one left", allNumbersBut({517}), ".517"},
    };
    for (const ExtensionCase& c : cases) {
        // Made anew for each case, since files left by an earlier one could raise the highest
        // number.
        QTemporaryDir dir;
        for (const QString& f : c.files)
            modelfixtures::WriteFile(dir.filePath(f), "x");
        EXPECT_EQ(NextSectionExtension(dir.filePath("MATH")), c.expected) << c.name;
    }
}

TEST(NextSectionExtension, FoldersAndWildcardsInTheNameDoNotCount) {
    QTemporaryDir dir;
    // A folder with a section-like name is no section file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("MATH.050"));
    // '?' in a test's own name matches only itself.
    modelfixtures::WriteFile(dir.filePath("aXb.009"), "x");
    modelfixtures::WriteFile(dir.filePath("a?b.002"), "x");
    // Counting the folder MATH.050 would give .051.
    EXPECT_EQ(NextSectionExtension(dir.filePath("MATH")), QStringLiteral(".001"));
    // If '?' matched any character, aXb.009 would count and the answer would be .010.
    EXPECT_EQ(NextSectionExtension(dir.filePath("a?b")), QStringLiteral(".003"));
}
