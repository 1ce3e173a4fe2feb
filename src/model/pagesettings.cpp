#include "model/pagesettings.h"

#include "messagecatalogue.h"

void CPageSettings::SetDefaults() {
    for (int i = 0; i < kInstructionCount; ++i)
        m_instructions[i] = QString::fromLatin1(qx::msg::kDefaultInstructions[i]);
    m_nMargins = {2, 2, 5, 5};
    m_nEssaySpace = 15;
    m_nIdentSpace = 3;
    m_nUnderlineSize = 2;
    m_nPageNumber = 2;
    m_bOneAnswerPerLine = 0;
    m_fonts = {};
    m_bPrintSectionTitles = 1;
    m_bPrintStdHeading = 1;
    m_nOutputType = qint16(OutputType::kTest);
    m_bNumberConsecutively = 0;
    m_strHeading1 = QString::fromLatin1(qx::msg::kDefaultHeading1);
    m_strHeading2 = QString::fromLatin1(qx::msg::kDefaultHeading2);
    m_strHeading3 = QString::fromLatin1(qx::msg::kDefaultHeading3);
}
