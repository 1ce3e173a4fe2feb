/*
 * Checks how seven print fonts are built from three page-setting records, how a style code picks
 * one of them, and which messages appear when the device refuses. The tests pass settings and a
 * fake device to create_print_fonts, then compare the font set, the device's log and the message
 * sink. Creation has to come first: select_font fails for a set that did not make its fonts on the
 * device it is given. The sink collects messages across calls, so a test clears it when an earlier
 * step may already have reported something.
 */
#include "print/printfonts.h"

#include "print/fakeprintdevice.h"
#include "print/printitem.h"
#include "print/printtesthelpers.h"

#include "fw/core/recordingmessagesink.h"
#include "model/pagesettings.h"

#include "messagecatalogue.h"

#include <gtest/gtest.h>

using Slot = PrintDevice::FontSlot;
using printtest::Font;

namespace {

// Records left out stay empty. An empty record has no face, so the set uses the normal font in its
// place, and tests that care only about the normal font can pass one argument.
CPageSettings Settings(LogFont normal, LogFont instructions = {}, LogFont titles = {}) {
    CPageSettings s;
    s.m_fonts[CPageSettings::kNormalFont] = normal;
    s.m_fonts[CPageSettings::kInstructionsFont] = instructions;
    s.m_fonts[CPageSettings::kTitlesFont] = titles;
    return s;
}

class PrintFontsTest : public ::testing::Test {
protected:
    fw::RecordingMessageSink m_sink;
    // Messages go to m_sink while this guard lives. It is declared after the sink, so it is
    // destroyed first and never refers to a sink that is gone.
    fw::ScopedMessageSink m_guard{m_sink};
    FakePrintDevice m_dc;
    CPrintFonts m_fonts;
};

TEST_F(PrintFontsTest, MakesTheSevenFontsFromTheThreeRecordsAndSelectsNormal) {
    // The weight 700 goes in and 400 comes out, and the derived fonts start from that regular
    // record: Underline sets u=1, Italic sets i=1, Bold raises the weight to 700 again. Script
    // keeps the face and takes -50 * 6 / 10 = -30 as its height.
    LogFont normal = Font("Times New Roman", -50, 700); // the normal font is always regular
    normal.lfItalic = 0;
    const CPageSettings s = Settings(normal, Font("Arial", -42, 700), Font("Courier New", 60, 900));
    ASSERT_TRUE(create_print_fonts(m_dc, m_fonts, s));
    EXPECT_TRUE(m_sink.empty());
    EXPECT_EQ(m_dc.Selected(), Slot::Normal);
    // Instructions and titles keep their own weights; the script font is made last.
    EXPECT_EQ(m_dc.Log(), (QStringList{
                              "create Normal h=-50 w=400 i=0 u=0 s=0 'Times New Roman'",
                              "create Instructions h=-42 w=700 i=0 u=0 s=0 'Arial'",
                              "create Titles h=60 w=900 i=0 u=0 s=0 'Courier New'",
                              "create Underline h=-50 w=400 i=0 u=1 s=0 'Times New Roman'",
                              "create Italic h=-50 w=400 i=1 u=0 s=0 'Times New Roman'",
                              "create Bold h=-50 w=700 i=0 u=0 s=0 'Times New Roman'",
                              "select Normal",
                              "create Script h=-30 w=400 i=0 u=0 s=0 'Times New Roman'",
                          }));
    // The records the set keeps are the ones it made.
    for (int i = 0; i < PrintDevice::kFontSlotCount; ++i) {
        // The loop index is cast straight to a slot, so the slots must stay numbered from 0
        // without gaps up to kFontSlotCount.
        const Slot slot = Slot(i);
        EXPECT_EQ(m_fonts.Font(slot), *m_dc.FontIn(slot)) << i;
        EXPECT_TRUE(m_fonts.IsCreated(slot, m_dc)) << i;
    }
    EXPECT_EQ(m_fonts.m_fontBold.lfWeight, 700);
    EXPECT_EQ(m_fonts.m_fontTitles.FaceName(), QStringLiteral("Courier New"));
}

TEST_F(PrintFontsTest, InstructionsAndTitlesWithoutAFaceUseTheNormalFont) {
    LogFont faceless = Font("", -99, 900); // only the face decides, not the other fields
    // The weight 300 also becomes 400, so a light normal font is made regular just as a heavy one
    // is.
    const CPageSettings s = Settings(Font("Times New Roman", -50, 300), faceless, faceless);
    create_print_fonts(m_dc, m_fonts, s);
    EXPECT_EQ(m_fonts.m_fontInstructions, m_fonts.m_fontNormal);
    EXPECT_EQ(m_fonts.m_fontTitles, m_fonts.m_fontNormal);
    EXPECT_EQ(m_fonts.m_fontNormal.lfWeight, 400);
    EXPECT_EQ(m_fonts.m_fontNormal.lfHeight, -50);
}

TEST_F(PrintFontsTest, ScriptHeightIsSixTenthsCutTowardZero) {
    // Worked out: -51 * 6 = -306, cut to -30; -83 * 6 = -498, cut to -49 and not rounded to -50; 7
    // * 6 = 42, cut to 4. A height of -1 therefore gives 0.
    const std::pair<qint32, qint32> heights[] = {
        {-50, -30}, {41, 24}, {-51, -30}, {-1, 0}, {0, 0}, {100, 60}, {-83, -49}, {7, 4},
    };
    for (const auto& [normal, script] : heights) {
        create_print_fonts(m_dc, m_fonts, Settings(Font("Arial", normal)));
        EXPECT_EQ(m_fonts.m_fontScript.lfHeight, script) << normal;
    }
}

TEST_F(PrintFontsTest, EveryStyleCodeSelectsItsFont) {
    struct Case {
        int style;
        Slot slot;
    };
    const Case cases[] = {
        {kStyleNormal, Slot::Normal},
        {kStyleUnderline, Slot::Underline},
        {kStyleBold, Slot::Bold},
        {kStyleItalic, Slot::Italic},
        {kStyleInstructions, Slot::Instructions},
        {kStyleSubscript, Slot::Script},
        {kStyleSuperscript, Slot::Script},
        {kStyleHeading, Slot::Titles},
        {kStyleBitmap, Slot::Normal}, // any other code
        {7, Slot::Normal},
        {-2, Slot::Normal},
        {9999, Slot::Normal},
    };
    ASSERT_TRUE(create_print_fonts(m_dc, m_fonts, Settings(Font("Arial", -50))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(CPrintFonts::SlotForStyle(c.style), c.slot);
        // Another font is selected first, so that a select_font that did nothing could not pass.
        // Titles serves for this except where Titles is the expected result.
        m_dc.SelectFont(Slot::Titles == c.slot ? Slot::Normal : Slot::Titles);
        EXPECT_TRUE(select_font(m_fonts, c.style, m_dc));
        EXPECT_EQ(m_dc.Selected(), c.slot);
    }
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintFontsTest, ASelectionThatFailsShowsItsMessageAndKeepsTheFont) {
    struct Case {
        int style;
        Slot slot;
        const char* message;
    };
    // Subscript and superscript share one slot and one message. A code without a font of its own,
    // such as 42, falls back to Normal in both the slot and the message.
    const Case cases[] = {
        {kStyleUnderline, Slot::Underline, "Unable to select Underline font"},
        {kStyleBold, Slot::Bold, "Unable to select Bold font"},
        {kStyleItalic, Slot::Italic, "Unable to select Italic font"},
        {kStyleInstructions, Slot::Instructions, "Unable to select Instruction font"},
        {kStyleSubscript, Slot::Script, "Unable to select script font"},
        {kStyleSuperscript, Slot::Script, "Unable to select script font"},
        {kStyleHeading, Slot::Titles, "Unable to select heading font"},
        {kStyleNormal, Slot::Normal, "Unable to select Normal font"},
        {42, Slot::Normal, "Unable to select Normal font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        FakePrintDevice dc;
        dc.FailSelectFont(c.slot);
        // The result is not checked, because in the two cases that fail the Normal slot the
        // creation itself reports an error. Clearing the sink below removes that message, so
        // exactly one remains to be counted.
        create_print_fonts(dc, m_fonts, Settings(Font("Arial", -50)));
        // The font selected here must differ from the one that will be refused, or the check that
        // the old font stays would prove nothing.
        dc.SelectFont(c.slot == Slot::Bold ? Slot::Italic : Slot::Bold);
        const auto before = dc.Selected();
        m_sink.clear();
        EXPECT_FALSE(select_font(m_fonts, c.style, dc));
        ASSERT_EQ(m_sink.messages().size(), 1u);
        EXPECT_EQ(m_sink.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop);
        EXPECT_EQ(QString::fromLatin1(CPrintFonts::SelectFailureMessage(c.style)),
                  QString::fromLatin1(c.message));
        EXPECT_EQ(dc.Selected(), before);
    }
}

TEST_F(PrintFontsTest, ANormalFontThatCannotBeMadeIsReportedAndTheRestAreMade) {
    // One cause gives two messages: the font is not made, and then selecting the empty slot fails
    // as well. The order of the texts is part of the check.
    m_dc.FailCreateFont(Slot::Normal);
    EXPECT_FALSE(create_print_fonts(m_dc, m_fonts, Settings(Font("Arial", -50))));
    EXPECT_EQ(m_sink.texts(),
              (QStringList{qx::msg::kUnableToCreateNormalFont, qx::msg::kUnableToSetNormalFont}));
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(m_sink.messages()[1].icon, fw::Icon::Stop);
    for (Slot slot : {Slot::Italic, Slot::Bold, Slot::Underline, Slot::Instructions, Slot::Titles,
                      Slot::Script})
        EXPECT_TRUE(m_dc.FontIn(slot).has_value()) << int(slot);
    m_sink.clear();
    // The set stays partly usable after a failed creation: Bold can be selected, and only the
    // missing Normal font gives a message.
    EXPECT_TRUE(select_font(m_fonts, kStyleBold, m_dc));
    EXPECT_FALSE(select_font(m_fonts, kStyleNormal, m_dc));
    EXPECT_EQ(m_sink.texts(), QStringList{qx::msg::kUnableToSelectNormalFont});
}

TEST_F(PrintFontsTest, ANormalFontThatCannotBeSelectedIsReported) {
    m_dc.FailSelectFont(Slot::Normal);
    EXPECT_FALSE(create_print_fonts(m_dc, m_fonts, Settings(Font("Arial", -50))));
    EXPECT_EQ(m_sink.texts(), QStringList{qx::msg::kUnableToSetNormalFont});
    EXPECT_TRUE(m_dc.FontIn(Slot::Script).has_value()); // made after the selection all the same
}

TEST_F(PrintFontsTest, ASetSelectsOnlyFontsItMadeOnThatDevice) {
    // The layout's own set made the device's fonts; the replay's set was never created
    // (a failed layout), so each of its selections fails with its message.
    CPrintFonts layout;
    ASSERT_TRUE(create_print_fonts(m_dc, layout, Settings(Font("Arial", -50))));
    EXPECT_FALSE(select_font(m_fonts, kStyleBold, m_dc));
    EXPECT_EQ(m_sink.texts(), QStringList{qx::msg::kUnableToSelectBoldFont});

    // This device has no fonts at all, so a set that is complete on m_dc is still refused here.
    FakePrintDevice other;
    EXPECT_FALSE(select_font(layout, kStyleNormal, other));

    layout.DeleteObjects(m_dc);
    EXPECT_FALSE(m_dc.FontIn(Slot::Normal).has_value());
    EXPECT_FALSE(layout.IsCreated(Slot::Normal, m_dc));
    EXPECT_FALSE(select_font(layout, kStyleNormal, m_dc));
    // Checked after the refused selection, so the log also shows that no select was recorded once
    // the fonts were deleted.
    EXPECT_EQ(m_dc.Log().last(), QStringLiteral("delete"));
}

} // namespace
