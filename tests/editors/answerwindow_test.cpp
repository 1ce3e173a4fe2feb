#include "editors/editortestsupport.h"
#include "commandids.h"
#include "editorforms.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

namespace {

using edtest::EssayFixture;
using edtest::IdentFixture;

// Seven questions "q1".."q7" with answers "a1".."a7"; the page from 4, slot 1 focused.
class AnswerWindow : public EssayFixture {
protected:
    // Slot 1 of the page from 4 is question 5, which is element 4 of the zero-based answers list.
    // A test may call this again to start over with seven fresh questions.
    void SetUp() override {
        openCount(7);
        toPage(4);
        view->FocusSlot(1);
    }
    CAnswerDlg& dlg() { return view->answerDlg(); }
    QString answerText() { return dlg().answerBox()->text(); }
    // Inserts through a cursor on the box's document and not by key events, so the box's own key
    // handling takes no part.
    void typeAnswer(const QString& more) {
        QTextCursor c = dlg().answerBox()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(more);
    }
    // Searches the top level of the menu bar and compares the label with its ampersand; nullptr
    // when nothing matches.
    QAction* menuAction(const QString& label) {
        for (QAction* a : dlg().menuBar()->actions())
            if (a->text() == label)
                return a;
        return nullptr;
    }
};

TEST_F(AnswerWindow, OpensOnTheFocusedQuestionWithTheSectionsCaption) {
    view->OnAnswers();
    EXPECT_TRUE(view->answersOpen());
    EXPECT_TRUE(dlg().IsOpen());
    EXPECT_EQ(answerText(), "a5");
    EXPECT_EQ(dlg().windowTitle(), "TEST.001 Answers - 5");
    fw::CommandState answers{qx::cmd::kAnswers};
    ASSERT_TRUE(view->OnUpdateCommand(answers));
    EXPECT_TRUE(answers.enabled);
    EXPECT_TRUE(answers.checked);
}

TEST_F(AnswerWindow, FollowsTheFocusAndThePageStoringEachEditFirst) {
    view->OnAnswers();
    typeAnswer(" edited");
    view->FocusSlot(2); // a click into the box of slot 2
    // The edit has to be in the document before the box is refilled with a6, or it would be lost.
    EXPECT_EQ(answers()[4], "a5 edited");
    EXPECT_EQ(answerText(), "a6");
    EXPECT_EQ(dlg().windowTitle(), "TEST.001 Answers - 6");
    EXPECT_TRUE(doc->IsModified());

    typeAnswer("!");
    view->OnPageDown(); // to the page from 5: the window shows question 5
    EXPECT_EQ(answers()[5], "a6!");
    // A page holds three questions, so paging from 4 stops at 5, where 5, 6 and 7 fill it.
    EXPECT_EQ(view->first(), 5);
    EXPECT_EQ(answerText(), "a5 edited");
}

TEST_F(AnswerWindow, ClosingWithAnUnchangedAnswerStoresNothing) {
    view->OnAnswers();
    view->OnAnswers();
    EXPECT_FALSE(view->answersOpen());
    EXPECT_FALSE(dlg().IsOpen());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view->focusSlot(), 1); // the question box gets the focus back
    EXPECT_FALSE(view->answerFocus());
}

TEST_F(AnswerWindow, BlankRunsAreShownReducedAndStoredOnlyWhenEdited) {
    open({"q"}, {"wide   answer"});
    view->OnAnswers();
    EXPECT_EQ(answerText(), "wide answer");
    view->OnAnswers();
    // Showing the answer with one blank must not count as an edit: the three blanks survive an
    // open and close. Only after the dot is typed does the reduced text replace them.
    EXPECT_EQ(answers()[0], "wide   answer");
    view->OnAnswers();
    typeAnswer(".");
    view->OnAnswers();
    EXPECT_EQ(answers()[0], "wide answer.");
}

TEST_F(AnswerWindow, EveryWayOfClosingStoresTheAnswer) {
    struct Way {
        const char* name;
        std::function<void(CAnswerDlg&)> close;
    };
    const Way ways[] = {
        {"Answers command", [this](CAnswerDlg&) { view->OnCommand(qx::cmd::kAnswers); }},
        {"Close on its menu", [this](CAnswerDlg&) { menuAction("C&lose")->trigger(); }},
        {"close box", [](CAnswerDlg& d) { d.close(); }},
        {"Escape",
         [](CAnswerDlg& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &esc);
         }},
        {"close request", [](CAnswerDlg& d) { d.OnCommand(qx::res::answercmd::kCloseRequest); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Starts over with unedited answers, so that "a5 via close" can only come from this way of
        // closing.
        SetUp();
        view->OnAnswers();
        typeAnswer(" via close");
        way.close(dlg());
        edtest::flushEvents();
        EXPECT_FALSE(view->answersOpen());
        EXPECT_FALSE(dlg().IsOpen());
        EXPECT_EQ(answers()[4], "a5 via close");
        // The next Answers command opens it again at once.
        view->OnAnswers();
        EXPECT_TRUE(view->answersOpen());
        EXPECT_TRUE(dlg().IsOpen());
        // Leaves the window closed for the next way in the table.
        view->OnAnswers();
    }
}

TEST_F(AnswerWindow, EnterInTheAnswerBoxDoesNothing) {
    view->OnAnswers();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to the box, where it must not change the text, and then to the window, which
    // must not close on it.
    QCoreApplication::sendEvent(dlg().answerBox(), &enter);
    QCoreApplication::sendEvent(&dlg(), &enter);
    edtest::flushEvents();
    EXPECT_TRUE(view->answersOpen());
    EXPECT_TRUE(dlg().IsOpen());
    EXPECT_EQ(answerText(), "a5");
}

TEST_F(AnswerWindow, NoQuestionToShowLeavesTheBoxEmptyAndReadOnly) {
    openCount(2);
    view->FocusSlot(0);
    view->OnAnswers();
    EXPECT_EQ(answerText(), "a1");
    view->FocusSlot(2); // an empty box
    EXPECT_EQ(answerText(), "");
    EXPECT_TRUE(dlg().answerBox()->isReadOnly());
    EXPECT_EQ(dlg().windowTitle(), "TEST.001 Answers");
    view->FocusSlot(1);
    EXPECT_FALSE(dlg().answerBox()->isReadOnly());
    EXPECT_EQ(answerText(), "a2");
    EXPECT_EQ(dlg().windowTitle(), "TEST.001 Answers - 2");
}

TEST_F(AnswerWindow, AnEmptySectionOpensAnEmptyReadOnlyWindow) {
    openCount(0);
    view->OnAnswers();
    EXPECT_TRUE(dlg().answerBox()->isReadOnly());
    EXPECT_EQ(answerText(), "");
    // The open window turns from read-only to editable as soon as there is a question to answer.
    view->OnInsertQuestion();
    EXPECT_FALSE(dlg().answerBox()->isReadOnly());
    typeAnswer("new answer");
    view->OnAnswers();
    EXPECT_EQ(answers(), QStringList{"new answer"});
}

TEST_F(AnswerWindow, StoringThePageStoresAnEditedAnswer) {
    view->OnAnswers();
    typeAnswer("?");
    EXPECT_TRUE(doc->IsModified());      // known at once, so closing the window asks to save
    view->OnUpdate(nullptr, 0, nullptr); // what a save does first
    EXPECT_EQ(answers()[3], "a4");       // the page show moved the window to question 4
    EXPECT_EQ(answers()[4], "a5?");
}

TEST_F(AnswerWindow, ItsMenuHasItsOwnCommands) {
    view->OnAnswers();
    // Selects both characters of "a5", so Bold puts its marks around the whole answer.
    dlg().answerBox()->setSelection(0, 2);
    QMenu* character = nullptr;
    for (QAction* a : dlg().menuBar()->actions())
        if (a->menu())
            character = a->menu();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->title(), "C&haracter");
    QStringList labels;
    for (QAction* a : character->actions())
        labels << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(labels,
              QStringList({"&Bold", "&Italic", "&Underline", "-", "&Subscript", "Su&perscript"}));
    character->actions()[0]->trigger();
    EXPECT_EQ(answerText(), "{!b!}a5{!e!}");
    ASSERT_NE(menuAction("C&ut"), nullptr);
    ASSERT_NE(menuAction("&Copy"), nullptr);
    ASSERT_NE(menuAction("&Paste"), nullptr);
}

TEST_F(IdentFixture, TheIdentificationCaptionComesFromItsTitle) {
    openCount(3);
    // Set before the window opens, so the caption starts with BIO.005; slot 2 of the first page is
    // question 3.
    doc->SetTitle("BIO.005");
    view->FocusSlot(2);
    view->OnAnswers();
    EXPECT_EQ(view->answerDlg().windowTitle(), "BIO.005 Answers - 3");
    EXPECT_EQ(view->answerDlg().answerBox()->text(), "a3");
}

TEST_F(AnswerWindow, OpensBesideTheFormThenWhereItWasLeftAlwaysOnTheScreen) {
    view->move(0, 0);
    view->show();
    const QRect screen = view->screen()->availableGeometry();
    const QRect form(view->mapToGlobal(QPoint(0, 0)), view->size());
    view->OnAnswers();
    const QRect first = dlg().frameGeometry();
    EXPECT_TRUE(screen.contains(first));
    for (int j = 0; j < view->BoxCount(); ++j) {
        const QRect box(view->box(j)->mapToGlobal(QPoint(0, 0)), view->box(j)->size());
        EXPECT_FALSE(first.intersects(box)) << "box " << j;
    }
    EXPECT_FALSE(first.intersects(form));

    // Moved by the teacher: it opens there again.
    const QPoint moved = first.topLeft() + QPoint(30, -20);
    dlg().move(moved);
    view->OnAnswers();
    view->OnAnswers();
    EXPECT_EQ(dlg().pos(), moved);
    // Left partly off the screen: it comes back whole.
    dlg().move(screen.right() - 20, screen.bottom() - 10);
    view->OnAnswers();
    view->OnAnswers();
    EXPECT_TRUE(screen.contains(dlg().frameGeometry()));
    view->OnAnswers();
}

} // namespace
