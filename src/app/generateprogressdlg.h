#pragma once

#include "fw/ui/noticewindow.h"

class QWidget;

// The "Generating Tests" notice (template 1063) shown, without an event loop, while batch
// tests are written. Closed by destroying it.
class CGenerateProgressDlg : public fw::NoticeWindow {
    Q_OBJECT
public:
    explicit CGenerateProgressDlg(QWidget* parent = nullptr);

    // Shows the notice centred over the parent and paints it at once. True when it shows.
    bool Create();
};
