/*
 * Gives the notice its text and an object name such as "dialog1063", then reports its visibility
 * right after showing it.
 */
#include "app/generateprogressdlg.h"

#include "batchdialogs.h"
#include "messagecatalogue.h"

CGenerateProgressDlg::CGenerateProgressDlg(QWidget* parent)
    : fw::NoticeWindow(QString::fromLatin1(qx::msg::kGeneratingTests), parent) {
    setObjectName(QStringLiteral("dialog%1").arg(qx::res::kGenerateProgressTemplate));
}

bool CGenerateProgressDlg::Create() {
    showNow();
    return isVisible();
}
