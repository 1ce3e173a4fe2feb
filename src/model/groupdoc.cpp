#include "model/groupdoc.h"

#include "model/qxsection.h"

int CGroupDoc::SectionType() const {
    return kGroupAnswer;
}

CGroupDoc::Position CGroupDoc::AddQuestion(const QString& text,
                                           const CGroupQuestion::Choices& choices, int answer) {
    // The constructor takes the index as text, so 2 passes as "2" and is parsed back to 2.
    return AddQuestionObject(
        std::make_unique<CGroupQuestion>(text, choices, QString::number(answer)));
}

CGroupDoc::Position CGroupDoc::InsertAnswerGroupAfter(Position pos) {
    return m_questions.insertAfter(
        pos, std::make_unique<CGroupQuestion>(CGroupQuestion::kAnswerGroupText.toString(),
                                              CGroupQuestion::Choices{}, u"0"));
}

void CGroupDoc::CopyQuestions(const std::vector<CGroupBatchItem>& groups, int n,
                              CGroupDoc& source) {
    (void)n; // the index counts n of these items; the file holds every group whole
    VisitItems(groups, source,
               [this](const CGroupQuestion& item) { m_questions.addTail(CopyQuestion(item)); });
}
