#pragma once

#include "editors/helpdialog.h"

#include <QString>

// The Character Choices dialog: the five format names in a list. After OK m_strChoice
// holds the name of the selected line ("" when none is selected); a double-click on a line
// chooses it and closes the dialog as OK does.
class CCharacterDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CCharacterDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    QString m_strChoice;

protected:
    void OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnDblclkList();
};
