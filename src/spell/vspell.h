#pragma once

#include "spell/spelldictionary.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class SpellPrompt;

// The spelling component of a section form. The view hands it a text (SetText), which runs
// the whole check before it returns: for every misspelled word it describes the word
// (GetBadWord, GetWordPosition, GetWordLength), raises wordFound and asks the prompt; each
// replacement updates the text, GetReplacement and GetChangeCount (by exactly one) and
// raises wordReplaced. At the end of a check that changed the text, GetResultText holds the
// corrected text and textReady is raised. Cancel in the prompt sets the status to
// kStatusCancelled and raises statusChanged (GetResultText then holds the text corrected
// so far); an error (no dictionary, the user's word list cannot be written) sets a status
// above 0 and raises statusChanged.
//
// Word positions count UTF-16 units in the text as corrected so far, so a view that keeps
// the uncorrected text moves them back by the length differences of the replacements
// reported before. Every event is raised inside SetText, on the caller's thread.
//
// The main dictionary is opened on the first check (DictionaryLocator), with the words of
// the user's list; a form whose dictionary is missing still opens, and each check reports
// the error.
class CVSpell : public QObject {
    Q_OBJECT
public:
    static constexpr qint16 kStatusOk = 0;
    static constexpr qint16 kStatusCancelled = -3;
    static constexpr qint16 kStatusNoDictionary = 1;
    static constexpr qint16 kStatusUserListNotWritten = 2;

    explicit CVSpell(QObject* parent = nullptr);
    ~CVSpell() override;

    // Setting the option begins a new check: the words given Change All or Ignore All before
    // are asked about again. (A check may hand over many texts; both hold for all of them.)
    // The option's value itself changes nothing.
    void SetCheckOption(qint16 /*option*/) {
        m_changeAll.clear();
        m_ignoreAll.clear();
    }
    QString GetBadWord() const { return m_strBadWord; }
    qint32 GetChangeCount() const { return m_nChangeCount; }
    void SetChangeCount(qint32 count) { m_nChangeCount = count; }
    QString GetReplacement() const { return m_strReplacement; }
    qint16 GetStatus() const { return m_nStatus; }
    QString GetResultText() const { return m_strResultText; }
    void SetResultText(const QString& text) { m_strResultText = text; }
    qint32 GetWordPosition() const { return m_nWordPosition; }
    qint16 GetWordLength() const { return m_nWordLength; }
    // Checks text (see the class comment). Called again from inside a check's event, it
    // only stores the text.
    void SetText(const QString& text);
    // Whether SetText(text) would raise an event now: a word to ask about or one given
    // Change All in this check, or an error (no dictionary). It reads the words as the
    // check does, with this check's Ignore All and Change All words and the dictionary (the
    // user's words included), asks nothing and changes nothing; false means SetText(text)
    // would leave everything as it is.
    bool WouldReport(const QString& text);

    // The dictionary to check with, in place of the one the locator finds (null: back to
    // that one). Shared, so several forms can use one.
    void SetDictionary(std::shared_ptr<SpellDictionary> dictionary);
    // The folder the locator looks in for the main dictionary (the system's by default).
    void SetDictionaryFolder(const QString& folder) { m_dictionaryFolder = folder; }
    // The prompt to ask (not owned); null (the default) asks SpellPrompt::Current().
    void SetPrompt(SpellPrompt* prompt) { m_prompt = prompt; }

signals:
    // Event 1: a misspelled word is about to be shown to the user.
    void wordFound();
    // Event 2: the check's status changed (GetStatus).
    void statusChanged();
    // Event 5: the corrected text is ready (GetResultText).
    void textReady();
    // Event 6: a word was replaced (GetReplacement, GetChangeCount).
    void wordReplaced();

private:
    // What the check does with a word of the text.
    enum class Verdict {
        Pass,      // spelled right, or given Ignore All
        ChangeAll, // replaced at once with its Change All replacement
        Ask,       // shown to the user
    };
    Verdict Judge(const QString& word, SpellDictionary& dictionary) const;

    SpellDictionary* EnsureDictionary();
    void Check();
    void Report(const QString& word, qsizetype position);
    void Replace(QString& text, qsizetype position, const QString& word,
                 const QString& replacement);
    void Fail(qint16 status, const QString& text);

    QString m_strBadWord;
    qint32 m_nChangeCount = 0;
    QString m_strReplacement;
    qint16 m_nStatus = kStatusOk;
    QString m_strResultText;
    qint32 m_nWordPosition = 0;
    qint16 m_nWordLength = 0;
    QString m_strText;

    bool m_bChecking = false;
    std::shared_ptr<SpellDictionary> m_dictionary;
    bool m_bOwnDictionary = false; // m_dictionary came from SetDictionary
    QString m_dictionaryFolder;
    SpellPrompt* m_prompt = nullptr;
    // Words the user chose Ignore All for, until the next check.
    QSet<QString> m_ignoreAll;
    // Words the user chose Change All for, with their replacements, until the next check.
    QHash<QString, QString> m_changeAll;
};
