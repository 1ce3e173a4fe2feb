#pragma once

#include "model/logfont.h"

#include <QString>

#include <array>

// What a print of the test shows, as m_nOutputType stores it. A value read from a file may be
// none of the four.
enum class OutputType : qint16 {
    kTest = 0,
    kAnswerKey = 1,
    kTestWithAnswers = 2,
    kAnswerSheet = 3
};

// The page settings of one test: heading texts, layout numbers, print options, the three
// printer fonts and the instruction text that heads each type of section.
//
// A new object is empty: six empty instruction texts, empty strings, every number and
// font byte zero. The instruction texts are a fixed array indexed by section type code,
// so a reader that stops early or a writer never meets fewer than six.
class CPageSettings {
public:
    static constexpr int kInstructionCount = 6;
    static constexpr int kFontCount = 3;
    // m_fonts indices.
    static constexpr int kNormalFont = 0;
    static constexpr int kInstructionsFont = 1;
    static constexpr int kTitlesFont = 2;
    // m_nMargins indices.
    static constexpr int kTop = 0;
    static constexpr int kBottom = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;

    // The standard values: the six default instructions, margins 2, 2, 5, 5, essay space 15,
    // identification space 3, underline size and page number 2, section titles and the
    // standard heading printed, no fonts chosen, output type Test, the headings "Name",
    // "Student No." and "Date". Title, teacher and class are left as they are.
    void SetDefaults();

    std::array<QString, kInstructionCount> m_instructions;
    QString m_strTitle;
    QString m_strTeacher;
    QString m_strClass;
    std::array<qint16, 4> m_nMargins{}; // top, bottom, left, right
    qint16 m_nEssaySpace = 0;
    qint16 m_nIdentSpace = 0;
    qint16 m_nUnderlineSize = 0;
    qint16 m_nPageNumber = 0; // lines kept for the page number; 0 prints none
    qint32 m_bOneAnswerPerLine = 0;
    std::array<LogFont, kFontCount> m_fonts{}; // normal, instructions, titles
    qint32 m_bPrintSectionTitles = 0;
    qint32 m_bPrintStdHeading = 0;
    qint16 m_nOutputType = 0; // an OutputType
    qint32 m_bNumberConsecutively = 0;
    QString m_strHeading1;
    QString m_strHeading2;
    QString m_strHeading3;

    bool operator==(const CPageSettings&) const = default;
};
