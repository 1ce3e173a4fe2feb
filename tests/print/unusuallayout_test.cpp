// Whole layouts (print_test) of tests that are unusual or damaged: settings with no room for
// text, unknown section types, answer spaces longer than a page, bad bitmap references,
// items that cannot be added. The fake device: lines of 20, characters of 10, 600 x 600.
#include "print/printlayout.h"

#include "print/layouttesthelpers.h"

#include "messagecatalogue.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using laytest::Items;
using laytest::SectionRecord;

class WholeLayout : public laytest::LayoutFixture {};

QString Msg(const char* text) {
    return QString::fromLatin1(text);
}

TEST_F(WholeLayout, WithoutANormalFontNothingIsLaidOut) {
    CPageSettings s = laytest::CaseSettings();
    s.m_fonts[CPageSettings::kNormalFont] = {};
    const laytest::LaidOut laid = laytest::LayOut(*Doc(s, {}));
    EXPECT_FALSE(laid.ok);
    EXPECT_EQ(m_sink.texts(), QStringList{Msg(qx::msg::kNoPrintFont)});
    EXPECT_TRUE(laid.items().empty());
    EXPECT_TRUE(laid.dc->Calls().empty());
}

// Settings under which no line of text could ever be finished are refused before anything
// is laid out, instead of filling page after page.
TEST_F(WholeLayout, SettingsWithoutRoomForTextAreRefused) {
    struct Case {
        const char* name;
        std::function<void(CPageSettings&)> change;
        std::vector<SectionRecord> sections;
        bool refused;
    };
    // Builds a change that sets all four margins, top and bottom in lines, left and right in
    // characters. The inner lambda captures by value because it is called after this one has
    // returned and its parameters are gone.
    auto margins = [](int top, int bottom, int left, int right) {
        return [=](CPageSettings& s) {
            s.m_nMargins = {qint16(top), qint16(bottom), qint16(left), qint16(right)};
        };
    };
    // The page has 600 / 20 = 30 lines and 600 / 10 = 60 characters across. Margins of 28 + 2
    // lines leave none; 20 + 5 leave 5, which the page number takes; 30 + 30 characters leave
    // none. The other refusals depend on the section: with 41 + 5 a Multiple Choice line still has
    // 14 characters and is refused, while the last row's Essay line has 60 - 44 - 5 = 11 and is
    // accepted.
    const Case cases[] = {
        {"characters of no width",
         [](CPageSettings& s) { s.m_fonts[CPageSettings::kNormalFont].lfHeight = -1; },
         {},
         true},
        {"top margin and bottom margin fill the page", margins(28, 2, 5, 5), {}, true},
        {"page number lines fill the rest",
         [](CPageSettings& s) {
             s.m_nMargins = {20, 5, 5, 5};
             s.m_nPageNumber = 5;
         },
         {},
         true},
        {"margins meet", margins(2, 2, 30, 30), {}, true},
        {"the Matching questions' column", margins(2, 2, 20, 5), {{2, "M", ".001", 3}}, true},
        {"the Matching answers' column", margins(2, 2, 5, 24), {{2, "M", ".001", 3}}, true},
        {"numbers as wide as the line", margins(2, 2, 45, 5), {{0, "E", ".001", 1000}}, true},
        {"the Multiple Choice continuation lines",
         margins(2, 2, 41, 5),
         {{1, "M", ".001", 1}},
         true},
        {"one character of room is enough", margins(2, 2, 44, 5), {{0, "E", ".001", 1}}, false},
    };
    for (const Case& c : cases) {
        m_sink.clear();
        CPageSettings s = laytest::CaseSettings();
        c.change(s);
        // The section gets no questions. A refusal such as the one for 1000 numbers therefore
        // rests on the count in the section record and needs no question text.
        Section(QStringLiteral(".001"), {});
        const laytest::LaidOut laid = laytest::LayOut(*Doc(s, c.sections));
        EXPECT_EQ(laid.ok, !c.refused) << c.name;
        EXPECT_EQ(m_sink.texts(),
                  c.refused ? QStringList{Msg(qx::msg::kNoRoomForText)} : QStringList())
            << c.name;
        // A refusal must leave nothing half done: no item to print, and no font still selected in
        // the device for its next user.
        if (c.refused) {
            EXPECT_TRUE(laid.items().empty()) << c.name;
            EXPECT_FALSE(laid.dc->Selected().has_value()) << c.name << ": fonts left behind";
        }
    }
}

// The first section's record names .001 with 4 questions, but this test writes only .002. The
// empty sink shows that an unknown type gets no message about it. Its title takes y 80, and the
// next title follows on the same page at 140, three lines of 20 below.
TEST_F(WholeLayout, ASectionOfUnknownTypeGetsItsTitleOnlyAndTheNextOneGoesOn) {
    CPageSettings s = laytest::CaseSettings();
    for (QString& text : s.m_instructions)
        text = QStringLiteral("Do.");
    Section(QStringLiteral(".002"), {"Yes.", "1"});
    const laytest::LaidOut laid =
        laytest::LayOut(*Doc(s, {{9, "Odd", ".001", 4}, {3, "TF", ".002", 1}}));
    EXPECT_TRUE(laid.ok);
    EXPECT_TRUE(m_sink.empty()) << m_sink.texts().join(u'\n').toStdString();
    // A line here is page, x, y, style and text. The x values add up from the left margin: the
    // blank at 50 is 2 characters wide, so the number starts at 70, and its 4 characters put the
    // question at 110.
    laytest::ExpectSameItems(laid.items(),
                             Items(QStringLiteral("1 50 80 6 \"Odd\"\n"
                                                  "1 50 140 6 \"TF\"\n"
                                                  "1 50 160 3 \"Do.\"\n"
                                                  "1 50 200 -1 \"__\"\n"
                                                  "1 70 200 -1 \" 1. \"\n"
                                                  "1 110 200 -1 \"Yes.\"")),
                             "unknown type");
}

// Space of 100 lines on pages of 26 (lines 3 to 28): the first question's space runs from
// line 6 of page 1 through pages 2 and 3 to line 27 of page 4, where the next one starts.
TEST_F(WholeLayout, AnswerSpaceLongerThanAPageBreaksAsManyPagesAsItNeeds) {
    for (const qint16 type : {kEssay, kIdentification}) {
        CPageSettings s = laytest::CaseSettings();
        s.m_bPrintSectionTitles = 0;
        s.m_nEssaySpace = s.m_nIdentSpace = 100;
        Section(QStringLiteral(".001"), {"A", "a", "B", "b"});
        const laytest::LaidOut laid = laytest::LayOut(*Doc(s, {{type, "S", ".001", 2}}));
        EXPECT_TRUE(laid.ok) << type;
        QString laidText;
        // Page breaks are items in the same list. They are not checked against the page height and
        // are left out of the text, so the expected text does not depend on how many breaks lie
        // between the two questions.
        for (const CPrintItem& item : laid.items()) {
            EXPECT_TRUE(item.IsPageBreak() || (item.m_y >= 0 && item.m_y + 20 <= 600))
                << item.ToLine().toStdString();
            if (!item.IsPageBreak())
                laidText += item.ToLine() + u'\n';
        }
        EXPECT_EQ(laidText, QStringLiteral("1 50 100 -1 \"1. \"\n1 80 100 -1 \"A\"\n"
                                           "4 50 540 -1 \"2. \"\n4 80 540 -1 \"B\"\n"))
            << type;
        EXPECT_EQ(laid.layout->LayoutPage(), 8) << type;
        EXPECT_EQ(laid.layout->PageCount(), 8) << type;
    }
}

// Page breaks fill the list up to the limit of 100, while the layout still walks through the whole
// space, as LayoutPage beyond 1000 shows. A break that finds no place is dropped without a
// message; the number of question 2, the first text after them, reports the failure and makes
// print_test return false.
TEST_F(WholeLayout, PageBreaksPastTheItemLimitAreNotKept) {
    CPageSettings s = laytest::CaseSettings();
    s.m_nEssaySpace = 32767; // about 1260 pages of space after each question
    Section(QStringLiteral(".001"), {"A", "a", "B", "b"});
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{kEssay, "S", ".001", 2}});
    FakePrintDevice dc(600, 600);
    CPrintLayout layout;
    layout.SetItemLimit(100);
    EXPECT_FALSE(layout.print_test(dc, *doc));
    EXPECT_EQ(layout.Items().size(), 100u);
    EXPECT_GT(layout.LayoutPage(), 1000);
    EXPECT_EQ(m_sink.texts(), QStringList{Msg(qx::msg::kUnableToPrintNumberEssay)});
}

TEST_F(WholeLayout, BadBitmapReferencesLeaveTheirMessageEvenAtTheLeftEdge) {
    // A readable bitmap, so that the scale rows fail on the scale alone, and the row without a
    // closing mark on its reference, not on a missing file.
    printtest::WriteBytes(QDir(dir()).filePath("CELL.BMP"), laytest::BitmapFile(20, 200));
    const QString folder = dir();
    const QString longPath = QStringLiteral("/nonexistent/") + QString(300, u'x') + ".BMP";
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {"{~MISSING.BMP:;100~}Text", Msg(qx::msg::kErrorReadingBitmap) + folder + "/MISSING.BMP"},
        {"{~CELL.BMP:;0~}Text", Msg(qx::msg::kInvalidBitmapScale) + folder + "/CELL.BMP"},
        {"{~CELL.BMP:;abc~}Text", Msg(qx::msg::kInvalidBitmapScale) + folder + "/CELL.BMP"},
        {"{~CELL.BMP:;100Text", Msg(qx::msg::kErrorReadingBitmap) + folder + "/CELL.BMP"},
        {"{~" + longPath + ":;100~}Q", Msg(qx::msg::kErrorReadingBitmap) + longPath},
    };
    for (const auto& c : cases) {
        CPageSettings s = laytest::CaseSettings();
        s.m_bPrintSectionTitles = 0;
        // With no left margin the message has to start at x 0, the very edge of the page; the
        // checks below expect it there, neither left out nor shifted.
        s.m_nMargins[CPageSettings::kLeft] = 0;
        s.m_nEssaySpace = 0;
        Section(QStringLiteral(".001"), {c.text, ""});
        const laytest::LaidOut laid = laytest::LayOut(*Doc(s, {{0, "S", ".001", 1}}));
        ASSERT_GE(laid.items().size(), 3u) << c.text.toStdString();
        // The message on the question's line, the number one line lower, then the text as
        // it stands, reference and all.
        EXPECT_EQ(laid.items()[0], CPrintItem(0, 100, kStyleNormal, c.message, 1));
        EXPECT_EQ(laid.items()[1], CPrintItem(0, 120, kStyleNormal, "1. ", 1));
        EXPECT_EQ(laid.items()[2].m_y, 120);
        // The text may be wrapped, so the item needs to be only the beginning of it. A removed
        // reference would fail here, because the text begins with that reference.
        EXPECT_TRUE(c.text.startsWith(laid.items()[2].m_strText)) << c.text.toStdString();
        EXPECT_TRUE(m_sink.empty());
    }
}

// The layout's item limit stands in for an item that cannot be added: each printer reports
// it with its own message.
TEST_F(WholeLayout, AnItemThatCannotBeAddedIsReportedByItsPrinter) {
    const QStringList choiceLines = {"Q", "a1", "b1", "", "", "", "0"};
    const struct {
        const char* name;
        qint16 type;
        QStringList lines;
        // The number of items that fit; the next one fails. In the essay row the section title S
        // is item 1, so limit 1 lets it in and stops the question's number. For Multiple Choice
        // the order is title, label, number, text and letter, so limits 1, 3 and 4 stop at the
        // label, the text and the letter.
        qsizetype limit;
        const char* title;
        bool stdHeading;
        const char* message;
        // What print_test returns. It is true only in the last row, where the title of an unknown
        // section type fails: the message is reported, but the run still counts as done.
        bool ok;
    } cases[] = {
        {"essay number",
         kEssay,
         {"Q", "A"},
         1,
         "",
         false,
         qx::msg::kUnableToPrintNumberEssay,
         false},
        {"identification number",
         kIdentification,
         {"Q", "A"},
         1,
         "",
         false,
         qx::msg::kUnableToPrintNumberIdent,
         false},
        {"true/false answer label",
         kTrueFalse,
         {"Q", "1"},
         1,
         "",
         false,
         qx::msg::kUnableToPrintNumberMultChoice,
         false},
        {"true/false number",
         kTrueFalse,
         {"Q", "1"},
         2,
         "",
         false,
         qx::msg::kUnableToPrintNumberMultChoice2,
         false},
        {"multiple choice label", kMultipleChoice, choiceLines, 1, "", false,
         qx::msg::kUnableToPrintNumberMultChoice, false},
        {"multiple choice text", kMultipleChoice, choiceLines, 3, "", false,
         qx::msg::kUnableToPrintText, false},
        {"multiple choice letter", kMultipleChoice, choiceLines, 4, "", false,
         qx::msg::kUnableToPrintTextLetter, false},
        {"group answer label", kGroupAnswer, choiceLines, 1, "", false,
         qx::msg::kUnableToPrintNumberMultChoice, false},
        {"matching label",
         kMatching,
         {"Dog", "Barks", "1"},
         1,
         "",
         false,
         qx::msg::kUnableToPrintNumberMatching,
         false},
        {"heading",
         kEssay,
         {"Q", "A"},
         0,
         "Title",
         false,
         qx::msg::kUnableToPrintHeadingLine[0],
         false},
        {"heading field",
         kEssay,
         {"Q", "A"},
         1,
         "Title",
         true,
         qx::msg::kUnableToPrintHeadingField[0],
         false},
        {"section title", 9, {}, 0, "", false, qx::msg::kUnableToPrintTitleLine, true},
    };
    for (const auto& c : cases) {
        m_sink.clear();
        CPageSettings s = laytest::CaseSettings();
        s.m_strTitle = QString::fromLatin1(c.title);
        s.m_bPrintStdHeading = c.stdHeading;
        Section(QStringLiteral(".001"), c.lines);
        const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{c.type, "S", ".001", 1}});
        FakePrintDevice dc(600, 600);
        CPrintLayout layout;
        layout.SetItemLimit(c.limit);
        EXPECT_EQ(layout.print_test(dc, *doc), c.ok) << c.name;
        ASSERT_FALSE(m_sink.empty()) << c.name;
        EXPECT_EQ(m_sink.messages().front().text, Msg(c.message)) << c.name;
        EXPECT_EQ(m_sink.messages().front().icon, fw::Icon::Stop) << c.name;
        EXPECT_LE(qsizetype(layout.Items().size()), c.limit) << c.name;
    }
}

// Long texts and 40 questions in a section make sure that even a limit of 40 is reached within the
// first section, whichever type prints it. The smaller limits stop the layout earlier, among the
// title, the instructions and the first questions.
TEST_F(WholeLayout, TheItemLimitStopsTheLayoutWithOneMessage) {
    const QString text = QStringLiteral("A question of several words that wraps on the page");
    const struct {
        const char* name;
        qint16 type;
        QStringList question; // the lines of one question
        int output;
    } cases[] = {
        {"essay", kEssay, {text, "Answer"}, 0},
        {"identification", kIdentification, {text, "Answer"}, 2},
        {"true/false", kTrueFalse, {text, "1"}, 0},
        {"multiple choice", kMultipleChoice, {text, "one", "two", "three", "", "", "0"}, 0},
        {"multiple choice key", kMultipleChoice, {text, "one", "two", "", "", "", "1"}, 1},
        {"group answer",
         kGroupAnswer,
         {"[~ANSWER~]", "one", "two", "three", "", "", "0", text, "", "", "", "", "", "1"},
         0},
        {"matching", kMatching, {text, "An answer of words", "1"}, 0},
    };
    for (const auto& c : cases) {
        for (const qsizetype limit : {1, 7, 40}) {
            m_sink.clear();
            CPageSettings s = laytest::CaseSettings();
            s.m_nOutputType = qint16(c.output);
            s.m_instructions[size_t(c.type)] = QStringLiteral("Instructions over a line: ") + text;
            QStringList lines;
            for (int q = 0; q < 40; ++q)
                lines += c.question;
            Section(QStringLiteral(".001"), lines);
            Section(QStringLiteral(".002"), lines);
            // A group question here is two records of seven lines, one with the shared choices and
            // one with the question itself, so 40 repeats make 80 records.
            const int count = c.type == kGroupAnswer ? 80 : 40;
            const std::unique_ptr<CQxIdxDoc> doc =
                Doc(s, {{c.type, "First", ".001", qint16(count)},
                        {c.type, "Second", ".002", qint16(count)}});
            FakePrintDevice dc(600, 600);
            CPrintLayout layout;
            layout.SetItemLimit(limit);
            const std::string what = std::string(c.name) + ", limit " + std::to_string(limit);
            layout.print_test(dc, *doc);
            EXPECT_TRUE(layout.Stopped()) << what;
            ASSERT_EQ(m_sink.messages().size(), 1u)
                << what << ": " << m_sink.texts().join(" | ").toStdString();
            EXPECT_EQ(m_sink.messages().front().icon, fw::Icon::Stop) << what;
            EXPECT_EQ(qsizetype(layout.Items().size()), limit) << what;
            // The second section is not begun: its title font is never selected.
            const auto titleSelections =
                std::count_if(dc.Calls().begin(), dc.Calls().end(), [](const auto& call) {
                    return call.kind == FakePrintDevice::Call::Kind::SelectFont &&
                           call.slot == PrintDevice::FontSlot::Titles;
                });
            EXPECT_EQ(titleSelections, 1) << what;
        }
    }
}

// With limit 0 a section would also fail at its first item and add a message of its own. The
// single heading message therefore shows that no section was tried after the heading failed.
TEST_F(WholeLayout, AFailedHeadingSkipsTheSections) {
    CPageSettings s = laytest::CaseSettings();
    s.m_strTitle = QStringLiteral("Title");
    Section(QStringLiteral(".001"), {"Q", "A"});
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{kEssay, "S", ".001", 1}});
    FakePrintDevice dc(600, 600);
    CPrintLayout layout;
    layout.SetItemLimit(0);
    EXPECT_FALSE(layout.print_test(dc, *doc));
    EXPECT_EQ(m_sink.texts(), QStringList{Msg(qx::msg::kUnableToPrintHeadingLine[0])});
}

// Sections of 2, 2 and 1 questions give 1 to 5 when the numbering runs on, and 1 2, 1 2, 1 when it
// starts again. The sections are of different types, so the running number has to pass from one
// printer to the next.
TEST_F(WholeLayout, NumbersStartAgainInEverySectionUnlessConsecutive) {
    for (const bool consecutive : {false, true}) {
        CPageSettings s = laytest::CaseSettings();
        s.m_nOutputType = 1;
        s.m_bNumberConsecutively = consecutive;
        Section(QStringLiteral(".001"), {"a", "x", "b", "y"});
        Section(QStringLiteral(".002"), {"c", "1", "d", "0"});
        Section(QStringLiteral(".003"), {"Dog", "Barks", "1"});
        const laytest::LaidOut laid = laytest::LayOut(*Doc(
            s,
            {{kEssay, "E", ".001", 2}, {kTrueFalse, "T", ".002", 2}, {kMatching, "M", ".003", 1}}));
        // Picks the numbers out of all items: a trimmed text of at most 3 characters that ends in
        // a dot, such as "1." or "10.". The questions and answers written above contain no dot and
        // so cannot be taken for one.
        QStringList numbers;
        for (const CPrintItem& item : laid.items())
            if (item.m_strText.trimmed().endsWith(u'.') && item.m_strText.trimmed().size() <= 3)
                numbers << item.m_strText.trimmed();
        const QStringList expected = consecutive ? QStringList{"1.", "2.", "3.", "4.", "5."}
                                                 : QStringList{"1.", "2.", "1.", "2.", "1."};
        EXPECT_EQ(numbers, expected);
    }
}

} // namespace
