#include "editors/questionsdlg.h"

#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"

#include "getquestionsdialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"

#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

namespace {

const QString kAnswersPrefix = QStringLiteral("ANSWERS:   ");

// The rows of a one-column list's selection ranges.
qsizetype RowsIn(const QItemSelection& selection) {
    qsizetype rows = 0;
    for (const QItemSelectionRange& range : selection)
        rows += range.height();
    return rows;
}

} // namespace

CQuestionsDlg::CQuestionsDlg(QWidget* parent) : CHelpDialog(qx::res::kQuestionsDialog, parent) {
    if (auto* list = control<QListWidget>(qx::res::kIdQuestionsList)) {
        // Each change counted by what it added and took away, never by recounting the
        // selection: a pick out of a long list costs the same however many are chosen.
        m_selectionChanges =
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this](const QItemSelection& selected, const QItemSelection& deselected) {
                        m_nListed += RowsIn(selected) - RowsIn(deselected);
                        OnSelchangeList();
                    });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    }
}

CQuestionsDlg::~CQuestionsDlg() {
    // The list empties as it goes: no count for a dialog that is already gone.
    disconnect(m_selectionChanges);
}

std::span<const fw::HelpIdPair> CQuestionsDlg::GetHelpIds() const {
    return qx::res::kQuestionsHelpIds;
}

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
    if (auto* total = control<QLineEdit>(qx::res::kIdQuestionsTotal))
        total->setText(QString::number(m_nListed));
}

void CQuestionsDlg::OnOK() {
    m_nSelection.clear();
    const auto* list = control<QListWidget>(qx::res::kIdQuestionsList);
    if (list) {
        // Read from the ranges: asking each row whether it is chosen would search them all.
        m_nSelection.reserve(size_t(m_nListed));
        for (const QItemSelectionRange& range : list->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                m_nSelection.push_back(row);
    }
    // In list order, whatever order the lines were clicked in.
    std::sort(m_nSelection.begin(), m_nSelection.end());
    m_nSelection.erase(std::unique(m_nSelection.begin(), m_nSelection.end()), m_nSelection.end());
    m_nSelCount = int(m_nSelection.size());
    if (m_nSelCount == 0 && list && list->count() > 0) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectOneQuestion), fw::Icon::Exclamation);
        return;
    }
    CHelpDialog::OnOK();
}
