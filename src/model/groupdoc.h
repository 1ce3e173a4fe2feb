#pragma once

#include "model/groupbatchitem.h"
#include "model/groupquestion.h"
#include "model/tsectiondoc.h"

#include <vector>

// A Group Answer section: answer groups, each followed by the questions that choose among
// its five answers.
class CGroupDoc : public TSectionDoc<CGroupQuestion> {
public:
    CGroupDoc() = default;
    explicit CGroupDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends an item of text, choices A to E and answer index.
    Position AddQuestion(const QString& text, const CGroupQuestion::Choices& choices, int answer);
    // Inserts an answer group ("[~ANSWER~]", empty choices, index 0) after pos, or at the
    // end when pos is none. Returns its position.
    Position InsertAnswerGroupAfter(Position pos);

    using TSectionDoc::CopyQuestions;
    // Appends, for each group in order, a copy of its answer-group item (when it has one)
    // and then copies of its members in order. Groups are always copied whole: n, the
    // number of questions the batch test counts for the section, does not shorten it.
    void CopyQuestions(const std::vector<CGroupBatchItem>& groups, int n, CGroupDoc& source);
    // Calls each with the items of source that CopyQuestions copies for groups, in order.
    template <class Each>
    static void VisitItems(const std::vector<CGroupBatchItem>& groups, const CGroupDoc& source,
                           Each&& each) {
        for (const CGroupBatchItem& group : groups) {
            if (group.m_posHeader)
                each(*source.GetQuestionAt(group.m_posHeader));
            for (const Position& member : group.m_pMembers)
                each(*source.GetQuestionAt(member));
        }
    }
};
