#include "model/groupquestion.h"

#include "fw/core/ctext.h"

CGroupQuestion::CGroupQuestion(QString text, Choices choices, QStringView answerIndex)
    : CChoiceQuestion(std::move(text), std::move(choices), answerIndex) {}

bool CGroupQuestion::IsText(QStringView candidate) const {
    if (fw::CEqualsIgnoreCase(candidate, kAnswerGroupText))
        return false;
    return fw::CEqualsIgnoreCase(candidate, m_strText);
}

bool CGroupQuestion::IsAnswerGroup() const {
    // A prefix test: "[~ANSWER~] 2" is a group too.
    return m_strText.startsWith(kAnswerGroupText);
}

std::unique_ptr<CGroupQuestion> CGroupQuestion::FromLines(const QStringList& lines) {
    return MakeFromLines<CGroupQuestion>(lines);
}
