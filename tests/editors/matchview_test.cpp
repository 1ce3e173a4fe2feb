/*
 * Exercises the Matching editor view on an in-memory document, with a clock set by the tests and a
 * sink that records messages. A test calls open() to build numbered pairs and a view on them,
 * drives the view through its scroll, edit and command methods, then compares pairs(), what the
 * document holds, with rows(), what the three visible rows show. The two can differ, because typed
 * text stays in the boxes until the view stores it. Focus slots 0 to 2 are the question boxes and
 * 3 to 5 the answer boxes, so a slot's row is the slot modulo 3.
 */
#include "editors/matchview.h"
#include "editors/movedlg.h"
#include "editors/editortestsupport.h"
#include "model/matchdoc.h"
#include "fw/core/crandom.h"
#include "fw/ui/modalrunner.h"
#include "commandids.h"
#include "editordialogs.h"
#include "editorforms.h"
#include "messagecatalogue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QtTest/QTest>

namespace {

using edtest::text;
using fw::ScrollCode;

// A Matching section of pairs "qN" / "aN" numbered 100 + N, with its view; a fixed clock.
class MatchViewTest : public ::testing::Test, protected edtest::RecordedRun {
protected:
    MatchViewTest() { clock.setTime(1700000000); }
    void open(int count) {
        // The view is given a plain pointer to the document, so the old view has to go before the
        // assignment below destroys the document it points to.
        view.reset();
        doc = std::make_unique<CMatchDoc>(QStringLiteral("/nonexistent/TEST.002"));
        for (int i = 1; i <= count; ++i)
            doc->AddQuestion(QStringLiteral("q%1").arg(i), QStringLiteral("a%1").arg(i), 100 + i);
        doc->SetTitle(QStringLiteral("TEST.002"));
        view = std::make_unique<CMatchView>();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    ~MatchViewTest() override {
        view.reset();
        edtest::flushEvents();
    }
    // Each pair as "question/answer/number", in list order.
    QStringList pairs() const {
        QStringList out;
        // GetNextQuestion advances pos itself, so the loop has no step of its own. An empty
        // section starts with a null position and gives an empty list.
        for (auto pos = doc->GetFirstQuestionPosition(); pos;) {
            QString q, a;
            int n = 0;
            doc->GetNextQuestion(pos)->GetQuestion(q, a, n);
            // The two-argument arg fills %1 and %2 in a single pass, so a "%2" inside a question
            // is not mistaken for the answer's place.
            out << QStringLiteral("%1/%2/%3").arg(q, a).arg(n);
        }
        return out;
    }
    // The page as "label question|answer" per row.
    QStringList rows() const {
        // A row with no pair has no label either and reads " |", while a blank pair keeps its
        // number and reads "1. |".
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << view->label(r)->text() + u' ' + view->questionBox(r)->text() + u'|' +
                       view->answerBox(r)->text();
        return out;
    }
    bool enabled(int id) const { return edtest::commandEnabled(*view, id); }

    std::unique_ptr<CMatchDoc> doc;
    std::unique_ptr<CMatchView> view;
};

// A page turn moves by three but stops where the last three pairs fill the page. With 10 pairs,
// page down from 7 would reach 10 and is held at 8; page up from 2 would reach -1 and is held at
// 1.
TEST_F(MatchViewTest, APageShowsThreePairsSideBySideAndPagesByThree) {
    struct Case {
        int count;
        int start;
        ScrollCode code;
        int expected;
    };
    const Case cases[] = {
        {10, 1, ScrollCode::PageDown, 4}, {10, 4, ScrollCode::PageDown, 7},
        {10, 7, ScrollCode::PageDown, 8}, {10, 8, ScrollCode::PageUp, 5},
        {10, 2, ScrollCode::PageUp, 1},   {10, 5, ScrollCode::LineDown, 6},
        {10, 1, ScrollCode::Bottom, 8},   {10, 8, ScrollCode::Top, 1},
        {3, 1, ScrollCode::PageDown, 1},  {4, 1, ScrollCode::LineDown, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.count << " from " << c.start << " code " << int(c.code));
        open(c.count);
        if (c.start != 1)
            view->OnVScroll(ScrollCode::ThumbPosition, c.start);
        // Confirms the starting point first, so that a failed jump is not mistaken for a wrong
        // scroll step.
        ASSERT_EQ(view->first(), c.start);
        view->OnVScroll(c.code, 0);
        ASSERT_EQ(view->first(), c.expected);
        const int e = c.expected;
        EXPECT_EQ(rows(), QStringList({QStringLiteral("%1. q%1|a%1").arg(e),
                                       QStringLiteral("%1. q%1|a%1").arg(e + 1),
                                       QStringLiteral("%1. q%1|a%1").arg(e + 2)}));
        EXPECT_EQ(view->scrollBar()->value(), e);
    }
}

TEST_F(MatchViewTest, RowsWithoutAPairAreEmptyAndReadOnly) {
    open(1);
    EXPECT_EQ(rows(), QStringList({"1. q1|a1", " |", " |"}));
    for (int r = 1; r < 3; ++r) {
        EXPECT_TRUE(view->questionBox(r)->isReadOnly());
        EXPECT_TRUE(view->answerBox(r)->isReadOnly());
    }
    EXPECT_FALSE(view->answerBox(0)->isReadOnly());
    open(0);
    EXPECT_EQ(rows(), QStringList({" |", " |", " |"}));
}

TEST_F(MatchViewTest, EitherSideEditedStoresThePairAndKeepsItsNumber) {
    open(5);
    doc->SetModifiedFlag(false);
    // Reloads the page after the flag is cleared, so the edits below start from freshly filled
    // boxes.
    view->OnUpdate(nullptr, 0, nullptr);
    edtest::typeAtEnd(view->answerBox(1), " answered");
    EXPECT_TRUE(doc->IsModified());                       // the first change marks it at once
    edtest::typeAtEnd(view->questionBox(2), "{~pic.bmp"); // no picture guard in this view
    // With five pairs, page down from 1 aims at 4 and is held at 3. Turning the page is what
    // stores both edits: pair 2 gets its new answer and pair 3 its new question, and the untouched
    // sides and numbers stay.
    view->OnPageDown();
    EXPECT_EQ(pairs(), QStringList({"q1/a1/101", "q2/a2 answered/102", "q3{~pic.bmp/a3/103",
                                    "q4/a4/104", "q5/a5/105"}));
    EXPECT_TRUE(sink.empty());
    // Row 0 now shows pair 3. Filling a box must not count as an edit, or paging alone would write
    // pairs back.
    EXPECT_FALSE(view->answerBox(0)->isModified());
}

// The boxes show a run of blanks as one blank, so storing a pair that was not edited would alter
// its text. Once one side is edited, both sides are taken from the boxes: typing "!" in the answer
// also turns "two  blanks" into "two blanks" in the question.
TEST_F(MatchViewTest, APairOnlyLookedAtKeepsItsBlanks) {
    open(0);
    doc->AddQuestion("two  blanks", "and  here", 7);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(rows()[0], "1. two blanks|and here");
    view->OnPageDown();
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(pairs(), QStringList{"two  blanks/and  here/7"});
    edtest::typeAtEnd(view->answerBox(0), "!");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(pairs(), QStringList{"two blanks/and here!/7"});
}

// The new pair's position is first + row + 1. Slot 5 is row 2, which shows pair 6 when the page
// starts at 4, so the new pair is number 7. That lies one row below the page, so the page moves on
// to 5 and the focus lands in slot 2, the question box of pair 7.
TEST_F(MatchViewTest, InsertPutsANewPairAfterTheFocusedRowNumberedByTheClock) {
    struct Case {
        int focusBox;
        int position; // of the new pair, from 1
        int first;
        int focusAfter;
    };
    const Case cases[] = {
        {3, 5, 4, 1}, // answer box of row 0: after pair 4, question box of row 1
        {0, 5, 4, 1}, {1, 6, 4, 2},
        {4, 6, 4, 2}, {5, 7, 5, 2}, // answer box of row 2: the page moves down one pair
        {2, 7, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focusBox);
        open(7);
        view->OnVScroll(ScrollCode::ThumbPosition, 4);
        view->FocusSlot(c.focusBox);
        // A different time for each case ties the number found, such as 1700000003 for slot 3, to
        // this very insertion.
        clock.setTime(1700000000 + c.focusBox);
        view->OnInsertQuestion();
        const QStringList after = pairs();
        ASSERT_EQ(after.size(), 8);
        EXPECT_EQ(after[c.position - 1], QStringLiteral("//%1").arg(1700000000 + c.focusBox));
        EXPECT_EQ(view->first(), c.first);
        EXPECT_EQ(view->focusSlot(), c.focusAfter);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(MatchViewTest, PairsInsertedWithinOneSecondShareTheirNumber) {
    open(0);
    view->OnInsertQuestion(); // an empty section: appended
    EXPECT_EQ(view->focusSlot(), 0);
    // The first insertion left the focus in slot 0, so this pair goes in after pair 1. The clock
    // has not moved, so it gets the same number: the numbers are not unique keys.
    view->OnInsertQuestion();
    clock.setTime(1700000009);
    view->FocusSlot(4); // the answer box of the second pair
    view->OnInsertQuestion();
    EXPECT_EQ(pairs(), QStringList({"//1700000000", "//1700000000", "//1700000009"}));
    EXPECT_EQ(rows(), QStringList({"1. |", "2. |", "3. |"}));
    EXPECT_EQ(view->focusSlot(), 2);
}

TEST_F(MatchViewTest, InsertStoresAnEditFirst) {
    open(2);
    // The edit is in row 1, but the insertion after row 0 pushes that pair down to third place. It
    // has to be stored before the list changes, while row 1 still stands for pair 2.
    edtest::typeAtEnd(view->answerBox(1), "+");
    view->FocusSlot(3);
    view->OnInsertQuestion();
    EXPECT_EQ(pairs(), QStringList({"q1/a1/101", "//1700000000", "q2/a2+/102"}));
}

TEST_F(MatchViewTest, DeleteTakesThePairOfTheFocusedRowFromEitherSide) {
    open(6);
    view->OnVScroll(ScrollCode::ThumbPosition, 4);
    view->FocusSlot(5); // answer of row 2: pair 6
    view->OnDeleteQuestion();
    EXPECT_EQ(pairs().size(), 5);
    EXPECT_EQ(pairs().last(), "q5/a5/105");
    view->FocusSlot(4); // answer of row 1: pair 5
    view->OnDeleteQuestion();
    EXPECT_EQ(pairs(), QStringList({"q1/a1/101", "q2/a2/102", "q3/a3/103", "q4/a4/104"}));
    // Deleting does not pull the page back to fill its rows: it still starts at pair 4, although
    // scrolling would stop at 2 with four pairs left.
    EXPECT_EQ(view->first(), 4);
    EXPECT_EQ(rows(), QStringList({"4. q4|a4", " |", " |"}));

    open(2);
    view->FocusSlot(4);
    view->OnDeleteQuestion();
    EXPECT_EQ(pairs(), QStringList{"q1/a1/101"});
    view->FocusSlot(4); // now an empty row: nothing to delete
    doc->SetModifiedFlag(false);
    view->OnDeleteQuestion();
    EXPECT_EQ(pairs(), QStringList{"q1/a1/101"});
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MatchViewTest, ScrambleMovesWholePairs) {
    open(6);
    sink.script(fw::Answer::Yes);
    view->OnScrambleQuestions();
    const QStringList after = pairs();
    ASSERT_EQ(after.size(), 6);
    // The seed is the clock's; the same draws on the pair numbers give the expected order.
    fw::CRandom random;
    random.srand(unsigned(clock.time()));
    std::vector<int> order{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        // k runs from 1 to 5 and is never 0. The first step therefore moves pair 1 away from the
        // front, and no later step touches index 0, so the result differs from the starting order
        // whatever the seed.
        const int k = 1 + random.rand() % 5;
        std::swap(order[size_t(i)], order[size_t(k)]);
    }
    QStringList expected;
    for (const int n : order)
        expected << QStringLiteral("q%1/a%1/%2").arg(n).arg(100 + n);
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, QStringList({"q1/a1/101", "q2/a2/102", "q3/a3/103", "q4/a4/104", "q5/a5/105",
                                  "q6/a6/106"}));
}

TEST_F(MatchViewTest, FindLooksAtTheQuestionThenTheAnswer) {
    open(6);
    view->OnFind();
    ASSERT_TRUE(view->findOpen());
    // A hit goes to the top row even beyond the scrolling limit: with six pairs paging stops at 4,
    // yet the page starts at 5 here and at 6 after the next search.
    view->OnFindNext("a5", true);
    EXPECT_EQ(view->first(), 5);
    EXPECT_EQ(rows()[0], "5. q5|a5");
    view->OnFindNext("q", true); // from pair 6 on
    EXPECT_EQ(view->first(), 6);
}

TEST_F(MatchViewTest, FormatCodesAndClipboardWorkOnTheFocusedBoxOfEitherSide) {
    open(1);
    view->FocusSlot(3);
    view->answerBox(0)->setSelection(0, 2);
    view->OnFormatCode("{!b!}");
    EXPECT_EQ(view->answerBox(0)->text(), "{!b!}a1{!e!}");
    // The first five characters are the opening code "{!b!}". Cutting them puts them on the
    // clipboard for the paste into the question box below.
    view->answerBox(0)->setSelection(0, 5);
    view->OnEditCut();
    EXPECT_EQ(view->answerBox(0)->text(), "a1{!e!}");
    view->FocusSlot(0);
    view->questionBox(0)->setSelection(2, 2);
    view->OnEditPaste();
    EXPECT_EQ(view->questionBox(0)->text(), "q1{!b!}");
}

TEST_F(MatchViewTest, EveryBoxFlattensPastesAndRefusesWhatTheFileCannotHold) {
    open(1);
    for (fw::QuestionEdit* box : {view->questionBox(0), view->answerBox(0)}) {
        view->FocusSlot(box == view->questionBox(0) ? 0 : 3);
        box->setSelection(2, 2);
        // The clipboard takes ownership of the object, so each pass needs a new one.
        auto* mime = new QMimeData;
        // Each line break becomes one blank, with "\r\n" counting as a single break, and the last
        // character is left out with one message. What remains is "one two ", with the blank at
        // its end.
        mime->setText(QString::fromUtf8("one\r\ntwo\n\u4e2d"));
        QGuiApplication::clipboard()->setMimeData(mime);
        sink.clear();
        view->OnEditPaste();
        EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kCharactersLeftOut)});
    }
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(pairs(), QStringList{"q1one two /a1one two /101"});
}

TEST_F(MatchViewTest, OnlyTheCommandsOfAPairAreOffered) {
    open(3);
    for (const int id : {qx::cmd::kInsertQuestion, qx::cmd::kDeleteQuestion, qx::cmd::kEditCut,
                         qx::cmd::kEditCopy, qx::cmd::kEditPaste, qx::cmd::kBold,
                         qx::cmd::kScrambleQuestions, qx::cmd::kMove, qx::cmd::kEditFind})
        EXPECT_TRUE(enabled(id)) << id;
    for (const int id : {qx::cmd::kNewLine, qx::cmd::kAnswers, qx::cmd::kInsertGroupAnswer,
                         qx::cmd::kGroupChoices, qx::cmd::kScrambleQuestionsAnswers}) {
        EXPECT_FALSE(enabled(id)) << id;
        // Being disabled is not enough: the view must also decline the command when it is sent
        // directly.
        EXPECT_FALSE(view->OnCommand(id)) << id;
    }
    // The document leaves them to the view.
    fw::CommandState s;
    s.id = qx::cmd::kNewLine;
    EXPECT_FALSE(doc->OnUpdateCommand(s));
}

TEST_F(MatchViewTest, TheColumnsHaveTheirHeadings) {
    open(1);
    for (const int id : {qx::res::kIdMatchQuestionHeading, qx::res::kIdMatchAnswerHeading}) {
        auto* heading = view->control<QLabel>(id);
        ASSERT_NE(heading, nullptr);
        const QPixmap picture = heading->pixmap();
        ASSERT_FALSE(picture.isNull());
        EXPECT_LE(picture.width(), heading->width());
        EXPECT_LE(picture.height(), heading->height());
        // Something blue is drawn.
        const QImage image = picture.toImage();
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x) {
                const QColor c = image.pixelColor(x, y);
                blue = c.alpha() > 128 && c.blue() > 200 && c.red() < 60 && c.green() < 60;
            }
        EXPECT_TRUE(blue) << id;
    }
}

TEST_F(MatchViewTest, MoveReordersWholePairsAfterStoringThePage) {
    open(4);
    edtest::typeAtEnd(view->answerBox(2), "!");
    // The dialog is modal and runs inside OnMove, so its hook has to be in place before that call.
    ModalRunner::Scoped hook([](QDialog& d) {
        return edtest::moveAndAccept(d, [](CMoveDlg& dlg, QListWidget& list) {
            EXPECT_EQ(list.item(2)->text(), "  3. q3"); // the pair's question
            list.item(2)->setSelected(true);
            dlg.OnMoveTop();
        });
    });
    // Clears the mark left by the typing, so the check at the end shows that OnMove sets it.
    doc->SetModifiedFlag(false);
    view->OnMove();
    EXPECT_EQ(pairs(), QStringList({"q3/a3!/103", "q1/a1/101", "q2/a2/102", "q4/a4/104"}));
    EXPECT_EQ(rows()[0], "1. q3|a3!");
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
