#include "editors/answerdlg.h"
#include "editors/finddialog.h"
#include "editors/essayview.h"
#include "model/essaydoc.h"
#include "fw/ui/questionedit.h"
#include "app/sectioneditortestsupport.h"
#include "commandids.h"
#include "editorforms.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

// Section windows driven by the teacher's clicks and keys alone.
class EditorEvents : public apptest::SectionEditorFixture {
protected:
    void openTest(const std::vector<apptest::SectionFixture>& sections) {
        apptest::makeTest(dir.path(), "EVT", sections);
        start({path("EVT.idx")});
        ASSERT_NE(activeTestView(), nullptr);
        app->mainFrame()->show();
        QApplication::setActiveWindow(app->mainFrame());
    }
    // Makes the window that holds w the active one, and its section window the active one
    // of the work area, as a click on it does.
    static void activateWindowOf(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
                sub->mdiArea()->setActiveSubWindow(sub);
        QApplication::setActiveWindow(w->window());
        apptest::flushEvents();
    }
    // A left click into box, where the teacher clicks.
    static void clickInto(fw::QuestionEdit* box) {
        activateWindowOf(box);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        apptest::flushEvents();
    }
    static void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(to, k, mods);
        apptest::flushEvents();
    }
    // Opens section row of the test window, whichever window is active now.
    template <class View> View* openFromTest(int row) {
        for (QMdiSubWindow* sub : app->mainFrame()->findChildren<QMdiSubWindow*>())
            if (sub->findChild<CQxIdxView*>())
                activateWindowOf(sub->findChild<CQxIdxView*>());
        return openSection<View>(row);
    }
    // Selects the first count characters of box with the keys.
    static void selectHead(fw::QuestionEdit* box, int count) {
        key(box, Qt::Key_Home);
        for (int i = 0; i < count; ++i)
            key(box, Qt::Key_Right, Qt::ShiftModifier);
    }
};

TEST_F(EditorEvents, InsertFromAnEmptyBoxShowsTheNewQuestionWithTheFocusInIt) {
    struct Case {
        QStringList questions;
        int clicked;     // box clicked before Ctrl+I
        int first;       // page shown afterwards
        int focus;       // slot focused afterwards: the new question's
        int newQuestion; // its number
    };
    const Case cases[] = {
        {{}, 2, 1, 0, 1}, // a new section: question 1 in the first box
        {{}, 1, 1, 0, 1},
        {{"one"}, 2, 1, 1, 2}, // appended after question 1, which stays on the page
        {{"one"}, 1, 1, 1, 2},
        {{"a", "b", "c", "d"}, 2, 2, 2, 4}, // a full page: it moves by one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.questions.size() << " questions, box " << c.clicked);
        stop();
        openTest({{0, "Essays", ".001", c.questions}});
        auto* view = openSection<CEssayView>(0);
        ASSERT_NE(view, nullptr);
        clickInto(view->box(c.clicked));
        ASSERT_TRUE(view->box(c.clicked)->hasFocus());
        key(view->box(c.clicked), Qt::Key_I, Qt::ControlModifier);
        ASSERT_EQ(view->GetSectionDoc()->GetQuestionCount(), c.questions.size() + 1);
        EXPECT_EQ(view->first(), c.first);
        EXPECT_EQ(view->focusSlot(), c.focus);
        EXPECT_TRUE(view->box(c.focus)->hasFocus());
        EXPECT_FALSE(view->box(c.focus)->isReadOnly());
        EXPECT_EQ(view->label(c.focus)->text(), QStringLiteral("%1.").arg(c.newQuestion));
        // What the teacher types goes into the new question.
        QTest::keyClicks(view->box(c.focus), "new");
        view->OnUpdate(nullptr, 0, nullptr);
        QString text, answer;
        int n = 0;
        CEssayDoc* doc = view->GetTypedDoc();
        for (auto pos = doc->GetFirstQuestionPosition(); pos;) {
            ++n;
            auto* q = doc->GetNextQuestion(pos);
            if (n == c.newQuestion)
                q->GetQuestion(text, answer);
        }
        EXPECT_EQ(text, "new");
    }
}

TEST_F(EditorEvents, EachWindowsTextCommandsActWhereItsTeacherLastClicked) {
    openTest({{0, "First", ".001", {"alpha question", "two"}},
              {0, "Second", ".002", {"beta question", "two"}}});
    auto* a = openFromTest<CEssayView>(0);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(run(qx::cmd::kAnswers));
    auto* b = openFromTest<CEssayView>(1);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(run(qx::cmd::kAnswers));
    fw::QuestionEdit* bQuestion = b->box(0);
    fw::QuestionEdit* aAnswer = a->answerDlg().answerBox();
    fw::QuestionEdit* bAnswer = b->answerDlg().answerBox();

    clickInto(bQuestion);
    clickInto(aAnswer); // A's answer box has the focus last ...
    ASSERT_TRUE(aAnswer->hasFocus());
    clickInto(bQuestion); // ... until the teacher clicks back into B's question box
    ASSERT_TRUE(bQuestion->hasFocus());
    EXPECT_TRUE(a->answerFocus());
    EXPECT_FALSE(b->answerFocus());

    selectHead(bQuestion, 4);
    key(bQuestion, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bQuestion->text(), "{!b!}beta{!e!} question");
    EXPECT_EQ(bAnswer->text(), "1");
    EXPECT_TRUE(sink.empty()) << sink.texts().join('|').toStdString();

    QGuiApplication::clipboard()->clear();
    selectHead(bQuestion, 5);
    key(bQuestion, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "{!b!}");
    key(bQuestion, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bQuestion->text(), "beta{!e!} question");
    key(bQuestion, Qt::Key_End);
    key(bQuestion, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bQuestion->text(), "beta{!e!} question{!b!}");
    EXPECT_EQ(bAnswer->text(), "1");

    // A's own commands (its answer box's context menu) go to A's answer box, where its
    // teacher clicked last.
    for (QMdiSubWindow* sub : app->mainFrame()->findChildren<QMdiSubWindow*>())
        if (sub->isAncestorOf(a))
            sub->mdiArea()->setActiveSubWindow(sub);
    clickInto(aAnswer);
    aAnswer->selectAll();
    ASSERT_TRUE(run(qx::cmd::kBold));
    EXPECT_EQ(aAnswer->text(), "{!b!}1{!e!}");
    EXPECT_EQ(a->box(0)->text(), "alpha question");
}

TEST_F(EditorEvents, FindTakesTheKeysAndWalksUpWithoutSkippingOrRepeating) {
    openTest({{0, "Essays", ".001", {"hit one", "hit two", "x", "x", "x", "hit six", "x"}}});
    auto* view = openSection<CEssayView>(0);
    ASSERT_NE(view, nullptr);
    view->OnVScroll(fw::ScrollCode::ThumbPosition, 5);
    clickInto(view->box(0));
    key(view->box(0), Qt::Key_F3, Qt::AltModifier);
    CFindDialog* dialog = view->findDialog();
    ASSERT_NE(dialog, nullptr);
    // The teacher's keys go to the dialog's text field, not into the question.
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    auto* field = dialog->control<QLineEdit>(qx::res::kIdFindText);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), "hit");
    EXPECT_EQ(field->text(), "hit");
    EXPECT_EQ(view->box(0)->text(), "x");

    auto* up = dialog->control<QRadioButton>(qx::res::kIdFindUp);
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(4, up->height() / 2));
    ASSERT_FALSE(dialog->searchDown());
    QList<int> pages;
    for (int i = 0; i < 2; ++i) {
        key(field, Qt::Key_Return); // Find Next
        pages << view->first();
    }
    EXPECT_EQ(pages, QList<int>({2, 1}));
    EXPECT_TRUE(sink.empty());
    key(field, Qt::Key_Return);
    EXPECT_EQ(sink.texts(), QStringList{"String was not found"});
    EXPECT_FALSE(view->findOpen());
    EXPECT_EQ(view->findDialog(), nullptr);
}

TEST_F(EditorEvents, DeleteAfterAFindHitOnTheLastQuestionShowsTheOneBefore) {
    openTest({{0, "Essays", ".001", {"a", "b", "c", "d", "last"}}});
    auto* view = openSection<CEssayView>(0);
    ASSERT_NE(view, nullptr);
    clickInto(view->box(0));
    key(view->box(0), Qt::Key_F3, Qt::AltModifier);
    ASSERT_NE(view->findDialog(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "last");
    key(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(view->first(), 5);
    key(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(view->findDialog(), nullptr);
    clickInto(view->box(0));
    key(view->box(0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(view->GetSectionDoc()->GetQuestionCount(), 4);
    EXPECT_EQ(view->first(), 4);
    EXPECT_EQ(view->box(0)->text(), "d");
    EXPECT_FALSE(view->box(0)->isReadOnly());
}

} // namespace
