/*
 * Lets the user choose between saving the test's page settings as the default template and
 * deleting that template, then carries out the choice and confirms it if it worked.
 */
#include "app/templatedlg.h"

#include "fw/ui/modalrunner.h"
#include "fw/core/busyindicator.h"
#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "model/qxidxdoc.h"
#include "model/settingstemplate.h"
#include "settingsdialogs.h"

#include <QApplication>

CTemplateDlg::CTemplateDlg(QWidget* parent) : CHelpDialog(qx::res::kTemplateDialog, parent) {}

std::span<const fw::HelpIdPair> CTemplateDlg::GetHelpIds() const {
    return qx::res::kTemplateHelpIds;
}

void CTemplateDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.radio(qx::res::kIdTemplateSave, m_nChoice);
}

void RunTemplateCommand(CQxIdxDoc& doc) {
    CTemplateDlg dlg(QApplication::activeWindow());
    // Replaces the initial -1, so the dialog opens with Save checked.
    dlg.m_nChoice = 0;
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return;
    const char* confirmation = nullptr;
    {
        // The inner block ends the wait cursor before the message waits for the user.
        fw::WaitCursor busy;
        if (dlg.m_nChoice != 0) {
            if (DeleteDefaultTemplate())
                confirmation = qx::msg::kTemplateStandard;
        } else if (doc.SaveDefaultTemplate()) {
            confirmation = qx::msg::kTemplateFromTest;
        }
    }
    // Still null when the action failed.
    if (confirmation)
        fw::ShowMessage(QString::fromLatin1(confirmation), fw::Icon::Information);
}
