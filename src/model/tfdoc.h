#pragma once

#include "model/tfquestion.h"
#include "model/tsectiondoc.h"

// A True/False section.
class CTfDoc : public TSectionDoc<CTfQuestion> {
public:
    CTfDoc() = default;
    explicit CTfDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends a statement of text and answer code (stored as given).
    Position AddQuestion(const QString& text, const QString& answerCode);

protected:
    // A new statement is True ("1 ").
    std::unique_ptr<CTfQuestion> NewBlankQuestion() const override;
    // A copy carries its answer as "1" or "0".
    std::unique_ptr<CTfQuestion> CopyQuestion(const CTfQuestion& source) const override;
};
