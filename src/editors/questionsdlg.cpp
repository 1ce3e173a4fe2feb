/*
 * Fills the list with the section's lines as the dialog opens, keeps the count in step with the
 * selection, and on OK turns the selection into sorted row numbers for the caller. Rows match the
 * lines of m_pList one for one, so a row number is also an index into that list, answer-group
 * lines included. m_pList and m_strTypeName are read once, in OnInitDialog, so they must be set
 * before it runs.
 */
#include "editors/questionsdlg.h"

#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"

#include "getquestionsdialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

const QString kAnswersPrefix = QStringLiteral("ANSWERS:   ");

} // namespace

CQuestionsDlg::CQuestionsDlg(QWidget* parent) : CHelpDialog(qx::res::kQuestionsDialog, parent) {
    if (auto* list = control<QListWidget>(qx::res::kIdQuestionsList)) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeList(); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    }
}

std::span<const fw::HelpIdPair> CQuestionsDlg::GetHelpIds() const {
    return qx::res::kQuestionsHelpIds;
}

// An answer-group line takes no number but still takes a row: a question, an answer group and a
// question come out as "  1. ", the bare line and "  2. ", at rows 0, 1 and 2.
QStringList CQuestionsDlg::ListedLines(const QStringList& lines) {
    QStringList listed;
    listed.reserve(lines.size());
    int number = 0;
    for (const QString& line : lines) {
        if (line.startsWith(kAnswersPrefix))
            listed.append(line);
        else
            listed.append(QStringLiteral("%1. ").arg(++number, 3) + line);
    }
    return listed;
}

void CQuestionsDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.check(qx::res::kIdQuestionsCheckDuplicates, m_bCheckDuplicates);
}

void CQuestionsDlg::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    if (auto* total = control<QLineEdit>(qx::res::kIdQuestionsTotal)) {
        total->setFrame(false); // a read-out, not a field to type in
        total->setText(QStringLiteral("0"));
    }
    setWindowTitle(m_strTypeName + QString::fromLatin1(qx::res::kQuestionsCaptionSuffix));
    if (auto* list = control<QListWidget>(qx::res::kIdQuestionsList); list && m_pList) {
        list->setUniformItemSizes(true); // long sections list at once
        list->addItems(ListedLines(*m_pList));
    }
}

void CQuestionsDlg::OnSelchangeList() {
    const auto* list = control<QListWidget>(qx::res::kIdQuestionsList);
    if (auto* total = control<QLineEdit>(qx::res::kIdQuestionsTotal); total && list)
        total->setText(QString::number(list->selectionModel()->selectedRows().size()));
}

void CQuestionsDlg::OnOK() {
    // Rows from an earlier run must not stay in the result.
    m_nSelection.clear();
    const auto* list = control<QListWidget>(qx::res::kIdQuestionsList);
    if (list) {
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            m_nSelection.push_back(index.row());
    }
    // In list order, whatever order the lines were clicked in.
    std::sort(m_nSelection.begin(), m_nSelection.end());
    m_nSelCount = int(m_nSelection.size());
    // Returning before the base OnOK keeps the dialog open, so the user can choose a line and try
    // again.
    if (m_nSelCount == 0 && list && list->count() > 0) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectOneQuestion), fw::Icon::Exclamation);
        return;
    }
    CHelpDialog::OnOK();
}
