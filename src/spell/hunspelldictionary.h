#pragma once

#include "spell/spelldictionary.h"

#include "fw/core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

class Hunspell;

// A Hunspell dictionary: the affix file and the word file of one language. Words go to
// Hunspell in the dictionary's own character set (its "SET" line) and suggestions come back
// from it; a word that set cannot hold is not in the dictionary.
class HunspellDictionary : public SpellDictionary {
public:
    ~HunspellDictionary() override;

    // Opens the pair. Fails (FileError) when either file is missing, is not a regular file,
    // is far larger than any dictionary or cannot be read, and (InvalidData) when the
    // dictionary names a character set this program cannot convert to.
    static fw::Result<std::unique_ptr<HunspellDictionary>> Open(const QString& affPath,
                                                                const QString& dicPath);

    bool Check(const QString& word) override;
    QStringList Suggest(const QString& word) override;
    void Accept(const QString& word) override;

    // The character set the dictionary declares ("UTF-8", "ISO8859-1", ...).
    QString Encoding() const;

private:
    HunspellDictionary() = default;
    // The word in the dictionary's set; false when the set cannot hold it.
    bool Encode(const QString& word, std::string& out);
    QString Decode(const std::string& bytes);

    std::unique_ptr<Hunspell> m_engine;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};
