#pragma once

#include "spell/spellprompt.h"

#include "fw/ui/resourcedialog.h"

#include <QPointer>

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
    // The box whose word is asked about next (null: none): the dialog opens beside it,
    // where it leaves the box in sight, when the screen has room.
    static void KeepClearOf(QWidget* box) { s_keepClear = box; }
    // Moves the dialog next to box: below it, else above, else to its right or left.
    void PlaceClearOf(const QWidget& box);

protected:
    void OnInitDialog() override;

private:
    void Answer(SpellAction action);
    void UpdateButtons();

    SpellQuery m_query;
    SpellReply m_reply;
    static inline QPointer<QWidget> s_keepClear;
};
