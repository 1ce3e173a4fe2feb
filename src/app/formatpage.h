#pragma once

#include "app/helppropertypage.h"

#include "model/pagesettings.h"

#include <array>

class QWidget;

// Page Setup, Format: the three printer fonts and the output type. The fonts are edited in
// place in the buffer the sheet gives the page (normal, instructions, titles).
class CFormatPage : public CHelpPropertyPage {
    Q_OBJECT
public:
    using FontBuffer = std::array<LogFont, CPageSettings::kFontCount>;

    CFormatPage();

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    // 0 test, 1 answer key, 2 test with answers, 3 answer sheet; -1 none chosen.
    int m_nOutputType = -1;
    // Not owned; set before the page is shown.
    FontBuffer* m_pFonts = nullptr;

    // The buttons' handlers: choose entry 0, 1 or 2 of m_pFonts.
    void OnNormalFont();
    void OnInstructionsFont();
    void OnTitlesFont();

protected:
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void chooseFont(int index);
};

// Lets the user choose a printer font (face, style, 4 to 20 points, underline), starting
// from font. On OK font becomes the choice, with its height in units of the 600-dpi print
// device, and true is returned; on Cancel font is left as it was.
bool ChoosePrinterFont(LogFont& font, QWidget* parent);
