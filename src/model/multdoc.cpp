/*
 * Builds Multiple Choice questions for the section and passes each to the shared section code,
 * which stores it.
 */
#include "model/multdoc.h"

#include "model/qxsection.h"

int CMultDoc::SectionType() const {
    return kMultipleChoice;
}

CMultDoc::Position CMultDoc::AddQuestion(const QString& text, const CMultQuestion::Choices& choices,
                                         int answer) {
    return AddQuestionObject(
        std::make_unique<CMultQuestion>(text, choices, QString::number(answer)));
}
