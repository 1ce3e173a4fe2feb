#include "spell/spellwords.h"

#include "model/questionmarkup.h"

namespace {

bool IsApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

qsizetype SpellWords::HeadReferenceLength(QStringView text) {
    return QuestionMarkup::ParsePicture(text).length;
}

bool SpellWords::IsFormatCodeAt(QStringView text, qsizetype i) {
    return QuestionMarkup::IsCodeAt(text, i);
}

std::vector<SpellWord> SpellWords::Split(QStringView text) {
    std::vector<SpellWord> words;
    const qsizetype n = text.size();
    qsizetype i = HeadReferenceLength(text);
    while (i < n) {
        if (IsFormatCodeAt(text, i)) {
            i += kFormatCodeLength;
            continue;
        }
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < n && !IsFormatCodeAt(text, i)) {
            const QChar c = text[i];
            if (IsWordChar(c)) {
                hasDigit = hasDigit || c.isDigit();
                ++i;
            } else if (IsApostrophe(c) && i + 1 < n && text[i + 1].isLetter()) {
                ++i; // "don't", "teacher's": one word
            } else {
                break;
            }
        }
        // One digit anywhere drops the whole word, so "4th" leaves no "th" behind.
        if (!hasDigit)
            words.push_back({start, i - start});
    }
    return words;
}
