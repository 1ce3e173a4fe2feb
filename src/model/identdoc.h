#pragma once

#include "model/identquestion.h"
#include "model/tsectiondoc.h"

// An Identification section.
class CIdentDoc : public TSectionDoc<CIdentQuestion> {
public:
    CIdentDoc() = default;
    explicit CIdentDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends an item of question and answer.
    Position AddQuestion(const QString& question, const QString& answer);
};
