/*
 * Holds one prompt pointer for the whole program and answers Cancel while it is null; an installed
 * prompt must outlive its installation.
 */
#include "spell/spellprompt.h"

#include <utility>

namespace {

class CancellingPrompt : public SpellPrompt {
public:
    SpellReply Ask(const SpellQuery&) override { return {SpellAction::Cancel, {}}; }
};

SpellPrompt* g_installed = nullptr;

} // namespace

SpellPrompt& SpellPrompt::Current() {
    static CancellingPrompt fallback;
    return g_installed ? *g_installed : fallback;
}

SpellPrompt* SpellPrompt::Install(SpellPrompt* prompt) {
    return std::exchange(g_installed, prompt);
}
