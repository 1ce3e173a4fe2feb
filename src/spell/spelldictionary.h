#pragma once

#include <QString>
#include <QStringList>

// The word list a spelling check asks. The program's is Hunspell's (HunspellDictionary);
// benchmarks and tests may put another in its place.
class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;

    // True when word is spelled right (or has been accepted).
    virtual bool Check(const QString& word) = 0;
    // Better spellings of word, best first; may be empty.
    virtual QStringList Suggest(const QString& word) = 0;
    // Takes word as spelled right from now on (the user's own words).
    virtual void Accept(const QString& word) = 0;
};
