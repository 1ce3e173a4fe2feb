// The layout engine's routines one by one, on the fake device: a normal font 20 high and
// 10 wide on a 600 x 600 page (30 lines), margins 2, 2, 5, 5 (55 characters less the right
// margin, wrap limit 500 for texts with the right margin).
#include "print/printlayout.h"

#include "print/fakeprintdevice.h"
#include "print/layouttesthelpers.h"

#include "fw/core/crandom.h"
#include "fw/core/recordingmessagesink.h"

#include "messagecatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using laytest::Items;

// A test calls Prepare, sets the line or style it starts from, runs a routine of m_layout and
// compares the items and the state left behind. Expected items are written one to a line as page,
// x, y, style number and text: 1 100 40 -1 "a" is an "a" on page 1 at x 100, y 40 in the normal
// style.
class LayoutRoutines : public ::testing::Test {
protected:
    void Prepare(CPageSettings settings = laytest::CaseSettings(), int horz = 600, int vert = 600,
                 int leading = 0) {
        // A new device replaces the old one on each call, so the layout has to be prepared again
        // before it is used. Tests with a table of cases call Prepare once per case and then
        // expect that case's items alone.
        m_dc = std::make_unique<FakePrintDevice>(horz, vert);
        m_dc->SetExternalLeading(leading);
        laytest::Prepare(m_layout, *m_dc, settings);
    }
    std::vector<CPrintItem> items() const { return m_layout.Items(); }

    fw::RecordingMessageSink m_sink;
    // Declared after m_sink, which it refers to, so that it is destroyed first. Messages raised
    // during a test end up in m_sink, where the test can check that there were none.
    fw::ScopedMessageSink m_scope{m_sink};
    std::unique_ptr<FakePrintDevice> m_dc;
    CPrintLayout m_layout;
};

// The closing mark is not tied to a particular code; it has to exist somewhere in the word. In
// "{!xyz!}" the five characters taken are "{!xyz", which leaves "!}", and as no "{!" is left
// nothing more goes.
TEST(LayoutCodes, StripCodesRemovesFiveCharactersPerCodeOnlyWhenAClosingMarkExists) {
    const struct {
        const char* word;
        const char* stripped;
    } cases[] =
        {
            {"{!b!}bold", "bold"}, {"ab{!u!}cd", "abcd"},
            {"{!b!}a{!e!}", "a"},  {"{!e!}{!n!}x", "x"},
            {"x{!y", "x{!y"},  // no "!}": stays as text
            {"{!xyz!}", "!}"}, // five characters go, whatever they are
            {"a{!", "a{!"},        {"plain", "plain"},
            {"{!b!", "{!b!"}, // "!}" is not there: the last '!' has no '}'
        };
    for (const auto& c : cases) {
        QString word = QString::fromLatin1(c.word);
        CPrintLayout::strip_codes(word);
        EXPECT_EQ(word, QString::fromLatin1(c.stripped)) << c.word;
    }
}

// The rule as it reads, one removal at a time.
QString StripOneByOne(QString word) {
    // The search starts again from the front after each removal, because the rest can join into a
    // new code: "{{!b!}!b!}" becomes "{!b!}" and then nothing. The closing mark counts even when
    // it stands before the code, so "!}a{!" becomes "!}a"; remove stops at the end of the word
    // when fewer than five characters are left. A round takes at least the two characters of "{!",
    // so the loop ends.
    for (qsizetype at = word.indexOf(u"{!"); at >= 0 && word.contains(u"!}");
         at = word.indexOf(u"{!"))
        word.remove(at, 5);
    return word;
}

TEST(LayoutCodes, StripCodesRemovesWhatTheRuleRemovesOneByOne) {
    // Every word of up to eight characters from the letters the rule looks at, and longer
    // random ones: codes made and broken by removals, closing marks before and after.
    const QString letters = QStringLiteral("{!}ab");
    std::vector<QString> words{QString()};
    for (int length = 1; length <= 8; ++length) {
        const size_t from = words.size();
        // The words of the previous length are the last 5^(length - 1) entries, and each is
        // extended by each of the five letters. For length 2, from is 6 and w runs from 1 to 5,
        // past the empty word at 0. Since push_back grows the vector inside the loop, from is
        // fixed beforehand and indexes are used instead of iterators. Lengths 0 to 8 give 488281
        // words.
        for (size_t w = from - std::min<size_t>(from, size_t(std::pow(5, length - 1))); w < from;
             ++w)
            for (const QChar c : letters)
                words.push_back(words[w] + c);
    }
    fw::CRandom random(7);
    for (int n = 0; n < 2000; ++n) {
        QString word;
        const int length = random.rand() % 40;
        for (int i = 0; i < length; ++i)
            word += letters[random.rand() % letters.size()];
        words.push_back(word);
    }
    for (const QString& original : words) {
        QString word = original;
        CPrintLayout::strip_codes(word);
        // ASSERT stops at the first difference; with this many words a broken rule would otherwise
        // flood the output.
        ASSERT_EQ(word, StripOneByOne(original)) << original.toStdString();
    }
}

TEST_F(LayoutRoutines, StyleCodeComesFromTheFirstCodeLowerCaseOnly) {
    Prepare();
    // A base style other than normal shows which words fall back to it: those with an end code, a
    // new line code, a capital letter or no complete code. In "x{!i!}y{!b!}" the first code
    // decides, though it is not at the start of the word.
    m_layout.SetBaseStyle(kStyleInstructions);
    const struct {
        const char* word;
        int style;
    } cases[] = {
        {"{!b!}x", kStyleBold},         {"{!i!}x", kStyleItalic},
        {"{!p!}x", kStyleSuperscript},  {"{!s!}x", kStyleSubscript},
        {"{!u!}x", kStyleUnderline},    {"{!n!}x", kStyleInstructions},
        {"{!e!}", kStyleInstructions},  {"{!B!}x", kStyleInstructions},
        {"x{!i!}y{!b!}", kStyleItalic}, {"plain", kStyleInstructions},
        {"{!", kStyleInstructions},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_layout.get_style_code(QString::fromLatin1(c.word)), c.style) << c.word;
}

TEST(LayoutCodes, AnswerLettersForIndexesZeroToFourOnly) {
    EXPECT_EQ(CPrintLayout::AnswerLetter(0), QStringLiteral("A"));
    EXPECT_EQ(CPrintLayout::AnswerLetter(4), QStringLiteral("E"));
    EXPECT_EQ(CPrintLayout::AnswerLetter(5), QStringLiteral("?"));
    EXPECT_EQ(CPrintLayout::AnswerLetter(-1), QStringLiteral("?"));
    // 65 is the character code of 'A': the argument is an index, and a letter's code is out of
    // range like any other number.
    EXPECT_EQ(CPrintLayout::AnswerLetter(65), QStringLiteral("?"));
}

// One text laid out from x start on line 2 (y 40), wrapping at 500.
struct TextCase {
    const char* name;
    const char* text;
    // Wrapped lines and new lines start here too, not at the left margin.
    int xStart;
    const char* items;
};

TEST_F(LayoutRoutines, PrintTextLaysWordsOutByTheRules) {
    // With characters 10 wide, "aaa" from 430 ends at 460 and "bbb" runs from 470 to exactly 500,
    // which still fits; from 440 it would end at 510 and wraps. Underlined, the blank is part of
    // the item, so " bbb" starts at 430 where "aaa" ends, and " ccccc" would run from 470 to 530
    // and moves down without its blank. The subscript "x" is 6 wide, so "y" stands at 100 + 6 +
    // 10. Bold characters are 11 wide: "a" ends at 111, " b" at 133, and "c" follows after a
    // normal blank at 143.
    const TextCase cases[] = {
        {"runs of blanks collapse, trailing ones go", "a  b   c  ", 100,
         "1 100 40 -1 \"a\"\n1 120 40 -1 \"b\"\n1 140 40 -1 \"c\""},
        {"a word that ends on the limit fits", "aaa bbb", 430,
         "1 430 40 -1 \"aaa\"\n1 470 40 -1 \"bbb\""},
        {"one pixel more wraps", "aaa bbb", 440, "1 440 40 -1 \"aaa\"\n1 440 60 -1 \"bbb\""},
        {"a word longer than a line is split by characters", "aaaaa", 460,
         "1 460 40 -1 \"aaaa\"\n1 460 60 -1 \"a\""},
        {"in another style the blank stays, but not at a line's start", "{!u!}aaa bbb ccccc", 400,
         "1 400 40 0 \"aaa\"\n1 430 40 0 \" bbb\"\n1 400 60 0 \"ccccc\""},
        {"subscript drops 0.35 of a line, superscript stays", "{!s!}x{!e!} {!p!}y{!e!}", 100,
         "1 100 47 4 \"x\"\n1 116 40 5 \"y\""},
        {"an unmatched code start is text", "a{!b", 100, "1 100 40 -1 \"a{!b\""},
        {"a code inside a word changes no style", "ab{!b!}cd", 100, "1 100 40 -1 \"abcd\""},
        {"a bold run ends with its end code", "{!b!}a b{!e!} c", 100,
         "1 100 40 1 \"a\"\n1 111 40 1 \" b\"\n1 143 40 -1 \"c\""},
        {"a new line goes back to x start", "a{!e!}{!n!}b", 300,
         "1 300 40 -1 \"a\"\n1 300 60 -1 \"b\""},
        // The piece of 5 takes the code whole and shows 3; the rest fills the line first.
        {"a split never cuts a code; the code goes into the piece", "abc{!u!}defghijk", 450,
         "1 450 40 -1 \"abc\"\n1 480 40 -1 \"de\"\n1 450 60 -1 \"fghij\"\n1 450 80 -1 \"k\""},
    };
    for (const TextCase& c : cases) {
        Prepare();
        // In the split case 50 pixels of room give pieces of 5. Cutting "abc{!u!}defghijk" after 5
        // would leave "abc{!", so the piece runs to the end of the code and prints "abc" up to
        // 480. The 20 pixels left take "de", and whole lines follow from 450.
        EXPECT_TRUE(m_layout.print_text(QString::fromLatin1(c.text), c.xStart, 5)) << c.name;
        laytest::ExpectSameItems(items(), Items(QString::fromLatin1(c.items)), c.name);
        // Whatever codes the text held, the layout is back in the normal style for the next one.
        EXPECT_EQ(m_layout.CurStyle(), kStyleNormal) << c.name;
        EXPECT_TRUE(m_sink.empty()) << c.name;
    }
}

TEST_F(LayoutRoutines, AWordOfManyLinesIsCutIntoWholeLines) {
    // 300 characters and a bold code from 100, lines of 40. Pieces count the code as it
    // stands: the fourth shows 35 characters, and the next piece fills that line's end.
    Prepare();
    // Three pieces use up 120 of the 150 x's. The fourth takes 30 x's, the 5 characters of the
    // code and 5 y's, so it prints 35 characters and ends at 450.
    const QString x(150, u'x');
    const QString y(150, u'y');
    EXPECT_TRUE(
        m_layout.print_text(x + QStringLiteral("{!b!}") + y + QStringLiteral(" end"), 100, 5));
    const QString line = QStringLiteral("1 %1 %2 -1 \"%3\"\n");
    QString expected;
    for (int piece = 0; piece < 3; ++piece)
        expected += line.arg(100).arg(40 + 20 * piece).arg(x.mid(piece * 40, 40));
    expected += line.arg(100).arg(100).arg(x.right(30) + y.left(5));
    // The 50 pixels up to the limit take 5 more y's on the same line, which is why the full lines
    // below start at the tenth y.
    expected += line.arg(450).arg(100).arg(y.mid(5, 5));
    for (int piece = 0; piece < 4; ++piece)
        expected += line.arg(100).arg(120 + 20 * piece).arg(y.mid(10 + piece * 40, 40));
    // The last piece holds the remaining 20 y's and ends at 300; a blank puts "end" at 310.
    expected += QStringLiteral("1 310 180 -1 \"end\"");
    laytest::ExpectSameItems(items(), Items(expected), "long word");
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(LayoutRoutines, AnEmptyTextLeavesEverythingAsItIs) {
    Prepare();
    EXPECT_TRUE(m_layout.print_text(QString(), 100, 5));
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(m_layout.Line(), 2);
}

TEST_F(LayoutRoutines, SubscriptDropIsCutTowardZero) {
    Prepare(laytest::CaseSettings(), 600, 600, 3); // lines of 23: 23 x 0.35 = 8.05
    m_layout.print_text(QStringLiteral("{!s!}x"), 100, 5);
    laytest::ExpectSameItems(items(), Items(QStringLiteral("1 100 54 4 \"x\"")), "drop");
}

TEST_F(LayoutRoutines, EndCodeInInstructionsReturnsToTheInstructionsStyle) {
    Prepare();
    m_layout.SetBaseStyle(kStyleInstructions);
    // Bold "x" is 11 wide and the blank 10, so "y" starts at 121. Its style number 3 shows that
    // the end code leads back to the base style and not to normal.
    m_layout.print_text(QStringLiteral("{!b!}x{!e!} y"), 100, 5);
    laytest::ExpectSameItems(items(), Items(QStringLiteral("1 100 40 1 \"x\"\n1 121 40 3 \"y\"")),
                             "instructions");
    EXPECT_EQ(m_layout.CurStyle(), kStyleInstructions);
}

TEST_F(LayoutRoutines, AStyleLeftOpenEndsWithItsText) {
    Prepare();
    m_layout.print_text(QStringLiteral("{!i!}slanted"), 100, 5);
    // The font on the device must be put back along with the style. Otherwise the label below
    // would be recorded as normal while the device still measured in italic.
    EXPECT_EQ(m_layout.CurStyle(), kStyleNormal);
    EXPECT_EQ(m_dc->Selected(), PrintDevice::FontSlot::Normal);
    m_layout.add_print_item(0, 0, QStringLiteral("label"));
    EXPECT_EQ(items().back().m_nStyle, kStyleNormal);
}

TEST_F(LayoutRoutines, PastTheLastLineMoreAndTheNextPage) {
    Prepare();
    m_layout.SetLine(28); // the last line a page's text may use (30 - 2)
    m_layout.print_text(QStringLiteral("aaa{!e!}{!n!}bbb"), 100, 5);
    laytest::ExpectSameItems(items(),
                             Items(QStringLiteral("1 100 560 -1 \"aaa\"\n"
                                                  "1 100 580 -1 \"(MORE)\"\n"
                                                  "1 -1 0 -1 \" \"\n"
                                                  "2 100 40 -1 \"bbb\"")),
                             "more");
    EXPECT_EQ(m_layout.Line(), 2);
    EXPECT_EQ(m_layout.PagesBegun(), 2);
    EXPECT_EQ(m_layout.PageCount(), 2);
}

TEST_F(LayoutRoutines, MeasuringAddsNothingAndOnlyCountsThePage) {
    Prepare();
    m_layout.SetLine(17);
    int pagesBegun = 0;
    int line = 0;
    int layoutPage = 0;
    const bool crosses = m_layout.CrossesPage(29, [&] {
        m_layout.print_text(QStringLiteral("aaa bbb"), 100, 5);
        pagesBegun = m_layout.PagesBegun();
        line = m_layout.Line();
        layoutPage = m_layout.LayoutPage();
    });
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(pagesBegun, 2);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(layoutPage, 1);
    // The pass leaves no trace but its answer.
    EXPECT_TRUE(crosses);
    EXPECT_EQ(m_layout.PagesBegun(), 1);
    EXPECT_EQ(m_layout.Line(), 17);
    EXPECT_FALSE(m_layout.CrossesPage(17, [&] { m_layout.print_text("aaa bbb", 100, 5); }));
    // Measuring ends with the pass: the next text is laid out.
    m_layout.print_text(QStringLiteral("c"), 100, 5);
    laytest::ExpectSameItems(items(), Items(QStringLiteral("1 100 340 -1 \"c\"")), "after");
}

// From 495 to the limit there are 5 pixels, room for 0 whole characters. A piece of that length
// would never shorten the word, so one character is the least a piece takes, even though it then
// ends at 505.
TEST_F(LayoutRoutines, EveryPieceOfASplitWordHoldsACharacterEvenWithoutRoom) {
    Prepare();
    // Half a character of room: the layout must still end, one character a line.
    m_layout.print_text(QStringLiteral("abc"), 495, 5);
    laytest::ExpectSameItems(items(),
                             Items(QStringLiteral("1 495 40 -1 \"a\"\n"
                                                  "1 495 60 -1 \"b\"\n"
                                                  "1 495 80 -1 \"c\"")),
                             "no room");
}

TEST_F(LayoutRoutines, NewPageAddsTheBreakInTheCurrentStyle) {
    Prepare();
    m_layout.SetStyle(kStyleBold);
    m_layout.SetLine(17);
    EXPECT_TRUE(m_layout.new_page());
    // The break item belongs to the page it closes, page 1, and carries the bold style number 1.
    // Line, layout page and both page counts move on together.
    laytest::ExpectSameItems(items(), Items(QStringLiteral("1 -1 0 1 \" \"")), "break");
    EXPECT_EQ(m_layout.Line(), 2);
    EXPECT_EQ(m_layout.LayoutPage(), 2);
    EXPECT_EQ(m_layout.PageCount(), 2);
    EXPECT_EQ(m_layout.PagesBegun(), 2);
}

// start_secton with a title and instructions of fonts of other heights.
struct SectionCase {
    const char* name;
    int titleHeight;
    int instructionHeight;
    bool titles;
    const char* instructions;
    int lineAfter;
};

QString Repeat(char c, int n) {
    return QString(n, QChar::fromLatin1(c));
}

TEST_F(LayoutRoutines, SectionStartRoundsTitleAndInstructionLinesUp) {
    // Characters of a font 30 high are 15 wide, so an instruction piece holds 600 / 15 - 10 = 30
    // of them. The runs of 30 between blanks therefore make one piece each.
    const QString two = Repeat('a', 30) + u' ' + Repeat('b', 30); // 2 pieces of 30
    const QString three = two + u' ' + Repeat('c', 30);           // 3 pieces
    // The table keeps plain pointers into these strings, so they have to live as long as it does.
    const std::string twoText = two.toStdString(), threeText = three.toStdString();
    // Title and instructions are each rounded up to whole lines. With no rounding a blank line is
    // added, with one rounding none, and with two a line may be taken back. Two pieces of 30 are
    // 60 pixels, exactly 3 lines, so under a taller title there is one rounding: 4 + 2 + 3 = 9.
    // Without a title nothing is rounded and the blank line comes in: 4 + 3 + 1 = 8. Three pieces
    // are 90 pixels, rounded up from 4.5 to 5 lines: 4 + 1 + 5 = 10.
    const SectionCase cases[] = {
        // title on 4: 1 + 1 lines, not rounded: a blank line under them
        {"same heights", -20, -20, true, "Short.", 7},
        // 30 / 20 rounds up to 2 once: no blank line
        {"taller title", -30, -20, true, "Short.", 7},
        {"taller instructions", -20, -30, true, "Short.", 7},
        // two roundings (2 + 2): one line back, as 4 + 1 + 1 < 8
        {"both taller", -30, -30, true, "Short.", 7},
        {"both taller, two pieces", -30, -30, true, twoText.c_str(), 9},
        {"three pieces of 30 in lines of 20", -20, -30, true, threeText.c_str(), 10},
        {"no title, two whole lines", -30, -30, false, twoText.c_str(), 8},
        {"no title, one line", -20, -20, false, "Short.", 6},
        // two roundings (1 + 1), but 4 + 1 + 1 < 6 does not hold: kept
        {"both smaller", -15, -15, true, "Short.", 6},
    };
    for (const SectionCase& c : cases) {
        CPageSettings s = laytest::CaseSettings();
        s.m_fonts[CPageSettings::kTitlesFont] = printtest::Font("Fake", c.titleHeight);
        s.m_fonts[CPageSettings::kInstructionsFont] = printtest::Font("Fake", c.instructionHeight);
        s.m_bPrintSectionTitles = c.titles;
        s.m_instructions[0] = QString::fromLatin1(c.instructions);
        Prepare(s);
        m_layout.SetLine(4);
        EXPECT_TRUE(m_layout.start_secton(QStringLiteral("Title"), 0)) << c.name;
        EXPECT_EQ(m_layout.Line(), c.lineAfter) << c.name;
        EXPECT_EQ(m_layout.CurStyle(), kStyleNormal) << c.name;
        // The base style changes while instructions are printed, so it has to be restored as well;
        // otherwise end codes in the next text would lead back to the instructions style.
        EXPECT_EQ(m_layout.BaseStyle(), kStyleNormal) << c.name;
        EXPECT_EQ(m_dc->Selected(), PrintDevice::FontSlot::Normal) << c.name;
    }
}

TEST_F(LayoutRoutines, InstructionPiecesStandUnderTheTitleByTheirFontsHeights) {
    CPageSettings s = laytest::CaseSettings();
    s.m_fonts[CPageSettings::kTitlesFont] = printtest::Font("Fake", -30);
    s.m_fonts[CPageSettings::kInstructionsFont] = printtest::Font("Fake", -30);
    // Instructions 15 wide: 600 / 15 - 2 x 5 = 30 characters a piece.
    s.m_instructions[1] = Repeat('a', 30) + u' ' + Repeat('b', 30);
    Prepare(s);
    m_layout.SetLine(4);
    m_layout.start_secton(QStringLiteral("Title"), 1);
    // Within a section start the positions go by pixels, not by whole lines: the title is at 4 x
    // 20 = 80, the first piece 30 below it at 110 and the second at 140. Rounding to lines
    // concerns where the section's text goes on.
    laytest::ExpectSameItems(
        items(),
        Items(QStringLiteral("1 50 80 6 \"Title\"\n1 50 110 3 \"%1\"\n1 50 140 3 \"%2\"")
                  .arg(Repeat('a', 30), Repeat('b', 30))),
        "pieces");
}

TEST_F(LayoutRoutines, InstructionsAreCutAtBlanksOrAtTheWidth) {
    // Normal instructions: 600 / 10 - 10 = 50 characters a piece.
    const struct {
        const char* name;
        QString text;
        QStringList pieces;
    } cases[] = {
        {"a last piece of exactly the width prints whole",
         Repeat('a', 50) + u' ' + Repeat('b', 50),
         {Repeat('a', 50), Repeat('b', 50)}},
        {"a word longer than the width is cut",
         Repeat('c', 60),
         {Repeat('c', 50), Repeat('c', 10)}},
        {"cut at the last blank within the width",
         QStringLiteral("one two ") + Repeat('d', 45),
         {QStringLiteral("one two"), Repeat('d', 45)}},
        {"one character is not printed", QStringLiteral("X"), {}},
    };
    for (const auto& c : cases) {
        CPageSettings s = laytest::CaseSettings();
        s.m_bPrintSectionTitles = 0;
        s.m_instructions[2] = c.text;
        Prepare(s);
        m_layout.start_secton(QStringLiteral("Title"), 2);
        QStringList texts;
        for (const CPrintItem& item : items()) {
            EXPECT_EQ(item.m_nStyle, kStyleInstructions) << c.name;
            texts << item.m_strText;
        }
        EXPECT_EQ(texts, c.pieces) << c.name;
    }
}

// At least one character has to leave the text with each piece, or cutting it up would not come to
// an end.
TEST_F(LayoutRoutines, AnInstructionWidthBelowOneCountsAsOne) {
    CPageSettings s = laytest::CaseSettings();
    s.m_bPrintSectionTitles = 0;
    s.m_nMargins[CPageSettings::kLeft] = 20;
    // 40 wide: 600 / 40 - 2 x 20 = -25 characters.
    s.m_fonts[CPageSettings::kInstructionsFont] = printtest::Font("Fake", -80);
    s.m_instructions[0] = QStringLiteral("abc");
    Prepare(s);
    m_layout.start_secton(QStringLiteral("Title"), 0);
    QStringList texts;
    for (const CPrintItem& item : items())
        texts << item.m_strText;
    EXPECT_EQ(texts, (QStringList{"a", "b", "c"}));
}

TEST_F(LayoutRoutines, ASectionTypeOutsideTheTableHasNoInstructions) {
    CPageSettings s = laytest::CaseSettings();
    // With text in all the table's entries, an index that strayed into the table would show up as
    // an extra item.
    for (QString& text : s.m_instructions)
        text = QStringLiteral("Do this.");
    for (const int type : {-1, 6, 9, 32767}) {
        Prepare(s);
        m_layout.SetLine(4);
        m_layout.start_secton(QStringLiteral("Odd"), type);
        laytest::ExpectSameItems(items(), Items(QStringLiteral("1 50 80 6 \"Odd\"")),
                                 "type " + std::to_string(type));
        // One line for the title and one blank line, as for a section with empty instructions.
        EXPECT_EQ(m_layout.Line(), 6);
    }
}

TEST_F(LayoutRoutines, SectionStartsANewPageUnlessFiveLinesRemain) {
    // Top margin 2, the section's line and the five lines are added up and may not exceed the
    // page's 30. A section that is not the first moves down one line before this is tested, so its
    // limit is one line lower: 22 fits and prints at 23 x 20 = 460, and 23 does not.
    const struct {
        bool first;
        int line;
        int page;
        int y;
    } cases[] = {
        {true, 23, 1, 460},  // 2 + 23 + 5 = 30: room enough
        {true, 24, 2, 40},   // 31 > 30: the top margin of the next page
        {false, 22, 1, 460}, // a blank line first: 23
        {false, 23, 2, 40},
    };
    for (const auto& c : cases) {
        Prepare();
        if (!c.first) // an earlier section makes this one not the first
            m_layout.start_secton(QStringLiteral("Earlier"), 0);
        // Set after the earlier section, which has moved the line itself.
        m_layout.SetLine(c.line);
        m_layout.start_secton(QStringLiteral("Title"), 0);
        // Copied, because items() returns a temporary vector and a reference into it would not
        // outlive this statement.
        const CPrintItem title = items().back();
        EXPECT_EQ(title.m_nPage, c.page) << c.line;
        EXPECT_EQ(title.m_y, c.y) << c.line;
    }
}

// print_heading on a wide page: C = 150 - 5 = 145, f = 70 > 50, so the student fields stand
// at (145 - 5 - 50) x 10 = 900.
TEST_F(LayoutRoutines, HeadingFieldsFarRightOnAWidePageAndHeadingLengths) {
    CPageSettings s = laytest::CaseSettings();
    s.m_bPrintStdHeading = 1;
    s.m_strTitle = QStringLiteral("T1");
    // A field comes out 40 characters long here: 38 are followed by a blank and an underscore, 39
    // by an underscore, and 45 are cut to 40.
    s.m_strHeading1 = Repeat('h', 38);
    s.m_strHeading2 = Repeat('i', 39);
    s.m_strHeading3 = Repeat('j', 45) + QStringLiteral(" \t ");
    Prepare(s, 1500, 600);
    EXPECT_TRUE(m_layout.print_heading());
    laytest::ExpectSameItems(items(),
                             Items(QStringLiteral("1 50 40 -1 \"T1\"\n"
                                                  "1 900 40 -1 \"%1 _\"\n"
                                                  "1 900 60 -1 \"%2_\"\n"
                                                  "1 900 80 -1 \"%3\"")
                                       .arg(Repeat('h', 38), Repeat('i', 39), Repeat('j', 40))),
                             "wide");
    // Top margin, three rows and two more lines before the questions' text can start.
    EXPECT_EQ(m_layout.Line(), 2 + 3 + 2);
}

// The left texts of the heading end before the student fields, measured: on the 600 page
// they start at 50 and the fields at 250, so a text that fits may reach 249 and one that is
// cut ends a character before, at 240; on the 1500 page the fields stand at 900. Wide
// letters ('W', 20 pixels) and narrow ones ('i', 5) count as what they measure.
TEST_F(LayoutRoutines, HeadingTextsAreCutToEndBeforeTheStudentFields) {
    const QString longTitle =
        QStringLiteral("Final Examination in General Science for Second Semester");
    const struct {
        const char* name;
        int horz;
        QString text;
        QString printed;
    } cases[] = {
        {"a text that fits stays whole", 600, Repeat('a', 19), Repeat('a', 19)},
        {"even when it ends closer than a character", 600, Repeat('a', 19) + u'i',
         Repeat('a', 19) + u'i'},
        {"one that reaches the fields loses what reaches them", 600, Repeat('a', 20),
         Repeat('a', 19)},
        // Four narrow i's: 21 characters end at 240.
        {"a long title ends before the fields", 600, longTitle, longTitle.left(21)},
        {"wide letters are cut by their width", 600, Repeat('W', 12), Repeat('W', 9)},
        {"a mixed text", 600, QStringLiteral("WWWWWaaaaaaaaaaaaa"),
         QStringLiteral("WWWWWaaaaaaaaa")},
        {"on a wide page the long title fits", 1500, longTitle, longTitle},
        {"and a longer one is cut there", 1500, Repeat('b', 90), Repeat('b', 84)},
    };
    for (const auto& c : cases) {
        for (int row = 0; row < 3; ++row) {
            CPageSettings s = laytest::CaseSettings();
            s.m_bPrintStdHeading = 1;
            s.m_strHeading1 = s.m_strHeading2 = s.m_strHeading3 = QStringLiteral("Name");
            // The same text is tried as title, teacher and class, one row at a time. The pointers
            // lead into this round's settings, so the text has to be put in before Prepare, which
            // takes the settings by value.
            QString* const texts[] = {&s.m_strTitle, &s.m_strTeacher, &s.m_strClass};
            *texts[row] = c.text;
            Prepare(s, c.horz, 600);
            // Has to follow Prepare, which makes a new device, and come before the heading is
            // measured.
            m_dc->SetCharWidths({{u'W', 200}, {u'i', 50}});
            EXPECT_TRUE(m_layout.print_heading()) << c.name;
            const int fields = c.horz == 600 ? 250 : 900;
            const int y = 40 + 20 * row;
            const std::vector<CPrintItem> laid = items();
            const auto left = std::find_if(
                laid.begin(), laid.end(), [&](const auto& i) { return i.m_y == y && i.m_x == 50; });
            // The iterator is read below, so a missing item must end the test here.
            ASSERT_NE(left, laid.end()) << c.name << " row " << row;
            EXPECT_EQ(left->m_strText, c.printed) << c.name << " row " << row;
            // A text that reached the fields ends a character (10) before them.
            if (left->m_strText != c.text) {
                EXPECT_LE(50 + m_dc->TextExtent(left->m_strText) + 10, fields) << c.name;
            }
            EXPECT_LT(50 + m_dc->TextExtent(left->m_strText), fields) << c.name;
            const auto field = std::find_if(laid.begin(), laid.end(), [&](const auto& i) {
                return i.m_y == y && i.m_x == fields;
            });
            EXPECT_NE(field, laid.end()) << c.name << " row " << row;
        }
    }
}

TEST_F(LayoutRoutines, HeadingRowsWithoutTextOrFieldsTakeNoLine) {
    CPageSettings s = laytest::CaseSettings();
    s.m_strTitle = QStringLiteral("Title");
    // A text this short counts as no text, and the class row is empty too. With no student field
    // on either row they take up no line, so the title's row is the only one counted.
    s.m_strTeacher = QStringLiteral("T"); // one character: not printed
    Prepare(s);
    EXPECT_TRUE(m_layout.print_heading());
    laytest::ExpectSameItems(items(), Items(QStringLiteral("1 50 40 -1 \"Title\"")), "rows");
    EXPECT_EQ(m_layout.Line(), 2 + 1 + 2);
}

TEST_F(LayoutRoutines, ChoicesStartInTheNormalFontAndEndWithNoStyleOpen) {
    Prepare();
    m_layout.SetLine(4);
    const std::array<QString, 5> choices = {QStringLiteral("{!b!}bold"), QStringLiteral("next"),
                                            QString(), QString(), QString()};
    EXPECT_TRUE(m_layout.print_Multtext(choices, 100, 5, true));
    laytest::ExpectSameItems(items(),
                             Items(QStringLiteral("1 100 100 -1 \"A.\"\n1 130 100 1 \"bold\"\n"
                                                  "1 100 120 -1 \"B.\"\n1 130 120 -1 \"next\"")),
                             "choices");
    EXPECT_EQ(m_layout.CurStyle(), kStyleNormal);
    EXPECT_EQ(m_layout.Line(), 6);
}

TEST_F(LayoutRoutines, AChoicePastThePageEndMovesOnWithMoreAnswers) {
    Prepare();
    m_layout.SetLine(28);
    const std::array<QString, 5> choices = {QStringLiteral("one"), QString(), QString(), QString(),
                                            QString()};
    m_layout.print_Multtext(choices, 100, 5, false);
    laytest::ExpectSameItems(items(),
                             Items(QStringLiteral("1 100 580 -1 \"(MORE ANSWERS ON NEXT PAGE)\"\n"
                                                  "1 -1 0 -1 \" \"\n"
                                                  "2 100 40 1 \"A.\"\n2 130 40 -1 \"one\"")),
                             "more answers");
}

TEST_F(LayoutRoutines, ItemsKeepCoordinatesBeyondSixteenBits) {
    Prepare(laytest::CaseSettings(), 600, 80000); // 4000 lines
    m_layout.SetLine(2000);
    m_layout.print_text(QStringLiteral("deep"), 100, 5);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].m_y, 40000);
}

} // namespace
