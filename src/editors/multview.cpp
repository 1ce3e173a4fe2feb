#include "editors/multview.h"

#include "editors/choicescramble.h"
#include "editors/sectionspelling.h"
#include "model/compressspaces.h"
#include "fw/core/clock.h"
#include "fw/core/crandom.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"
#include "fw/ui/radiotabstop.h"

#include "commandids.h"
#include "editorforms.h"
#include "messagecatalogue.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

CMultView::CMultView(fw::CommandRegistry* registry, QWidget* parent)
    : TChoiceQuestionView(Form{qx::res::kMultForm, qx::res::kMultBoxes, qx::res::kMultLabels,
                               qx::res::kMultChoiceBoxes},
                          registry, parent) {
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        QRadioButton* radio = control<QRadioButton>(qx::res::kMultCorrectRadios[i]);
        m_radioCorrect[size_t(i)] = radio;
        // clicked, unlike toggled, comes from the user alone; the checked radio is read
        // when the question is stored.
        connect(radio, &QAbstractButton::clicked, this, [this] { OnSlotControlChanged(0); });
    }
    commands().on(qx::cmd::kScrambleQuestionsAnswers, [this] { OnScrambleQuestionsAndAnswers(); });
    commands().off(qx::cmd::kNewLine);
}

void CMultView::SetChoicesEditable(bool editable) {
    m_bLocked = !editable;
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        choiceBox(i)->setReadOnly(!editable);
        m_radioCorrect[size_t(i)]->setEnabled(editable);
    }
}

void CMultView::ShowSlot(int slot, int n) {
    TChoiceQuestionView::ShowSlot(slot, n);
    SetChoicesEditable(true);
    const CMultQuestion* q = At(n);
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        choiceBox(i)->setTextQuietly(q ? ShownChoice(*q, i) : QString());
    ShowCorrect(q ? q->m_nAnswer : -1);
}

QString CMultView::ShownChoice(const CMultQuestion& q, int i) {
    return CompressSpaces(q.m_strChoices[size_t(i)]);
}

void CMultView::ClearSlot(int slot) {
    TChoiceQuestionView::ClearSlot(slot);
    SetChoicesEditable(false);
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        choiceBox(i)->setTextQuietly(QString());
}

void CMultView::ShowCorrect(int answer) {
    // The group is exclusive for the user's clicks; it lets go of its rule while the view
    // shows an answer index that names no choice.
    QButtonGroup* group = m_radioCorrect[0]->group();
    if (group)
        group->setExclusive(false);
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        m_radioCorrect[size_t(i)]->setChecked(i == answer);
    if (group)
        group->setExclusive(true);
    fw::SetRadioTabStop(m_radioCorrect);
}

void CMultView::StoreSlot(int slot, int n) {
    fw::QuestionEdit* question = box(slot);
    bool changed = question->isModified() || SlotControlChanged(slot);
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        changed = changed || choiceBox(i)->isModified();
    CMultQuestion* q = At(n);
    if (!changed || !q)
        return;
    QString text;
    CChoiceQuestion::Choices choices;
    int answer = 0;
    q->GetQuestion(text, choices, answer);
    if (question->isModified()) {
        question->setModified(false);
        SetModified();
        text = StoreForm(GuardedText(*question, text, n));
    }
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        if (m_radioCorrect[size_t(i)]->isChecked())
            answer = i;
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        fw::QuestionEdit* choice = choiceBox(i);
        if (choice->isModified()) {
            choice->setModified(false);
            choices[size_t(i)] = StoreForm(choice->text());
        }
    }
    q->SetQuestion(text, choices, answer);
}

void CMultView::OnInitialUpdate() {
    TChoiceQuestionView::OnInitialUpdate();
    FocusSlot(0);
}

void CMultView::OnScrambleQuestionsAndAnswers() {
    CMultDoc* doc = GetTypedDoc();
    if (!doc || QuestionCount() < 2)
        return;
    if (fw::ShowMessage(QString::fromLatin1(qx::msg::kScrambleQuestionsAnswers), fw::Icon::Question,
                        fw::Buttons::YesNo) != fw::Answer::Yes)
        return;
    // Stores pending edits first, because the scramble puts other questions under the shown
    // number.
    OnUpdate(nullptr, 0, nullptr);
    ScrambleQuestionOrder();
    fw::CRandom& random = fw::CRandom::global();
    random.srand(unsigned(fw::Clock::current().time()));
    for (auto pos = doc->GetFirstQuestionPosition(); pos;) {
        CMultQuestion* q = doc->GetNextQuestion(pos);
        QString text;
        CChoiceQuestion::Choices choices;
        int answer = 0;
        q->GetQuestion(text, choices, answer);
        // The answer index goes through the scramble together with the choices, and a question is
        // written back only when the call returns true.
        if (ScrambleChoiceOrder(random, choices, answer))
            q->SetQuestion(text, choices, answer);
    }
    SetModified();
    OnUpdate(nullptr, 0, nullptr);
}

void CMultView::SpellRestOfQuestion(int k, int slot) {
    (void)k;
    (void)slot;
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        if (!spelling().Running())
            break;
        spelling().CheckBox(*choiceBox(i));
    }
}

std::optional<QStringList> CMultView::SpellTexts(int k) const {
    const CMultQuestion* q = At(k);
    if (!q)
        return std::nullopt;
    QStringList texts{ShownText(k)};
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        texts << ShownChoice(*q, i);
    return texts;
}
