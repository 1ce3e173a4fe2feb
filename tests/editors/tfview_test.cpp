/*
 * Checks the view that pages through true/false statements three at a time, with a pair of radios
 * for each slot. Statement text and answer codes live in the document; boxes and radios hold
 * changes until a page change, an insert, a move or OnUpdate stores them. A code written by the
 * view is "1 " or "0 " with a trailing blank, so comparing raw codes shows which answers were
 * rewritten and which kept the form they were opened with. Slots count from 0, while first() gives
 * the number of the top statement, counted from 1.
 */
#include "editors/movedlg.h"
#include "editors/tfview.h"
#include "editordialogs.h"
#include "fw/ui/modalrunner.h"
#include "editors/editortestsupport.h"
#include "fw/ui/pagingscrollbar.h"
#include "commandids.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

using TfFixture = edtest::ViewFixture<CTfDoc, CTfView>;
using fw::ScrollCode;

// What the radios of each slot show: "T", "F", "-" for neither; lower case when disabled.
QStringList radios(const CTfView& view) {
    QStringList out;
    for (int s = 0; s < 3; ++s) {
        const QRadioButton* t = view.trueRadio(s);
        const QRadioButton* f = view.falseRadio(s);
        QString shown = t->isChecked() && !f->isChecked()    ? "T"
                        : f->isChecked() && !t->isChecked()  ? "F"
                        : !t->isChecked() && !f->isChecked() ? "-"
                                                             : "TF";
        // Lower case leaves "-" as it is, so a slot with neither radio set looks the same enabled
        // or disabled. Tests that care must ask isEnabled() as well.
        out << (t->isEnabled() && f->isEnabled() ? shown : shown.toLower());
    }
    return out;
}

// The answer codes as the document holds them.
QStringList codes(CTfDoc& doc) {
    // The codes are returned untrimmed, because the trailing blank tells a stored answer from an
    // untouched one.
    QStringList out;
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        out << doc.GetNextQuestion(pos)->m_strAnswer;
    return out;
}

TEST_F(TfFixture, ThreeStatementsAPageWithTheirAnswers) {
    // The codes as a section file gives them: "1" and "1 " are True, all else False.
    open({"s1", "s2", "s3", "s4", "s5"}, {"1", "0", "", "1 ", "T"});
    EXPECT_EQ(shown(), QStringList({"s1", "s2", "s3"}));
    EXPECT_EQ(labels(), QStringList({"1.", "2.", "3."}));
    EXPECT_EQ(radios(*view), QStringList({"T", "F", "F"}));
    // Five statements in pages of three can start at 3 at the latest (5 - 3 + 1). That is why the
    // page down from 1 below stops at 3 instead of 4, and a second one stays there.
    EXPECT_EQ(view->scrollBar()->maximum(), 3);
    EXPECT_FALSE(doc->IsModified()); // showing the radios is no change
    view->OnPageDown();
    EXPECT_EQ(view->first(), 3);
    EXPECT_EQ(shown(), QStringList({"s3", "s4", "s5"}));
    EXPECT_EQ(radios(*view), QStringList({"F", "T", "F"}));
    view->OnPageDown();
    EXPECT_EQ(view->first(), 3);
    page(ScrollCode::Top);
    EXPECT_EQ(view->first(), 1);
    EXPECT_EQ(codes(*doc), QStringList({"1", "0", "", "1 ", "T"})); // nothing rewritten
}

TEST_F(TfFixture, EmptySlotsHaveTheirRadiosDisabled) {
    open({"s1", "s2"}, {"1", "0"});
    EXPECT_EQ(radios(*view), QStringList({"T", "F", "-"}));
    EXPECT_FALSE(view->trueRadio(2)->isEnabled());
    EXPECT_FALSE(view->falseRadio(2)->isEnabled());
    EXPECT_TRUE(view->box(2)->isReadOnly());
    openCount(0);
    EXPECT_EQ(radios(*view), QStringList({"-", "-", "-"}));
}

TEST_F(TfFixture, AClickAloneStoresTheAnswerAndNoClickStoresNothing) {
    open({"s1", "s2", "s3", "s4"}, {"1", "1", "0", "1"});
    view->falseRadio(0)->click();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(view->isClean());
    view->OnPageDown(); // page 2 to 4
    // Storing the page rewrites question 1 alone. Questions 2 and 3 were on the same page but were
    // not touched, so their codes keep the form without a blank.
    EXPECT_EQ(codes(*doc), QStringList({"0 ", "1", "0", "1"}));
    EXPECT_EQ(texts()[0], "s1");
    EXPECT_EQ(radios(*view), QStringList({"T", "F", "T"}));
    // The page starts at question 2, so slot 1 holds question 3.
    view->trueRadio(1)->click(); // question 3
    view->OnPageUp();
    EXPECT_EQ(codes(*doc), QStringList({"0 ", "1", "1 ", "1"}));
    EXPECT_EQ(radios(*view), QStringList({"F", "T", "T"}));
}

TEST_F(TfFixture, AnEditedStatementKeepsTheAnswerItsRadiosShow) {
    open({"s1", "s2"}, {"1", "0"});
    type(1, " edited");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts(), QStringList({"s1", "s2 edited"}));
    // The text edit also rewrites the code of question 2, from "0" to "0 ". Question 1 was not
    // edited and keeps "1".
    EXPECT_EQ(codes(*doc), QStringList({"1", "0 "}));
}

TEST_F(TfFixture, InsertAppendsAFalseStatementAndInsertsATrueOne) {
    openCount(0);
    view->OnInsertQuestion();
    ASSERT_EQ(doc->GetQuestionCount(), 1);
    // The statement appended to an empty section gets an empty code, which the radios show as
    // False. The next insert follows an existing statement and gets "1 ".
    EXPECT_EQ(codes(*doc), QStringList({""}));
    EXPECT_EQ(radios(*view), QStringList({"F", "-", "-"}));
    EXPECT_EQ(view->focusSlot(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->scrollBar()->maximum(), 1);

    view->OnInsertQuestion();
    EXPECT_EQ(codes(*doc), QStringList({"", "1 "}));
    EXPECT_EQ(radios(*view), QStringList({"F", "T", "-"}));
    EXPECT_EQ(view->focusSlot(), 1);
    EXPECT_EQ(view->scrollBar()->maximum(), 2); // set on every count
}

TEST_F(TfFixture, InsertFollowsTheFocusedStatementAndKeepsUnsavedEdits) {
    openCount(6);
    toPage(4);
    type(1, "+");
    type(2, "*");
    // Slot 2 on a page starting at 4 is question 6, so the new statement becomes number 7 and the
    // page moves on to 5 to keep it visible.
    view->FocusSlot(2);
    view->OnInsertQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q3", "q4", "q5+", "q6*", ""}));
    EXPECT_EQ(view->first(), 5);
    EXPECT_EQ(shown(), QStringList({"q5+", "q6*", ""}));
    EXPECT_EQ(view->focusSlot(), 2);
    EXPECT_EQ(radios(*view)[2], "T");
    EXPECT_EQ(view->scrollBar()->maximum(), 5);

    view->FocusSlot(0); // question 5
    view->OnInsertQuestion();
    // Index 5 held "q6*" before this insert, so an empty text here proves that the new statement
    // went in right after question 5.
    EXPECT_EQ(texts().at(5), "");
    EXPECT_EQ(view->focusSlot(), 1);
}

TEST_F(TfFixture, DeleteTakesTheFocusedStatementAndSetsTheRange) {
    openCount(4);
    toPage(2);
    view->FocusSlot(2);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1", "q2", "q3"}));
    // The page stays at 2 although three statements would fit on a page from 1, which leaves the
    // last slot empty. The scroll range of 3 checked below still covers this position.
    EXPECT_EQ(view->first(), 2);
    EXPECT_EQ(shown(), QStringList({"q2", "q3", ""}));
    EXPECT_EQ(labels(), QStringList({"2.", "3.", ""}));
    EXPECT_TRUE(view->box(2)->isReadOnly());
    EXPECT_EQ(radios(*view)[2], "f");           // its last state, disabled
    EXPECT_EQ(view->scrollBar()->maximum(), 3); // from every count, a page's worth too
    EXPECT_TRUE(doc->IsModified());

    openCount(2);
    view->FocusSlot(1);
    view->OnDeleteQuestion();
    EXPECT_EQ(texts(), QStringList({"q1"}));
    EXPECT_EQ(view->first(), 1);
}

TEST_F(TfFixture, FindLooksAtTheStatementsOnly) {
    open({"one", "two", "three T"}, {"1", "1", "0"});
    view->OnFind();
    // The capital T occurs in the text of statement 3 and nowhere else, since "two" has a small
    // one. The second search does not come back to the same match.
    view->OnFindNext("T", true);
    EXPECT_EQ(view->first(), 3);
    view->OnFindNext("T", true);
    EXPECT_EQ(sink.texts(), QStringList({"String was not found"}));
}

TEST_F(TfFixture, FormatCodesAndNoNewLine) {
    open({"abc def", "x"}, {"1", "1"});
    view->FocusSlot(0);
    view->box(0)->setSelection(4, 7);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kSuperscript));
    EXPECT_EQ(view->box(0)->text(), "abc {!p!}def{!e!}");
    view->FocusSlot(1);
    view->box(1)->setSelection(0, 1);
    ASSERT_TRUE(view->OnCommand(qx::cmd::kSubscript));
    EXPECT_EQ(view->box(1)->text(), "{!s!}x{!e!}");
    fw::CommandState s;
    for (const int id :
         {qx::cmd::kNewLine, qx::cmd::kAnswers, qx::cmd::kScrambleQuestionsAnswers}) {
        // Both the state query and the command must return false, so the view neither offers nor
        // runs these three.
        s.id = id;
        EXPECT_FALSE(view->OnUpdateCommand(s)) << id;
        EXPECT_FALSE(view->OnCommand(id)) << id;
    }
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts(), QStringList({"abc {!p!}def{!e!}", "{!s!}x{!e!}"}));
}

TEST_F(TfFixture, ThePictureGuardKeepsTheStoredStatement) {
    open({"{~PIC.BMP:;100~}Fish swim."}, {"1"});
    // The reference starts at 0 and its closing pair follows 14 characters, so removing it damages
    // the reference but leaves the rest of the text.
    view->box(0)->setSelection(14, 16); // the "~}"
    view->box(0)->replaceSelection(QString());
    view->falseRadio(0)->click();
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(sink.texts(), QStringList({"Question 1 changes have been discarded. You have "
                                         "edited the BMP file constant."}));
    EXPECT_EQ(texts(), QStringList({"{~PIC.BMP:;100~}Fish swim."}));
    EXPECT_EQ(codes(*doc), QStringList({"0 "})); // the answer still goes in
}

TEST_F(TfFixture, MoveCancelledKeepsTheOrderButNotAnUnstoredClick) {
    open({"s1", "s2"}, {"1", "1"});
    view->falseRadio(1)->click();
    // The callback stands in for the user while the dialog is up. It moves s2 above s1 in the list
    // and then rejects, so the new order must not reach the document.
    ModalRunner::Scoped run([](QDialog& d) {
        auto& dlg = dynamic_cast<CMoveDlg&>(d);
        // The list has to be filled before item(1) can be selected.
        dlg.ensureInitialized();
        dlg.control<QListWidget>(qx::res::kIdMoveList)->item(1)->setSelected(true);
        dlg.OnMoveUp();
        dlg.reject();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(view->OnCommand(qx::cmd::kMove));
    EXPECT_EQ(texts(), QStringList({"s1", "s2"}));
    EXPECT_EQ(codes(*doc), QStringList({"1", "0 "})); // stored before the dialog opened
}

} // namespace

namespace {

TEST_F(TfFixture, TheNumberLabelsHoldThreeDigitsBesideTheirBoxes) {
    openCount(3);
    for (int s = 0; s < 3; ++s) {
        QLabel* l = view->label(s);
        // The width is measured in the label's own font, so the check holds whatever font the
        // platform supplies.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance("999.")) << s;
        EXPECT_LE(l->geometry().right(), view->box(s)->geometry().left()) << s;
        EXPECT_LE(l->geometry().bottom(), view->trueRadio(s)->geometry().top()) << s;
    }
}

} // namespace
