#pragma once

#include "model/choicequestion.h"

// One Multiple Choice question.
class CMultQuestion : public CChoiceQuestion {
public:
    CMultQuestion() = default;
    // The answer index comes as text, read as the C library's atoi reads it.
    CMultQuestion(QString text, Choices choices, QStringView answerIndex);

    // True when candidate equals the text, ASCII letters compared without case.
    bool IsText(QStringView candidate) const;

    // A question from one record's lines (kLineCount of them).
    static std::unique_ptr<CMultQuestion> FromLines(const QStringList& lines);
};
