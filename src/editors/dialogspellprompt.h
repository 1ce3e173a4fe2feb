#pragma once

#include "spell/spellprompt.h"

// The spelling prompt of the program: the prompt dialog over the active window. Installed
// once at start (SpellPrompt::Install); tests install scripted prompts instead.
class DialogSpellPrompt : public SpellPrompt {
public:
    SpellReply Ask(const SpellQuery& query) override;
};
