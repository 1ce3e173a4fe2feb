#pragma once

#include "editors/helpdialog.h"

#include <QString>
#include <QStringList>

#include <vector>

// The Questions dialog of Get Questions: the source section's lines, numbered "%3d. "
// except lines that start with "ANSWERS:" and three blanks (answer groups), a "Check for
// Duplicates" box and the number of chosen lines ("Total:"). Filled through m_pList and
// m_strTypeName before it runs; after OK, m_nSelection holds the places of every chosen
// line in list order (however many), m_nSelCount their number and m_bCheckDuplicates the
// box.
class CQuestionsDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CQuestionsDlg(QWidget* parent = nullptr);
    ~CQuestionsDlg() override;

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    // The lines as listed: numbered, answer-group lines as they stand.
    static QStringList ListedLines(const QStringList& lines);

    bool m_bCheckDuplicates = true;
    const QStringList* m_pList = nullptr; // not owned
    QString m_strTypeName;
    std::vector<int> m_nSelection;
    int m_nSelCount = 0;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnInitDialog() override;
    // Refused ("You must select at least one question") while lines are listed and none is
    // chosen; an empty list may be confirmed.
    void OnOK() override;

private:
    void OnSelchangeList();

    QMetaObject::Connection m_selectionChanges;
};
