/*
 * Passes each spelling query to CSpellPromptDlg, over whichever window is active at that moment.
 */
#include "editors/dialogspellprompt.h"

#include "editors/spellpromptdlg.h"

#include <QApplication>

SpellReply DialogSpellPrompt::Ask(const SpellQuery& query) {
    return CSpellPromptDlg::Ask(query, QApplication::activeWindow());
}
