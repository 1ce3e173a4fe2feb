#pragma once

#include "editors/sectionformview.h"

#include <memory>

class CAnswerDlg;

// A section view whose boxes show question texts only, the answer of one question being
// edited in the answer window (Essay, Identification). The window follows the focus from
// box to box and the page, and stores an edited answer into its question before it shows
// another, on every way of closing it and whenever the page is stored.
class CAnswerFormView : public CSectionFormView {
    Q_OBJECT
public:
    CAnswerFormView(const Form& form, fw::CommandRegistry* registry, QWidget* parent = nullptr);
    ~CAnswerFormView() override;

    // Opens or closes the answer window (command 32784).
    void OnAnswers();
    // Stores an edited answer into the question it belongs to, then shows question n's
    // answer; a question that does not exist leaves the window empty and read-only.
    void ShowAnswer(int n);

    bool answersOpen() const { return m_bAnswersOpen; }
    int answerQuestion() const { return m_nAnswerQuestion; }
    // The window (made on first use).
    CAnswerDlg& answerDlg();
    // The window's caption for question n (0: no question): the section window's title up
    // to its first "(", then " Answers - n".
    QString AnswerCaption(int n) const;

protected:
    virtual QString StoredAnswer(int n) const = 0;
    // What the window shows of question n's answer.
    QString ShownAnswer(int n) const;
    virtual void StoreAnswer(int n, const QString& answer) = 0;

    // The page's boxes, then the answer window's.
    void StorePendingEdits() override;
    void OnPageShown() override;
    void OnFocusTracked(int slot) override;
    fw::QuestionEdit* AnswerBoxWithFocus() const override;
    // Spelling: each question's answer is checked in the answer window after its text, and
    // Check Spelling Single checks the answer while the window is open.
    void SpellRestOfQuestion(int k, int slot) override;
    std::optional<QStringList> SpellTexts(int k) const override;
    void SpellFocusedBox() override;
    void OnSpellingDone() override;
    void OnSpellingError() override;

private:
    // Stores the window's answer into m_nAnswerQuestion when the box was edited.
    void StoreEditedAnswer();

    std::unique_ptr<CAnswerDlg> m_answerDlg;
    int m_nAnswerQuestion = 0;
    bool m_bAnswersOpen = false;
};
