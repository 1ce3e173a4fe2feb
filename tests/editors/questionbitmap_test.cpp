#include "editors/questionbitmap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(QuestionBitmap, ANewReferenceGoesInFrontAnOldOneIsReplacedWithItsTailKept) {
    struct Case {
        const char* text;
        bool hasReference;
        const char* path;   // as read
        const char* scale;  // as read
        const char* result; // with NEW.BMP at 75
    };
    const Case cases[] = {
        {"What is shown?", false, "", "100", "{~NEW.BMP:;75~}What is shown?"},
        {"", false, "", "100", "{~NEW.BMP:;75~}"},
        {"{~OLD.BMP:;50~}Tail kept", true, "OLD.BMP", "50", "{~NEW.BMP:;75~}Tail kept"},
        {"{~/srv/pics/OLD.BMP:;1000~}", true, "/srv/pics/OLD.BMP", "1000", "{~NEW.BMP:;75~}"},
        {"{~:;100~}x", true, "", "100", "{~NEW.BMP:;75~}x"},
        // Only the first "~}" closes the reference; what follows is question.
        {"{~A.BMP:;100~}b ~} c", true, "A.BMP", "100", "{~NEW.BMP:;75~}b ~} c"},
        // No well-formed reference at the head: the whole text is question and stays.
        {"Costs 5~} each", false, "", "100", "{~NEW.BMP:;75~}Costs 5~} each"},
        {"{~OLD.BMP~}tail :; more", false, "", "100", "{~NEW.BMP:;75~}{~OLD.BMP~}tail :; more"},
        {"{~OLD.BMP:;100", false, "", "100", "{~NEW.BMP:;75~}{~OLD.BMP:;100"},
        // A whole reference after other text is the question's picture, read as it is
        // stored: at the head, the text before it following.
        {" {~OLD.BMP:;100~}x", true, "OLD.BMP", "100", "{~NEW.BMP:;75~} x"},
        {"Look: {~OLD.BMP:;150~}Which?", true, "OLD.BMP", "150", "{~NEW.BMP:;75~}Look: Which?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CQuestionBitmap bitmap(QString::fromUtf8(c.text));
        EXPECT_EQ(bitmap.HasReference(), c.hasReference);
        EXPECT_EQ(bitmap.Path(), QString::fromUtf8(c.path));
        EXPECT_EQ(bitmap.ScaleText(), QString::fromUtf8(c.scale));
        EXPECT_EQ(bitmap.WithReference("NEW.BMP", "75"), QString::fromUtf8(c.result));
        // What is built reads back as written.
        const CQuestionBitmap again(bitmap.WithReference("NEW.BMP", "75"));
        EXPECT_TRUE(again.HasReference());
        EXPECT_EQ(again.Path(), QStringLiteral("NEW.BMP"));
        EXPECT_EQ(again.Rest(), bitmap.Rest());
    }
}

// After an optional blank or plus sign, reading stops at the first character that is no digit, so
// 50x gives 50, but a decimal point refuses the text. The row 100. shows it, since 12.5 would also
// fail the range as 12. 99999999999 is beyond a 32-bit int and must not wrap into range.
TEST(QuestionBitmap, TheScaleIsAWholeNumberFrom25To1000) {
    struct Case {
        const char* typed;
        std::optional<int> scale;
    };
    const Case cases[] = {
        {"25", 25},
        {"1000", 1000},
        {"100", 100},
        {"24", std::nullopt},
        {"1001", std::nullopt},
        {"12.5", std::nullopt},
        {"100.", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-50", std::nullopt},
        {"50x", 50},
        {" 75", 75},
        {"+80", 80},
        {"50~}", 50},
        {"0025", 25},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CQuestionBitmap::ParseScale(QString::fromLatin1(c.typed)), c.scale);
    }
}

// Files on disk: a test folder with pictures, another folder, and a folder the program
// could be running in that holds pictures of the same names.
class QuestionBitmapFiles : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a half-built
    // tree.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : {"Tests/sub", "Other", "Elsewhere", "Tests/dir.bmp"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        for (const QString& file :
             {QStringLiteral("Tests/MAP.BMP"), QStringLiteral("Tests/map2.bmp"),
              QStringLiteral("Tests/sub/deep.bmp"), QStringLiteral("Other/DOG.Bmp"),
              QStringLiteral("Elsewhere/MAP.BMP"), QStringLiteral("Tests/notes.txt"),
              QStringLiteral("Tests/a.bmp.txt"), QStringLiteral("Tests/odd:;name.bmp"),
              QStringLiteral("Tests/odd~}name.bmp"), QStringLiteral("Tests/back\\slash.bmp"),
              QStringLiteral("Tests/line\nbreak.bmp"), QStringLiteral("Tests/caf\u00e9.bmp"),
              QStringLiteral("Tests/\u65e5\u672c.bmp")}) {
            QFile f(path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(file);
            // Two bytes are no full picture, yet MAP.BMP is accepted below, so acceptance does not
            // rest on a readable image.
            f.write("BM");
        }
        ASSERT_TRUE(QFile::link(path("Tests"), path("Link")));
        m_test = path("Tests");
    }
    QString path(const QString& relative) const { return m_root.path() + u'/' + relative; }

    QTemporaryDir m_root;
    QString m_test;
};

// The suffix counts in either case, but it must be the last one: DOG.Bmp passes and a.bmp.txt does
// not. A ~} inside the name would end the reference early, before its :; is reached.
TEST_F(QuestionBitmapFiles, OnlyAnExistingBmpFileThatCannotBreakTheReferenceIsAccepted) {
    struct Case {
        QString file;
        bool accepted;
    };
    const Case cases[] = {
        {QStringLiteral("Tests/MAP.BMP"), true},
        {QStringLiteral("Tests/map2.bmp"), true},
        {QStringLiteral("Other/DOG.Bmp"), true},
        {QStringLiteral("Tests/caf\u00e9.bmp"), true},
        {QStringLiteral("Tests/notes.txt"), false},
        {QStringLiteral("Tests/a.bmp.txt"), false},
        {QStringLiteral("Tests/dir.bmp"), false},  // a folder
        {QStringLiteral("Tests/gone.bmp"), false}, // missing
        {QStringLiteral("Tests/odd:;name.bmp"), false},
        {QStringLiteral("Tests/odd~}name.bmp"), false},
        {QStringLiteral("Tests/back\\slash.bmp"), false},
        {QStringLiteral("Tests/line\nbreak.bmp"), false},
        {QStringLiteral("Tests/\u65e5\u672c.bmp"), false}, // not in the file's 8-bit code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        EXPECT_EQ(CQuestionBitmap::AcceptsFile(path(c.file)), c.accepted);
    }
}

// Folders are compared as places on disk, not as strings, so a trailing slash, a link or .. still
// gives the bare name. A subfolder is another folder: deep.bmp keeps its full path, as its bare
// name would be looked for in Tests itself.
TEST_F(QuestionBitmapFiles, APictureInTheTestsFolderIsStoredByItsNameAnyOtherByItsPath) {
    struct Case {
        QString file;
        QString folder;
        QString stored;
    };
    const Case cases[] = {
        {path("Tests/MAP.BMP"), m_test, "MAP.BMP"},
        {path("Tests/map2.bmp"), m_test + u'/', "map2.bmp"}, // the case stays
        {path("Link/MAP.BMP"), m_test, "MAP.BMP"},           // through a link to the folder
        {path("Tests/../Tests/MAP.BMP"), m_test, "MAP.BMP"},
        {path("Tests/sub/deep.bmp"), m_test, path("Tests/sub/deep.bmp")},
        {path("Other/DOG.Bmp"), m_test, path("Other/DOG.Bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        EXPECT_EQ(CQuestionBitmap::StoredPath(c.file, c.folder), c.stored);
    }
}

TEST_F(QuestionBitmapFiles, ABareNameIsTheTestsFolderNeverTheCurrentOne) {
    // The current folder belongs to the whole process and outlives this fixture, so it is put back
    // at the end. The checks in between are EXPECTs, which let the run reach that line even when
    // one fails.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("Elsewhere"))); // holds a MAP.BMP of its own
    struct Case {
        QString text;
        QString file;
    };
    // A bare name is matched in the test's folder without regard to case, and an absolute path is
    // taken as it is. A drive path, a relative path with a folder, an empty path or a text without
    // a reference gives an empty string, which compares equal to QString().
    const Case cases[] = {
        {"{~MAP.BMP:;100~}q", path("Tests/MAP.BMP")},
        {"{~MAP2.BMP:;100~}q", path("Tests/map2.bmp")}, // stored in capitals
        {"{~" + path("Other/DOG.Bmp") + ":;50~}", path("Other/DOG.Bmp")},
        {"{~C:\\PICS\\MAP.BMP:;100~}", QString()},
        {"{~Elsewhere/MAP.BMP:;100~}", QString()},
        {"{~:;100~}", QString()},
        {"MAP.BMP", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        EXPECT_EQ(CQuestionBitmap(c.text).FilePath(m_test), c.file);
    }
    EXPECT_EQ(CQuestionBitmap("{~GONE.BMP:;100~}").ShownPath(m_test), m_test + "/GONE.BMP");
    QDir::setCurrent(previous);
}

} // namespace
