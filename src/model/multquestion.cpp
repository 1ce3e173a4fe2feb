/*
 * Adapts the shared choice question to Multiple Choice, leaving construction, text comparison and
 * record parsing to the base class.
 */
#include "model/multquestion.h"

CMultQuestion::CMultQuestion(QString text, Choices choices, QStringView answerIndex)
    : CChoiceQuestion(std::move(text), std::move(choices), answerIndex) {}

bool CMultQuestion::IsText(QStringView candidate) const {
    return TextEquals(candidate);
}

std::unique_ptr<CMultQuestion> CMultQuestion::FromLines(const QStringList& lines) {
    return MakeFromLines<CMultQuestion>(lines);
}
