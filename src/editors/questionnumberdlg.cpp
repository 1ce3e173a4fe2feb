/*
 * Shows a question number in a small frameless window centred over its parent, without taking the
 * focus from it. Create initialises the dialog before showing it, and DoDataExchange links
 * m_strNumber with the number's control.
 */
#include "editors/questionnumberdlg.h"

#include "fw/ui/dataexchange.h"

#include "editorforms.h"

CQuestionNumberDlg::CQuestionNumberDlg(QWidget* parent)
    : fw::ResourceDialog(qx::res::kQuestionNumberDialog, parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void CQuestionNumberDlg::Create() {
    ensureInitialized();
    show();
}

void CQuestionNumberDlg::OnInitDialog() {
    fw::ResourceDialog::OnInitDialog();
    if (QWidget* over = parentWidget()) {
        // A tool window is placed in screen coordinates, so the parent's centre is mapped to them
        // first.
        const QPoint centre = over->mapToGlobal(over->rect().center());
        move(centre - rect().center());
    }
}

void CQuestionNumberDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.text(qx::res::kIdQuestionNumber, m_strNumber);
}
