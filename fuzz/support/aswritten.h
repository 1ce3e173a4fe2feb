#pragma once

#include "fw/core/cp1252.h"
#include "model/pagesettings.h"

// What a file can give back of what was read: every text as Windows-1252 holds it (a
// character it cannot hold, read from a wide string, is written as '?').
inline QString AsWritten(const QString& text) {
    return fw::Cp1252::decode(fw::Cp1252::encode(text));
}

inline CPageSettings AsWritten(CPageSettings s) {
    for (QString& text : s.m_instructions)
        text = AsWritten(text);
    for (QString* text : {&s.m_strTitle, &s.m_strTeacher, &s.m_strClass, &s.m_strHeading1,
                          &s.m_strHeading2, &s.m_strHeading3})
        *text = AsWritten(*text);
    return s;
}
