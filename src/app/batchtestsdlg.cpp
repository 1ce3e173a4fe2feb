/*
 * Runs the Batch Tests command from the check of the test to the final report.
 * RunBatchTestsCommand owns the list of wanted counts and lends it to the dialog, which shows one
 * count at a time and writes it back when the selection moves or OK is pressed. m_nCurSection
 * remembers which section the count box belongs to, so it may change only after the box has been
 * stored. Generation works from the same list once the dialog is accepted.
 */
#include "app/batchtestsdlg.h"

#include "app/generateprogressdlg.h"
#include "fw/ui/modalrunner.h"
#include "model/batchgenerator.h"
#include "model/qxidxdoc.h"
#include "fw/core/busyindicator.h"
#include "fw/core/ctext.h"
#include "fw/ui/dataexchange.h"

#include "batchdialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <numeric>

namespace {

QString Number(qint64 value) {
    return QString::number(value);
}

} // namespace

CBatchTestsDlg::CBatchTestsDlg(QWidget* parent)
    : CHelpDialog(qx::res::kBatchTestsDialog, parent),
      m_editCount(control<QLineEdit>(qx::res::kIdBatchCount)),
      m_editTotal(control<QLineEdit>(qx::res::kIdBatchTotal)),
      m_listSections(control<QListWidget>(qx::res::kIdBatchSections)) {
    connect(m_listSections, &QListWidget::currentRowChanged, this,
            [this] { OnSelchangeSections(); });
}

std::span<const fw::HelpIdPair> CBatchTestsDlg::GetHelpIds() const {
    return qx::res::kBatchTestsHelpIds;
}

void CBatchTestsDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.check(qx::res::kIdBatchRandomize, m_bRandomize);
    dx.integer(qx::res::kIdBatchTests, m_nTests, 1, 99);
    dx.check(qx::res::kIdBatchScramble, m_bScrambleMC);
    dx.listIndex(qx::res::kIdBatchSections, m_nSelSection);
    dx.text(qx::res::kIdBatchCount, m_strCount);
    dx.text(qx::res::kIdBatchTotal, m_strTotal);
}

void CBatchTestsDlg::OnInitDialog() {
    // The program's own selecting is no change by the user.
    const QSignalBlocker quiet(m_listSections);
    CHelpDialog::OnInitDialog();
    m_nCurSection = 0;
    if (m_pDoc) {
        for (const auto& section : m_pDoc->Sections())
            m_listSections->addItem(section->ListLine());
    }
    // Zero fits the first section without a lookup because RunBatchTestsCommand starts the counts
    // at 0.
    m_editCount->setText(QStringLiteral("0"));
    m_listSections->setCurrentRow(0);
    m_editTotal->setText(QStringLiteral("0"));
    m_editCount->selectAll();
    m_listSections->setFocus();
}

// The lower bound matters as well: a list without a current line gives row -1, and then nothing is
// stored.
void CBatchTestsDlg::StoreShownCount(int section) {
    if (m_pCounts && section >= 0 && section < int(m_pCounts->size()))
        (*m_pCounts)[size_t(section)] = fw::CAtoi(m_editCount->text());
}

void CBatchTestsDlg::ShowCount(int section) {
    if (m_pCounts && section >= 0 && section < int(m_pCounts->size()))
        m_editCount->setText(Number((*m_pCounts)[size_t(section)]));
}

// When the signal arrives, the list is already on the new row while m_nCurSection still names the
// old one. With counts 5 and 0 and 7 typed for the first section, choosing the second stores 7,
// shows 0 and sets the total to 7.
void CBatchTestsDlg::OnSelchangeSections() {
    StoreShownCount(m_nCurSection);
    const int selected = m_listSections->currentRow();
    // A list without a current line has no count to show.
    if (selected < 0)
        return;
    m_nCurSection = static_cast<qint16>(selected);
    ShowCount(m_nCurSection);
    m_editCount->setFocus();
    m_editCount->selectAll();
    // Typed counts may be huge or negative; the total adds them as typed.
    const qint64 total =
        m_pCounts ? std::accumulate(m_pCounts->begin(), m_pCounts->end(), qint64(0)) : 0;
    m_editTotal->setText(Number(total));
}

void CBatchTestsDlg::OnOK() {
    // A count typed without selecting another section afterwards reaches the list only here.
    StoreShownCount(m_listSections->currentRow());
    CHelpDialog::OnOK();
}

void RunBatchTestsCommand(CQxIdxDoc& doc, QWidget* parent) {
    // Refused before the user fills the dialog in vain.
    if (!CBatchGenerator::CheckSource(doc))
        return;
    std::vector<int> counts(size_t(doc.Sections().size()), 0);
    CBatchTestsDlg dialog; // the program's dialogs have no parent window
    dialog.m_nTests = 1;
    dialog.m_pCounts = &counts;
    dialog.m_pDoc = &doc;
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    if (!CBatchGenerator::CanGenerate(doc, counts))
        return;

    CBatchGenerator generator(doc);
    // Declared outside the block to outlive it: the beep and the report come after the notice and
    // the wait cursor are gone.
    CBatchGenerator::Outcome outcome;
    {
        // Both go away on every way out of the block.
        fw::WaitCursor wait;
        CGenerateProgressDlg progress(parent);
        progress.Create();
        outcome = generator.GenerateBatch(dialog.m_nTests, counts, dialog.m_bRandomize,
                                          dialog.m_bScrambleMC);
    }
    if (outcome.status == CBatchGenerator::Outcome::Status::Finished)
        QApplication::beep();
    CBatchGenerator::ReportOutcome(outcome);
}
