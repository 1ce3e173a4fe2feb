/*
 * Checks the laid-out print item: its values, its one-line text form, and the text form of a whole
 * list used for golden files. ToLine and FromLine must be exact inverses, because ToText and
 * FromText build on the same line format and the golden cases are compared through it. A malformed
 * line has to come back as an InvalidData error and not as a partly filled item.
 */
#include "print/printitem.h"

#include "print/printtesthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintItem, KeepsWhatItWasGiven) {
    // 70000 and -40000 do not fit 16 bits: a tall page at a high resolution needs them.
    const CPrintItem item(-40000, 70000, kStyleBitmap, QStringLiteral("{~A.BMP:;100~}"), 3);
    // Get has two forms, and both return the page number. The longer one also fills the position,
    // style and text through its references.
    int x = 0, y = 0, style = 0;
    QString text;
    EXPECT_EQ(item.Get(), 3);
    EXPECT_EQ(item.Get(x, y, style, text), 3);
    EXPECT_EQ(x, -40000);
    EXPECT_EQ(y, 70000);
    EXPECT_EQ(style, kStyleBitmap);
    EXPECT_EQ(text, QStringLiteral("{~A.BMP:;100~}"));
    EXPECT_FALSE(item.IsPageBreak());
    // The x value alone marks a page break here; the style is the normal one and the text is
    // empty.
    EXPECT_TRUE(CPrintItem(CPrintItem::kPageBreakX, 0, kStyleNormal, {}, 1).IsPageBreak());
}

TEST(PrintItem, LineFormRoundTrips) {
    struct Case {
        CPrintItem item;
        QString line;
    };
    // A line starts with the page, while the constructor takes it last: {300, 450, normal, text,
    // 1} becomes 1 300 450 -1 and the quoted text. Backslash, quote, tab, carriage return and line
    // feed are escaped, which keeps an item on one line; other characters stay as they are.
    const Case cases[] = {
        {{300, 450, kStyleNormal, QStringLiteral("Name: ____"), 1}, "1 300 450 -1 \"Name: ____\""},
        {{-1, 0, kStyleNormal, {}, 2}, "2 -1 0 -1 \"\""},
        {{0, 99999, kStyleHeading, QStringLiteral("  lead and trail  "), 12},
         "12 0 99999 6 \"  lead and trail  \""},
        {{5, 6, kStyleBitmap, QStringLiteral("{~C:\\PICS\\A.BMP:;50~}"), 1},
         "1 5 6 10 \"{~C:\\\\PICS\\\\A.BMP:;50~}\""},
        {{1, 2, kStyleItalic, QStringLiteral("say \"hi\"\tnow\r\n"), 1},
         "1 1 2 2 \"say \\\"hi\\\"\\tnow\\r\\n\""},
        {{1, 2, kStyleSuperscript, QString::fromUtf8("caf\xc3\xa9 \xe2\x80\x94 \xc2\xbd"), 1},
         QString::fromUtf8("1 1 2 5 \"caf\xc3\xa9 \xe2\x80\x94 \xc2\xbd\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(c.item.ToLine(), c.line);
        const fw::Result<CPrintItem> back = CPrintItem::FromLine(c.line);
        ASSERT_TRUE(back.ok()) << back.error().detail.toStdString();
        EXPECT_EQ(*back, c.item);
    }
}

TEST(PrintItem, BadLinesAreRejected) {
    // The format is strict: four whole numbers, one blank between fields, a closed quoted text and
    // nothing after it. Even a doubled blank is refused, so an item has only one accepted spelling
    // here.
    const char* const lines[] = {
        "",
        "1 300 450 \"too few numbers\"",
        "1 300 450 -1",
        "1 300 450 -1 ",
        "1 300 450 -1 no quotes",
        "1 300 450 -1 \"unterminated",
        "1 300 450 -1 \"text\" trailing",
        "1 300 450 -1 \"bad \\q escape\"",
        "1 300 450 -1 \"ends in a backslash\\",
        "one 300 450 -1 \"x\"",
        "1  300 450 -1 \"two blanks\"",
        "1 300 4.5 -1 \"x\"",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const fw::Result<CPrintItem> item = CPrintItem::FromLine(QString::fromLatin1(line));
        ASSERT_FALSE(item.ok());
        EXPECT_EQ(item.error().kind, fw::ErrorKind::InvalidData);
    }
}

TEST(PrintItem, TextFormOfAListSkipsCommentsAndNamesTheBadLine) {
    const std::vector<CPrintItem> items = {
        {300, 0, kStyleHeading, QStringLiteral("Test"), 1},
        {-1, 0, kStyleNormal, {}, 1},
        {300, 100, kStyleBold, QStringLiteral("a)"), 2},
    };
    const QString text = CPrintItem::ToText(items);
    EXPECT_EQ(text, QStringLiteral("1 300 0 6 \"Test\"\n1 -1 0 -1 \"\"\n2 300 100 1 \"a)\"\n"));

    // The added header has a comment and an empty line, both ending in carriage return and line
    // feed, while the items end in a plain line feed. Both endings must be accepted in one text.
    const QString golden = QStringLiteral("# page x y style text\r\n\r\n") + text;
    const fw::Result<std::vector<CPrintItem>> back = CPrintItem::FromText(golden);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, items);

    const fw::Result<std::vector<CPrintItem>> bad =
        CPrintItem::FromText(QStringLiteral("# c\n1 1 1 -1 \"ok\"\n1 1 1 -1 oops\n"));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().detail.startsWith(QStringLiteral("line 3:")))
        << bad.error().detail.toStdString();
}

TEST(PrintItem, GoldenFilesAreReadInTextForm) {
    // This list and item-text-form.txt must be changed together. The list covers a quoted word, a
    // tab, backslashes in a path, a leading blank and a page break.
    const std::vector<CPrintItem> items = {
        {1500, 100, kStyleHeading, QStringLiteral("Biology"), 1},
        {250, 300, kStyleInstructions,
         QStringLiteral("ESSAY -- Write your answer(s) to the following question(s) in the space "
                        "provided."),
         1},
        {250, 500, kStyleNormal, QStringLiteral("1. "), 1},
        {325, 500, kStyleBold, QStringLiteral("Name"), 1},
        {500, 500, kStyleNormal, QStringLiteral(" the \"three\" parts of a cell.\tEnd"), 1},
        {250, 600, kStyleBitmap, QStringLiteral("{~C:\\PICS\\CELL.BMP:;50~}"), 1},
        {CPrintItem::kPageBreakX, 0, kStyleNormal, {}, 1},
        {250, 100, kStyleSubscript, QStringLiteral("2"), 2},
    };
    EXPECT_EQ(printtest::ReadCase(QStringLiteral("item-text-form.txt")), items);
    printtest::ExpectItemsMatchCase(items, QStringLiteral("item-text-form.txt"));
}

} // namespace
