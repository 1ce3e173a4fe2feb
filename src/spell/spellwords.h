#pragma once

#include "model/questionmarkup.h"

#include <QStringView>

#include <vector>

// One word of a text: where it starts and how many characters (UTF-16 units) it has.
struct SpellWord {
    qsizetype position = 0;
    qsizetype length = 0;
};

// Which parts of a question, answer or choice text are words to check. Letters (of any
// script, so "café" is one word) with apostrophes between them; a run holding a digit
// ("2nd", "H2O") is not checked. The format codes ("{!", one character, "!}") and the
// bitmap reference heading a text ("{~" ... "~}") are never words: a correction there
// would break the code or the picture's path. Both are read as QuestionMarkup reads them, so
// what is skipped here is exactly what printing does not print as text.
class SpellWords {
public:
    // The characters of the complete reference heading text (QuestionMarkup); 0 when there
    // is none.
    static qsizetype HeadReferenceLength(QStringView text);
    // True when a format code starts at index i.
    static bool IsFormatCodeAt(QStringView text, qsizetype i);
    // The words of text in order.
    static std::vector<SpellWord> Split(QStringView text);

    static constexpr qsizetype kFormatCodeLength = QuestionMarkup::kCodeLength;
};
