#pragma once

#include "app/helppropertypage.h"

#include <QString>

// Page Setup, Layout: margins and spaces in lines and characters, as text. Leaving the page
// (or OK while it is in front) checks the values: the margins 0 to 40, the spaces not
// negative, the underline size above zero, and no value beyond what the settings' 16-bit
// fields hold; the first failing check shows its message and keeps the page in front.
class CLayoutPage : public CHelpPropertyPage {
    Q_OBJECT
public:
    CLayoutPage();

    std::span<const fw::HelpIdPair> GetHelpIds() const override;
    bool OnKillActive() override;

    QString m_strBottom;
    QString m_strLeft;
    QString m_strRight;
    QString m_strTop;
    QString m_strEssay;
    QString m_strIdent;
    QString m_strUnderline;
    QString m_strPageNbr;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    // The number a control's text starts with (atoi), 0 for a missing control.
    int valueOf(int id) const;
};
