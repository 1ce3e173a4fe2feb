/*
 * Rearranges lines whose selection flags travel with them. The four commands all go through Apply,
 * which has Selection read the selected indexes once, in ascending order, and runs the command's
 * own step only when that returns Done. The step then works from this fixed index list while the
 * lines shift beneath it, so each command walks the list in the direction that keeps the indexes
 * still to come valid.
 */
#include "editors/movelist.h"

#include <algorithm>
#include <utility>

CMoveList::CMoveList(int count) {
    m_lines.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        m_lines.push_back({i, false});
}

std::vector<int> CMoveList::Order() const {
    std::vector<int> order;
    order.reserve(m_lines.size());
    for (const Line& line : m_lines)
        order.push_back(line.start);
    return order;
}

CMoveList::Result CMoveList::Selection(std::vector<int>& indexes) const {
    indexes.clear();
    for (int i = 0; i < Count(); ++i)
        if (m_lines[size_t(i)].selected)
            indexes.push_back(i);
    if (indexes.empty())
        return m_lines.empty() ? Result::Empty : Result::NoSelection;
    if (int(indexes.size()) > kMaxMoved)
        return Result::TooMany;
    return Result::Done;
}

// Rotates the span between the two indexes by one place: in A B C D, from 0 to 2 gives B C A D,
// and from 2 to 0 gives C A B D. Equal indexes change nothing.
void CMoveList::Relocate(int from, int to) {
    const auto begin = m_lines.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else if (from > to)
        std::rotate(begin + to, begin + from, begin + from + 1);
}

CMoveList::Result CMoveList::Apply(const std::function<void(const std::vector<int>&)>& move) {
    std::vector<int> selected;
    const Result result = Selection(selected);
    if (result == Result::Done)
        move(selected);
    return result;
}

CMoveList::Result CMoveList::MoveUp() {
    return Apply([this](const std::vector<int>& selected) {
        // Ascending order lets neighbours follow each other: with 1 and 2 selected in A B C D, B
        // passes A, then C passes A, giving B C A D.
        for (const int c : selected)
            if (c > 0)
                std::swap(m_lines[size_t(c)], m_lines[size_t(c - 1)]);
    });
}

CMoveList::Result CMoveList::MoveDown() {
    return Apply([this](const std::vector<int>& selected) {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            if (*it < Count() - 1)
                std::swap(m_lines[size_t(*it)], m_lines[size_t(*it + 1)]);
    });
}

CMoveList::Result CMoveList::MoveTop() {
    return Apply([this](const std::vector<int>& selected) {
        // Moving the k-th selected line to index k leaves the indexes of later ones as read.
        for (int k = 0; k < int(selected.size()); ++k)
            if (selected[size_t(k)] > k)
                Relocate(selected[size_t(k)], k);
    });
}

CMoveList::Result CMoveList::MoveBottom() {
    return Apply([this](const std::vector<int>& selected) {
        // Likewise from the bottom: the m-th selected line from the last goes to n - 1 - m.
        const int n = Count();
        for (int m = 0; m < int(selected.size()); ++m) {
            // With A B C D E and 1 and 3 selected, D goes to index 4 first, then B to index 3,
            // giving A C E B D.
            const int c = selected[selected.size() - 1 - size_t(m)];
            if (c < n - 1 - m)
                Relocate(c, n - 1 - m);
        }
    });
}
