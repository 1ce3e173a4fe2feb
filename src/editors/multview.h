#pragma once

#include "editors/choicequestionview.h"
#include "model/multdoc.h"

#include <array>

class QRadioButton;

// The view of a Multiple Choice section: one question a page, its text in the question
// box, its five choices A to E in their own boxes and the Correct radios beside them. The
// page moves by single questions. The text commands act on whichever of the six boxes had
// the focus last (m_nFocus 0 the question, 1 to 5 the choices A to E); there is no answer
// window and no New Line. The view adds Scramble questions and answers.
class CMultView : public TChoiceQuestionView<CMultDoc> {
public:
    explicit CMultView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

    // The first show, then the question box takes the focus, so that the teacher can type
    // as soon as the window opens (the later refreshes leave the focus alone).
    void OnInitialUpdate() override;

    // Stores the question last shown when any box was edited or a radio clicked, then shows
    // question m_nFirst (an empty section locks every box and radio). The focus stays.
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override;

    void OnInsertQuestion();
    void OnDeleteQuestion();
    void OnScrambleQuestionsAndAnswers();
    // A click of the Correct radio of choice i (0 to 4), as the user's click reports it.
    void OnCorrectClicked(int i);

    fw::QuestionEdit* choiceBox(int i) const { return m_editChoice[size_t(i)]; }
    QRadioButton* correctRadio(int i) const { return m_radioCorrect[size_t(i)]; }
    bool locked() const { return m_bLocked; }

protected:
    std::optional<int> NextFirst(fw::ScrollCode code, int position) const override;
    fw::QuestionEdit* FocusedBox() const override;
    // The whole check goes on from the question box to the choices A to E.
    void SpellRestOfQuestion(int k, int slot) override;
    // The bitmap commands work on the question box, whichever box has the focus.
    int BitmapSlot() const override { return 0; }

private:
    void Lock(bool locked);
    // Stores the boxes and the radios into question m_nShownFirst when anything changed.
    void StoreShown();
    void ShowCorrect(int answer);

    bool m_bLocked = true;
    bool m_bRadioClicked = false;
    std::array<fw::QuestionEdit*, CChoiceQuestion::kChoiceCount> m_editChoice{};
    std::array<QRadioButton*, CChoiceQuestion::kChoiceCount> m_radioCorrect{};
};
