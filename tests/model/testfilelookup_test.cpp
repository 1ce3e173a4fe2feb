#include "model/testfilelookup.h"
#include "model/modelfixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A missing file of a test is looked for in other letters' case, but never found among
// the files of another test of the folder (one whose index has exactly that base name).
TEST(TestFileLookup, OtherLettersCaseButNeverAnotherTestsFile) {
    const struct {
        QStringList files;
        const char* asked;
        const char* found;
    } cases[] = {
        {{"MATH.idx", "math.001"}, "MATH.001", "math.001"},
        {{"MATH.idx", "math.idx", "math.001"}, "MATH.001", "MATH.001"},
        {{"MATH.idx", "math.IDX", "math.001"}, "MATH.001", "MATH.001"},
        {{"MATH.idx", "math.idxold", "math.001"}, "MATH.001", "MATH.001"},
        {{"MATH.idx", "Math.idx", "math.001"}, "MATH.001", "math.001"},
        {{"MATH.idx", "math.id", "math.001"}, "MATH.001", "math.001"},
        {{"MATH.idx", "math.idx", "math.001", "Math.001"}, "MATH.001", "Math.001"},
        {{"MATH.001", "math.001", "math.idx"}, "MATH.001", "MATH.001"},
        {{"MATH.idx", "math.idx", "math.hed"}, "MATH.hed", "MATH.hed"},
        {{"math.idx", "MATH.001"}, "math.001", "MATH.001"},
        {{"MATH.idx", "MATH.IDX", "math.001"}, "MATH.001", "math.001"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const QString& file : c.files)
            modelfixtures::WriteFile(dir.filePath(file), "x");
        EXPECT_EQ(FindTestFile(dir.filePath(QString::fromLatin1(c.asked))),
                  dir.filePath(QString::fromLatin1(c.found)))
            << qPrintable(c.files.join(u' ')) << " " << c.asked;
    }
}
