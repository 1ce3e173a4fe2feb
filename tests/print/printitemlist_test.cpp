// The compact list of laid-out items gives back every item as it was added.
#include "print/printitemlist.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PrintItemList, GivesBackEveryItemAsAdded) {
    // Texts of every kind: empty, one blank, surrogate pairs, one longer than a text block,
    // and enough items to fill several blocks of records and of text.
    std::vector<CPrintItem> added = {
        {0, 0, kStyleNormal, QString(), 1},
        {CPrintItem::kPageBreakX, 0, kStyleBold, QStringLiteral(" "), 1},
        {-5, 2000000000, kStyleBitmap, QStringLiteral("{~CELL.BMP:;300~}"), 2},
        {7, 8, kStyleSuperscript, QString::fromUtf8("x\xf0\x9f\x98\x80y"), 2},
        {1, 2, kStyleHeading, QString(300000, u'W'), 3},
    };
    for (int i = 0; i < 100000; ++i)
        added.emplace_back(i, i / 9 * 3, i % 7 - 1,
                           i % 13 == 0   ? QString()
                           : i % 17 == 0 ? QStringLiteral("\u20ac%1").arg(i) // wider than Latin-1
                           : i % 19 == 0 ? QStringLiteral("caf\u00e9%1").arg(i)
                                         : QStringLiteral("word%1").arg(i),
                           4 + i / 1000);
    added.emplace_back(5, 5, kStyleNormal, QString(70000, u'\u00e9'), 400); // a long length
    added.emplace_back(5, 6, kStyleNormal, QString(70000, u'\u0416'), 400);
    added.emplace_back(9, 9, kStyleNormal, QString(200000, u'a'), 500);

    CPrintItemList list;
    EXPECT_TRUE(list.empty());
    for (const CPrintItem& item : added)
        ASSERT_TRUE(
            list.push_back(item.m_x, item.m_y, item.m_nStyle, item.m_strText, item.m_nPage));
    ASSERT_EQ(list.size(), qsizetype(added.size()));
    EXPECT_EQ(list.ToVector(), added);
    for (const size_t i : {size_t(0), size_t(1), size_t(3), size_t(4), added.size() - 1}) {
        const CPrintItemList::View view = list[qsizetype(i)];
        EXPECT_EQ(view.m_strText, added[i].m_strText) << i;
        EXPECT_EQ(view.IsPageBreak(), added[i].IsPageBreak()) << i;
        EXPECT_EQ(list.Item(qsizetype(i)), added[i]) << i;
    }

    // Asked for out of order: backwards, and in strides that cross every block.
    for (size_t i = added.size(); i-- > 0;)
        ASSERT_EQ(list.Item(qsizetype(i)), added[i]) << i;
    for (size_t start = 0; start < 7; ++start)
        for (size_t i = start; i < added.size(); i += 7919)
            ASSERT_EQ(list.Item(qsizetype(i)), added[i]) << i;

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.ToVector().empty());
    ASSERT_TRUE(list.push_back(3, 4, kStyleItalic, u"again", 1));
    EXPECT_EQ(list.ToVector(), std::vector<CPrintItem>{CPrintItem(3, 4, kStyleItalic, "again", 1)});
}
