#pragma once

#include "editors/helpdialog.h"

#include <QString>

#include <vector>

class CQxIdxDoc;
class QLineEdit;
class QListWidget;
class QWidget;

// The Batch Tests dialog (template 1062): the number of questions to use from each section
// of the test, the number of tests (1 to 99), Randomize and Scramble MC Answers. The count
// box shows the selected section's wanted count; a count is stored when another section is
// selected and on OK, as typed (atoi: any integer; 0 or less leaves the section out). The
// total is the sum of the stored counts and changes only when the selection does.
class CBatchTestsDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CBatchTestsDlg(QWidget* parent = nullptr);

    // Filled before the dialog runs and read after it.
    bool m_bRandomize = true;
    int m_nTests = 0; // the command sets 1
    bool m_bScrambleMC = false;
    int m_nSelSection = -1; // exchanged with the list, not used afterwards
    QString m_strCount;     // exchanged with the count box, not used afterwards
    QString m_strTotal;     // exchanged with the total box, not used afterwards
    // One wanted count per section, in section order; not owned. Must be set before the
    // dialog shows and hold one entry per section of m_pDoc.
    std::vector<int>* m_pCounts = nullptr;
    CQxIdxDoc* m_pDoc = nullptr; // not owned
    qint16 m_nCurSection = 0;    // the section whose count the count box shows

    QLineEdit* m_editCount;
    QLineEdit* m_editTotal;
    QListWidget* m_listSections;

    // The list's selection changed (by the user): stores the shown count, then shows the
    // newly selected section's count and the total.
    void OnSelchangeSections();

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    // Stores the shown count for the selected section, then exchanges and checks the data.
    void OnOK() override;

private:
    void StoreShownCount(int section);
    void ShowCount(int section);
};

// The whole Batch Tests command on doc: refuses a batch test ("Batch tests cannot be
// generated from a batch test"), runs the dialog (through ModalRunner), refuses an empty
// choice ("No questions were selected"), then generates the tests under the wait cursor with
// the "Generating Tests" notice over parent (both gone again however generation ends) and
// reports how it went.
void RunBatchTestsCommand(CQxIdxDoc& doc, QWidget* parent);
