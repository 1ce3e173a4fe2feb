/*
 * Cuts a text into the positions and lengths of the words to check, leaving out a "{~...~}" part
 * at its start, codes of the form "{!x!}" and words with a digit.
 */
#include "spell/spellwords.h"

namespace {

bool IsApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

qsizetype SpellWords::HeadReferenceLength(QStringView text) {
    if (!text.startsWith(u"{~"))
        return 0;
    // The search starts at 2 so that the '~' of the opening cannot also close it. "{~ab~}" gives 4
    // + 2 = 6; an unclosed part gives 0 and is split as ordinary text.
    const qsizetype close = text.indexOf(u"~}", 2);
    return close < 0 ? 0 : close + 2;
}

bool SpellWords::IsFormatCodeAt(QStringView text, qsizetype i) {
    return i >= 0 && i + kFormatCodeLength <= text.size() && text[i] == u'{' &&
           text[i + 1] == u'!' && text[i + 3] == u'!' && text[i + 4] == u'}';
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
