/*
 * Offers the names in kStyleChoices as a list and hands the chosen one back as text. OnInitDialog
 * fills the list, and DoDataExchange reads the selection into m_strChoice when the dialog saves
 * its data. A double-click goes through accept, so it ends in the same way as OK.
 */
#include "editors/characterdlg.h"

#include "editordialogs.h"
#include "helptables.h"
#include "fw/ui/dataexchange.h"

#include <QListWidget>
#include <QMetaObject>

CCharacterDlg::CCharacterDlg(QWidget* parent) : CHelpDialog(qx::res::kCharacterDialog, parent) {
    if (auto* list = control<QListWidget>(qx::res::kIdCharacterList)) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkList(); });
    }
}

std::span<const fw::HelpIdPair> CCharacterDlg::GetHelpIds() const {
    return qx::res::kCharacterHelpIds;
}

void CCharacterDlg::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    auto* list = control<QListWidget>(qx::res::kIdCharacterList);
    if (!list)
        return;
    // Emptied first, so that a second initialisation would not list the names twice.
    list->clear();
    for (const qx::res::StyleChoice& choice : qx::res::kStyleChoices)
        list->addItem(QString::fromLatin1(choice.name));
    // No line is chosen until the user picks one.
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
    list->setFocus(Qt::OtherFocusReason);
}

void CCharacterDlg::DoDataExchange(fw::DataExchange& dx) {
    // Data moves only from the list to m_strChoice; a value set before the dialog runs does not
    // preselect a line.
    if (!dx.isSaving())
        return;
    auto* list = control<QListWidget>(qx::res::kIdCharacterList);
    const QList<QListWidgetItem*> selected =
        list ? list->selectedItems() : QList<QListWidgetItem*>();
    // Single selection leaves at most one item. The result is the line's text and not its row, so
    // callers have to match it by name.
    m_strChoice = selected.isEmpty() ? QString() : selected.front()->text();
}

void CCharacterDlg::OnDblclkList() {
    // Queued, so the list finishes its own handling of the click before the dialog closes.
    QMetaObject::invokeMethod(this, &CCharacterDlg::accept, Qt::QueuedConnection);
}
