#pragma once

#include "fw/ui/resourcedialog.h"

#include <QString>

// "Question Number:" and the number the paging bar's thumb is over, shown while the thumb
// is dragged. A small frameless window over the view.
class CQuestionNumberDlg : public fw::ResourceDialog {
public:
    explicit CQuestionNumberDlg(QWidget* parent);

    // Shows the window centred on its parent, with m_strNumber.
    void Create();

    QString m_strNumber;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnInitDialog() override;
};
