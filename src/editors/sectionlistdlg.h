#pragma once

#include "editors/helpdialog.h"

#include <QStringList>

class CQxIdxDoc;

// The Section List of Get Questions: the sections of one type in a test, one line each,
// "%s - %s(%d)" (type name, title, question count). Only records that passed the checks
// on reading are listed: nothing may be read through a record with a bad type or
// extension. Filled through m_pIdxDoc and m_nType before it runs; m_nSelected after OK is
// the place of the chosen line among the listed sections (-1 for none).
class CSectionListDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CSectionListDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    // The lines the dialog lists for the sections of type in test, in section order.
    static QStringList Lines(CQxIdxDoc& test, int type);

    int m_nSelected = -1;
    CQxIdxDoc* m_pIdxDoc = nullptr; // not owned
    int m_nType = 0;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnInitDialog() override;
    // Refused ("You must select a section") while lines are listed and none is chosen.
    void OnOK() override;
};
