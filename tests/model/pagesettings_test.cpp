/*
 * Checks the 60-byte font record, the defaults of the page settings and the block that stores them
 * in an archive. blockOf and readBlock run the writer and the reader over memory buffers, and the
 * results are compared with the fixtures' hand-built bytes or looked up at fixed offsets.
 * oddSettings supplies unusual values so that a lost or swapped field shows. The last tests cut
 * the block at each length and use a failing device, which keeps a short file apart from a device
 * error.
 */
#include "model/logfont.h"
#include "model/pagesettings.h"
#include "model/pagesettingsblock.h"

#include "model/modelfixtures.h"
#include "support/faultydevice.h"

#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace modelfixtures;

namespace {

// A failed write is recorded as a test failure without stopping the test, and whatever reached the
// buffer is still returned.
QByteArray blockOf(const CPageSettings& s) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    fw::ArchiveWriter w(buf);
    EXPECT_TRUE(PageSettingsBlock::Write(w, s).ok());
    return out;
}

// Returns the status unchecked, because some callers expect the read to fail and then look at the
// error kind and at s.
fw::Status readBlock(const QByteArray& bytes, CPageSettings& s) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    fw::ArchiveReader r(buf);
    return PageSettingsBlock::Read(r, s);
}

CPageSettings defaults() {
    CPageSettings s;
    s.SetDefaults();
    return s;
}

// 60 bytes in which every byte differs, so a field moved, dropped or swapped shows.
QByteArray distinctFontBytes(char seed) {
    QByteArray b(LogFont::kSize, '\0');
    // The step 7 is odd, so values modulo 256 do not repeat within 60 bytes. Seed 1 gives 01, 08,
    // 0F, 16 and so on.
    for (int i = 0; i < LogFont::kSize; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

// Every member set to a value that differs from the defaults and from its neighbours.
CPageSettings oddSettings() {
    CPageSettings s;
    for (int i = 0; i < CPageSettings::kInstructionCount; ++i)
        s.m_instructions[i] = QStringLiteral("instruction %1 \u00e9\u20ac").arg(i);
    s.m_strTitle = QStringLiteral("Unit 3");
    s.m_strTeacher = QStringLiteral("Ms. O'Neill");
    s.m_strClass = QStringLiteral("7b");
    // Includes both ends of the signed 16-bit range, so a margin that is clamped or read as
    // unsigned shows.
    s.m_nMargins = {-1, 7, 32767, -32768};
    s.m_nEssaySpace = 11;
    s.m_nIdentSpace = 12;
    s.m_nUnderlineSize = 13;
    s.m_nPageNumber = 14;
    // Four different bytes show that the flag is stored as a whole 32-bit number and not reduced
    // to 0 or 1.
    s.m_bOneAnswerPerLine = 0x01020304;
    // The seeds 0x10, 0x20 and 0x30 give each font its own bytes, so fonts stored in the wrong
    // order are noticed.
    for (int i = 0; i < CPageSettings::kFontCount; ++i)
        s.m_fonts[i] = LogFont::fromBytes(distinctFontBytes(char(0x10 * (i + 1))));
    s.m_fonts[0].lfHeight = -50;
    // 31 characters is the longest name that leaves room for the terminator in the 32-byte field.
    s.m_fonts[0].SetFaceName(QString(31, u'F'));
    s.m_bPrintSectionTitles = -2;
    s.m_bPrintStdHeading = 0x7fffffff;
    s.m_nOutputType = 3;
    s.m_bNumberConsecutively = 1;
    s.m_strHeading1 = QStringLiteral("H1");
    s.m_strHeading2 = QStringLiteral("H2");
    // Qt compares a null string equal to an empty one, so the round trip holds whichever of the
    // two the reader yields.
    s.m_strHeading3 = QString();
    return s;
}

} // namespace

TEST(LogFont, KeepsEveryByteOfTheRecord) {
    const QByteArray bytes = distinctFontBytes(1);
    const LogFont f = LogFont::fromBytes(bytes);
    EXPECT_EQ(f.toBytes(), bytes);
    EXPECT_EQ(f.lfHeight, qint32(0x160F0801)); // bytes 01 08 0F 16, little-endian
    // Byte 20 is 1 + 20 * 7 = 141. Where char is signed it would compare as -115 without the cast.
    EXPECT_EQ(quint8(bytes[20]), f.lfItalic);
    EXPECT_EQ(quint8(bytes[27]), f.lfPitchAndFamily);
    EXPECT_EQ(bytes[28], f.lfFaceName[0]);
}

TEST(LogFont, FieldsSitAtTheirOffsets) {
    LogFont f;
    f.lfHeight = -100;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfPitchAndFamily = 0x22;
    f.SetFaceName(QStringLiteral("Arial"));
    const QByteArray b = f.toBytes();
    ASSERT_EQ(b.size(), 60);
    EXPECT_EQ(b.mid(0, 4), Int32(-100));
    EXPECT_EQ(b.mid(16, 4), Int32(700));
    EXPECT_EQ(b[20], '\x01');
    EXPECT_EQ(b[27], '\x22');
    // The explicit length 6 takes in the terminator, at which a plain C string would stop. The 26
    // bytes after it complete the 32-byte name field.
    EXPECT_EQ(b.mid(28, 6), QByteArray("Arial\0", 6));
    EXPECT_EQ(b.mid(34), QByteArray(26, '\0'));
}

TEST(LogFont, FaceNameRules) {
    // No terminator within the field: all 32 bytes are the name.
    QByteArray full(60, '\0');
    // The name field ends with the record, at 28 + 32 = 60, so a search for a terminator must stop
    // there.
    full.replace(28, 32, QByteArray(32, 'X'));
    EXPECT_EQ(LogFont::fromBytes(full).FaceName(), QString(32, u'X'));

    // Bytes after the terminator are kept but are not part of the name.
    QByteArray tail(60, '\0');
    tail.replace(28, 8, QByteArray("Tms\0junk", 8));
    const LogFont t = LogFont::fromBytes(tail);
    EXPECT_EQ(t.FaceName(), QStringLiteral("Tms"));
    EXPECT_EQ(t.toBytes(), tail);

    // Setting a name: Windows-1252 bytes, cut to 31 so the terminator fits, rest zeroed.
    LogFont f = LogFont::fromBytes(full);
    // The old name filled the field with X, so a setter that left old bytes behind the new name
    // would fail the next check.
    f.SetFaceName(QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(f.toBytes().mid(28), QByteArray("Caf\xe9", 4) + QByteArray(28, '\0'));
    EXPECT_EQ(f.FaceName(), QStringLiteral("Caf\u00e9"));
    f.SetFaceName(QString(40, u'a'));
    EXPECT_EQ(f.FaceName(), QString(31, u'a'));

    // A record of the wrong size is no font.
    EXPECT_EQ(LogFont::fromBytes(QByteArray(59, 'x')), LogFont());
}

// Construction alone gives empty texts and zeros. The standard values come only with SetDefaults.
TEST(PageSettings, NewObjectIsEmpty) {
    const CPageSettings s;
    for (const QString& text : s.m_instructions)
        EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(s.m_strHeading1.isEmpty());
    EXPECT_EQ(s.m_nEssaySpace, 0);
    EXPECT_EQ(s.m_bPrintSectionTitles, 0);
    EXPECT_EQ(s.m_fonts[0].toBytes(), QByteArray(60, '\0'));
}

TEST(PageSettings, DefaultsKeepTitleTeacherAndClass) {
    // Starting from odd values makes a field that SetDefaults forgets differ from the golden
    // block.
    CPageSettings s = oddSettings();
    s.SetDefaults();
    EXPECT_EQ(s.m_strTitle, QStringLiteral("Unit 3"));
    EXPECT_EQ(s.m_strTeacher, QStringLiteral("Ms. O'Neill"));
    EXPECT_EQ(s.m_strClass, QStringLiteral("7b"));
    // The golden block has these three texts empty, so they must go before the comparison.
    s.m_strTitle.clear();
    s.m_strTeacher.clear();
    s.m_strClass.clear();
    // Everything else is the standard table: compare through the golden block.
    EXPECT_EQ(blockOf(s), DefaultBlock());
}

TEST(PageSettingsBlock, DefaultBlockIsGolden) {
    const QByteArray block = blockOf(defaults());
    // Stops the test on a wrong size, since the tail offsets below count from byte 519.
    ASSERT_EQ(DefaultBlockStrings().size(), 519);
    ASSERT_EQ(block.size(), 733);
    EXPECT_EQ(block, DefaultBlock());
    // Tail offsets, against the writer's own bytes.
    const QByteArray tail = block.mid(519);
    EXPECT_EQ(tail.mid(PageSettingsBlock::kFontsAt, 180), QByteArray(180, '\0'));
    EXPECT_EQ(tail.mid(PageSettingsBlock::kMarginsAt, 8),
              Int16(2) + Int16(2) + Int16(5) + Int16(5));
    EXPECT_EQ(tail.mid(PageSettingsBlock::kSpacesAt, 8),
              Int16(15) + Int16(3) + Int16(2) + Int16(2));
    EXPECT_EQ(tail.mid(PageSettingsBlock::kFlagsAt, 16), Int32(0) + Int32(1) + Int32(1) + Int32(0));
    // Without a length, mid runs to the end, so this also shows that the output type is the last
    // field.
    EXPECT_EQ(tail.mid(PageSettingsBlock::kOutputTypeAt), Int16(0));
}

TEST(PageSettingsBlock, EveryFieldRoundTrips) {
    const CPageSettings original = oddSettings();
    const QByteArray bytes = blockOf(original);
    CPageSettings back;
    ASSERT_TRUE(readBlock(bytes, back).ok());
    EXPECT_EQ(back, original);
    // Writing the copy again would catch a difference that the comparison operator does not look
    // at.
    EXPECT_EQ(blockOf(back), bytes);

    // The fonts in the tail in order normal, instructions, titles, with all their bytes.
    const qsizetype tailAt = bytes.size() - PageSettingsBlock::kTailSize;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bytes.mid(tailAt + 60 * i, 60), original.m_fonts[i].toBytes()) << i;
    EXPECT_EQ(bytes.mid(tailAt + PageSettingsBlock::kFlagsAt, 4), Int32(0x01020304));
    EXPECT_EQ(bytes.mid(tailAt + PageSettingsBlock::kOutputTypeAt), Int16(3));
}

TEST(PageSettingsBlock, TitleLengthPrefixes) {
    struct Case {
        int length;
        QByteArray prefix;
    };
    // The lengths sit on both sides of each change of form: 254 and 255, then 0xFFFD and 0xFFFE.
    // 300 is 0x012C, stored low byte first as 2C 01.
    const Case cases[] = {
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {300, QByteArray::fromHex("ff2c01")},
        {0xFFFD, QByteArray::fromHex("fffdff")},
        {0xFFFE, QByteArray::fromHex("ffffff"
                                     "feff0000")},
    };
    // The title follows the six instructions.
    const qsizetype titleAt = DefaultBlockStrings().size() - 3 - ArchiveString("Name").size() -
                              ArchiveString("Student No.").size() - ArchiveString("Date").size();
    for (const Case& c : cases) {
        CPageSettings s = defaults();
        s.m_strTitle = QString(c.length, u't');
        const QByteArray bytes = blockOf(s);
        // The title starts at byte 494: the 519 bytes of strings less three empty strings of one
        // byte and headings of 5, 12 and 5 bytes.
        EXPECT_EQ(bytes.mid(titleAt, c.prefix.size()), c.prefix) << c.length;
        // The 733 bytes already hold one prefix byte for the empty title, hence the - 1. A title
        // of 300 gives 733 + 300 + 3 - 1 = 1035.
        EXPECT_EQ(bytes.size(), 733 + c.length + c.prefix.size() - 1) << c.length;
        CPageSettings back;
        ASSERT_TRUE(readBlock(bytes, back).ok());
        EXPECT_EQ(back.m_strTitle, s.m_strTitle);
    }
}

TEST(PageSettingsBlock, ABlockCutAnywhereFailsAndChangesNothing) {
    const QByteArray bytes = DefaultBlock();
    // The loop ends one byte short of the whole block, which would read successfully.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        CPageSettings s = oddSettings();
        const fw::Status status = readBlock(bytes.left(cut), s);
        ASSERT_FALSE(status.ok()) << cut;
        EXPECT_EQ(status.error().kind, fw::ErrorKind::EndOfFile) << cut;
        // The reader may change the caller's settings only once the whole block has been read.
        // Even a cut in the last byte must leave them as they were.
        EXPECT_EQ(s, oddSettings()) << cut;
    }
}

TEST(PageSettingsBlock, DeviceErrorsFailAsFileErrors) {
    const QByteArray bytes = DefaultBlock();
    // Failing where a read starts: at the first length byte, inside the strings, at the tail.
    for (qint64 failAt : {qint64(0), qint64(1), qint64(519)}) {
        FaultyDevice dev(bytes, failAt);
        dev.open(QIODevice::ReadOnly);
        fw::ArchiveReader r(dev);
        CPageSettings s;
        const fw::Status status = PageSettingsBlock::Read(r, s);
        ASSERT_FALSE(status.ok()) << failAt;
        // The kind must differ from the EndOfFile of a cut block, so callers can tell a device
        // error from a short file.
        EXPECT_EQ(status.error().kind, fw::ErrorKind::FileError) << failAt;
    }
    // Position 600 lies in the tail, past the 519 bytes of strings, so this failure concerns the
    // later part of the write.
    FaultyDevice out(QByteArray(), 600);
    out.open(QIODevice::WriteOnly);
    fw::ArchiveWriter w(out);
    const fw::Status written = PageSettingsBlock::Write(w, defaults());
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, fw::ErrorKind::FileError);
}
