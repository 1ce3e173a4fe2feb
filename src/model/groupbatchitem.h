#pragma once

#include "model/groupquestion.h"
#include "fw/core/oblist.h"

#include <vector>

// One answer group of a Group Answer section while batch tests are made: the position of
// its answer-group item in the source section and the positions of the questions after
// it, up to the next group, in the order they are to be copied. The header is none for
// the questions that stand before the section's first answer group.
class CGroupBatchItem {
public:
    using Position = fw::ObList<CGroupQuestion>::Position;

    CGroupBatchItem() = default;
    CGroupBatchItem(Position header, std::vector<Position> members)
        : m_posHeader(header), m_pMembers(std::move(members)) {}

    Position m_posHeader;
    std::vector<Position> m_pMembers;
};
