#include "editors/answerformview.h"

#include "editors/answerdlg.h"
#include "editors/leftoutnotice.h"
#include "editors/sectionspelling.h"
#include "model/compressspaces.h"
#include "model/sectiondoc.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/questionedit.h"

#include "commandids.h"
#include "messagecatalogue.h"

#include <QAction>

CAnswerFormView::CAnswerFormView(const Form& form, fw::CommandRegistry* registry, QWidget* parent)
    : CSectionFormView(form, registry, parent) {
    commands().on(qx::cmd::kAnswers, [this] { OnAnswers(); });
    commands().onUpdate(qx::cmd::kAnswers, [this](fw::CommandState& s) {
        s.enabled = true;
        s.checked = m_bAnswersOpen;
    });
}

CAnswerFormView::~CAnswerFormView() = default;

CAnswerDlg& CAnswerFormView::answerDlg() {
    if (!m_answerDlg) {
        m_answerDlg = std::make_unique<CAnswerDlg>(this);
        m_answerDlg->requestClose = [this] {
            if (m_bAnswersOpen)
                OnAnswers();
        };
        m_answerDlg->onAnswerFocus = [this] { AnswerBoxTookFocus(); };
        // The program's keys (Ctrl+S, F7...) work in the answer window as in the section
        // window; the box keeps its own editing keys.
        if (fw::CommandRegistry* commands = registry())
            for (QAction* action : commands->actions())
                m_answerDlg->addAction(action);
        fw::QuestionEdit* box = m_answerDlg->answerBox();
        box->setContextMenuFactory([this](QWidget* parent) { return makeContextMenu(parent); });
        // An edited answer makes the section modified at once, so that closing the window
        // or the program offers to save it.
        connect(box, &fw::QuestionEdit::edited, this, [this] { OnChangeEdit(-1); });
        leftout::Report(*box);
    }
    return *m_answerDlg;
}

QString CAnswerFormView::AnswerCaption(int n) const {
    const CSectionDoc* doc = GetSectionDoc();
    const QString title = doc ? doc->GetTitle() : QString();
    // The caption starts with the title up to its first parenthesis: "Essay (10)" gives "Essay ",
    // and a title without one gives nothing.
    const qsizetype paren = title.indexOf(u'(');
    const QString head = paren < 0 ? QString() : title.left(paren);
    if (n < 1)
        return head + QString::fromLatin1(qx::msg::kAnswersCaptionNoQuestion);
    return head + QString::fromLatin1(qx::msg::kAnswersCaption).arg(n);
}

void CAnswerFormView::StoreEditedAnswer() {
    // GetModify clears the flag, so an edit is stored once; if the question number is then out of
    // range, the edit is dropped.
    if (!m_answerDlg || !m_answerDlg->GetModify())
        return;
    if (m_nAnswerQuestion < 1 || m_nAnswerQuestion > QuestionCount())
        return;
    m_answerDlg->UpdateData(true);
    StoreAnswer(m_nAnswerQuestion, StoreForm(m_answerDlg->m_strAnswer));
    SetModified();
}

void CAnswerFormView::ShowAnswer(int n) {
    StoreEditedAnswer();
    m_nAnswerQuestion = n;
    CAnswerDlg& dlg = answerDlg();
    if (n < 1 || n > QuestionCount()) {
        // Nothing typed here could be stored anywhere.
        dlg.SetEditable(false);
        if (m_bAnswersOpen)
            dlg.setWindowTitle(AnswerCaption(0));
        return;
    }
    dlg.SetEditable(true);
    dlg.m_strAnswer = ShownAnswer(n);
    dlg.UpdateData(false);
    // A section not read whole is shown for reading only, its answers too.
    if (const CSectionDoc* doc = GetSectionDoc(); doc && doc->IsReadOnly())
        dlg.answerBox()->setReadOnly(true);
    if (m_bAnswersOpen)
        dlg.setWindowTitle(AnswerCaption(n));
}

QString CAnswerFormView::ShownAnswer(int n) const {
    return CompressSpaces(StoredAnswer(n));
}

void CAnswerFormView::OnAnswers() {
    m_bAnswersOpen = !m_bAnswersOpen;
    CAnswerDlg& dlg = answerDlg();
    if (m_bAnswersOpen) {
        dlg.Create();
        ShowAnswer(first() + focusSlot());
        return;
    }
    StoreEditedAnswer();
    dlg.Destroy();
    AnswerBoxClosed();
    FocusSlot(focusSlot());
    box(focusSlot())->setSelection(-1, 0);
}

void CAnswerFormView::StorePendingEdits() {
    CSectionFormView::StorePendingEdits();
    StoreEditedAnswer();
}

void CAnswerFormView::OnPageShown() {
    if (m_bAnswersOpen)
        ShowAnswer(first());
}

void CAnswerFormView::OnFocusTracked(int slot) {
    if (m_bAnswersOpen)
        ShowAnswer(first() + slot);
}

fw::QuestionEdit* CAnswerFormView::AnswerBoxWithFocus() const {
    // The dialog object outlives its window, so a closed window gives null even when the object
    // exists.
    return m_bAnswersOpen && m_answerDlg ? m_answerDlg->answerBox() : nullptr;
}

void CAnswerFormView::SpellRestOfQuestion(int k, int slot) {
    (void)k;
    (void)slot;
    // The window opens on the question whose box has the focus: question k.
    if (!m_bAnswersOpen)
        OnAnswers();
    CSectionSpelling& spell = spelling();
    spell.m_bSpellInQuestion = false;
    spell.CheckBox(*answerDlg().answerBox());
    // Tested again because OnSpellingDone and OnSpellingError also close the window, and one more
    // toggle would then reopen it.
    if (m_bAnswersOpen)
        OnAnswers(); // stores a corrected answer
}

std::optional<QStringList> CAnswerFormView::SpellTexts(int k) const {
    return QStringList{ShownText(k), ShownAnswer(k)};
}

void CAnswerFormView::SpellFocusedBox() {
    if (!m_bAnswersOpen) {
        CSectionFormView::SpellFocusedBox();
        return;
    }
    spelling().m_bSpellInQuestion = false;
    spelling().CheckBox(*answerDlg().answerBox());
}

void CAnswerFormView::OnSpellingDone() {
    if (m_bAnswersOpen)
        OnAnswers();
}

void CAnswerFormView::OnSpellingError() {
    if (!m_bAnswersOpen)
        return;
    // Closing first stores a pending edit; the box still exists for Forget because Destroy only
    // hides the window.
    OnAnswers();
    // The answer is stored as it stood; the closed window's box is left alone.
    spelling().Forget(answerDlg().answerBox());
}
