#include "model/multquestion.h"

#include "fw/core/ctext.h"

CMultQuestion::CMultQuestion(QString text, Choices choices, QStringView answerIndex)
    : CChoiceQuestion(std::move(text), std::move(choices), answerIndex) {}

bool CMultQuestion::IsText(QStringView candidate) const {
    return fw::CEqualsIgnoreCase(candidate, m_strText);
}

std::unique_ptr<CMultQuestion> CMultQuestion::FromLines(const QStringList& lines) {
    return MakeFromLines<CMultQuestion>(lines);
}
