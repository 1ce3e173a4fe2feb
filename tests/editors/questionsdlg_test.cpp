// The Questions dialog as the teacher works it: mouse and keys on the list, the "Total:"
// read-out and the lines OK hands back.
#include "editors/questionsdlg.h"
#include "fw/core/recordingmessagesink.h"

#include "getquestionsdialogs.h"
#include "messagecatalogue.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Listed as "  1. a" ... "  5. e", "ANSWERS:   f", "  6. g", "  7. h": eight rows, all in
// sight, with room below the last.
const QStringList kLines = {"a", "b", "c", "d", "e", "ANSWERS:   f", "g", "h"};

enum class Do { Click, CtrlClick, ShiftClick, CtrlShiftClick, RightClick, ClickBelow, Drag, Key };

struct Step {
    Do what;
    int row = 0; // the row clicked, pressed on, or the key
    int to = 0;  // Drag: the row the mouse is let go on
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Step Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Do::Key, key, 0, modifiers};
}

// A Questions dialog listing kLines, shown, and the user's hand on it.
class ShownDialog {
public:
    ShownDialog() {
        dlg.m_pList = &kLines;
        dlg.m_strTypeName = QStringLiteral("Essay");
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        list = dlg.control<QAbstractItemView>(qx::res::kIdQuestionsList);
    }

    QString Total() const { return dlg.control<QLineEdit>(qx::res::kIdQuestionsTotal)->text(); }
    QPoint RowCenter(int row) const {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    void Play(const Step& step) {
        QWidget* viewport = list->viewport();
        switch (step.what) {
        case Do::Click:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(step.row));
            break;
        case Do::CtrlClick:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowCenter(step.row));
            break;
        case Do::ShiftClick:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowCenter(step.row));
            break;
        case Do::CtrlShiftClick:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                              RowCenter(step.row));
            break;
        case Do::RightClick:
            QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, RowCenter(step.row));
            break;
        case Do::ClickBelow: {
            const QRect last = list->visualRect(list->model()->index(kLines.size() - 1, 0));
            ASSERT_LT(last.bottom() + 10, viewport->height());
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                              QPoint(last.center().x(), last.bottom() + 10));
            break;
        }
        case Do::Drag: {
            const QPoint from = RowCenter(step.row);
            const QPoint to = RowCenter(step.to);
            QTest::mousePress(viewport, Qt::LeftButton, step.modifiers, from);
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, step.modifiers);
            QApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, step.modifiers, to);
            break;
        }
        case Do::Key:
            QTest::keyClick(list, Qt::Key(step.row), step.modifiers);
            break;
        }
    }

    CQuestionsDlg dlg;
    QAbstractItemView* list = nullptr;
};

// Every way of choosing lines the list box offers, each ending in what "Total:" shows and
// what OK hands back (the chosen rows in list order).
TEST(QuestionsDialogGestures, TotalAndChosenRowsFollowTheMouseAndTheKeys) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {"a click chooses its line alone",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::Click, 5}},
         {5}},
        {"ctrl+click adds lines and takes them away",
         {{Do::CtrlClick, 6}, {Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::CtrlClick, 1}},
         {3, 6}},
        {"a click on a chosen line keeps only that one",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::Click, 3}},
         {3}},
        {"shift+click chooses the run from the line clicked last",
         {{Do::Click, 2}, {Do::ShiftClick, 5}},
         {2, 3, 4, 5}},
        {"a second shift+click replaces the run",
         {{Do::Click, 2}, {Do::ShiftClick, 5}, {Do::ShiftClick, 0}},
         {0, 1, 2}},
        {"shift+click keeps the lines chosen before the run",
         {{Do::CtrlClick, 6}, {Do::CtrlClick, 1}, {Do::ShiftClick, 3}},
         {1, 2, 3, 6}},
        {"ctrl+shift+click adds a run",
         {{Do::CtrlClick, 0}, {Do::CtrlClick, 4}, {Do::CtrlShiftClick, 6}},
         {0, 4, 5, 6}},
        {"ctrl+click in a run takes one line out of it",
         {{Do::Click, 2}, {Do::ShiftClick, 5}, {Do::CtrlClick, 3}},
         {2, 4, 5}},
        {"shift+click after taking a line away runs from that line",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::CtrlClick, 3}, {Do::ShiftClick, 5}},
         {1, 3, 4, 5}},
        {"a right click on a chosen line keeps the choice, elsewhere it chooses that line",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::RightClick, 3}},
         {1, 3}},
        {"a right click on an unchosen line chooses it alone",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 3}, {Do::RightClick, 6}},
         {6}},
        {"dragging chooses the lines passed over",
         {{Do::CtrlClick, 7}, {Do::Drag, 1, 4}},
         {1, 2, 3, 4}},
        {"ctrl+dragging from a chosen line takes the lines passed over away",
         {Key(Qt::Key_A, Qt::ControlModifier), {Do::Drag, 2, 4, Qt::ControlModifier}},
         {0, 1, 5, 6, 7}},
        {"ctrl+dragging from an unchosen line adds them",
         {{Do::CtrlClick, 7}, {Do::Drag, 1, 3, Qt::ControlModifier}},
         {1, 2, 3, 7}},
        {"arrows move the choice, shift+arrows stretch it",
         {{Do::Click, 1},
          Key(Qt::Key_Down),
          Key(Qt::Key_Down, Qt::ShiftModifier),
          Key(Qt::Key_Down, Qt::ShiftModifier),
          Key(Qt::Key_Down, Qt::ShiftModifier),
          Key(Qt::Key_Up, Qt::ShiftModifier)},
         {2, 3, 4}},
        {"shift+end and home",
         {{Do::Click, 3}, Key(Qt::Key_End, Qt::ShiftModifier)},
         {3, 4, 5, 6, 7}},
        {"home chooses the first line alone",
         {{Do::Click, 3}, Key(Qt::Key_End, Qt::ShiftModifier), Key(Qt::Key_Home)},
         {0}},
        {"ctrl+arrows move without choosing",
         {{Do::CtrlClick, 1},
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Up, Qt::ControlModifier)},
         {1}},
        // The blank a space types also goes on to the next line that starts with one (a
        // numbered line), with the same command.
        {"ctrl+space toggles the line and the next numbered line",
         {{Do::CtrlClick, 1},
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Space, Qt::ControlModifier)},
         {1, 3, 4}},
        {"ctrl+space passes over an answer group line",
         {{Do::CtrlClick, 4}, Key(Qt::Key_Space, Qt::ControlModifier)},
         {6}},
        {"space chooses the line, then the next numbered line alone",
         {{Do::CtrlClick, 1},
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Space)},
         {4}},
        {"a letter goes to the line it starts and chooses it alone",
         {{Do::CtrlClick, 1}, {Do::CtrlClick, 2}, Key(Qt::Key_A)},
         {5}},
        {"ctrl+a chooses every line",
         {{Do::CtrlClick, 2}, Key(Qt::Key_A, Qt::ControlModifier)},
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a click below the lines chooses none",
         {Key(Qt::Key_A, Qt::ControlModifier), {Do::ClickBelow}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownDialog shown;
        ASSERT_NE(shown.list, nullptr);
        for (const Step& step : c.steps)
            shown.Play(step);
        EXPECT_EQ(shown.Total(), QString::number(c.chosen.size()));
        CQuestionsDlg& dlg = shown.dlg;
        fw::RecordingMessageSink messages;
        fw::ScopedMessageSink sink(messages);
        dlg.accept();
        if (c.chosen.empty()) {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(messages.texts(),
                      QStringList{QString::fromLatin1(qx::msg::kSelectOneQuestion)});
        } else {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.m_nSelection, c.chosen);
            EXPECT_EQ(dlg.m_nSelCount, int(c.chosen.size()));
        }
    }
}

// Double-click on a line chooses it and confirms the dialog.
TEST(QuestionsDialogGestures, DoubleClickChoosesTheLineAndConfirms) {
    ShownDialog shown;
    ASSERT_NE(shown.list, nullptr);
    shown.Play({Do::CtrlClick, 1});
    // As the window system delivers it: a click, then a press that is also a double-click.
    QWidget* viewport = shown.list->viewport();
    const QPoint at = shown.RowCenter(4);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(shown.dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shown.dlg.m_nSelection, std::vector<int>{4});
    EXPECT_FALSE(shown.dlg.isVisible());
}

// The list shows the numbered lines and answers assistive tools as a list of them.
TEST(QuestionsDialogGestures, ListsTheNumberedLinesAsAnAccessibleList) {
    ShownDialog shown;
    const QAbstractItemModel* rows = shown.list ? shown.list->model() : nullptr;
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("  1. a"));
    EXPECT_EQ(rows->index(5, 0).data().toString(), QStringLiteral("ANSWERS:   f"));
    EXPECT_EQ(rows->index(7, 0).data().toString(), QStringLiteral("  7. h"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->childCount(), kLines.size());
    QAccessibleInterface* row = list->child(6);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("  6. g"));
    EXPECT_EQ(shown.Total(), QStringLiteral("0"));
}

// Assistive tools hear of the line with the focus whether it is chosen.
TEST(QuestionsDialogGestures, TheLineWithTheFocusSaysWhetherItIsChosen) {
    ShownDialog shown;
    ASSERT_NE(shown.list, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.list);
    ASSERT_NE(list, nullptr);
    const auto state = [&](int row) {
        QAccessibleInterface* line = list->child(row);
        return line ? line->state() : QAccessible::State();
    };
    shown.Play({Do::CtrlClick, 2});
    EXPECT_TRUE(state(2).focused);
    EXPECT_TRUE(state(2).selected);
    shown.Play({Do::CtrlClick, 2});
    EXPECT_FALSE(state(2).selected);
    shown.Play({Do::CtrlClick, 4});
    EXPECT_TRUE(state(4).selected);
    shown.Play(Key(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_TRUE(state(5).focused);
    EXPECT_FALSE(state(5).selected);
    shown.Play(Key(Qt::Key_Space, Qt::ControlModifier)); // and on to the next numbered line
    EXPECT_TRUE(state(6).focused);
    EXPECT_TRUE(state(6).selected);
    shown.Play(Key(Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_TRUE(state(5).focused);
    EXPECT_TRUE(state(5).selected);
    shown.Play(Key(Qt::Key_A, Qt::ControlModifier));
    EXPECT_TRUE(state(5).selected);
    shown.Play({Do::ClickBelow});
    EXPECT_FALSE(state(5).selected);
}

// Assistive tools hear every chosen line, and a line they toggle is chosen or not as a
// Ctrl+click makes it, the total with it.
TEST(QuestionsDialogGestures, AssistiveToolsHearEveryChosenLine) {
    ShownDialog shown;
    ASSERT_NE(shown.list, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.list);
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto chosenHeard = [&] {
        std::vector<int> rows;
        for (int row = 0; row < list->childCount(); ++row)
            if (list->child(row) && list->child(row)->state().selected)
                rows.push_back(row);
        return rows;
    };
    shown.Play({Do::CtrlClick, 1});
    shown.Play({Do::CtrlClick, 3});
    shown.Play({Do::CtrlClick, 6});
    EXPECT_EQ(chosenHeard(), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(table->selectedRows(), (QList<int>{1, 3, 6}));
    EXPECT_EQ(table->selectedCellCount(), 3);
    EXPECT_EQ(shown.Total(), QStringLiteral("3"));

    QAccessibleInterface* line = list->child(3);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->actionInterface(), nullptr);
    line->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(chosenHeard(), (std::vector<int>{1, 6}));
    EXPECT_EQ(shown.Total(), QStringLiteral("2"));
    line->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(chosenHeard(), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(shown.Total(), QStringLiteral("3"));
}

} // namespace
