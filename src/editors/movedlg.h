#pragma once

#include "editors/movelist.h"
#include "editors/helpdialog.h"

#include <QStringList>

#include <vector>

class CHelpBitmapButton;
class QListWidget;

// The Move dialog: one line per item of a section, numbered as it opens, and four arrow
// buttons that move the selected lines. The caller sets m_pTexts (one text per item, in
// section order) before it runs; after OK, m_order holds for each line, in the dialog's
// final order, the item's starting position (0-based).
class CMoveDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CMoveDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    // The line texts, not owned; must outlive the dialog's initialisation.
    const QStringList* m_pTexts = nullptr;
    // The starting positions of the lines in their current order.
    std::vector<int> m_order;

    // The arrow commands, named by the way they move the lines: up is button 137 (its
    // pictures are "MOVEDOWN"), down is button 136 ("MOVEUP").
    void OnMoveUp();
    void OnMoveDown();
    void OnMoveTop();
    void OnMoveBottom();

    // The line a text shows as: "%3d. " and the number, unless the text starts with
    // "ANSWERS:" and three blanks (an answer group), which is shown alone and not counted.
    static bool IsUnnumbered(const QString& text);

protected:
    void OnInitDialog() override;

private:
    QListWidget* List() const;
    // Takes the list's selection, runs move and shows its message or its new order.
    void Run(CMoveList::Result (CMoveList::*move)());
    // Writes the lines' texts and selection into the list.
    void ShowLines();

    CMoveList m_lines;
    QStringList m_lineTexts; // by starting position
};
