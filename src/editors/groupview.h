#pragma once

#include "editors/choicequestionview.h"
#include "model/groupdoc.h"

#include <array>

class QComboBox;

// The view of a Group Answer section: three items a page, answer groups and questions
// alike. A question shows its number (questions alone are counted), its text and, in the
// letter list beside it, its answer A to E; an answer group shows its choices in a
// read-only box without a number and is never stored from it. The choices of a group are
// edited in Group Choices.
//
// Only a letter the user picks counts as a change of the answer; it is stored with the page,
// as typed text is. Scramble questions only is never available here, and neither are New
// Line nor the format codes on a box that shows an answer group, whose edits could not be
// kept.
class CGroupView : public TChoiceQuestionView<CGroupDoc> {
public:
    explicit CGroupView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

    void OnFormatCode(const QString& code) override;

    // A new answer group after the focused item (or the first item of an empty section),
    // then Group Choices on it at once.
    void OnInsertGroupAnswer();
    // Group Choices on the target item, when it is an answer group.
    void OnGroupChoices();

    // The item Group Choices edits: the focused box's, or the last item when that box
    // shows none; null on an empty section.
    CGroupQuestion* TargetItem() const;
    bool CanRunGroupChoices() const;
    // The number item n shows: its place among the questions, 0 for an answer group.
    int QuestionNumber(int n) const;

    QComboBox* letterList(int slot) const { return m_letters[size_t(slot)]; }
    // The user picked a letter in the list of slot since the page was shown.
    bool answerChanged(int slot) const { return SlotControlChanged(slot); }

protected:
    // Insert Question: "The first item must be an Answer Group" on an empty section, else a
    // blank question (answer A) after the focused item.
    bool MayInsertQuestion() override;
    // An answer group's text is its mark, never replaced from a box.
    void StoreText(int n, const QString& text) override;

    void ShowSlot(int slot, int n) override;
    void ClearSlot(int slot) override;
    void StoreSlot(int slot, int n) override;
    // Spelling: an answer group's choices are checked on the item itself, A to E, and kept
    // when any changed; a question's box as in every view.
    void SpellQuestion(int k) override;
    std::optional<QStringList> SpellTexts(int k) const override;
    void SpellFocusedBox() override;

private:
    // Checks item's choices A to E (shown in box) while the check runs; stores them when
    // any changed. True when they did.
    bool SpellChoices(CGroupQuestion& item, fw::QuestionEdit* box);
    // Runs Group Choices on item; on OK the section is modified and the page shown again.
    void EditChoices(CGroupQuestion& item);

    std::array<QComboBox*, 3> m_letters{};
    // The questions among items 1..item of doc, as it was (count, removals) when counted.
    struct Numbering {
        const CGroupDoc* doc = nullptr;
        int count = -1;
        unsigned long generation = 0;
        int item = 0;
        int questions = 0;
    };
    mutable Numbering m_numbering;
};
