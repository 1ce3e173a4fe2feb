/*
 * Exchanges one line of text between a caller's string and a modal dialog: RunSectionTitleDialog
 * copies the title in, and copies it back only after the dialog was accepted.
 */
#include "app/sectiontitledlg.h"

#include "fw/ui/modalrunner.h"
#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "settingsdialogs.h"

#include <QApplication>
#include <QLineEdit>

CSectionTitleDlg::CSectionTitleDlg(QWidget* parent)
    : CHelpDialog(qx::res::kSectionTitleDialog, parent) {}

std::span<const fw::HelpIdPair> CSectionTitleDlg::GetHelpIds() const {
    return qx::res::kSectionTitleHelpIds;
}

void CSectionTitleDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.text(qx::res::kIdSectionTitle, m_strTitle, kMaxTitle);
}

void CSectionTitleDlg::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    // The text is selected after the base call, because selectAll covers only what the edit holds
    // at that moment.
    if (auto* edit = control<QLineEdit>(qx::res::kIdSectionTitle)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

bool RunSectionTitleDialog(QString& title) {
    CSectionTitleDlg dlg(QApplication::activeWindow());
    dlg.m_strTitle = title;
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return false;
    title = dlg.m_strTitle;
    return true;
}
