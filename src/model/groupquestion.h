#pragma once

#include "model/choicequestion.h"

// One item of a Group Answer section: a question, or an answer group whose five choices
// are the answers that the questions after it (up to the next group) choose from.
class CGroupQuestion : public CChoiceQuestion {
public:
    // The text that marks an answer group (its first ten characters, case-sensitive).
    static constexpr QStringView kAnswerGroupText = u"[~ANSWER~]";

    CGroupQuestion() = default;
    // The answer index comes as text, read as the C library's atoi reads it.
    CGroupQuestion(QString text, Choices choices, QStringView answerIndex);

    // True when candidate equals the text, ASCII letters compared without case; never for
    // a candidate that is the answer-group text in any case, so groups are no duplicates.
    bool IsText(QStringView candidate) const;
    // True when the text starts with "[~ANSWER~]" exactly.
    bool IsAnswerGroup() const;

    // An item from one record's lines (kLineCount of them).
    static std::unique_ptr<CGroupQuestion> FromLines(const QStringList& lines);
};
