#pragma once

#include "fw/ui/resourcedialog.h"

// The About box: program icon, title in a large serif font, version, OK.
class CAboutDlg : public fw::ResourceDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
