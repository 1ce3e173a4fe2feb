#pragma once

#include "editors/helpdialog.h"

#include <QString>

// The Scale Factor dialog: the print size of a question's picture in whole percent. The
// caller sets m_strScale before it runs; after OK, m_strScale holds the accepted scale as
// a plain number (25..1000), whatever else followed the digits as typed, so the text can
// never close a reference early.
class CScaleFactorDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CScaleFactorDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    QString m_strScale;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    // Refused ("Enter a integer scale percentage of 25 to 1000") while the box holds "."
    // or a value outside 25..1000; the dialog then stays.
    void OnOK() override;
};
