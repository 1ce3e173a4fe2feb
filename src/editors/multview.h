#pragma once

#include "editors/choicequestionview.h"
#include "model/multdoc.h"

#include <array>

class QRadioButton;

// The view of a Multiple Choice section: one question a page, its text in the question
// box, its five choices A to E in their own boxes and the Correct radios beside them. The
// page moves by single questions. The text commands act on whichever of the six boxes had
// the focus last (focus index 0 the question, 1 to 5 the choices A to E); there is no
// answer window and no New Line. Insert puts the new question after the one shown,
// whichever box has the focus. A refresh leaves the focus where it is. The view adds
// Scramble questions and answers.
class CMultView : public TChoiceQuestionView<CMultDoc> {
public:
    explicit CMultView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

    // The first show, then the question box takes the focus, so that the teacher can type
    // as soon as the window opens (the later refreshes leave the focus alone).
    void OnInitialUpdate() override;

    void OnScrambleQuestionsAndAnswers();

    fw::QuestionEdit* choiceBox(int i) const { return otherBox(i); }
    QRadioButton* correctRadio(int i) const { return m_radioCorrect[size_t(i)]; }
    // The boxes and radios are locked: the section has no question to show.
    bool locked() const { return m_bLocked; }

protected:
    // The question with its choices and its Correct radio; an empty section locks them all.
    void ShowSlot(int slot, int n) override;
    void ClearSlot(int slot) override;
    // Stores the question box, the choices and the radios into question n when anything
    // changed: the text with the picture guard, each edited choice as typed, the answer
    // from the checked radio (kept when none is checked).
    void StoreSlot(int slot, int n) override;
    bool PageShowFocusesFirstBox() const override { return false; }
    bool RangeFollowsEveryCount() const override { return true; }
    // The whole check goes on from the question box to the choices A to E.
    void SpellRestOfQuestion(int k, int slot) override;
    std::optional<QStringList> SpellTexts(int k) const override;
    // The bitmap commands work on the question box, whichever box has the focus.
    int BitmapSlot() const override { return 0; }

private:
    // What choice box i shows of q's choice.
    static QString ShownChoice(const CMultQuestion& q, int i);
    void ShowCorrect(int answer);
    void SetChoicesEditable(bool editable);

    bool m_bLocked = true;
    std::array<QRadioButton*, CChoiceQuestion::kChoiceCount> m_radioCorrect{};
};
