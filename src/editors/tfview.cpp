#include "editors/tfview.h"

#include "fw/ui/questionedit.h"
#include "fw/ui/radiotabstop.h"

#include "commandids.h"
#include "editorforms.h"

#include <QAbstractButton>
#include <QRadioButton>

CTfView::CTfView(fw::CommandRegistry* registry, QWidget* parent)
    : TTextQuestionView(Form{qx::res::kTfForm, qx::res::kTfBoxes, qx::res::kTfLabels}, registry,
                        parent) {
    for (int slot = 0; slot < kSlots; ++slot) {
        m_radioTrue[size_t(slot)] = control<QRadioButton>(qx::res::kTfTrueRadios[slot]);
        m_radioFalse[size_t(slot)] = control<QRadioButton>(qx::res::kTfFalseRadios[slot]);
        // clicked, unlike toggled, comes from the user alone.
        for (QRadioButton* radio : {m_radioTrue[size_t(slot)], m_radioFalse[size_t(slot)]})
            connect(radio, &QAbstractButton::clicked, this,
                    [this, slot] { OnSlotControlChanged(slot); });
    }
    commands().off(qx::cmd::kNewLine);
}

QStringList CTfView::SearchTexts(int n) const {
    return {StoredText(n)};
}

void CTfView::ShowSlot(int slot, int n) {
    CSectionFormView::ShowSlot(slot, n);
    const bool isTrue = AnswerOf(n) == u"T";
    QRadioButton* t = m_radioTrue[size_t(slot)];
    QRadioButton* f = m_radioFalse[size_t(slot)];
    t->setEnabled(true);
    f->setEnabled(true);
    t->setChecked(isTrue);
    f->setChecked(!isTrue);
    const std::array<QRadioButton*, 2> pair{t, f};
    fw::SetRadioTabStop(pair);
}

void CTfView::ClearSlot(int slot) {
    CSectionFormView::ClearSlot(slot);
    m_radioTrue[size_t(slot)]->setEnabled(false);
    m_radioFalse[size_t(slot)]->setEnabled(false);
}

void CTfView::StoreSlot(int slot, int n) {
    fw::QuestionEdit* b = box(slot);
    if (!b->isModified() && !SlotControlChanged(slot))
        return;
    b->setModified(false);
    SetModified();
    const QString text = StoreForm(GuardedText(*b, StoredText(n), n));
    const QString answer =
        m_radioTrue[size_t(slot)]->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    Store(n, &text, &answer);
}
