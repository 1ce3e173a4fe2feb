/*
 * Checks the question classes and CompressSpaces, mostly with tables of inputs and expected
 * results. Questions are made through constructors, FromLines or SetQuestion and read back through
 * ToLines, GetQuestion or their fields, so the line in the file, the stored value and the shown
 * answer are checked separately. In the loops a trace or message names the failing row.
 */
#include "model/compressspaces.h"
#include "model/essayquestion.h"
#include "model/groupquestion.h"
#include "model/identquestion.h"
#include "model/matchquestion.h"
#include "model/multquestion.h"
#include "model/tfquestion.h"

#include <gtest/gtest.h>

#include <climits>

// Only "1" and "1 " mean true. Everything else in the table, even "1" with two blanks after it or
// one before it, is shown as F. ToLines writes a bare digit, so the trailing blank of a stored
// code does not reach the file.
TEST(TfQuestion, AnswerCodes) {
    const struct {
        const char* code;
        const char* shown;
        const char* line;
    } cases[] = {{"1 ", "T", "1"}, {"1", "T", "1"},   {"0 ", "F", "0"}, {"0", "F", "0"},
                 {"", "F", "0"},   {"1  ", "F", "0"}, {" 1", "F", "0"}, {"T", "F", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CTfQuestion q(QStringLiteral("s"), QString::fromLatin1(c.code));
        QString text, answer;
        q.GetQuestion(text, answer);
        EXPECT_EQ(answer, c.shown);
        EXPECT_EQ(q.ToLines(), (QStringList{"s", c.line}));
    }
}

// A single t in either case means true, and other input, including the word "True", becomes false.
// The stored code has a trailing blank, unlike the line that ToLines writes for it.
TEST(TfQuestion, SetQuestionStoresTheEditorCode) {
    const struct {
        const char* given;
        const char* code;
    } cases[] = {{"t", "1 "}, {"T", "1 "}, {"F", "0 "}, {"f", "0 "}, {"", "0 "}, {"True", "0 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        CTfQuestion q(QStringLiteral("old"), QStringLiteral("1"));
        q.SetQuestion(QStringLiteral("new"), QString::fromLatin1(c.given));
        EXPECT_EQ(q.m_strText, "new");
        EXPECT_EQ(q.m_strAnswer, c.code);
    }
    // The file reader keeps the code as read.
    EXPECT_EQ(CTfQuestion::FromLines({"s", "1"})->m_strAnswer, "1");
}

// Leading blanks are skipped, reading stops at the first character that is no digit, and text
// without digits gives 0. A number too large becomes INT_MAX. The index is not checked against the
// five choices, so 7 and -1 stay as read, and code that looks up a choice cannot assume it is in
// range.
TEST(ChoiceQuestion, AnswerIndexIsReadAsAtoiAndKept) {
    const struct {
        const char* line;
        int index;
    } cases[] = {
        {"3", 3}, {" 7", 7}, {"-1", -1}, {"2abc", 2}, {"x", 0}, {"", 0}, {"99999999999", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList lines{"q", "A", "B", "C", "D", "E", c.line};
        EXPECT_EQ(CMultQuestion::FromLines(lines)->m_nAnswer, c.index);
        EXPECT_EQ(CGroupQuestion::FromLines(lines)->m_nAnswer, c.index);
    }
    // Line "3" is choice D, and is written back as "3".
    const auto q = CMultQuestion::FromLines({"q", "A", "B", "C", "D", "E", "3"});
    QString text;
    CMultQuestion::Choices choices;
    int answer = -9;
    q->GetQuestion(text, choices, answer);
    // The index counts from zero: 0 is A, so 3 is D.
    EXPECT_EQ(choices[size_t(answer)], "D");
    EXPECT_EQ(q->ToLines(), (QStringList{"q", "A", "B", "C", "D", "E", "3"}));
}

TEST(MatchQuestion, NumberLine) {
    EXPECT_EQ(CMatchQuestion::FromLines({"q", "a", " 42"})->m_nNumber, 42);
    EXPECT_EQ(CMatchQuestion::FromLines({"q", "a", "-7"})->m_nNumber, -7);
    EXPECT_EQ(CMatchQuestion::FromLines({"q", "a", ""})->m_nNumber, 0);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    EXPECT_EQ(CMatchQuestion(QStringLiteral("q"), QStringLiteral("a"), -2147483647 - 1).ToLines(),
              (QStringList{"q", "a", "-2147483648"}));
}

// The marker must match in case and stand at the very start. Text after it is allowed, but a blank
// before or inside it makes an ordinary question.
TEST(GroupQuestion, AnswerGroupIsMarkedByItsFirstTenCharacters) {
    const struct {
        const char* text;
        bool group;
    } cases[] = {{"[~ANSWER~]", true},  {"[~ANSWER~]xyz", true}, {"[~answer~]", false},
                 {"[~ANS", false},      {" [~ANSWER~]", false},  {"", false},
                 {"[~ANSWER~ ]", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CGroupQuestion q(QString::fromLatin1(c.text), {}, u"0");
        EXPECT_EQ(q.IsAnswerGroup(), c.group);
    }
}

// Two marker texts do not match each other in any mix of these cases, so a section can hold
// several answer groups without their being taken for duplicates. This is wider than
// IsAnswerGroup, which does not accept "[~answer~]".
TEST(GroupQuestion, AnswerGroupTextIsNeverADuplicate) {
    for (const char* stored : {"[~ANSWER~]", "[~answer~]", "[~Answer~]"}) {
        const CGroupQuestion q(QString::fromLatin1(stored), {}, u"0");
        for (const char* candidate : {"[~ANSWER~]", "[~answer~]", "[~Answer~]"})
            EXPECT_FALSE(q.IsText(QString::fromLatin1(candidate))) << stored << " " << candidate;
    }
    const CGroupQuestion q(QStringLiteral("[~ANSWER~]xyz"), {}, u"0");
    // The exception covers the bare marker only. With text after it, the usual case-blind
    // comparison applies.
    EXPECT_TRUE(q.IsText(u"[~answer~]XYZ"));
}

namespace {

// Filling all kLineCount lines with the same text lets one helper serve classes with different
// numbers of lines. It cannot tell which line IsText compares, so the test below checks the
// answers separately.
template <class Q> bool IsTextOf(const QString& stored, const QString& candidate) {
    return Q::FromLines(QStringList(Q::kLineCount, stored))->IsText(candidate);
}

} // namespace

// Every class compares with the C library's case-blind rule: ASCII letters only.
TEST(Questions, IsTextFoldsAsciiOnly) {
    // "@" (0x40) and "`" (0x60) differ by 0x20, just as "A" and "a" do. Folding by that bit
    // without a check for letters would wrongly make them equal.
    const struct {
        QString stored;
        QString candidate;
        bool same;
    } cases[] = {
        {"Capital of France?", "capital OF france?", true},
        {"abc", "abc ", false},
        {"", "", true},
        {"\u00c9cole", "\u00e9cole", false}, // É and é are not folded
        {"\u00e9cole", "\u00e9COLE", true},
        {"[x]", "[X]", true},
        {"@", "`", false}, // neighbours of the letters stay apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " / " + c.candidate.toStdString());
        EXPECT_EQ(IsTextOf<CEssayQuestion>(c.stored, c.candidate), c.same);
        EXPECT_EQ(IsTextOf<CMultQuestion>(c.stored, c.candidate), c.same);
        EXPECT_EQ(IsTextOf<CMatchQuestion>(c.stored, c.candidate), c.same);
        EXPECT_EQ(IsTextOf<CTfQuestion>(c.stored, c.candidate), c.same);
        EXPECT_EQ(IsTextOf<CIdentQuestion>(c.stored, c.candidate), c.same);
        EXPECT_EQ(IsTextOf<CGroupQuestion>(c.stored, c.candidate), c.same);
    }
    // The compared field is the question, not the answer.
    EXPECT_FALSE(CMatchQuestion(QStringLiteral("q"), QStringLiteral("a"), 1).IsText(u"a"));
    // An answer equal to the candidate must not count, or a new question could be taken for a
    // duplicate of an unrelated one.
    EXPECT_FALSE(CIdentQuestion(QStringLiteral("q"), QStringLiteral("a")).IsText(u"a"));
    EXPECT_FALSE(CEssayQuestion(QStringLiteral("q"), QStringLiteral("a")).IsText(u"a"));
}

TEST(Questions, SetQuestionReplacesEveryValue) {
    CMatchQuestion m;
    m.SetQuestion(QStringLiteral("q"), QStringLiteral("a"), 77);
    QString q, a;
    int n = 0;
    m.GetQuestion(q, a, n);
    EXPECT_EQ((QStringList{q, a, QString::number(n)}), (QStringList{"q", "a", "77"}));

    // The constructor takes the answer as text, as it stands in a file, while SetQuestion takes a
    // number. ToLines gives text in both cases.
    CGroupQuestion g(QStringLiteral("t"), {"1", "2", "3", "4", "5"}, u"4");
    g.SetQuestion(QStringLiteral("u"), {"a", "b", "c", "d", "e"}, 1);
    EXPECT_EQ(g.ToLines(), (QStringList{"u", "a", "b", "c", "d", "e", "1"}));

    CIdentQuestion i(QStringLiteral("x"), QStringLiteral("y"));
    i.SetQuestion(QStringLiteral("q2"), QStringLiteral("a2"));
    EXPECT_EQ(i.ToLines(), (QStringList{"q2", "a2"}));
    CEssayQuestion e(QStringLiteral("x"), QStringLiteral("y"));
    // A null answer still yields a line, an empty one, so the question keeps its two lines in the
    // file.
    e.SetQuestion(QStringLiteral("q3"), QString());
    EXPECT_EQ(e.ToLines(), (QStringList{"q3", ""}));
}

// Runs at the start and end also shrink to one blank and are not trimmed away: three blanks alone
// become one. Each run is treated separately, so in "a \t  b" the blank before the tab and one of
// the two after it stay.
TEST(CompressSpaces, KeepsTheFirstBlankOfEveryRun) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"", ""},
        {"a   b", "a b"},
        {"   x", " x"},
        {"x   ", "x "},
        {"   ", " "},
        {"a \t  b", "a \t b"},   // the tab ends the first run
        {"a\t\tb", "a\t\tb"},    // tabs are not blanks
        {"a\n\n  b", "a\n\n b"}, // nor are line ends
        {"one two", "one two"},
        {"\u00e9  \u20ac", "\u00e9 \u20ac"},
        {QStringLiteral("a\u00a0\u00a0b"),
         QStringLiteral("a\u00a0\u00a0b")}, // only 0x20 is a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressSpaces(c.in), c.out) << c.in.toStdString();
}
