#include "fw/core/storabletext.h"

#include <gtest/gtest.h>

namespace {

using fw::StorableText;

TEST(StorableText, KeepsWhatTheFilesHoldAndCountsWhatItLeavesOut) {
    struct Case {
        QString in;
        StorableText::Lines lines;
        qsizetype room;
        QString out;
        int leftOut;
        bool cut;
    };
    const auto F = StorableText::Lines::Flatten;
    const auto K = StorableText::Lines::Keep;
    const Case cases[] = {
        {QString::fromUtf8("caf\u00e9 \u20ac ? \u00a0"), F, -1,
         QString::fromUtf8("caf\u00e9 \u20ac ? \u00a0"), 0, false},
        {QString::fromUtf8("a\U0001F600b"), F, -1, "ab", 1, false}, // a pair counts once
        {QString("a") + QChar(0xDC00) + "b", F, -1, "ab", 1, false},
        {QString("a") + QChar(0x200C) + QChar(0x200E) + QChar(0x202E) + QChar(0x2060) + "b", F, -1,
         "ab", 4, false},
        {QString("a") + QChar(0) + "\x01\x0b\x0c\x1a\x1b\x7f" + "b", F, -1, "ab", 7, false},
        {"a\tb", F, -1, "a b", 0, false},
        {"a\r\nb\rc\nd", F, -1, "a b c d", 0, false},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029), F, -1, "a b ", 0, false},
        {"a\r\nb\nc", K, -1, "a\r\nb\nc", 0, false},
        {QString("a") + QChar(0x2028) + "b\tc", K, -1, "a\nb c", 0, false},
        {"abcdef", F, 4, "abcd", 0, true},
        {QString::fromUtf8("a\u4e2dbcdef"), F, 3, "abc", 1, true},
        {"abc", F, 3, "abc", 0, false},
        {"a\r\nb", K, 2, "a", 0, true}, // a line end is kept whole or not at all
    };
    for (const Case& c : cases) {
        const StorableText::Admitted got = StorableText::Admit(c.in, c.room, c.lines);
        EXPECT_EQ(got.text, c.out) << c.in.toStdString();
        EXPECT_EQ(got.leftOut, c.leftOut) << c.in.toStdString();
        EXPECT_EQ(got.cut, c.cut) << c.in.toStdString();
        if (c.room < 0) { // the check knows no room
            EXPECT_EQ(StorableText::IsStorable(c.in, c.lines), c.in == c.out && c.leftOut == 0)
                << c.in.toStdString();
        }
    }
}

} // namespace
