// What assistive tools hear of an ExtendedListBox: for the same lines and the same picks,
// what they hear of a plain list widget with extended selection.
#include "fw/ui/extendedlistbox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 30; // more than the lists show
constexpr int kCurrent = 4;

QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("%1. question %1").arg(i + 1);
    return lines;
}

enum class Act {
    Toggle,     // a Ctrl+click
    Run,        // rows row..to added, as a Shift+click
    SelectAll,  // Ctrl+A
    Clear,      // a plain click elsewhere takes every line away
    ToolToggle, // the tools' "Toggle" on a line
    ToolSelectRow,
    ToolUnselectRow,
    ToolSelectColumn,
    ToolUnselectColumn,
};

struct Pick {
    Act act;
    int row = 0;
    int to = 0;
};

void Play(QAbstractItemView* list, const Pick& pick) {
    QItemSelectionModel* chosen = list->selectionModel();
    const QModelIndex row = list->model()->index(pick.row, 0);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(iface, nullptr);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    switch (pick.act) {
    case Act::Toggle:
        chosen->select(row, QItemSelectionModel::Toggle);
        break;
    case Act::Run:
        chosen->select(QItemSelection(row, list->model()->index(pick.to, 0)),
                       QItemSelectionModel::Select);
        break;
    case Act::SelectAll:
        list->selectAll();
        break;
    case Act::Clear:
        chosen->select(QItemSelection(), QItemSelectionModel::Clear);
        break;
    case Act::ToolToggle: {
        QAccessibleInterface* line = iface->child(pick.row);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->actionInterface(), nullptr);
        line->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    case Act::ToolSelectRow:
        EXPECT_TRUE(table->selectRow(pick.row));
        break;
    case Act::ToolUnselectRow:
        EXPECT_TRUE(table->unselectRow(pick.row));
        break;
    case Act::ToolSelectColumn:
        EXPECT_TRUE(table->selectColumn(0));
        break;
    case Act::ToolUnselectColumn:
        EXPECT_TRUE(table->unselectColumn(0));
        break;
    }
}

std::string Bits(const QAccessible::State& state) {
    quint64 bits = 0;
    static_assert(sizeof(state) <= sizeof(bits));
    std::memcpy(&bits, &state, sizeof(state));
    return QString::number(bits, 16).toStdString() + (state.selected ? " selected" : "") +
           (state.focused ? " focused" : "") + (state.invisible ? " invisible" : "");
}

std::string Rows(QList<int> rows) {
    std::sort(rows.begin(), rows.end()); // the order the picks came in is not told
    std::string text;
    for (const int row : rows)
        text += std::to_string(row) + " ";
    return text;
}

std::string Name(const QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name).toStdString() : "(none)";
}

// Everything the tools can ask of the list and of each line, one line of text each.
std::vector<std::string> Heard(QAbstractItemView* list) {
    std::vector<std::string> heard;
    list->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    if (!iface || !iface->tableInterface())
        return {"no table"};
    QAccessibleTableInterface* table = iface->tableInterface();
    heard.push_back("list role " + std::to_string(iface->role()) + " name '" + Name(iface) +
                    "' state " + Bits(iface->state()) + " children " +
                    std::to_string(iface->childCount()) + " focus child '" +
                    Name(iface->focusChild()) + "'");
    heard.push_back("table " + std::to_string(table->rowCount()) + "x" +
                    std::to_string(table->columnCount()) + " column '" +
                    table->columnDescription(0).toStdString() + "' row '" +
                    table->rowDescription(2).toStdString() + "'");
    QList<int> cellRows;
    for (QAccessibleInterface* cell : table->selectedCells())
        cellRows.append(cell && cell->tableCellInterface() ? cell->tableCellInterface()->rowIndex()
                                                           : -1);
    heard.push_back("selected cells " + std::to_string(table->selectedCellCount()) + ": " +
                    Rows(cellRows));
    heard.push_back("selected rows " + std::to_string(table->selectedRowCount()) + ": " +
                    Rows(table->selectedRows()));
    heard.push_back("selected columns " + std::to_string(table->selectedColumnCount()) + ": " +
                    Rows(table->selectedColumns()) + (table->isColumnSelected(0) ? "whole" : ""));
    for (int row = 0; row < iface->childCount(); ++row) {
        QAccessibleInterface* line = iface->child(row);
        if (!line) {
            heard.push_back("row " + std::to_string(row) + " missing");
            continue;
        }
        const QPoint middle = line->rect().center();
        const bool atItsPlace =
            line->state().invisible || iface->childAt(middle.x(), middle.y()) == line;
        QAccessibleTableCellInterface* cell = line->tableCellInterface();
        QAccessibleActionInterface* actions = line->actionInterface();
        heard.push_back(
            "row " + std::to_string(row) + " role " + std::to_string(line->role()) + " '" +
            Name(line) + "' state " + Bits(line->state()) + " cell " +
            (cell ? std::to_string(cell->rowIndex()) + "," + std::to_string(cell->columnIndex()) +
                        (cell->isSelected() ? " selected" : "")
                  : "none") +
            (table->isRowSelected(row) ? " row selected" : "") + " actions " +
            (actions ? actions->actionNames().join(',').toStdString() : "none") + " index " +
            std::to_string(iface->indexOfChild(line)) + (line->parent() == iface ? "" : " orphan") +
            (table->cellAt(row, 0) == line ? "" : " other cell") +
            (atItsPlace ? "" : " elsewhere"));
    }
    return heard;
}

// The two lists side by side in one window, the same size, the same line current.
class Beside {
public:
    Beside() {
        box = new fw::ExtendedListBox(&window);
        plain = new QListWidget(&window);
        box->setLines(Lines());
        plain->addItems(Lines());
        plain->setSelectionMode(QAbstractItemView::ExtendedSelection);
        plain->setGeometry(10, 10, 180, 120);
        box->setGeometry(200, 10, 180, 120);
        window.resize(400, 150);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(box), Plain()})
            list->selectionModel()->setCurrentIndex(list->model()->index(kCurrent, 0),
                                                    QItemSelectionModel::NoUpdate);
    }
    QAbstractItemView* Plain() const { return plain; }

    QWidget window;
    fw::ExtendedListBox* box;
    QListWidget* plain;
};

TEST(ExtendedListBoxAccessible, ToolsHearTheChosenLinesAsOfAPlainList) {
    struct Case {
        const char* name;
        std::vector<Pick> picks;
    };
    const Case cases[] = {
        {"none", {}},
        {"lines apart, some out of sight",
         {{Act::Toggle, 1},
          {Act::Toggle, 4},
          {Act::Toggle, 5},
          {Act::Toggle, 12},
          {Act::Toggle, 27}}},
        {"every line", {{Act::SelectAll}}},
        {"every line but the first and the last",
         {{Act::SelectAll}, {Act::Toggle, 0}, {Act::Toggle, kLines - 1}}},
        {"a run with a hole", {{Act::Run, 3, 9}, {Act::Toggle, 6}, {Act::Toggle, 20}}},
        {"taken back to none", {{Act::Toggle, 2}, {Act::Toggle, 8}, {Act::Clear}}},
        {"the tools' own picks",
         {{Act::ToolToggle, 2},
          {Act::ToolToggle, 7},
          {Act::ToolSelectRow, 10},
          {Act::ToolUnselectRow, 7},
          {Act::ToolToggle, 2},
          {Act::ToolSelectRow, 25}}},
        {"the tools choose every line and take one away",
         {{Act::ToolSelectColumn}, {Act::ToolUnselectRow, 3}}},
        {"the tools take every line away",
         {{Act::Toggle, 3},
          {Act::ToolSelectColumn},
          {Act::ToolUnselectColumn},
          {Act::ToolToggle, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beside beside;
        for (const Pick& pick : c.picks) {
            Play(beside.box, pick);
            Play(beside.Plain(), pick);
        }
        EXPECT_EQ(Heard(beside.box), Heard(beside.Plain()));
    }
}

// A line's interface is made once and kept; new lines are heard as new, none chosen.
TEST(ExtendedListBoxAccessible, NewLinesAreHeardAfresh) {
    fw::ExtendedListBox box;
    box.setLines({"a", "b", "c", "d"});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->tableInterface(), nullptr);
    QAccessibleInterface* b = iface->child(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(iface->child(1), b);
    box.selectionModel()->select(box.model()->index(1, 0), QItemSelectionModel::Toggle);
    EXPECT_TRUE(b->state().selected);
    EXPECT_EQ(iface->tableInterface()->selectedRows(), QList<int>{1});

    box.setLines({"x", "y"});
    EXPECT_EQ(iface->childCount(), 2);
    QAccessibleInterface* y = iface->child(1);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->text(QAccessible::Name), QStringLiteral("y"));
    EXPECT_FALSE(y->state().selected);
    EXPECT_EQ(iface->tableInterface()->selectedCellCount(), 0);
    EXPECT_EQ(iface->child(3), nullptr);
    EXPECT_EQ(iface->child(-1), nullptr);
}

} // namespace
