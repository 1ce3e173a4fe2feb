/*
 * Gives the generic section document its Identification type code and builds the items it appends.
 */
#include "model/identdoc.h"

#include "model/qxsection.h"

int CIdentDoc::SectionType() const {
    return kIdentification;
}

CIdentDoc::Position CIdentDoc::AddQuestion(const QString& question, const QString& answer) {
    return AddQuestionObject(std::make_unique<CIdentQuestion>(question, answer));
}
