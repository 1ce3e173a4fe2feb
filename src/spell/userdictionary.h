#pragma once

#include "fw/core/result.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The teacher's own words, added with the prompt's Add: "user.dic" in the config folder,
// one word a line in UTF-8. It is never written anywhere else (not in the current folder,
// not beside the program), whatever folder the program runs in.
class UserDictionary {
public:
    static constexpr const char* kFileName = "user.dic";

    // The config folder's "user.dic".
    static QString Path();

    // Reads the words. A missing file is an empty list. Fails (FileError) when the file is
    // not a regular file, is far larger than any word list, or cannot be read; the list
    // is then empty.
    fw::Status Load();
    const QStringList& Words() const { return m_words; }
    bool Contains(const QString& word) const { return m_set.contains(word); }

    // Adds word (no blanks or line breaks; empty and known words change nothing) and writes
    // the whole list at once, through a temporary file, making the config folder when it is
    // missing. Fails (FileError) when it cannot be written: the old file is then whole and
    // the word is not in the list.
    fw::Status Add(const QString& word);

private:
    QStringList m_words;
    QSet<QString> m_set;
};
