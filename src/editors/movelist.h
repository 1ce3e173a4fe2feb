#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The lines of the Move dialog as a list that the four arrow commands rearrange: each line
// remembers its starting position (its place when the dialog opened) and whether it is
// selected. A line that moves keeps its selection; so do the lines it passes.
class CMoveList {
public:
    // Most lines one arrow command moves.
    static constexpr int kMaxMoved = 200;

    enum class Result {
        Done,        // the command ran (lines may have stayed where they were)
        Empty,       // there is no line: nothing to do, nothing to say
        NoSelection, // lines but none selected
        TooMany,     // more than kMaxMoved selected; nothing moved
    };

    // count lines in their starting order, none selected.
    explicit CMoveList(int count = 0);

    int Count() const { return int(m_lines.size()); }
    // The starting position of the line at index.
    int StartOf(int index) const { return m_lines[std::size_t(index)].start; }
    // The starting positions of all lines, in their current order.
    std::vector<int> Order() const;
    bool IsSelected(int index) const { return m_lines[std::size_t(index)].selected; }
    void SetSelected(int index, bool selected) { m_lines[std::size_t(index)].selected = selected; }

    // Each selected line changes place with the line above it, top to bottom; a selected
    // first line stays.
    Result MoveUp();
    // Each selected line changes place with the line below it, bottom to top; a selected
    // last line stays.
    Result MoveDown();
    // The selected lines, in their order, become the top of the list.
    Result MoveTop();
    // The selected lines, in their order, become the bottom of the list.
    Result MoveBottom();

private:
    struct Line {
        int start;
        bool selected;
    };

    // Result::Done with the selected indexes in ascending order, or why nothing may move.
    Result Selection(std::vector<int>& indexes) const;
    // Runs move on the selected indexes (ascending) when they may move; returns why not.
    Result Apply(const std::function<void(const std::vector<int>&)>& move);
    // Takes the line at index from and puts it at index to; the lines between close up.
    void Relocate(int from, int to);

    std::vector<Line> m_lines;
};
