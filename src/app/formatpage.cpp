/*
 * Lets the user choose the output type and the three fonts of a test. The font buttons lead
 * through chooseFont to ChoosePrinterFont, which converts the stored LogFont into the dialog's
 * form, runs the dialog and converts an accepted choice back. A chosen font goes into *m_pFonts at
 * once, whereas the output type travels through DoDataExchange.
 */
#include "app/formatpage.h"

#include "fw/ui/modalrunner.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/printerfontdialog.h"
#include "helptables.h"
#include "settingsdialogs.h"

#include <QAbstractButton>

namespace {

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

fw::PrinterFont printerFontOf(const LogFont& font) {
    fw::PrinterFont f;
    f.face = font.FaceName();
    // Height 0 names no size, so the point size keeps its default.
    if (font.lfHeight != 0)
        f.pointSize = fw::PrinterFontDialog::PointsFromHeight(font.lfHeight);
    // Only two weights come out: 600 becomes 700, and 500 becomes 400.
    f.weight = font.lfWeight >= 600 ? kBoldWeight : kNormalWeight;
    f.italic = font.lfItalic != 0;
    f.underline = font.lfUnderline != 0;
    return f;
}

// A fresh record of the choice: what the dialog does not offer (width, escapement,
// strike-out, character set) is at its default, as for any newly chosen font.
LogFont logFontOf(const fw::PrinterFont& f) {
    LogFont font;
    font.lfHeight = fw::PrinterFontDialog::LogFontHeight(f.pointSize);
    font.lfWeight = f.weight;
    font.lfItalic = f.italic ? 1 : 0;
    font.lfUnderline = f.underline ? 1 : 0;
    font.SetFaceName(f.face);
    return font;
}

} // namespace

bool ChoosePrinterFont(LogFont& font, QWidget* parent) {
    fw::PrinterFontDialog dlg(parent);
    // A font never chosen starts from the dialog's own first choice.
    if (!font.FaceName().isEmpty())
        dlg.setChoice(printerFontOf(font));
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return false;
    const fw::PrinterFont chosen = dlg.choice();
    if (chosen.face.isEmpty())
        return false; // no face means no font: keep the one there was
    // The whole record is replaced, so a width or strike-out of the old font is dropped even when
    // the user accepts the dialog unchanged.
    font = logFontOf(chosen);
    return true;
}

CFormatPage::CFormatPage() : CHelpPropertyPage(qx::res::kFormatPage) {
    const struct {
        int id;
        void (CFormatPage::*handler)();
    } buttons[] = {
        {qx::res::kIdNormalFont, &CFormatPage::OnNormalFont},
        {qx::res::kIdInstructionsFont, &CFormatPage::OnInstructionsFont},
        {qx::res::kIdTitlesFont, &CFormatPage::OnTitlesFont},
    };
    for (const auto& b : buttons)
        if (auto* button = control<QAbstractButton>(b.id))
            connect(button, &QAbstractButton::clicked, this, b.handler);
}

std::span<const fw::HelpIdPair> CFormatPage::GetHelpIds() const {
    return qx::res::kFormatHelpIds;
}

void CFormatPage::DoDataExchange(fw::DataExchange& dx) {
    dx.radio(qx::res::kIdOutputTest, m_nOutputType);
}

void CFormatPage::OnNormalFont() {
    chooseFont(CPageSettings::kNormalFont);
}

void CFormatPage::OnInstructionsFont() {
    chooseFont(CPageSettings::kInstructionsFont);
}

void CFormatPage::OnTitlesFont() {
    chooseFont(CPageSettings::kTitlesFont);
}

void CFormatPage::chooseFont(int index) {
    // Without m_pFonts a click does nothing. ChoosePrinterFont writes straight into the entry it
    // is given and leaves it as it was when the dialog is cancelled.
    if (m_pFonts)
        ChoosePrinterFont((*m_pFonts)[size_t(index)], window());
}
