#pragma once

#include "editors/questionlistview.h"
#include "editors/sectionformview.h"
#include "model/matchdoc.h"

// The view of a Matching section: three pairs a page, each a question box and an answer box
// side by side under the "Q:" and "A:" headings. Boxes 0 to 2 are the question boxes of
// rows 0 to 2 and boxes 3 to 5 their answer boxes; the focused box's row is its slot.
//
// A pair keeps its number for life: a new pair takes the clock's seconds, and neither
// storing, Scramble nor Move changes it. There is no answer window and no New Line; the
// texts are stored as typed (no picture-reference guard).
class CMatchView : public TQuestionListView<CMatchDoc, CSectionFormView> {
public:
    explicit CMatchView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

    fw::QuestionEdit* questionBox(int row) const { return box(row); }
    fw::QuestionEdit* answerBox(int row) const { return box(row + PageSize()); }

protected:
    QString StoredText(int n) const override;
    void StoreText(int n, const QString& text) override;
    QStringList SearchTexts(int n) const override;

    void ShowSlot(int slot, int n) override;
    void ClearSlot(int slot) override;
    void StoreSlot(int slot, int n) override;
    // The question, then its answer.
    std::optional<QStringList> SpellTexts(int k) const override;
    // Pairs carry no pictures: the bitmap commands are not handled here.
    int BitmapSlot() const override { return -1; }

private:
    // What the answer box of pair n shows of its answer.
    QString ShownAnswer(int n) const;
};
