/*
 * Checks the rules of the fake print device that layouts are tested on: its fixed page and font
 * figures, its text widths, its call log and its injected failures. A font is first made in a slot
 * and then selected, and from then on metrics, widths and logged texts follow the selection.
 * Failed calls are logged too, with FAILED in front. A font that cannot be made or selected leaves
 * the device working, while a failed text or page call marks it as failed, and the output calls
 * tried after that return false.
 */
#include "print/fakeprintdevice.h"

#include "print/printtesthelpers.h"

#include <QImage>

#include <gtest/gtest.h>

using Slot = PrintDevice::FontSlot;
using printtest::Font;

namespace {

TEST(FakePrintDevice, PageAndFontMetricsAreFixed) {
    FakePrintDevice dc;
    EXPECT_EQ(dc.HorzRes(), 4800);
    EXPECT_EQ(dc.VertRes(), 6600);
    EXPECT_EQ(dc.Resolution(), 600);

    // Before any selection the device's default font is in use.
    EXPECT_EQ(dc.Metrics(), (PrintDevice::TextMetrics{50, 0, 25, 40}));

    struct Case {
        qint32 height;
        PrintDevice::TextMetrics metrics;
    };
    // The sign of the height makes no difference, and 0 gives the default height of 50. The
    // character width is half the height and the last figure four fifths of it, both cut to whole
    // numbers: 41 gives 20 and 32.
    const Case cases[] = {
        {-50, {50, 7, 25, 40}},
        {50, {50, 7, 25, 40}},
        {-41, {41, 7, 20, 32}},
        {0, {50, 7, 25, 40}},
    };
    dc.SetExternalLeading(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(dc.CreateFont(Slot::Titles, Font("Times New Roman", c.height)));
        ASSERT_TRUE(dc.SelectFont(Slot::Titles));
        EXPECT_EQ(dc.Metrics(), c.metrics);
    }
}

TEST(FakePrintDevice, TextExtentUsesTheWidthTableAndBoldIsWider) {
    FakePrintDevice dc;
    dc.CreateFont(Slot::Normal, Font("Times New Roman", -40));
    dc.CreateFont(Slot::Bold, Font("Times New Roman", -40, 700));
    // Widths are percentages of the font's character width, which is 20 at height 40: 'i' and the
    // blank give 10, 'W' gives 40. Characters that are not listed keep the full 20, so "abc" is
    // 60.
    dc.SetCharWidths({{u'i', 50}, {u'W', 200}, {u' ', 50}});

    dc.SelectFont(Slot::Normal);
    EXPECT_EQ(dc.TextExtent(u"abc"), 60);
    EXPECT_EQ(dc.TextExtent(u"Wi i"), 40 + 10 + 10 + 10);
    EXPECT_EQ(dc.TextExtent(u""), 0);
    dc.SelectFont(Slot::Bold);
    // Bold adds one pixel per character: 60 + 3 here, 70 + 4 for the next text.
    EXPECT_EQ(dc.TextExtent(u"abc"), 63);
    EXPECT_EQ(dc.TextExtent(u"Wi i"), 74);
}

TEST(FakePrintDevice, RecordsEveryCallWithPageAndFont) {
    FakePrintDevice dc;
    QImage image(100, 80, QImage::Format_RGB32);
    dc.TextOut(1, 2, u"before");
    dc.CreateFont(Slot::Italic, Font("Times New Roman", -50));
    dc.SelectFont(Slot::Italic);
    // The call fails and is logged, and Italic stays selected for the text that follows.
    dc.SelectFont(Slot::Bold); // never made
    dc.TextOut(300, 450, u"Name");
    dc.NewPage();
    dc.DrawImage(QRect(100, 200, 50, 40), image);
    dc.DeleteFonts();
    dc.TextOut(0, 0, u"after");

    EXPECT_EQ(dc.Log(), (QStringList{
                            "text p1 1 2 Default 'before'",
                            "create Italic h=-50 w=400 i=0 u=0 s=0 'Times New Roman'",
                            "select Italic",
                            "FAILED select Bold",
                            "text p1 300 450 Italic 'Name'",
                            "newpage",
                            "image p2 100 200 50x40 from 100x80",
                            "delete",
                            "text p2 0 0 Default 'after'",
                        }));
    EXPECT_EQ(dc.Page(), 2);
    EXPECT_FALSE(dc.Selected().has_value());
    EXPECT_FALSE(dc.Failed());
}

TEST(FakePrintDevice, InjectedFontFailuresLeaveTheSlotEmptyAndTheSelectionAlone) {
    FakePrintDevice dc;
    dc.FailCreateFont(Slot::Underline);
    // Making and selecting fail independently: Script gets its font below and still cannot be
    // selected.
    dc.FailSelectFont(Slot::Script);
    EXPECT_TRUE(dc.CreateFont(Slot::Normal, Font("Times New Roman", -50)));
    EXPECT_FALSE(dc.CreateFont(Slot::Underline, Font("Times New Roman", -50)));
    EXPECT_TRUE(dc.CreateFont(Slot::Script, Font("Times New Roman", -30)));
    EXPECT_FALSE(dc.FontIn(Slot::Underline).has_value());
    EXPECT_TRUE(dc.FontIn(Slot::Script).has_value());

    ASSERT_TRUE(dc.SelectFont(Slot::Normal));
    EXPECT_FALSE(dc.SelectFont(Slot::Underline));
    EXPECT_FALSE(dc.SelectFont(Slot::Script));
    EXPECT_EQ(dc.Selected(), Slot::Normal);
    EXPECT_EQ(dc.Metrics().height, 50);
    EXPECT_FALSE(dc.Failed()); // a font that cannot be had does not end the job
}

TEST(FakePrintDevice, TextOutFailsFromTheInjectedCallOn) {
    FakePrintDevice dc;
    // The number counts the calls that still succeed, so the third one is the first to fail.
    dc.FailTextOutAfter(2);
    EXPECT_TRUE(dc.TextOut(0, 0, u"1"));
    EXPECT_TRUE(dc.TextOut(0, 0, u"2"));
    EXPECT_FALSE(dc.Failed());
    EXPECT_FALSE(dc.TextOut(0, 0, u"3"));
    EXPECT_TRUE(dc.Failed());
    EXPECT_FALSE(dc.TextOut(0, 0, u"4"));
    EXPECT_FALSE(dc.DrawImage(QRect(0, 0, 1, 1), QImage()));
    EXPECT_EQ(dc.Log().last(), QStringLiteral("FAILED image p1 0 0 1x1 from 0x0"));
}

TEST(FakePrintDevice, AFailedNewPageFailsTheDevice) {
    FakePrintDevice dc;
    dc.FailNewPage();
    EXPECT_FALSE(dc.NewPage());
    EXPECT_TRUE(dc.Failed());
    // The page number moves on success, so the failed call leaves it at 1.
    EXPECT_EQ(dc.Page(), 1);
    EXPECT_FALSE(dc.TextOut(0, 0, u"x"));
}

} // namespace
