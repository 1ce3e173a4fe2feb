/*
 * Offers the sections of one type as rows of text and hands back the row the user picks.
 * OnInitDialog builds the rows through Lines, and DoDataExchange ties the picked row to
 * m_nSelected. A double click takes the same way out as OK, so OnOK's check covers both.
 */
#include "editors/sectionlistdlg.h"

#include "model/qxidxdoc.h"
#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"

#include "getquestionsdialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"

#include <QListWidget>

CSectionListDlg::CSectionListDlg(QWidget* parent)
    : CHelpDialog(qx::res::kSectionListDialog, parent) {
    if (auto* list = control<QListWidget>(qx::res::kIdSectionListSections))
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

std::span<const fw::HelpIdPair> CSectionListDlg::GetHelpIds() const {
    return qx::res::kSectionListHelpIds;
}

QStringList CSectionListDlg::Lines(CQxIdxDoc& test, int type) {
    QStringList lines;
    CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition();
    while (pos) {
        const CQxSection* section = test.GetNextSection(pos);
        // Invalid sections are dropped before their type is asked for. Rows count the matches
        // alone: with valid sections of types 1, 2, 1 and type 1 wanted, the third section is row
        // 1.
        if (section->IsValid() && section->GetType() == type)
            lines.append(QStringLiteral("%1 - %2(%3)")
                             .arg(section->GetTypeName(), section->GetTitle())
                             .arg(section->GetCount()));
    }
    return lines;
}

void CSectionListDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.listIndex(qx::res::kIdSectionListSections, m_nSelected);
}

void CSectionListDlg::OnInitDialog() {
    if (auto* list = control<QListWidget>(qx::res::kIdSectionListSections); list && m_pIdxDoc)
        list->addItems(Lines(*m_pIdxDoc, m_nType));
    CHelpDialog::OnInitDialog();
    if (auto* ok = controlWidget(kIdOk))
        ok->setFocus(Qt::OtherFocusReason);
}

void CSectionListDlg::OnOK() {
    auto* list = control<QListWidget>(qx::res::kIdSectionListSections);
    // An empty list passes, because a selection could never be made there and OK would be stuck.
    if (list && list->count() > 0 && list->selectedItems().isEmpty()) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectSection), fw::Icon::Exclamation);
        return;
    }
    CHelpDialog::OnOK();
}
