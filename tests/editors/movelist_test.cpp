/*
 * Checks the move logic on CMoveList alone, without a dialog: a list of a given length gets some
 * lines selected, one of four commands is applied, and the result code, the new order and the
 * selection are read back. Order and StartOf give the 0-based place a line had at the start, and
 * the helpers add 1 so that the tables can speak of line numbers.
 */
#include "editors/movelist.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

enum class Op { Up, Down, Top, Bottom };

CMoveList::Result Apply(CMoveList& list, Op op) {
    switch (op) {
    case Op::Up:
        return list.MoveUp();
    case Op::Down:
        return list.MoveDown();
    case Op::Top:
        return list.MoveTop();
    case Op::Bottom:
        return list.MoveBottom();
    }
    // The switch returns for the four values of Op, so this is reached only by a value outside
    // them.
    return CMoveList::Result::Empty;
}

// Lines numbered 1..count as the dialog shows them; selected and expected by those numbers.
struct MoveCase {
    const char* name;
    int count;
    std::set<int> selected; // 1-based line numbers
    Op op;
    std::vector<int> expected; // 1-based numbers, top to bottom
};

std::vector<int> Numbers(const CMoveList& list) {
    std::vector<int> numbers;
    for (const int start : list.Order())
        numbers.push_back(start + 1);
    return numbers;
}

std::set<int> SelectedNumbers(const CMoveList& list) {
    std::set<int> numbers;
    // i is the line's current place; StartOf turns it back into the number the line began with, so
    // the result can be compared across a move.
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i))
            numbers.insert(list.StartOf(i) + 1);
    return numbers;
}

TEST(MoveList, ArrowCommandsAsATable) {
    const MoveCase cases[] = {
        {"top: 3 and 5 of 6", 6, {3, 5}, Op::Top, {3, 5, 1, 2, 4, 6}},
        {"up: first two exchange", 4, {1, 2}, Op::Up, {2, 1, 3, 4}},
        {"up: a block moves one place", 5, {2, 3}, Op::Up, {2, 3, 1, 4, 5}},
        {"up: first line alone stays", 3, {1}, Op::Up, {1, 2, 3}},
        {"up: first and third", 4, {1, 3}, Op::Up, {1, 3, 2, 4}},
        {"up: last line", 3, {3}, Op::Up, {1, 3, 2}},
        {"down: last two exchange", 4, {3, 4}, Op::Down, {1, 2, 4, 3}},
        {"down: last line alone stays", 3, {3}, Op::Down, {1, 2, 3}},
        {"down: a block moves one place", 5, {2, 3}, Op::Down, {1, 4, 2, 3, 5}},
        {"down: first line", 3, {1}, Op::Down, {2, 1, 3}},
        {"top: first already there", 4, {1, 4}, Op::Top, {1, 4, 2, 3}},
        {"top: all selected", 3, {1, 2, 3}, Op::Top, {1, 2, 3}},
        {"bottom: last line alone stays", 4, {4}, Op::Bottom, {1, 2, 3, 4}},
        {"bottom: 1 and 3 of 5", 5, {1, 3}, Op::Bottom, {2, 4, 5, 1, 3}},
        {"bottom: second to last and first", 4, {1, 3}, Op::Bottom, {2, 4, 1, 3}},
        {"bottom: one line list", 1, {1}, Op::Bottom, {1}},
        {"top: one line list", 1, {1}, Op::Top, {1}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMoveList list(c.count);
        for (const int number : c.selected)
            list.SetSelected(number - 1, true);
        // A command that finds its lines already in place still answers Done.
        EXPECT_EQ(Apply(list, c.op), CMoveList::Result::Done);
        EXPECT_EQ(Numbers(list), c.expected);
        // Selection travels with its lines.
        EXPECT_EQ(SelectedNumbers(list), c.selected);
    }
}

TEST(MoveList, RepeatedMovesUseTheCurrentOrder) {
    CMoveList list(5);
    list.SetSelected(4, true); // line 5
    EXPECT_EQ(list.MoveUp(), CMoveList::Result::Done);
    EXPECT_EQ(list.MoveUp(), CMoveList::Result::Done);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 5, 3, 4}));
    EXPECT_EQ(list.MoveTop(), CMoveList::Result::Done);
    EXPECT_EQ(Numbers(list), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(list.MoveDown(), CMoveList::Result::Done);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 5, 2, 3, 4}));
    EXPECT_EQ(list.MoveBottom(), CMoveList::Result::Done);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(MoveList, RefusalsLeaveTheListAsItWas) {
    for (const Op op : {Op::Up, Op::Down, Op::Top, Op::Bottom}) {
        SCOPED_TRACE(int(op));
        CMoveList empty(0);
        EXPECT_EQ(Apply(empty, op), CMoveList::Result::Empty);
        EXPECT_TRUE(empty.Order().empty());

        // Lines without a selection answer NoSelection, distinct from Empty, so a caller can warn
        // in one case and stay silent in the other.
        CMoveList none(3);
        EXPECT_EQ(Apply(none, op), CMoveList::Result::NoSelection);
        EXPECT_EQ(Numbers(none), (std::vector<int>{1, 2, 3}));
    }
}

TEST(MoveList, AtMostTwoHundredLinesMoveAtATime) {
    for (const Op op : {Op::Up, Op::Down, Op::Top, Op::Bottom}) {
        SCOPED_TRACE(int(op));
        // 201 of 250 selected: refused, nothing moves.
        CMoveList tooMany(250);
        // Positions 10 to 210 are 201 lines.
        for (int i = 10; i < 211; ++i)
            tooMany.SetSelected(i, true);
        const std::vector<int> before = tooMany.Order();
        EXPECT_EQ(Apply(tooMany, op), CMoveList::Result::TooMany);
        EXPECT_EQ(tooMany.Order(), before);

        // Exactly 200 move.
        CMoveList limit(250);
        // Positions 10 to 209 leave unselected lines on both sides, so none of the four commands
        // can end in the order it began with.
        for (int i = 10; i < 210; ++i)
            limit.SetSelected(i, true);
        EXPECT_EQ(Apply(limit, op), CMoveList::Result::Done);
        // before is the starting order of a 250-line list, so it serves for this list too.
        EXPECT_NE(limit.Order(), before);
    }
}

} // namespace
