#pragma once

#include "model/multquestion.h"
#include "model/tsectiondoc.h"

// A Multiple Choice section.
class CMultDoc : public TSectionDoc<CMultQuestion> {
public:
    CMultDoc() = default;
    explicit CMultDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends a question of text, choices A to E and answer index.
    Position AddQuestion(const QString& text, const CMultQuestion::Choices& choices, int answer);
};
