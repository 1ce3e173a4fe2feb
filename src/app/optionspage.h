#pragma once

#include "app/helppropertypage.h"

// Page Setup, Options: what the printed test shows. The flags are the settings' own values
// (0 off, anything else on), kept as they are unless the page is shown.
class COptionsPage : public CHelpPropertyPage {
    Q_OBJECT
public:
    COptionsPage();

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    int m_bOneAnswerPerLine = 0;
    int m_bNumberConsecutively = 0;
    int m_bPrintSectionTitles = 0;
    int m_bPrintStdHeading = 0;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
};
