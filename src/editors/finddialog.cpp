#include "editors/finddialog.h"

#include "editorforms.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CFindDialog::CFindDialog(QWidget* parent) : fw::ResourceDialog(qx::res::kFindDialog, parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSearchDown(true);
    auto* next = control<QPushButton>(kIdOk);
    auto* edit = control<QLineEdit>(qx::res::kIdFindText);
    // textChanged fires only on a change, so the state for the empty box has to be set by hand.
    next->setEnabled(false);
    connect(edit, &QLineEdit::textChanged, next,
            [next](const QString& text) { next->setEnabled(!text.isEmpty()); });
}

QString CFindDialog::findText() const {
    return control<QLineEdit>(qx::res::kIdFindText)->text();
}

bool CFindDialog::searchDown() const {
    return control<QRadioButton>(qx::res::kIdFindDown)->isChecked();
}

void CFindDialog::setFindText(const QString& text) {
    control<QLineEdit>(qx::res::kIdFindText)->setText(text);
}

void CFindDialog::setSearchDown(bool down) {
    control<QRadioButton>(down ? qx::res::kIdFindDown : qx::res::kIdFindUp)->setChecked(true);
}

void CFindDialog::ShowActive() {
    show();
    raise();
    activateWindow();
    auto* edit = control<QLineEdit>(qx::res::kIdFindText);
    edit->setFocus(Qt::ActiveWindowFocusReason);
    edit->selectAll();
}

void CFindDialog::OnOK() {
    // Tested here as well as by the button's state, so an OK that comes another way cannot send an
    // empty text.
    if (!findText().isEmpty())
        emit findNext(findText(), searchDown());
}

void CFindDialog::OnCancel() {
    close();
}

void CFindDialog::closeEvent(QCloseEvent* event) {
    // The deletion is deferred, so a further close event can still arrive; the flag keeps closed
    // to one emission.
    if (!m_closedSent) {
        m_closedSent = true;
        emit closed();
    }
    // Not the dialog's own close handling: that would ask OnCancel again and stay open.
    event->accept();
}
