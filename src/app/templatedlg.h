#pragma once

#include "editors/helpdialog.h"

class CQxIdxDoc;

// The Page Settings Template dialog: save the current test's page settings as the settings
// of new tests, or clear the template. m_nChoice: 0 save, 1 clear, -1 neither checked.
class CTemplateDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CTemplateDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    int m_nChoice = -1;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
};

// The Template command of the test window: asks whether to save or clear the template
// ("Template.dat" in the config folder) and does it under the wait cursor. The confirmation
// is shown only when the save or the removal succeeded; a failure has shown its own
// message. The test itself is not changed.
void RunTemplateCommand(CQxIdxDoc& doc);
