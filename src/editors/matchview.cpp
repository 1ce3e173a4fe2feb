#include "editors/matchview.h"

#include "editors/columnheading.h"
#include "model/compressspaces.h"
#include "fw/ui/questionedit.h"

#include "commandids.h"
#include "editorforms.h"

#include <QLabel>

namespace {

void ShowHeading(const CMatchView& view, int id, const char* heading) {
    if (auto* label = view.control<QLabel>(id))
        label->setPixmap(ColumnHeadingPicture(QString::fromLatin1(heading), label->size()));
}

} // namespace

CMatchView::CMatchView(fw::CommandRegistry* registry, QWidget* parent)
    : TQuestionListView(Form{qx::res::kMatchForm, qx::res::kMatchBoxes, qx::res::kMatchLabels},
                        registry, parent) {
    ShowHeading(*this, qx::res::kIdMatchQuestionHeading, "Q:");
    ShowHeading(*this, qx::res::kIdMatchAnswerHeading, "A:");
    // A pair is one line of each column: no line-break code here.
    commands().off(qx::cmd::kNewLine);
}

QString CMatchView::StoredText(int n) const {
    const CMatchQuestion* q = At(n);
    return q ? q->m_strQuestion : QString();
}

void CMatchView::StoreText(int n, const QString& text) {
    // SetQuestion takes the whole pair, so the present answer and number are passed back in.
    if (CMatchQuestion* q = At(n))
        q->SetQuestion(text, q->m_strAnswer, q->m_nNumber);
}

QStringList CMatchView::SearchTexts(int n) const {
    const CMatchQuestion* q = At(n);
    return q ? QStringList{q->m_strQuestion, q->m_strAnswer} : QStringList{};
}

void CMatchView::ShowSlot(int slot, int n) {
    CSectionFormView::ShowSlot(slot, n);
    fw::QuestionEdit* answer = answerBox(slot);
    answer->setReadOnly(false);
    answer->setTextQuietly(ShownAnswer(n));
}

QString CMatchView::ShownAnswer(int n) const {
    const CMatchQuestion* q = At(n);
    return CompressSpaces(q ? q->m_strAnswer : QString());
}

std::optional<QStringList> CMatchView::SpellTexts(int k) const {
    return QStringList{ShownText(k), ShownAnswer(k)};
}

void CMatchView::ClearSlot(int slot) {
    CSectionFormView::ClearSlot(slot);
    fw::QuestionEdit* answer = answerBox(slot);
    answer->setReadOnly(true);
    answer->setTextQuietly(QString());
}

void CMatchView::StoreSlot(int slot, int n) {
    fw::QuestionEdit* question = questionBox(slot);
    fw::QuestionEdit* answer = answerBox(slot);
    // A row without edits is left alone, so storing it does not mark the section as modified.
    if (!question->isModified() && !answer->isModified())
        return;
    CMatchQuestion* q = At(n);
    if (!q)
        return;
    // With both flags cleared, storing the row again does nothing until the next edit.
    question->setModified(false);
    answer->setModified(false);
    SetModified();
    // Both sides as they stand; the pair's number stays.
    q->SetQuestion(StoreForm(question->text()), StoreForm(answer->text()), q->m_nNumber);
}
