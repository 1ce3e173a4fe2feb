#pragma once

#include <QString>
#include <QStringList>

// The answers the spelling prompt offers for a misspelled word.
enum class SpellAction {
    Change,    // replace this occurrence with the reply's replacement
    ChangeAll, // replace this and every later occurrence in the check
    Ignore,    // leave this occurrence
    IgnoreAll, // leave every occurrence from now on
    Add,       // add the word to the user's word list
    Cancel,    // end the check; corrections made so far stay
};

// What the prompt shows: the text as corrected so far, the word's place in it, the word
// and the dictionary's suggestions.
struct SpellQuery {
    QString text;
    qsizetype position = 0;
    qsizetype length = 0;
    QString word;
    QStringList suggestions;
};

struct SpellReply {
    SpellAction action = SpellAction::Cancel;
    // For Change and Change All: the text that replaces the word.
    QString replacement;
};

// Asks the user what to do with a misspelled word. The program installs its dialog; tests
// install one with scripted replies, so no test ever waits for a user.
class SpellPrompt {
public:
    virtual ~SpellPrompt() = default;
    virtual SpellReply Ask(const SpellQuery& query) = 0;

    // The installed prompt, or a fallback that cancels (the reply that changes nothing).
    static SpellPrompt& Current();
    // Not owned; nullptr returns to the fallback. Returns the previous one.
    static SpellPrompt* Install(SpellPrompt* prompt);
};

// Installs a prompt for the lifetime of the guard and puts the previous one back.
class ScopedSpellPrompt {
public:
    explicit ScopedSpellPrompt(SpellPrompt& prompt) : m_previous(SpellPrompt::Install(&prompt)) {}
    ~ScopedSpellPrompt() { SpellPrompt::Install(m_previous); }
    ScopedSpellPrompt(const ScopedSpellPrompt&) = delete;
    ScopedSpellPrompt& operator=(const ScopedSpellPrompt&) = delete;

private:
    SpellPrompt* m_previous;
};
