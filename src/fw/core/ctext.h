#pragma once

#include <QString>
#include <QStringView>

namespace fw {

// The C library's isspace in the "C" locale: space, tab, line feed, vertical tab, form feed, CR.
bool CIsSpace(QChar c);

// The C library's atoi: leading blanks, an optional sign, decimal digits up to the first
// other character; no digits gives 0. Saturates instead of overflowing.
int CAtoi(QStringView text);

// The C library's case-blind comparison (_stricmp): folds ASCII letters only.
bool CEqualsIgnoreCase(QStringView a, QStringView b);
// The text with ASCII capitals made small: two texts fold alike exactly when
// CEqualsIgnoreCase holds, so the fold serves as a hash key for that comparison.
QString CFoldCase(QStringView text);

} // namespace fw
