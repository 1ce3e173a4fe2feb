/*
 * Checks how a {~path:;scale~} mark at the start of a text is parsed, turned into a drawn size and
 * a file path, and loaded as an image. The first tests work on text alone: Parse gives a value
 * whose getters are compared with table rows, and no file is touched. The tests on BitmapFilesTest
 * each get a temporary folder with small-letter files, which references in capitals must reach
 * through FilePath and Load. When Load fails, its error carries the text to show in place of the
 * picture.
 */
#include "print/bitmapreference.h"

#include "print/dibfixtures.h"
#include "print/printtesthelpers.h"

#include "messagecatalogue.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A complete reference to A.BMP with the scale text given.
BitmapReference WithScale(const char* scale) {
    return BitmapReference::Parse(QStringLiteral("{~A.BMP:;%1~}").arg(QString::fromLatin1(scale)));
}

// Length counts from the opening mark through the closing one, so the text after a reference
// starts at that index: {~A.BMP:;25~} is 2 + 5 + 2 + 2 + 2 = 13. A reference that never completes
// has length 0, yet keeps the path and scale read so far.
TEST(BitmapReference, ParsesPathScaleAndLength) {
    struct Case {
        const char* text;
        bool complete;
        const char* path;
        const char* scale;
        qsizetype length;
    };
    // The path ends at whichever of :; and ~} comes first, so a later :; does not rescue a
    // reference already closed. In {~} the tilde belongs to the opening mark, which leaves } as
    // the path and no closing mark.
    const Case cases[] = {
        {"{~C:\\PICS\\CAT.BMP:;100~}What is it?", true, "C:\\PICS\\CAT.BMP", "100", 24},
        {"{~CAT.BMP:;50~}", true, "CAT.BMP", "50", 15},
        {"{~A.BMP:;25~} x :; y ~} z", true, "A.BMP", "25", 13},
        {"{~A.BMP:;~}", true, "A.BMP", "", 11},
        {"{~:;100~}", true, "", "100", 9},
        // Failed references: no ":;" before "~}", or no "~}" at all.
        {"{~CAT.BMP~} text", false, "CAT.BMP", "", 0},
        {"{~CAT.BMP~} text :; 100 ~}", false, "CAT.BMP", "", 0},
        {"{~C:\\CAT.BMP:;100 and the question", false, "C:\\CAT.BMP", "100 and the question", 0},
        {"{~CAT.BMP", false, "CAT.BMP", "", 0},
        {"{~", false, "", "", 0},
        {"{~}", false, "}", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BitmapReference ref = BitmapReference::Parse(QString::fromLatin1(c.text));
        EXPECT_TRUE(ref.IsReference());
        EXPECT_EQ(ref.IsComplete(), c.complete);
        EXPECT_EQ(ref.Path(), QString::fromLatin1(c.path));
        EXPECT_EQ(ref.ScaleText(), QString::fromLatin1(c.scale));
        EXPECT_EQ(ref.Length(), c.length);
    }
    // The opening mark has to be the very first thing in the text: a single space or tilde before
    // it makes the text plain.
    for (const char* text : {"", "What is it?", " {~A.BMP:;100~}", "{A.BMP:;100~}", "~{A:;1~}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BitmapReference::StartsWithReference(QString::fromLatin1(text)));
        const BitmapReference ref = BitmapReference::Parse(QString::fromLatin1(text));
        EXPECT_FALSE(ref.IsReference());
        EXPECT_FALSE(ref.IsComplete());
    }
}

// Percent reads the leading number and hands back values out of range unchanged, so the range is a
// separate question for HasValidScale: 2000 stays 2000 but is not valid. Unlike atof, 1e999 gives
// 0 and not infinity, and 0x64 stops after its 0 and is not read as hexadecimal.
TEST(BitmapReference, ScaleIsReadLikeAtofAndMustLieIn25To1000) {
    struct Case {
        const char* scale;
        float percent;
        bool valid;
    };
    const Case cases[] = {
        {"100", 100.0f, true},        {"25", 25.0f, true},      {"1000", 1000.0f, true},
        {" 50", 50.0f, true},         {"+75", 75.0f, true},     {"62.5", 62.5f, true},
        {"50abc", 50.0f, true},       {"2.5e2", 250.0f, true},  {"1e", 1.0f, false},
        {"0", 0.0f, false},           {"abc", 0.0f, false},     {"", 0.0f, false},
        {"-50", -50.0f, false},       {"2000", 2000.0f, false}, {"24.99", 24.99f, false},
        {"1000.01", 1000.01f, false}, {"1e999", 0.0f, false},   {"0x64", 0.0f, false},
        {".", 0.0f, false},           {"-", 0.0f, false},       {"\t\n 30", 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const BitmapReference ref = WithScale(c.scale);
        ASSERT_TRUE(ref.IsComplete());
        EXPECT_EQ(ref.Percent(), c.percent);
        EXPECT_EQ(ref.HasValidScale(), c.valid);
    }
    // The number needs the closing mark as well.
    EXPECT_FALSE(BitmapReference::Parse(u"{~A.BMP:;100").HasValidScale());
}

TEST(BitmapReference, ScaledSizeIsComputedInSinglePrecision) {
    struct Case {
        const char* scale;
        QSize bitmap;
        QSize drawn;
    };
    // Each side is the bitmap's side times the scale, cut down to a whole number: 201 at 50 is
    // 100.5 and becomes 100, and 3 at 33 is 0.99 and becomes 0. A scale of 0 gives a default
    // QSize, which is -1 by -1 and not 0 by 0.
    const Case cases[] = {
        {"100", {200, 150}, {200, 150}},
        {"50", {200, 201}, {100, 100}},
        {"29", {100, 100}, {29, 29}}, // 28 in double precision
        {"1000", {32767, 1}, {327670, 10}},
        {"33", {10, 3}, {3, 0}},
        {"0", {100, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(WithScale(c.scale).ScaledSize(c.bitmap), c.drawn);
    }
    EXPECT_EQ(WithScale("29").Scale(), 29.0f * 0.01f);
}

// Only a name without a separator gets the folder put before it, with a slash added if the folder
// lacks one. JoinedPath leaves pics/CAT.BMP relative; it is FilePath that places it under the
// test's folder.
TEST(BitmapReference, BareNamesLiveInTheTestsFolderAndBackslashesBecomeSlashes) {
    struct Case {
        const char* text;
        const char* dir;
        const char* joined;
    };
    const Case cases[] = {
        {"{~CAT.BMP:;100~}", "/home/ann/tests/", "/home/ann/tests/CAT.BMP"},
        {"{~CAT.BMP:;100~}", "/home/ann/tests", "/home/ann/tests/CAT.BMP"},
        {"{~/srv/pics/CAT.BMP:;100~}", "/home/ann/tests/", "/srv/pics/CAT.BMP"},
        {"{~C:\\PICS\\CAT.BMP:;100~}", "/home/ann/tests/", "C:/PICS/CAT.BMP"},
        {"{~\\\\server\\pics\\a.bmp:;100~}", "/t/", "//server/pics/a.bmp"},
        {"{~pics/CAT.BMP:;100~}", "/t/", "pics/CAT.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BitmapReference ref = BitmapReference::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(ref.JoinedPath(QString::fromLatin1(c.dir)), QString::fromLatin1(c.joined));
    }
    // No fixed-size path buffer: a long path is kept whole.
    const QString longName = QString(1999, u'X') + QStringLiteral(".BMP");
    EXPECT_EQ(BitmapReference::Parse(QStringLiteral("{~%1:;100~}").arg(longName)).JoinedPath("/t/"),
              QStringLiteral("/t/") + longName);
}

// m_test ends in a slash because the tests append names to it directly. The folder and its files
// go when m_dir is destroyed.
class BitmapFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Tests/pics")));
        m_test = m_dir.path() + QStringLiteral("/Tests/");
        using namespace dibfixture;
        // Four 3-byte pixels fill a row of 12 bytes, already a multiple of 4, so two rows take
        // exactly 24 bytes.
        m_bitmap = File(InfoHeader([] {
                            Info i;
                            i.width = 4;
                            i.height = 2;
                            i.bitCount = 24;
                            return i;
                        }()),
                        {}, QByteArray(24, '\x7F'));
        printtest::WriteBytes(m_test + QStringLiteral("cat.bmp"), m_bitmap);
        printtest::WriteBytes(m_test + QStringLiteral("pics/dog.bmp"), m_bitmap);
        // Has the right signature but ends long before a full header, so it is found by name and
        // fails only when read.
        printtest::WriteBytes(m_test + QStringLiteral("broken.bmp"), QByteArray("BM broken"));
    }
    BitmapReference Ref(const QString& path, const char* scale = "100") const {
        return BitmapReference::Parse(
            QStringLiteral("{~%1:;%2~}").arg(path, QString::fromLatin1(scale)));
    }

    QTemporaryDir m_dir;
    QString m_test;
    QByteArray m_bitmap;
};

// FilePath has to return the spelling found on disk, since the name as written would not open
// where letter case counts.
TEST_F(BitmapFilesTest, NamesStoredInCapitalsAreFoundIgnoringCase) {
    EXPECT_EQ(Ref("cat.bmp").FilePath(m_test), m_test + "cat.bmp");
    EXPECT_EQ(Ref("CAT.BMP").FilePath(m_test), m_test + "cat.bmp");
    // A full path in capitals, folders included, written with backslashes.
    QString full = m_test + "PICS/DOG.BMP";
    full.replace(u'/', u'\\');
    EXPECT_EQ(Ref(full).FilePath(m_test), m_test + "pics/dog.bmp");
    // Nothing found: the path as joined, for the message.
    EXPECT_EQ(Ref("MISSING.BMP").FilePath(m_test), m_test + "MISSING.BMP");
    // With a folder on the way missing, no part of the path is corrected: DOG.BMP keeps its
    // capitals.
    EXPECT_EQ(Ref(m_test + "NOPE/DOG.BMP").FilePath(m_test), m_test + "NOPE/DOG.BMP");
}

// A relative path with folders is the test's, whatever folder the program runs in: a file
// of that name under the current folder is never taken.
TEST_F(BitmapFilesTest, RelativePathsAreTheTestsNeverTheCurrentFolders) {
    // dog.bmp exists in both places and cow.bmp only here, so a lookup through the current folder
    // would show as a wrong path or as a load that succeeds.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("pics")));
    printtest::WriteBytes(elsewhere.path() + QStringLiteral("/pics/dog.bmp"), m_bitmap);
    printtest::WriteBytes(elsewhere.path() + QStringLiteral("/pics/cow.bmp"), m_bitmap);
    // The current folder belongs to the whole process, so it is put back for later tests. Once it
    // has changed, only EXPECT checks follow: a failed ASSERT would return early and skip the
    // restoring line.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(Ref("pics\\DOG.BMP").FilePath(m_test), m_test + "pics/dog.bmp");
    EXPECT_EQ(Ref("pics/dog.bmp").FilePath(m_test), m_test + "pics/dog.bmp");
    EXPECT_EQ(Ref("pics/cow.bmp").FilePath(m_test), m_test + "pics/cow.bmp");
    EXPECT_FALSE(Ref("pics/cow.bmp").Load(m_test).ok());
    EXPECT_TRUE(Ref("pics\\dog.bmp").Load(m_test).ok());
    QDir::setCurrent(before);
}

TEST_F(BitmapFilesTest, LoadReadsTheBitmapOrGivesTheTextThatStandsInItsPlace) {
    const fw::Result<QImage> image = Ref("CAT.BMP", "50").Load(m_test);
    ASSERT_TRUE(image.ok()) << image.error().detail.toStdString();
    // The image keeps its stored size; the scale only has to be valid for Load, and ScaledSize
    // applies it afterwards.
    EXPECT_EQ(image->size(), QSize(4, 2));
    EXPECT_EQ(Ref("CAT.BMP", "50").ScaledSize(image->size()), QSize(2, 1));

    struct Case {
        QString text;
        QString failure;
    };
    const QString reading = QString::fromLatin1(qx::msg::kErrorReadingBitmap);
    const QString scale = QString::fromLatin1(qx::msg::kInvalidBitmapScale);
    // Completeness counts before the scale: an unclosed reference gives the reading error, a
    // closed one with a bad scale the scale error. The path shown is the joined one, so CAT.BMP
    // and BROKEN.BMP keep their capitals although the files are stored in small letters.
    const Case cases[] = {
        {"{~CAT.BMP:;0~}", scale + m_test + "CAT.BMP"},
        {"{~CAT.BMP:;abc~}", scale + m_test + "CAT.BMP"},
        {"{~CAT.BMP:;-50~}", scale + m_test + "CAT.BMP"},
        {"{~CAT.BMP:;2000~}", scale + m_test + "CAT.BMP"},
        {"{~CAT.BMP:;100 text", reading + m_test + "CAT.BMP"},
        {"{~CAT.BMP~} text", reading + m_test + "CAT.BMP"},
        {"{~NONE.BMP:;100~}", reading + m_test + "NONE.BMP"},
        {"{~BROKEN.BMP:;100~}", reading + m_test + "BROKEN.BMP"},
        {"{~PICS:;100~}", reading + m_test + "PICS"},
        {"{~C:\\NONE\\A.BMP:;100~}", reading + "C:/NONE/A.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const fw::Result<QImage> failed = BitmapReference::Parse(c.text).Load(m_test);
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().detail, c.failure);
    }
}

} // namespace
