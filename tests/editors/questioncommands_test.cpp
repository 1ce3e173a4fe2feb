#include "editors/finddialog.h"
#include "editors/editortestsupport.h"
#include "commandids.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using edtest::EssayFixture;
using edtest::numbered;

TEST_F(EssayFixture, InsertInAnEmptySectionAppendsOneBlankQuestionInSlotZero) {
    openCount(0);
    view->OnInsertQuestion();
    EXPECT_EQ(texts(), QStringList{""});
    EXPECT_EQ(answers(), QStringList{""});
    EXPECT_EQ(labels(), QStringList({"1.", "", ""}));
    EXPECT_FALSE(view->box(0)->isReadOnly());
    EXPECT_EQ(view->focusSlot(), 0);
    EXPECT_TRUE(doc->IsModified());
}

// Page 4 shows q4 to q6. The new question goes right after the focused one and takes the focus:
// after q4 it is number 5, still on the page in slot 1; after q6 it is number 7, so the page moves
// on to 5 to show it in slot 2.
TEST_F(EssayFixture, InsertFollowsTheFocusedQuestionAroundThePageEdge) {
    struct Case {
        int focus;
        QStringList expected; // texts after the insert
        int first;            // page shown
        int focusAfter;
    };
    const Case cases[] = {
        {2, {"q1", "q2", "q3", "q4", "q5", "q6", "", "q7"}, 5, 2},
        {0, {"q1", "q2", "q3", "q4", "", "q5", "q6", "q7"}, 4, 1},
        {1, {"q1", "q2", "q3", "q4", "q5", "", "q6", "q7"}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        openCount(7);
        toPage(4);
        view->FocusSlot(c.focus);
        view->OnInsertQuestion();
        EXPECT_EQ(texts(), c.expected);
        EXPECT_EQ(view->first(), c.first);
        EXPECT_EQ(view->focusSlot(), c.focusAfter);
        EXPECT_EQ(view->scrollBar()->maximum(), 6);
        EXPECT_EQ(view->scrollBar()->value(), c.first);
    }
}

TEST_F(EssayFixture, InsertStoresAnEditNotYetStoredIntoTheQuestionItShowed) {
    openCount(4);
    // This text sits in the box of q2, and the insert gives that box to the new blank question;
    // stored any later, the edit would land there.
    type(1, " edited");
    view->FocusSlot(0);
    view->OnInsertQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "", "q2 edited", "q3", "q4"}));
    EXPECT_EQ(shown(), QStringList({"q1", "", "q2 edited"}));
}

TEST_F(EssayFixture, DeleteTakesTheFocusedQuestionAndKeepsThePage) {
    openCount(6);
    toPage(4);
    view->FocusSlot(2);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q3", "q4", "q5"}));
    // Five questions put the bar's limit at 5 - 2 = 3, but the page stays at 4 with an empty third
    // box.
    EXPECT_EQ(view->first(), 4);
    EXPECT_EQ(shown(), QStringList({"q4", "q5", ""}));
    EXPECT_TRUE(view->box(2)->isReadOnly());
    EXPECT_EQ(view->scrollBar()->maximum(), 3);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EssayFixture, DeleteStoresAnEditOfAnotherBoxFirst) {
    openCount(4);
    type(2, "!");
    view->FocusSlot(0);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q2", "q3!", "q4"}));
}

TEST_F(EssayFixture, DeletingTheLastQuestionLeavesThreeEmptyReadOnlyBoxes) {
    openCount(1);
    view->OnDeleteQuestion();
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(shown(), QStringList({"", "", ""}));
    EXPECT_EQ(labels(), QStringList({"", "", ""}));
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(view->box(s)->isReadOnly());
    EXPECT_EQ(view->first(), 1);
}

TEST_F(EssayFixture, DeleteAtAnEmptyBoxDoesNothing) {
    openCount(2);
    view->FocusSlot(2);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2"}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EssayFixture, DeleteAfterAFindHitNearTheEndNeverLeavesAPagePastTheEnd) {
    openCount(5);
    view->OnFind();
    view->OnFindNext("q5", true);
    ASSERT_EQ(view->first(), 5);
    view->FocusSlot(0);
    view->OnDeleteQuestion();
    EXPECT_EQ(view->first(), 4); // the page starts at the last question left
    EXPECT_EQ(shown(), QStringList({"q4", "", ""}));
    EXPECT_EQ(labels(), QStringList({"4.", "", ""}));
}

TEST_F(EssayFixture, ScrambleWithAFixedSeedMovesEveryQuestionAsTheGeneratorSays) {
    // Seed 1 draws 41, 18467, 6334, 26500, 19169: k = 2, 4, 3, 1, 2 for five questions.
    open({"a", "b", "c", "d", "e"});
    clock.setTime(1);
    sink.script(fw::Answer::Yes);
    view->OnScrambleQuestions();
    EXPECT_EQ(sink.texts(), QStringList{"Scramble the questions?"});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Question);
    EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::YesNo);
    // Counting places from 0, each place i in turn is exchanged with place k: 0 with 2 gives c b a
    // d e, 1 with 4 gives c e a d b, 2 with 3 gives c e d a b, 3 with 1 gives c a d e b, and 4
    // with 2 gives this order.
    EXPECT_EQ(texts(), QStringList({"c", "a", "b", "e", "d"}));
    EXPECT_EQ(answers(), QStringList({"a3", "a1", "a2", "a5", "a4"})); // answers go along
    EXPECT_EQ(shown(), QStringList({"c", "a", "b"}));
    EXPECT_TRUE(doc->IsModified());
}

// Two questions have one other order, so the seed cannot matter; a second exchange would bring x,
// y back.
TEST_F(EssayFixture, ScrambleOfTwoAlwaysExchangesThem) {
    for (qint64 seed : {1, 2, 77, 123456}) {
        open({"x", "y"});
        clock.setTime(seed);
        sink.script(fw::Answer::Yes);
        view->OnScrambleQuestions();
        EXPECT_EQ(texts(), QStringList({"y", "x"})) << seed;
    }
}

TEST_F(EssayFixture, ScrambleRefusedOrTooSmallChangesNothing) {
    openCount(4);
    sink.script(fw::Answer::No);
    view->OnScrambleQuestions();
    EXPECT_EQ(texts(), numbered("q", 4));
    EXPECT_FALSE(doc->IsModified());
    openCount(1);
    // Drops what the first half recorded, so an empty sink can only mean that no question was
    // asked.
    sink.clear();
    view->OnScrambleQuestions();
    EXPECT_TRUE(sink.empty()); // not even asked
}

TEST_F(EssayFixture, ScrambleStoresAnUnstoredEditFirst) {
    open({"x", "y"});
    type(0, "!");
    sink.script(fw::Answer::Yes);
    view->OnScrambleQuestions();
    EXPECT_EQ(texts(), QStringList({"y", "x!"}));
}

// Page 2 leaves the cat of question 1 behind, each hit becomes the top of the page, and the next
// search starts below it. There is no wrap to question 1: the fourth search fails, reports it and
// closes the dialog.
TEST_F(EssayFixture, FindSearchesDownFromThePageAndOnFromEachHit) {
    open({"cat", "dog", "cat food", "bird", "cat toy", "fish", "catalog"});
    toPage(2);
    view->OnFind();
    ASSERT_TRUE(view->findOpen());
    fw::CommandState find{qx::cmd::kEditFind};
    ASSERT_TRUE(view->OnUpdateCommand(find));
    EXPECT_FALSE(find.enabled); // disabled while the dialog is open
    QList<int> hits;
    for (int i = 0; i < 3; ++i) {
        view->OnFindNext("cat", true);
        hits << view->first();
    }
    EXPECT_EQ(hits, QList<int>({3, 5, 7})); // the last hit heads a short page
    EXPECT_EQ(shown(), QStringList({"catalog", "", ""}));
    EXPECT_TRUE(sink.empty());
    view->OnFindNext("cat", true);
    EXPECT_EQ(sink.texts(), QStringList{"String was not found"});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Information);
    EXPECT_FALSE(view->findOpen());
    edtest::flushEvents();
    EXPECT_EQ(view->findDialog(), nullptr);
}

TEST_F(EssayFixture, FindUpSearchesEveryQuestionAboveThePageThenAboveEachHit) {
    open({"hit", "hit", "x", "x", "x", "hit", "x"});
    toPage(5);
    view->OnFind();
    view->OnFindNext("hit", false); // 4, 3, 2
    EXPECT_EQ(view->first(), 2);
    view->OnFindNext("hit", false); // 1: never the hit just given
    EXPECT_EQ(view->first(), 1);
    EXPECT_TRUE(sink.empty());
    view->OnFindNext("hit", false); // nothing left above
    EXPECT_EQ(sink.texts(), QStringList{"String was not found"});
    EXPECT_FALSE(view->findOpen());
    EXPECT_EQ(view->first(), 1);

    // The question just above the page is searched too.
    sink.clear();
    toPage(3);
    view->OnFind();
    view->OnFindNext("hit", false);
    EXPECT_EQ(view->first(), 2);
    // Down after an upward hit goes on below it.
    view->OnFindNext("hit", true);
    EXPECT_EQ(view->first(), 6);
    EXPECT_TRUE(sink.empty());
}

TEST_F(EssayFixture, FindSeesStoredAnswersButNotUnstoredTypingNorOtherCase) {
    open({"one", "two", "three", "four"}, {"", "", "the Answer", ""});
    view->OnFind();
    view->OnFindNext("Answer", true);
    EXPECT_EQ(view->first(), 3); // found in the answer only
    openCount(4);
    // Find does not store the boxes first, so needle stands in the box of q2 but is not found.
    type(1, " needle");
    view->OnFind();
    view->OnFindNext("needle", true);
    EXPECT_EQ(sink.texts(), QStringList{"String was not found"});
    sink.clear();
    open({"abc", "ABC", "{!b!}ab{!e!}c"});
    view->OnFind();
    view->OnFindNext("ABC", true);
    EXPECT_EQ(view->first(), 2);
    view->OnFind();
    view->OnFindNext("abc", true); // from 3: not across a format code
    EXPECT_EQ(sink.texts(), QStringList{"String was not found"});
}

TEST_F(EssayFixture, FindNeedsTwoQuestionsAndItsDialogFindsOnlyWithText) {
    openCount(1);
    view->OnFind();
    EXPECT_FALSE(view->findOpen());
    EXPECT_EQ(view->findDialog(), nullptr);

    openCount(3);
    view->OnFind();
    CFindDialog* dialog = view->findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->searchDown());
    auto* next = dialog->control<QPushButton>(1);
    EXPECT_FALSE(next->isEnabled());
    dialog->setFindText("q3");
    EXPECT_TRUE(next->isEnabled());
    // The click runs the whole way from dialog to view with the text set above, and brings q3 to
    // the top.
    next->click();
    EXPECT_EQ(view->first(), 3);
    dialog->close();
    edtest::flushEvents();
    EXPECT_FALSE(view->findOpen());
    EXPECT_EQ(view->findDialog(), nullptr);
}

} // namespace
