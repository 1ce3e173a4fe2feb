// The chosen rows of a list kept as bits: every command means what it means to
// QItemSelectionModel, which each case runs beside it on the same rows.
#include "fw/ui/chosenrowsselectionmodel.h"
#include "fw/ui/linelistmodel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using fw::ChosenRowsSelectionModel;
using Flags = QItemSelectionModel::SelectionFlags;

constexpr int kRows = 150; // more than two words of bits

struct Command {
    int first;
    int last; // first..last, or no rows when first < 0
    Flags flags;
};

// The rows of each command, plain and as bits, beside each other.
class Beside {
public:
    Beside() : m_plain(&m_lines), m_bits(&m_lines) {
        QStringList lines;
        for (int i = 0; i < kRows; ++i)
            lines << QString::number(i);
        m_lines.setLines(lines);
        QObject::connect(&m_bits, &QItemSelectionModel::selectionChanged,
                         [this](const QItemSelection& selected, const QItemSelection& deselected) {
                             for (const QModelIndex& i : deselected.indexes())
                                 EXPECT_EQ(m_reported.erase(i.row()), 1u) << i.row();
                             for (const QModelIndex& i : selected.indexes())
                                 EXPECT_TRUE(m_reported.insert(i.row()).second) << i.row();
                         });
    }

    void Run(const Command& c) {
        QItemSelection rows;
        if (c.first >= 0)
            rows.select(m_lines.index(c.first), m_lines.index(c.last));
        m_plain.select(rows, c.flags);
        m_bits.select(rows, c.flags);
    }

    // The same rows chosen, counted and reported.
    void ExpectSame() const {
        std::vector<int> plain;
        for (int row = 0; row < kRows; ++row) {
            const bool chosen = m_plain.isSelected(m_lines.index(row));
            ASSERT_EQ(m_bits.isChosen(row), chosen) << "row " << row;
            if (chosen)
                plain.push_back(row);
        }
        EXPECT_EQ(m_bits.chosenRows(), plain);
        EXPECT_EQ(m_bits.chosenCount(), qsizetype(plain.size()));
        EXPECT_EQ(std::vector<int>(m_reported.begin(), m_reported.end()), plain);
    }

    fw::LineListModel m_lines;
    QItemSelectionModel m_plain;
    ChosenRowsSelectionModel m_bits;
    std::set<int> m_reported; // the rows selectionChanged has told of
};

constexpr Flags kSelect = QItemSelectionModel::Select;
constexpr Flags kDeselect = QItemSelectionModel::Deselect;
constexpr Flags kToggle = QItemSelectionModel::Toggle;
constexpr Flags kClearAndSelect = QItemSelectionModel::ClearAndSelect;
constexpr Flags kSelectCurrent = QItemSelectionModel::SelectCurrent;
constexpr Flags kToggleCurrent = QItemSelectionModel::ToggleCurrent;
constexpr Flags kDeselectCurrent = QItemSelectionModel::Deselect | QItemSelectionModel::Current;
constexpr Flags kClear = QItemSelectionModel::Clear;
constexpr Flags kClearSelectCurrent = QItemSelectionModel::Clear | kSelectCurrent;
constexpr Flags kRowsFlag = QItemSelectionModel::Rows;

TEST(ChosenRowsSelectionModel, EveryCommandMeansWhatItMeansToTheItemSelectionModel) {
    struct Case {
        const char* name;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {"toggles on and off", {{3, 3, kToggle}, {70, 70, kToggle}, {3, 3, kToggle}}},
        {"select and deselect runs over word edges",
         {{60, 130, kSelect}, {64, 64, kDeselect}, {0, 149, kDeselect}, {127, 128, kSelect}}},
        {"clear and select keeps one run", {{1, 5, kSelect}, {90, 99, kClearAndSelect}}},
        {"a stretched run replaces the run before it",
         {{10, 10, kSelect},
          {10, 20, kSelectCurrent},
          {10, 15, kSelectCurrent},
          {5, 10, kSelectCurrent}}},
        {"a stretched run over rows chosen before leaves them chosen",
         {{12, 12, kToggle},
          {30, 30, kToggle},
          {30, 40, kSelectCurrent},
          {30, 31, kSelectCurrent},
          {8, 30, kSelectCurrent}}},
        {"a toggling run toggles against the rows made final",
         {{0, 9, kSelect}, {5, 5, kToggle}, {5, 12, kToggleCurrent}, {5, 7, kToggleCurrent}}},
        {"a deselecting run shrinks back",
         {{0, 149, kSelect},
          {40, 80, kDeselectCurrent},
          {40, 50, kDeselectCurrent},
          {60, 60, kToggle}}},
        {"the kind of the pending run changes",
         {{20, 30, kSelect},
          {25, 25, kToggle},
          {25, 35, kToggleCurrent},
          {25, 35, kSelectCurrent},
          {25, 28, kDeselectCurrent}}},
        {"an empty run takes the pending run back",
         {{3, 3, kSelect}, {3, 9, kSelectCurrent}, {-1, -1, kSelectCurrent}}},
        {"clear with a stretched run",
         {{3, 9, kSelect},
          {50, 60, kClearSelectCurrent},
          {50, 55, kClearSelectCurrent},
          {70, 70, kToggle}}},
        {"clear alone", {{3, 9, kSelect}, {20, 20, kToggle}, {-1, -1, kClear}}},
        {"rows flag", {{4, 6, kSelect | kRowsFlag}, {5, 5, kToggle | kRowsFlag}}},
        {"no update", {{4, 6, kSelect}, {0, 149, QItemSelectionModel::NoUpdate}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beside beside;
        for (const Command& command : c.commands) {
            beside.Run(command);
            beside.ExpectSame();
        }
    }
}

// Long mixed runs of commands, as a drag or the keys give them, stay the same as well.
TEST(ChosenRowsSelectionModel, MixedCommandsStayTheSameAsTheItemSelectionModel) {
    const Flags kinds[] = {kSelect,        kDeselect,      kToggle,          kClearAndSelect,
                           kSelectCurrent, kToggleCurrent, kDeselectCurrent, kClearSelectCurrent};
    std::mt19937 random(20);
    Beside beside;
    for (int i = 0; i < 400; ++i) {
        const int first = int(random() % kRows);
        const int last = std::min(kRows - 1, first + int(random() % 40));
        beside.Run({first, last, kinds[random() % std::size(kinds)]});
        beside.ExpectSame();
        if (::testing::Test::HasFailure())
            return;
    }
}

// The base class's own readers see only the row lent them, else the current row.
TEST(ChosenRowsSelectionModel, LendsTheStateOfOneRowQuietly) {
    Beside beside;
    ChosenRowsSelectionModel& bits = beside.m_bits;
    beside.Run({5, 9, kSelect});
    const QModelIndex chosen = beside.m_lines.index(7);
    const QModelIndex other = beside.m_lines.index(12);
    QSignalSpy changes(&bits, &QItemSelectionModel::selectionChanged);
    EXPECT_FALSE(bits.isSelected(chosen)); // nothing current, nothing lent
    bits.lendRow(chosen);
    EXPECT_TRUE(bits.isSelected(chosen));
    EXPECT_FALSE(bits.isSelected(beside.m_lines.index(8)));
    bits.lendRow(other);
    EXPECT_FALSE(bits.isSelected(chosen));
    EXPECT_FALSE(bits.isSelected(other));
    bits.lendRow(chosen);
    bits.lendRow(QModelIndex());
    EXPECT_FALSE(bits.isSelected(chosen));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(bits.chosenCount(), 5);

    bits.setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(bits.isSelected(chosen));
    bits.select(chosen, kToggle);
    EXPECT_FALSE(bits.isSelected(chosen));
    bits.setCurrentIndex(other, kToggle);
    EXPECT_TRUE(bits.isSelected(other));
    EXPECT_FALSE(bits.isSelected(beside.m_lines.index(6)));
    bits.lendRow(beside.m_lines.index(6));
    EXPECT_TRUE(bits.isSelected(beside.m_lines.index(6)));
    EXPECT_FALSE(bits.isSelected(other));
    bits.lendRow(QModelIndex());
    EXPECT_TRUE(bits.isSelected(other));
    bits.clearChosen();
    EXPECT_FALSE(bits.isSelected(other));
    EXPECT_EQ(bits.chosenCount(), 0);
}

// clear and clearChosen unchoose every row and say so; new lines unchoose them quietly.
TEST(ChosenRowsSelectionModel, NewLinesAndClearUnchooseEveryRow) {
    Beside beside;
    beside.Run({5, 9, kSelect});
    beside.Run({100, 140, kSelectCurrent});
    beside.m_bits.clearChosen();
    EXPECT_EQ(beside.m_bits.chosenCount(), 0);
    EXPECT_TRUE(beside.m_reported.empty());
    beside.Run({1, 2, kToggle});
    beside.m_bits.clear();
    EXPECT_EQ(beside.m_bits.chosenCount(), 0);
    EXPECT_TRUE(beside.m_reported.empty());

    beside.Run({1, 2, kToggle});
    beside.m_lines.setLines({"a", "b", "c"});
    beside.m_reported.clear(); // quietly, as the views start again too
    EXPECT_EQ(beside.m_bits.chosenCount(), 0);
    EXPECT_FALSE(beside.m_bits.isChosen(1));
    EXPECT_FALSE(beside.m_bits.isChosen(3)); // past the end
    beside.m_bits.select(beside.m_lines.index(2), kSelect);
    EXPECT_EQ(beside.m_bits.chosenRows(), std::vector<int>{2});
}

} // namespace
