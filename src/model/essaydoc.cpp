/*
 * Gives the generic section document its Essay type code and builds the question objects it
 * appends.
 */
#include "model/essaydoc.h"

#include "model/qxsection.h"

int CEssayDoc::SectionType() const {
    return kEssay;
}

CEssayDoc::Position CEssayDoc::AddQuestion(const QString& text, const QString& answer) {
    return AddQuestionObject(std::make_unique<CEssayQuestion>(text, answer));
}
