/*
 * Gives Qt text the blank test, number parsing and case folding of the C library, independent of
 * the locale. Folding changes A to Z alone, so accented letters still differ by case.
 */
#include "fw/core/ctext.h"

#include <climits>

namespace fw {

bool CIsSpace(QChar c) {
    // Tab to carriage return is one unbroken range, codes 9 to 13.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int CAtoi(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && CIsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Holding the value at INT_MAX + 1 keeps a long run of digits from overflowing, and still
        // lets -2147483648 come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

namespace {

char16_t FoldAscii(char16_t c) {
    // Small ASCII letters lie 32 above their capitals: 'A' is 65, 'a' is 97.
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

} // namespace

bool CEqualsIgnoreCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

QString CFoldCase(QStringView text) {
    QString folded = text.toString();
    for (QChar& c : folded)
        c = QChar(FoldAscii(c.unicode()));
    return folded;
}

} // namespace fw
