#pragma once

#include "model/pagesettings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace settingstest {

// Page settings in which every field differs from the standard ones and from the others, so
// a field copied into the wrong place shows.
inline CPageSettings sampleSettings() {
    CPageSettings s;
    s.SetDefaults();
    for (int i = 0; i < CPageSettings::kInstructionCount; ++i)
        s.m_instructions[size_t(i)] =
            QStringLiteral("Instructions of type %1,\r\nsecond line.").arg(i);
    s.m_strTitle = QStringLiteral("Unit 4 Quiz");
    s.m_strTeacher = QStringLiteral("Ms. Brandt");
    s.m_strClass = QStringLiteral("Biology 9B");
    s.m_nMargins = {3, 4, 6, 7};
    s.m_nEssaySpace = 12;
    s.m_nIdentSpace = 5;
    s.m_nUnderlineSize = 8;
    s.m_nPageNumber = 1;
    s.m_bOneAnswerPerLine = 1;
    s.m_bPrintSectionTitles = 0;
    s.m_bPrintStdHeading = 1;
    s.m_bNumberConsecutively = 0;
    s.m_nOutputType = 2;
    const char* faces[] = {"Times New Roman", "Arial", "Courier New"};
    for (int i = 0; i < CPageSettings::kFontCount; ++i) {
        LogFont& f = s.m_fonts[size_t(i)];
        f.lfHeight = -100 - i;
        f.lfWeight = 400 + 300 * (i % 2);
        f.lfItalic = quint8(i == 2);
        f.lfCharSet = 0;
        f.lfPitchAndFamily = quint8(0x12 + i);
        f.SetFaceName(QString::fromLatin1(faces[i]));
    }
    s.m_strHeading1 = QStringLiteral("Name");
    s.m_strHeading2 = QStringLiteral("Period");
    s.m_strHeading3 = QStringLiteral("Date");
    return s;
}

// Presses F1 on widget as the keyboard would (the help filters see the key first).
inline void pressF1(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

} // namespace settingstest
