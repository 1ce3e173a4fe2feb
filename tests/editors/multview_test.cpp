/*
 * Tests the Multiple Choice view against a real document, and the shuffling of choices on its own.
 * The fixture fills a document, attaches a view and sends it scrolls, commands, typed text and
 * radio clicks; the tests then compare the boxes shown with the questions stored. An edit stays in
 * the boxes until the view leaves the question, is updated or runs a command that changes the
 * list, so a test takes such a step before it looks for the edit in the document. Prompts and
 * warnings go to a recording sink, where answers are scripted beforehand. Shuffles draw from fixed
 * seeds, so their results can be written out.
 */
#include "editors/choicescramble.h"
#include "editors/movedlg.h"
#include "editordialogs.h"
#include "fw/ui/modalrunner.h"
#include "editors/multview.h"
#include "editors/editortestsupport.h"
#include "fw/core/crandom.h"
#include "fw/ui/pagingscrollbar.h"
#include "commandids.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>

namespace {

using Choices = CChoiceQuestion::Choices;
using fw::ScrollCode;

struct MultSpec {
    QString text;
    Choices choices;
    // 0-based index of the correct choice; values outside 0 to 4 are allowed and serve to test a
    // bad answer.
    int answer;
};

// A Multiple Choice section with its view, first update done.
class MultFixture : public ::testing::Test, protected edtest::RecordedRun {
protected:
    void open(const std::vector<MultSpec>& questions) {
        // The view is given the document as a plain pointer, so the old view has to go before its
        // document is replaced.
        view.reset();
        doc = std::make_unique<CMultDoc>(QStringLiteral("/nonexistent/TEST.002"));
        for (const MultSpec& q : questions)
            doc->AddQuestion(q.text, q.choices, q.answer);
        view = std::make_unique<CMultView>();
        // The document is attached before the first update, which fills the boxes from it.
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    // Questions "q1".."qn", choices "qiA".."qiE", answer (i - 1) % 5.
    void openCount(int n) {
        std::vector<MultSpec> questions;
        // n = 0 adds nothing and gives an empty section. The answers run from 0 to 4 and start
        // again, so question 7 has answer 1.
        for (int i = 1; i <= n; ++i) {
            const QString q = QStringLiteral("q%1").arg(i);
            questions.push_back({q, {q + "A", q + "B", q + "C", q + "D", q + "E"}, (i - 1) % 5});
        }
        open(questions);
    }
    ~MultFixture() override {
        // The view goes while doc still exists, since members are released only after this body
        // has ended; the events are flushed once the view is gone.
        view.reset();
        edtest::flushEvents();
    }

    // The pointers belong to the document. They are collected afresh at each call, so a deletion
    // or a new order between two calls cannot leave an old one in use.
    std::vector<const CMultQuestion*> stored() const {
        std::vector<const CMultQuestion*> out;
        // GetNextQuestion moves pos on as it returns a question, and the loop ends when pos turns
        // false.
        for (auto pos = doc->GetFirstQuestionPosition(); pos;)
            out.push_back(doc->GetNextQuestion(pos));
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const CMultQuestion* q : stored())
            out << q->m_strText;
        return out;
    }
    // n counts from 1 as on the screen. at() throws for a number out of range, including 0, which
    // wraps to a huge size_t.
    const CMultQuestion& question(int n) const { return *stored().at(size_t(n - 1)); }
    QStringList shownChoices() const {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << view->choiceBox(i)->text();
        return out;
    }
    // The index of the checked Correct radio, -1 for none.
    int checked() const {
        int index = -1;
        for (int i = 0; i < 5; ++i)
            if (view->correctRadio(i)->isChecked()) {
                // This check does not stop the function: a second checked radio is reported, and
                // the last one found is returned.
                EXPECT_EQ(index, -1) << "two radios checked";
                index = i;
            }
        return index;
    }
    void page(ScrollCode code, int pos = 0) { view->OnVScroll(code, pos); }

    std::unique_ptr<CMultDoc> doc;
    std::unique_ptr<CMultView> view;
};

TEST_F(MultFixture, OneQuestionAPageMovesAsTheTableSays) {
    struct Case {
        int count, start;
        ScrollCode code;
        int position, expected;
    };
    // A line step and a page step both move one question and stop at the ends. A thumb position
    // outside 1 to count is ignored rather than clamped: 8 of 7 stays on 3. ThumbTrack changes
    // nothing, even with a valid position.
    const Case cases[] = {
        {7, 1, ScrollCode::LineDown, 0, 2},      {7, 1, ScrollCode::PageDown, 0, 2},
        {7, 6, ScrollCode::PageDown, 0, 7},      {7, 7, ScrollCode::PageDown, 0, 7},
        {7, 7, ScrollCode::LineDown, 0, 7},      {7, 4, ScrollCode::LineUp, 0, 3},
        {7, 4, ScrollCode::PageUp, 0, 3},        {7, 1, ScrollCode::PageUp, 0, 1},
        {7, 1, ScrollCode::LineUp, 0, 1},        {7, 3, ScrollCode::ThumbPosition, 7, 7},
        {7, 3, ScrollCode::ThumbPosition, 8, 3}, {7, 3, ScrollCode::ThumbPosition, 0, 3},
        {7, 5, ScrollCode::Top, 0, 1},           {7, 2, ScrollCode::Bottom, 0, 7},
        {7, 2, ScrollCode::ThumbTrack, 6, 2},    {1, 1, ScrollCode::PageDown, 0, 1},
        {1, 1, ScrollCode::Bottom, 0, 1},        {0, 1, ScrollCode::Bottom, 0, 1},
        {0, 1, ScrollCode::PageDown, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", start " << c.start << ", code "
                                        << int(c.code) << ", pos " << c.position);
        openCount(c.count);
        // The view opens on question 1, so other starts need a jump first. The rows with count 0
        // start at 1 and need none.
        if (c.start != 1)
            page(ScrollCode::ThumbPosition, c.start);
        ASSERT_EQ(view->first(), c.start);
        page(c.code, c.position);
        EXPECT_EQ(view->first(), c.expected);
        // Without a question there is no number, text or range to compare, so the remaining checks
        // are skipped.
        if (c.count == 0) {
            EXPECT_TRUE(view->locked());
            EXPECT_EQ(view->label(0)->text(), "");
            continue;
        }
        EXPECT_EQ(view->scrollBar()->minimum(), 1);
        EXPECT_EQ(view->scrollBar()->maximum(), c.count);
        EXPECT_EQ(view->scrollBar()->value(), c.expected);
        EXPECT_EQ(view->box(0)->text(), QStringLiteral("q%1").arg(c.expected));
        EXPECT_EQ(view->choiceBox(4)->text(), QStringLiteral("q%1E").arg(c.expected));
        EXPECT_EQ(view->label(0)->text(), QStringLiteral("%1.").arg(c.expected));
        EXPECT_EQ(checked(), (c.expected - 1) % 5);
    }
}

// Of the three page downs the last finds no further question, so the view stays on 3.
TEST_F(MultFixture, PageDownAndPageUpCommandsMoveOneQuestion) {
    openCount(3);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kPageDown));
    EXPECT_EQ(view->first(), 2);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kPageDown));
    ASSERT_TRUE(view->OnCommand(qx::cmd::kPageDown));
    EXPECT_EQ(view->first(), 3);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kPageUp));
    EXPECT_EQ(view->first(), 2);
}

// Locking covers the question box, the choices and the radios together, and one insert has to undo
// it for all of them. The new question is blank with answer 0, so the first radio is checked at
// once.
TEST_F(MultFixture, AnEmptySectionIsLockedUntilInsertGivesItAQuestion) {
    openCount(0);
    EXPECT_TRUE(view->locked());
    EXPECT_TRUE(view->box(0)->isReadOnly());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(view->choiceBox(i)->isReadOnly()) << i;
        EXPECT_FALSE(view->correctRadio(i)->isEnabled()) << i;
    }
    EXPECT_EQ(view->scrollBar()->maximum(), 0); // no range before the first question

    ASSERT_TRUE(view->OnCommand(qx::cmd::kInsertQuestion));
    ASSERT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_EQ(question(1).m_strText, "");
    EXPECT_EQ(question(1).m_strChoices, Choices());
    EXPECT_EQ(question(1).m_nAnswer, 0);
    EXPECT_FALSE(view->locked());
    EXPECT_FALSE(view->box(0)->isReadOnly());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(view->choiceBox(i)->isReadOnly()) << i;
        EXPECT_TRUE(view->correctRadio(i)->isEnabled()) << i;
    }
    EXPECT_EQ(view->first(), 1);
    EXPECT_EQ(view->label(0)->text(), "1.");
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(view->focusSlot(), 0);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(MultFixture, InsertFollowsTheQuestionShownWhicheverBoxHasTheFocus) {
    openCount(3);
    page(ScrollCode::ThumbPosition, 2);
    view->choiceBox(3)->setFocus();
    // In a window that is not active, setFocus sends no focus-in event, so the signal is emitted
    // by hand for the view to take note of the box.
    emit view->choiceBox(3)->focusTaken();
    // Slot 0 is the question box, and choice i is slot i + 1.
    ASSERT_EQ(view->focusSlot(), 4); // choice D
    edtest::typeAtEnd(view->box(0), " edited");
    // The edit is stored into question 2 before the blank one goes in at place 3. The old q3
    // becomes question 4, which the scroll range has to follow.
    view->OnInsertQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2 edited", "", "q3"}));
    EXPECT_EQ(view->first(), 3);
    EXPECT_EQ(view->label(0)->text(), "3.");
    EXPECT_EQ(view->scrollBar()->maximum(), 4);
    EXPECT_EQ(view->focusSlot(), 0); // the question box
    EXPECT_EQ(view->prevFocusSlot(), 4);
}

// Deleting question 3 of 5 keeps the number 3, which now belongs to q4. Deleting 4 of 4 leaves
// nothing after it, so the view steps back to 3.
TEST_F(MultFixture, DeleteShowsTheNextQuestionOrTheOneBeforeTheLast) {
    openCount(5);
    page(ScrollCode::ThumbPosition, 3);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q4", "q5"}));
    EXPECT_EQ(view->first(), 3);
    EXPECT_EQ(view->box(0)->text(), "q4");
    EXPECT_EQ(view->label(0)->text(), "3.");
    EXPECT_EQ(view->scrollBar()->maximum(), 4);

    page(ScrollCode::Bottom);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q4"}));
    EXPECT_EQ(view->first(), 3);
    EXPECT_EQ(view->box(0)->text(), "q4");
    EXPECT_TRUE(doc->IsModified());

    openCount(1);
    // A section emptied by deletion ends up like one opened empty: locked, with blank boxes and
    // the number kept at 1.
    view->OnDeleteQuestion();
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_TRUE(view->locked());
    EXPECT_EQ(view->box(0)->text(), "");
    EXPECT_EQ(shownChoices(), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(view->first(), 1);
    view->OnDeleteQuestion(); // nothing left to delete
    EXPECT_EQ(doc->GetQuestionCount(), 0);
}

TEST_F(MultFixture, DeleteStoresAnEditOfTheQuestionFirst) {
    openCount(5);
    page(ScrollCode::Bottom);
    edtest::typeAtEnd(view->choiceBox(1), "!");
    // Question 5 becomes number 4 once question 4 is deleted, so the typed mark has to be found
    // there, neither lost with the deleted question nor put on a neighbour.
    page(ScrollCode::ThumbPosition, 4); // stored into question 5
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q3", "q5"}));
    EXPECT_EQ(question(4).m_strChoices[1], "q5B!");
}

TEST_F(MultFixture, ARadioClickAloneStoresTheAnswerAndMarksTheSection) {
    openCount(2);
    EXPECT_FALSE(doc->IsModified()); // showing the radios is no change
    view->correctRadio(3)->click();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(view->isClean());
    EXPECT_EQ(question(1).m_nAnswer, 0); // not yet stored
    // Leaving the page is what stores the pending answer; the text, which was not edited, stays
    // q1.
    view->OnPageDown();
    EXPECT_EQ(question(1).m_nAnswer, 3);
    EXPECT_EQ(question(1).m_strText, "q1");
    EXPECT_EQ(checked(), 1); // question 2's own
}

TEST_F(MultFixture, OnlyEditedChoicesAreRewritten) {
    // The boxes show a run of blanks as a single one, so storing a box that was not edited would
    // shorten its text. Edits are therefore tracked box by box: choices C and E are rewritten, and
    // the double blanks in the text and in A and B survive.
    open({{"text   with runs", {"a  b", "c  d", "e", "", ""}, 1}});
    EXPECT_EQ(view->box(0)->text(), "text with runs");
    EXPECT_EQ(shownChoices(), QStringList({"a b", "c d", "e", "", ""}));
    edtest::typeAtEnd(view->choiceBox(2), "f");
    edtest::typeAtEnd(view->choiceBox(4), "new");
    EXPECT_TRUE(doc->IsModified());
    // An update with null arguments makes the view store what was edited in its boxes.
    view->OnUpdate(nullptr, 0, nullptr);
    const CMultQuestion& q = question(1);
    EXPECT_EQ(q.m_strText, "text   with runs");
    EXPECT_EQ(q.m_strChoices, (Choices{"a  b", "c  d", "ef", "", "new"}));
    EXPECT_EQ(q.m_nAnswer, 1);
}

// With no radio checked there is no answer to store, so an edit of the text alone must leave the 7
// as it is instead of writing -1 or 0 over it.
TEST_F(MultFixture, AnAnswerOutsideTheChoicesShowsNoRadioAndIsKeptUntilAClick) {
    open({{"q1", {"a", "b", "c", "d", "e"}, 7},
          {"q2", {"a", "b", "c", "d", "e"}, -1},
          {"q3", {"a", "b", "c", "d", "e"}, 2}});
    EXPECT_EQ(checked(), -1);
    edtest::typeAtEnd(view->box(0), "x");
    view->OnPageDown();
    EXPECT_EQ(question(1).m_strText, "q1x");
    EXPECT_EQ(question(1).m_nAnswer, 7);
    EXPECT_EQ(checked(), -1); // question 2's -1
    view->OnPageDown();
    EXPECT_EQ(checked(), 2);
    view->OnPageUp();
    EXPECT_EQ(checked(), -1); // a shown answer clears the check the page before had
    // A click replaces the bad answer: choice B is checked at once and stored as 1 when the page
    // is left.
    view->correctRadio(1)->click();
    EXPECT_EQ(checked(), 1);
    view->OnPageUp();
    EXPECT_EQ(question(2).m_nAnswer, 1);
}

TEST_F(MultFixture, TheQuestionBoxHasThePictureGuardAndTheChoicesDoNot) {
    open({{"{~PIC.BMP:;100~}Which?", {"{~A.BMP:;100~}", "b", "", "", ""}, 0}});
    fw::QuestionEdit* q = view->box(0);
    // setSelection takes a start and an end, not a start and a length: 9 to 11 covers two
    // characters.
    q->setSelection(9, 11); // the ":;"
    q->replaceSelection(QString());
    fw::QuestionEdit* a = view->choiceBox(0);
    a->setSelection(7, 9);
    a->replaceSelection(QString());
    // Both edits meet in this one update. The question text has lost part of its picture code and
    // is put back with a message, while the same cut in the choice is accepted, so refusing the
    // text must not discard the choice edit beside it.
    view->OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(sink.texts(), QStringList({"Question 1 changes have been discarded. You have "
                                         "edited the BMP file constant."}));
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(question(1).m_strText, "{~PIC.BMP:;100~}Which?");
    EXPECT_EQ(q->text(), "{~PIC.BMP:;100~}Which?");
    EXPECT_EQ(question(1).m_strChoices[0], "{~A.BMP100~}");
}

TEST_F(MultFixture, FormatCodesGoToTheFocusedChoiceAndNewLineIsNotTheViews) {
    openCount(1);
    fw::QuestionEdit* c = view->choiceBox(2);
    c->setFocus();
    emit c->focusTaken();
    c->setSelection(0, 2);
    // The codes wrap just the selection, q1 out of q1C, and go to the choice that took the focus;
    // the question box keeps its text.
    ASSERT_TRUE(view->OnCommand(qx::cmd::kBold));
    EXPECT_EQ(c->text(), "{!b!}q1{!e!}C");
    EXPECT_EQ(view->box(0)->text(), "q1");
    view->FocusSlot(0);
    view->box(0)->setSelection(1, 2);
    // Superscript writes a closing {!e!} ahead of its own {!p!} and another one after the selected
    // 1, unlike bold, which has only the one at the end.
    ASSERT_TRUE(view->OnCommand(qx::cmd::kSuperscript));
    EXPECT_EQ(view->box(0)->text(), "q{!e!}{!p!}1{!e!}");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(question(1).m_strChoices[2], "{!b!}q1{!e!}C");

    fw::CommandState s;
    s.id = qx::cmd::kNewLine;
    EXPECT_FALSE(view->OnUpdateCommand(s)); // no handler: disabled in the window
    EXPECT_FALSE(view->OnCommand(qx::cmd::kNewLine));
    s.id = qx::cmd::kScrambleQuestionsAnswers;
    EXPECT_TRUE(view->OnUpdateCommand(s));
    EXPECT_TRUE(s.enabled);
}

TEST_F(MultFixture, AChoicePasteIsOneLineAndOtherCharactersAreRefused) {
    openCount(1);
    fw::QuestionEdit* c = view->choiceBox(0);
    c->setFocus();
    emit c->focusTaken();
    c->setSelection(0, 0);
    auto* mime = new QMimeData;
    mime->setText("one\r\ntwo\nthree");
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    view->OnEditPaste();
    // Each line break, CR LF as well as LF, becomes one blank. The empty selection at 0 puts the
    // pasted text before q1A.
    EXPECT_EQ(c->text(), "one two threeq1A");
    EXPECT_TRUE(sink.empty());
    // A character that cannot be stored is dropped with a message; nothing else was being
    // inserted, so the text stays as it was.
    c->replaceSelection(QString::fromUtf8("\u4e2d"));
    EXPECT_EQ(sink.texts(), QStringList({"Characters that a test file cannot hold were left "
                                         "out of the text."}));
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(question(1).m_strChoices[0], "one two threeq1A");
}

TEST_F(MultFixture, FindLooksInTheTextThenTheChoices) {
    open({{"alpha", {"x", "y", "", "", ""}, 0},
          {"beta", {"x", "", "", "", "needle"}, 0},
          {"needle here", {"", "", "", "", ""}, 0}});
    view->OnFind();
    ASSERT_TRUE(view->findOpen());
    EXPECT_EQ(view->findPos(), 1);
    // The search goes on from the last hit: question 2 by its choice E, then question 3 by its
    // text. It does not wrap round to question 2 again, so the third call reports a miss and
    // closes the search.
    view->OnFindNext("needle", true);
    EXPECT_EQ(view->first(), 2); // in choice E
    EXPECT_EQ(view->box(0)->text(), "beta");
    view->OnFindNext("needle", true);
    EXPECT_EQ(view->first(), 3); // in the text
    view->OnFindNext("needle", true);
    EXPECT_EQ(sink.texts(), QStringList({"String was not found"}));
    EXPECT_FALSE(view->findOpen());
}

TEST_F(MultFixture, ScrambleQuestionsOnlyKeepsEachQuestionsChoices) {
    // Seed 1 draws 41, 18467, 6334: k = 2, 2, 1 for three questions.
    openCount(3);
    page(ScrollCode::ThumbPosition, 2);
    // The star has to be stored before the order changes, or it would be lost or end up on another
    // question.
    edtest::typeAtEnd(view->box(0), "*");
    // The reply is scripted before the command, because the prompt is answered while OnCommand is
    // still running.
    sink.script(fw::Answer::Yes);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kScrambleQuestions));
    EXPECT_EQ(sink.texts(), QStringList({"Scramble the questions?"}));
    // Swapping places 0, 1 and 2 in turn with place k gives q3 q2 q1, then q3 q1 q2, then q3 q2
    // q1.
    EXPECT_EQ(texts(), QStringList({"q3", "q2*", "q1"}));
    // Choices and answer travel with their question: q3 brings its own choices and its answer 2 to
    // the first place.
    EXPECT_EQ(question(1).m_strChoices[0], "q3A");
    EXPECT_EQ(question(1).m_nAnswer, 2);
    EXPECT_EQ(view->first(), 2);
    EXPECT_EQ(view->box(0)->text(), "q2*");
}

// Choices as the tables below give them; the answer index as a number.
struct ChoiceCase {
    const char* name;
    Choices before;
    int answerBefore;
    // The expected return value; it is false where fewer than two choices are long.
    bool scrambled;
    Choices after;
    int answerAfter;
};

// The cases put the line between short and long at three characters: no is short, Dog is long.
// With k long choices the first k places take part, and round i swaps place i with j = draw % (k -
// 1) + 1. For k = 2 there is one round; a second would draw j = 1, its own place, fall back to 0
// and undo the swap.
TEST(ScrambleChoiceOrder, TheFirstLongCountOfChoicesTakePart) {
    // Each case draws from a generator seeded 1 (41, 18467, 6334, 26500, 19169, 15724) or,
    // where said, 2 (45, 29216, 24198).
    const ChoiceCase cases[] = {
        // k = 2 (Paris, London): places 0 and 1 take part, the short "5" among them; one
        // round, 41 % 1 + 1 = 1.
        {"two long, a short one first",
         {"Paris", "5", "London", "", ""},
         0,
         true,
         {"5", "Paris", "London", "", ""},
         1},
        {"two long, side by side",
         {"Rome", "Oslo", "", "", ""},
         1,
         true,
         {"Oslo", "Rome", "", "", ""},
         0},
        // Trailing blanks do not count; leading ones do: k = 1.
        {"one long", {"ab   ", "  ab", "no", "", ""}, 2, false, {"ab   ", "  ab", "no", "", ""}, 2},
        {"none long", {"", "", "", "", ""}, 3, false, {"", "", "", "", ""}, 3},
        // k = 2 and one of the two is "... of the above": the round draws, nothing moves.
        {"two long, one of the above",
         {"Dog", "All of the above", "", "", ""},
         0,
         true,
         {"Dog", "All of the above", "", "", ""},
         0},
        // k = 5: the rounds draw j = 41 % 4 + 1 = 2, 18467 → 4, 6334 → 3, 26500 → 1,
        // 19169 → 2.
        // i 0 j 2: Blue Green Red NOTA Yellow; i 1 j 4: Blue Yellow Red NOTA Green;
        // i 2 j 3: NOTA stays; i 3 j 1: NOTA stays; i 4 j 2: Blue Yellow Green NOTA Red.
        {"five long, one of the above",
         {"Red", "Green", "Blue", "None of the above", "Yellow"},
         0,
         true,
         {"Blue", "Yellow", "Green", "None of the above", "Red"},
         4},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh generator for each case keeps its draws independent of the cases before it.
        fw::CRandom random(1);
        Choices choices = c.before;
        int answer = c.answerBefore;
        EXPECT_EQ(ScrambleChoiceOrder(random, choices, answer), c.scrambled);
        EXPECT_EQ(choices, c.after);
        // The answer index follows the text, not the place: in the last case Red goes from 0 to 2
        // to 4.
        EXPECT_EQ(answer, c.answerAfter);
        // Nothing drawn without a scramble: the next draw is still the first one.
        if (!c.scrambled) {
            EXPECT_EQ(random.rand(), 41);
        }
    }
}

TEST(ScrambleChoiceOrder, ARoundThatDrawsItsOwnPlaceTakesThePlaceBefore) {
    // Seed 2 draws 45, 29216, 24198; k = 3.
    // i 0: 45 % 2 + 1 = 2: Cat Bee Ant; i 1: 29216 % 2 + 1 = 1 = i, so j = 0: Bee Cat Ant;
    // i 2: 24198 % 2 + 1 = 1: Bee Ant Cat. The answer Ant goes 0, 2, 2, 1.
    fw::CRandom random(2);
    Choices choices{"Ant", "Bee", "Cat", "", ""};
    int answer = 0;
    // j lies between 1 and k - 1, so a round finds its partner at place 0 only through this
    // fallback.
    ASSERT_TRUE(ScrambleChoiceOrder(random, choices, answer));
    EXPECT_EQ(choices, (Choices{"Bee", "Ant", "Cat", "", ""}));
    EXPECT_EQ(answer, 1);
}

TEST_F(MultFixture, ScrambleQuestionsAndAnswersWithAFixedSeed) {
    // The order: seed 1 draws 41, 18467, 6334, so k = 2, 2, 1: [q3, q2, q1].
    // The choices: seeded 1 again, in the new order.
    //   "Capital?" (k = 2): 41 → j 1: Paris and 5 change places, London stays third.
    //   "Organelle?" (k = 1): untouched, nothing drawn.
    //   "Colour?" (k = 5): 18467 % 4 + 1 = 4 (swap 0, 4), 6334 → 3 (none of the above:
    //   stays), 26500 → 1 (swap 2, 1), 19169 → 2 (stays), 15724 → 1 (swap 4, 1).
    open({{"Colour?", {"Red", "Green", "Blue", "None of the above", "Yellow"}, 2},
          {"Organelle?", {"Mitochondrion", "no", "", "", ""}, 1},
          {"Capital?", {"Paris", "5", "London", "", ""}, 0}});
    // The edited question ends up third, so its text also shows that the edit was stored before
    // the new order was made.
    edtest::typeAtEnd(view->box(0), " (pick one)");
    sink.script(fw::Answer::Yes);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kScrambleQuestionsAnswers));
    ASSERT_EQ(sink.texts(), QStringList({"Scramble the questions and answers?"}));
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Question);
    EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::YesNo);

    EXPECT_EQ(texts(), QStringList({"Capital?", "Organelle?", "Colour? (pick one)"}));
    EXPECT_EQ(question(1).m_strChoices, (Choices{"5", "Paris", "London", "", ""}));
    EXPECT_EQ(question(1).m_nAnswer, 1); // Paris still
    EXPECT_EQ(question(2).m_strChoices, (Choices{"Mitochondrion", "no", "", "", ""}));
    EXPECT_EQ(question(2).m_nAnswer, 1);
    // Blue goes from place 2 to 1 and then to 4, while None of the above keeps place 3 through the
    // five rounds.
    EXPECT_EQ(question(3).m_strChoices,
              (Choices{"Yellow", "Red", "Green", "None of the above", "Blue"}));
    EXPECT_EQ(question(3).m_nAnswer, 4); // Blue still
    EXPECT_TRUE(doc->IsModified());
    // The view keeps the number 1, which now belongs to another question, so text, choices and
    // radios all have to be filled again.
    EXPECT_EQ(view->first(), 1);
    EXPECT_EQ(view->box(0)->text(), "Capital?");
    EXPECT_EQ(shownChoices(), QStringList({"5", "Paris", "London", "", ""}));
    EXPECT_EQ(checked(), 1);
}

TEST_F(MultFixture, ScrambleQuestionsAndAnswersRefusedOrTooSmallChangesNothing) {
    open({{"only", {"Paris", "Rome", "", "", ""}, 0}});
    // A single question has no order to change, so the command ends before the prompt and leaves
    // the choices alone too, although both are long enough to be shuffled.
    view->OnScrambleQuestionsAndAnswers();
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(question(1).m_strChoices[0], "Paris");

    open({{"a", {"Paris", "Rome", "", "", ""}, 0}, {"b", {"Oslo", "Bern", "", "", ""}, 0}});
    sink.script(fw::Answer::No);
    view->OnScrambleQuestionsAndAnswers();
    // Two questions are enough for the prompt; No then leaves the order, the choices and the
    // modified mark as they were.
    EXPECT_EQ(sink.texts().size(), 1);
    EXPECT_EQ(texts(), QStringList({"a", "b"}));
    EXPECT_EQ(question(1).m_strChoices[0], "Paris");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MultFixture, SavingStoresTheShownQuestion) {
    openCount(2);
    edtest::typeAtEnd(view->choiceBox(4), "?");
    view->correctRadio(2)->click();
    // What a save does first with each view, then after the file is written.
    view->OnUpdate(nullptr, 0, nullptr);
    // The order counts: the update moves the edits into the document first, and the view turns
    // clean only after that.
    view->OnDocumentSaved();
    EXPECT_EQ(question(1).m_strChoices[4], "q1E?");
    EXPECT_EQ(question(1).m_nAnswer, 2);
    EXPECT_TRUE(view->isClean());
}

TEST_F(MultFixture, MoveStoresTheQuestionShownAndShowsTheNewOrder) {
    openCount(3);
    page(ScrollCode::ThumbPosition, 2);
    edtest::typeAtEnd(view->choiceBox(0), "#");
    QStringList lines;
    // The handler takes the place of the modal loop and acts as the user would; its return value
    // is the dialog's result. lines is captured by reference and therefore declared before run.
    ModalRunner::Scoped run([&lines](QDialog& d) {
        // Casting to a reference throws if some other dialog was opened, so the test fails instead
        // of going on with a wrong one.
        auto& dlg = dynamic_cast<CMoveDlg&>(d);
        // The list is looked up and read below, so the dialog has to be initialized first.
        dlg.ensureInitialized();
        auto* list = dlg.control<QListWidget>(qx::res::kIdMoveList);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        list->item(2)->setSelected(true);
        dlg.OnMoveTop();
        dlg.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(view->OnCommand(qx::cmd::kMove));
    EXPECT_EQ(lines, QStringList({"  1. q1", "  2. q2", "  3. q3"})); // texts, no choices
    EXPECT_EQ(texts(), QStringList({"q3", "q1", "q2"}));
    EXPECT_EQ(question(3).m_strChoices[0], "q2A#");
    // The view keeps its number, not its question: 2 is now q1, shown with its own answer 0, while
    // the edited q2 has gone to place 3.
    EXPECT_EQ(view->first(), 2);
    EXPECT_EQ(view->box(0)->text(), "q1");
    EXPECT_EQ(checked(), 0);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace

namespace {

TEST_F(MultFixture, TheNumberLabelHoldsThreeDigitsBesideTheQuestionBox) {
    openCount(1);
    QLabel* l = view->label(0);
    // The width is measured with the label's own font, so the check does not depend on which font
    // the system supplies.
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance("999."));
    EXPECT_LE(l->geometry().right(), view->box(0)->geometry().left());
    for (int i = 0; i < 5; ++i) {
        // Each radio and its choice side by side, every row below the one before.
        const QRect radio = view->correctRadio(i)->geometry();
        const QRect choice = view->choiceBox(i)->geometry();
        // QRect's right() and bottom() give the last pixel inside the rectangle, so the strict
        // comparisons mean that no column or row is shared.
        EXPECT_LT(radio.right(), choice.left()) << i;
        EXPECT_GE(radio.top(), choice.top()) << i;
        if (i > 0) {
            EXPECT_GT(choice.top(), view->choiceBox(i - 1)->geometry().bottom()) << i;
        }
    }
}

} // namespace

namespace {

TEST_F(MultFixture, TheWindowOpensWithTheQuestionBoxTakingTheKeys) {
    for (const int n : {0, 3}) {
        openCount(n);
        // The box the window gives the keys to once it is active.
        EXPECT_EQ(view->focusWidget(), view->box(0)) << n;
        EXPECT_EQ(view->focusSlot(), 0) << n;
    }
    // Refreshes leave the focus where the teacher put it.
    openCount(3);
    view->choiceBox(2)->setFocus();
    // The first update puts the focus into the question box; a later one must not, or the typing
    // position would jump away from choice C.
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view->focusWidget(), view->choiceBox(2));
}

} // namespace

namespace {

TEST_F(MultFixture, ThePagingBarsHandleStandsForOneQuestion) {
    openCount(2);
    fw::PagingScrollBar* bar = view->scrollBar();
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 2);
    // Two questions, one shown: the handle is half of the bar's travel, not three quarters.
    EXPECT_EQ(bar->pageStep(), 1);
}

} // namespace
