#pragma once

#include "editors/helpdialog.h"

#include <QString>

// The Section Title dialog: asks for a section's title. Filled through m_strTitle before it
// runs and read from it after OK.
class CSectionTitleDlg : public CHelpDialog {
    Q_OBJECT
public:
    // The longest title: what the test index keeps of it, so a title is never cut on saving.
    static constexpr int kMaxTitle = 51;

    explicit CSectionTitleDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    QString m_strTitle;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    // Fills the edit and selects the title, so typing replaces it.
    void OnInitDialog() override;
};

// Runs the Section Title dialog over the active window on title. On OK title holds the text
// entered and true is returned; Cancel leaves title as it was.
bool RunSectionTitleDialog(QString& title);
