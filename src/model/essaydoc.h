#pragma once

#include "model/essayquestion.h"
#include "model/tsectiondoc.h"

// An Essay section.
class CEssayDoc : public TSectionDoc<CEssayQuestion> {
public:
    CEssayDoc() = default;
    explicit CEssayDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends a question of text and answer.
    Position AddQuestion(const QString& text, const QString& answer);
};
