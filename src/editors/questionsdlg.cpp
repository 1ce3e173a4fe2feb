#include "editors/questionsdlg.h"

#include "fw/core/messagesink.h"
#include "fw/ui/chosenrowsselectionmodel.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/extendedlistbox.h"

#include "getquestionsdialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"

#include <QLineEdit>

namespace {

const QString kAnswersPrefix = QStringLiteral("ANSWERS:   ");

// The list of lines: a pick out of a long section costs the same however many are chosen.
QWidget* MakeList(const fw::ControlTemplate& c, QWidget* host) {
    return c.id == qx::res::kIdQuestionsList ? new fw::ExtendedListBox(host) : nullptr;
}

} // namespace

CQuestionsDlg::CQuestionsDlg(QWidget* parent)
    : CHelpDialog(qx::res::kQuestionsDialog, parent, MakeList) {
    if (auto* list = control<fw::ExtendedListBox>(qx::res::kIdQuestionsList)) {
        m_selectionChanges =
            connect(list->chosenRowsModel(), &QItemSelectionModel::selectionChanged, this,
                    [this] { OnSelchangeList(); });
        connect(list, &QAbstractItemView::doubleClicked, this, [this] { OnOK(); });
    }
}

CQuestionsDlg::~CQuestionsDlg() {
    // The list goes after the dialog: no count for a dialog that is already gone.
    disconnect(m_selectionChanges);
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
    if (auto* list = control<fw::ExtendedListBox>(qx::res::kIdQuestionsList); list && m_pList) {
        list->setUniformItemSizes(true); // long sections list at once
        list->setLines(ListedLines(*m_pList));
    }
}

void CQuestionsDlg::OnSelchangeList() {
    const auto* list = control<fw::ExtendedListBox>(qx::res::kIdQuestionsList);
    if (auto* total = control<QLineEdit>(qx::res::kIdQuestionsTotal); total && list)
        total->setText(QString::number(list->chosenCount()));
}

void CQuestionsDlg::OnOK() {
    const auto* list = control<fw::ExtendedListBox>(qx::res::kIdQuestionsList);
    // In list order, whatever order the lines were clicked in.
    m_nSelection = list ? list->chosenRows() : std::vector<int>();
    m_nSelCount = int(m_nSelection.size());
    if (m_nSelCount == 0 && list && list->count() > 0) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectOneQuestion), fw::Icon::Exclamation);
        return;
    }
    CHelpDialog::OnOK();
}
