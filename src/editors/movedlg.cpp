/*
 * Lets the user reorder lines and leaves the result in m_order as starting positions. Opening the
 * dialog builds the line texts from m_pTexts; each button then goes through Run, which copies the
 * selection of the list into m_lines, makes the move there and refills the rows from it. The line
 * texts themselves are never reordered, so a line keeps the number it was given at the start.
 */
#include "editors/movedlg.h"

#include "editors/helpbitmapbutton.h"
#include "editors/movepictures.h"
#include "editordialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "fw/core/messagesink.h"

#include <QListWidget>

namespace {

// The arrow buttons are the dialog's own picture buttons; every other control is the
// table's.
QWidget* MakeArrowButton(const fw::ControlTemplate& c, QWidget* parent) {
    auto* button = new CHelpBitmapButton(parent);
    // OnInitDialog reads this name back as the base name of the button's pictures.
    button->setAccessibleName(QString::fromLatin1(c.text));
    return button;
}

} // namespace

CMoveDlg::CMoveDlg(QWidget* parent) : CHelpDialog(qx::res::kMoveDialog, parent, MakeArrowButton) {
    const auto connectButton = [this](int id, void (CMoveDlg::*handler)()) {
        if (auto* button = control<CHelpBitmapButton>(id))
            connect(button, &QPushButton::clicked, this, handler);
    };
    connectButton(qx::res::kIdMoveDown, &CMoveDlg::OnMoveUp);
    connectButton(qx::res::kIdMoveUp, &CMoveDlg::OnMoveDown);
    connectButton(qx::res::kIdMoveTop, &CMoveDlg::OnMoveTop);
    connectButton(qx::res::kIdMoveBottom, &CMoveDlg::OnMoveBottom);
}

std::span<const fw::HelpIdPair> CMoveDlg::GetHelpIds() const {
    return qx::res::kMoveHelpIds;
}

QListWidget* CMoveDlg::List() const {
    return control<QListWidget>(qx::res::kIdMoveList);
}

bool CMoveDlg::IsUnnumbered(const QString& text) {
    // The 11 characters are the eight of "ANSWERS:" and three spaces; a text with fewer spaces
    // after the colon counts as a question.
    return text.left(11) == u"ANSWERS:   ";
}

void CMoveDlg::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    for (const int id :
         {qx::res::kIdMoveUp, qx::res::kIdMoveDown, qx::res::kIdMoveTop, qx::res::kIdMoveBottom}) {
        if (auto* button = control<CHelpBitmapButton>(id))
            button->AutoLoad(button->accessibleName(), MoveButtonPicture);
    }
    m_lineTexts.clear();
    int number = 1;
    if (m_pTexts) {
        for (const QString& text : *m_pTexts) {
            if (IsUnnumbered(text)) {
                m_lineTexts << text;
            } else {
                // Unnumbered lines use up no number: a question, a group and a question give "  1.
                // ", no number and "  2. ".
                m_lineTexts << QString::asprintf("%3d. ", number) + text;
                ++number;
            }
        }
    }
    m_lines = CMoveList(int(m_lineTexts.size()));
    // Set before any move, so that OK pressed at once still returns an order for these lines.
    m_order = m_lines.Order();
    if (QListWidget* list = List()) {
        list->clear();
        list->addItems(m_lineTexts);
        list->clearSelection();
    }
}

void CMoveDlg::OnMoveUp() {
    Run(&CMoveList::MoveUp);
}

void CMoveDlg::OnMoveDown() {
    Run(&CMoveList::MoveDown);
}

void CMoveDlg::OnMoveTop() {
    Run(&CMoveList::MoveTop);
}

void CMoveDlg::OnMoveBottom() {
    Run(&CMoveList::MoveBottom);
}

void CMoveDlg::Run(CMoveList::Result (CMoveList::*move)()) {
    QListWidget* list = List();
    // One index serves both the list rows and m_lines below, so their counts must agree.
    if (!list || list->count() != m_lines.Count())
        return;
    for (int i = 0; i < m_lines.Count(); ++i)
        m_lines.SetSelected(i, list->item(i)->isSelected());
    switch ((m_lines.*move)()) {
    case CMoveList::Result::Empty:
        return;
    case CMoveList::Result::NoSelection:
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectOneQuestion), fw::Icon::Exclamation);
        return;
    case CMoveList::Result::TooMany:
        fw::ShowMessage(QString::fromLatin1(qx::msg::kMoveLimit), fw::Icon::Exclamation);
        return;
    case CMoveList::Result::Done:
        break;
    }
    // Reached only after a completed move; the other results leave m_order and the rows as they
    // were.
    m_order = m_lines.Order();
    ShowLines();
}

void CMoveDlg::ShowLines() {
    QListWidget* list = List();
    for (int i = 0; i < m_lines.Count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // When StartOf(0) is 2, the top row shows m_lineTexts[2], the line that began third.
        item->setText(m_lineTexts.at(m_lines.StartOf(i)));
        item->setSelected(m_lines.IsSelected(i));
    }
}
