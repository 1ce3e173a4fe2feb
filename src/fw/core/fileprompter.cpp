/*
 * Keeps one process-wide prompter as a plain pointer, which install swaps and current hands out.
 */
#include "fw/core/fileprompter.h"

namespace fw {

namespace {
FilePrompter* g_prompter = nullptr;
}

FilePrompter* FilePrompter::current() {
    return g_prompter;
}

FilePrompter* FilePrompter::install(FilePrompter* prompter) {
    FilePrompter* previous = g_prompter;
    g_prompter = prompter;
    return previous;
}

} // namespace fw
