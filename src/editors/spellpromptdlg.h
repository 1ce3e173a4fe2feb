#pragma once

#include "spell/spellprompt.h"

#include "fw/ui/resourcedialog.h"

// The prompt of the spelling check: the misspelled word, the text it stands in with the
// word marked, a "Change To" box (the first suggestion, else the word itself) and the
// dictionary's suggestions; Change, Change All, Ignore, Ignore All, Add and Cancel. Change
// and Change All need a replacement that differs from the word. Escape and the close box
// are Cancel.
class CSpellPromptDlg : public fw::ResourceDialog {
    Q_OBJECT
public:
    CSpellPromptDlg(const SpellQuery& query, QWidget* parent = nullptr);

    // The user's answer; Cancel unless an answer button closed the dialog.
    SpellReply Reply() const { return m_reply; }

    // Runs the dialog (through the modal runner) and returns the answer.
    static SpellReply Ask(const SpellQuery& query, QWidget* parent);

protected:
    void OnInitDialog() override;

private:
    void Answer(SpellAction action);
    void UpdateButtons();

    SpellQuery m_query;
    SpellReply m_reply;
};
