/*
 * Lets the user type a picture scale and closes only once CQuestionBitmap::ParseScale accepts it.
 * The same parser decides what is valid and gives the number, so the dialog has no range check of
 * its own.
 */
#include "editors/scalefactordlg.h"

#include "editors/questionbitmap.h"
#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"

#include "editordialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"

#include <QLineEdit>

CScaleFactorDlg::CScaleFactorDlg(QWidget* parent)
    : CHelpDialog(qx::res::kScaleFactorDialog, parent) {}

std::span<const fw::HelpIdPair> CScaleFactorDlg::GetHelpIds() const {
    return qx::res::kScaleFactorHelpIds;
}

void CScaleFactorDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.text(qx::res::kIdScaleFactorScale, m_strScale, qx::res::kScaleFactorMaxChars);
}

void CScaleFactorDlg::OnOK() {
    auto* edit = control<QLineEdit>(qx::res::kIdScaleFactorScale);
    const std::optional<int> scale = CQuestionBitmap::ParseScale(edit ? edit->text() : m_strScale);
    if (!scale) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kBitmapScaleRange), fw::Icon::Exclamation);
        if (edit) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return;
    }
    // The parsed number replaces the typed text, so the caller gets digits alone; done() then
    // closes without passing through CHelpDialog::OnOK.
    m_strScale = QString::number(*scale);
    done(QDialog::Accepted);
}
