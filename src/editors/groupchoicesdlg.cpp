#include "editors/groupchoicesdlg.h"

#include "editors/characterdlg.h"
#include "editors/formatcode.h"
#include "editors/leftoutnotice.h"
#include "editordialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/modalrunner.h"
#include "fw/ui/questionedit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

QWidget* MakeChoiceBox(const fw::ControlTemplate&, QWidget* parent) {
    auto* box = new fw::QuestionEdit(parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

CGroupChoicesDlg::CGroupChoicesDlg(QWidget* parent)
    : CHelpDialog(qx::res::kGroupChoicesDialog, parent, MakeChoiceBox) {
    for (int i = 0; i < CGroupQuestion::kChoiceCount; ++i) {
        fw::QuestionEdit* box = ChoiceBox(i);
        if (!box)
            continue;
        box->installEventFilter(this);
        connect(box, &fw::QuestionEdit::focusTaken, this, [this, i] { OnSetFocusChoice(i); });
        leftout::Report(*box);
    }
    if (auto* character = control<QPushButton>(qx::res::kIdGroupCharacter))
        connect(character, &QPushButton::clicked, this, [this] { OnCharacter(); });
}

std::span<const fw::HelpIdPair> CGroupChoicesDlg::GetHelpIds() const {
    return qx::res::kGroupChoicesHelpIds;
}

fw::QuestionEdit* CGroupChoicesDlg::ChoiceBox(int index) const {
    if (index < 0 || index >= CGroupQuestion::kChoiceCount)
        return nullptr;
    // The ids of the boxes must be consecutive, as index 2 looks up kIdGroupChoiceA + 2;
    // DoDataExchange counts on the same order.
    return control<fw::QuestionEdit>(qx::res::kIdGroupChoiceA + index);
}

void CGroupChoicesDlg::OnInitDialog() {
    CHelpDialog::OnInitDialog();
    m_nFocusChoice = 0;
}

void CGroupChoicesDlg::DoDataExchange(fw::DataExchange& dx) {
    for (int i = 0; i < CGroupQuestion::kChoiceCount; ++i) {
        QString& choice = m_choice[size_t(i)];
        dx.text(qx::res::kIdGroupChoiceA + i, choice);
        // What goes back is one line of the section file, whatever the box was given.
        if (dx.isSaving())
            choice = fw::QuestionEdit::flattenLineBreaks(choice);
    }
}

bool CGroupChoicesDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter is the dialog's, not the box's: it closes the dialog as OK does.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with a modifier such as Shift is not taken here and goes on to the base filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier && qobject_cast<fw::QuestionEdit*>(watched)) {
            accept();
            // True ends the event, so the box never sees the key.
            return true;
        }
    }
    return CHelpDialog::eventFilter(watched, event);
}

void CGroupChoicesDlg::OnSetFocusChoice(int index) {
    if (index >= 0 && index < CGroupQuestion::kChoiceCount)
        m_nFocusChoice = index;
}

void CGroupChoicesDlg::OnCharacter() {
    CCharacterDlg dlg(this);
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return;
    // The dialog hands back a format's name, which is looked up to get its code; a name not in the
    // table inserts nothing.
    for (const qx::res::StyleChoice& choice : qx::res::kStyleChoices) {
        if (dlg.m_strChoice == QLatin1String(choice.name)) {
            InsertStyleCode(QString::fromLatin1(choice.code));
            return;
        }
    }
}

void CGroupChoicesDlg::InsertStyleCode(const QString& code) {
    // OnSetFocusChoice ignores an index out of range, so the box is null only when the dialog has
    // no such control.
    if (fw::QuestionEdit* box = ChoiceBox(m_nFocusChoice))
        InsertFormatCode(*box, code);
}

bool RunGroupChoices(CGroupQuestion& item, QWidget* parent) {
    CGroupChoicesDlg dlg(parent);
    dlg.m_choice = item.m_strChoices;
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return false;
    item.m_strChoices = dlg.m_choice;
    return true;
}
