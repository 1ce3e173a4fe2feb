#pragma once

#include "spell/vspell.h"

#include <QObject>
#include <QString>

#include <functional>

namespace fw {
class QuestionEdit;
}

// One section form's spelling check: the form's spelling component and the bookkeeping of
// the check it runs. The view walks its boxes and hands each to CheckBox (or, for a text
// that no box holds, to CheckText); while the component checks, its events select every
// reported word in that box, keep the selections on the box's uncorrected text after
// replacements of another length, and write the corrected text back into the box with the
// box's modified flag set.
//
// A check is started with Start and ended with Finish, which says "The spelling check is
// complete" unless the user ended the check or the component reported an error (the error
// message is shown at once, after onError).
class CSectionSpelling : public QObject {
    Q_OBJECT
public:
    explicit CSectionSpelling(QObject* parent = nullptr);
    ~CSectionSpelling() override;

    CVSpell& spell() { return m_spell; }

    // A check begins: single (one box) or the whole section.
    void Start(bool single);
    bool Running() const { return m_nSpellState == 1; }
    bool Single() const { return m_bSpellSingle; }
    // The check ends (the completion message when it ran to its end).
    void Finish();

    // Checks box's text in place. True when the check wrote into the box.
    bool CheckBox(fw::QuestionEdit& box);
    // Checks text, which no box holds (it is shown in shownIn, or nowhere when null, where
    // each reported word's first occurrence is selected); text takes the corrections (as
    // the section file can hold them). True when it changed.
    bool CheckText(QString& text, fw::QuestionEdit* shownIn);
    // box is no longer shown (its window closed): the rest of this box's check leaves it
    // alone.
    void Forget(const fw::QuestionEdit* box);

    // Called after the check wrote into a box.
    std::function<void()> onBoxChanged;
    // Called when the component reports an error, before the message.
    std::function<void()> onError;

    // What is being checked, for the view's own bookkeeping: in a whole check the number of
    // the question, in a single check the box's slot; false while the box checked is not
    // the question's own (the answer window's, an answer group's choices).
    int m_nSpellQuestion = 0;
    bool m_bSpellInQuestion = true;

private:
    void OnSpellWord();
    void OnSpellReplaced();
    void OnSpellText();
    void OnSpellStatus();
    // Puts text into the box being checked as the box can hold it; returns the box's text.
    QString WriteBack(const QString& text);
    // text as a box takes it, after the messages for what was left out.
    static QString Admit(const QString& text);

    CVSpell m_spell;
    int m_nSpellState = 0;
    bool m_bSpellSingle = false;
    // Offset from the component's word positions (in the text as corrected so far) to the
    // same word in the box, which still holds the uncorrected text.
    int m_nSpellShift = 0;
    int m_nSpellChanges = 0; // the change count at the last replacement
    QString m_strBadWord;
    fw::QuestionEdit* m_box = nullptr; // the box checked or showing the text checked
    bool m_bTextOnly = false;          // CheckText: the box is only where words are shown
    bool m_bWrote = false;
};
