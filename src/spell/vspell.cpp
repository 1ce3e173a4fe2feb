#include "spell/vspell.h"

#include "spell/dictionarylocator.h"
#include "spell/hunspelldictionary.h"
#include "spell/spellprompt.h"
#include "spell/spellwords.h"
#include "spell/userdictionary.h"

#include <QHash>

#include <map>

namespace {

// One open dictionary per file while any form uses it: opening en_US takes a noticeable
// moment, and the user's words added in one form count in the others at once.
std::shared_ptr<SpellDictionary> SharedDictionary(const DictionaryLocator::Paths& paths) {
    // Weak pointers let a dictionary close with its last user. The key stays behind, but lock()
    // then gives null and the files are opened again.
    static std::map<QString, std::weak_ptr<SpellDictionary>> open;
    const QString key = paths.aff + u'\n' + paths.dic;
    if (std::shared_ptr<SpellDictionary> known = open[key].lock())
        return known;
    fw::Result<std::unique_ptr<HunspellDictionary>> opened =
        HunspellDictionary::Open(paths.aff, paths.dic);
    if (!opened)
        return nullptr;
    std::shared_ptr<SpellDictionary> dictionary = std::move(opened).value();
    UserDictionary user;
    // An unreadable user list counts as having no dictionary. Nothing has been stored in the table
    // yet, so the next check tries again.
    if (!user.Load())
        return nullptr;
    for (const QString& word : user.Words())
        dictionary->Accept(word);
    open[key] = dictionary;
    return dictionary;
}

// A replacement is one line of text, as every text of a section is.
QString OneLine(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

CVSpell::CVSpell(QObject* parent)
    : QObject(parent), m_dictionaryFolder(QString::fromLatin1(DictionaryLocator::kSystemFolder)) {}

CVSpell::~CVSpell() = default;

void CVSpell::SetDictionary(std::shared_ptr<SpellDictionary> dictionary) {
    m_dictionary = std::move(dictionary);
    // Null clears the flag as well, which lets EnsureDictionary search again on the next check.
    m_bOwnDictionary = m_dictionary != nullptr;
}

void CVSpell::SetText(const QString& text) {
    m_strText = text;
    if (m_bChecking)
        return;
    m_bChecking = true;
    Check();
    m_bChecking = false;
}

bool CVSpell::WouldReport(const QString& text) {
    SpellDictionary* dictionary = EnsureDictionary();
    if (!dictionary)
        return true;
    for (const SpellWord& found : SpellWords::Split(text))
        if (Judge(text.mid(found.position, found.length), *dictionary) != Verdict::Pass)
            return true;
    return false;
}

CVSpell::Verdict CVSpell::Judge(const QString& word, SpellDictionary& dictionary) const {
    if (m_ignoreAll.contains(word))
        return Verdict::Pass;
    if (m_changeAll.contains(word))
        return Verdict::ChangeAll;
    return dictionary.Check(word) ? Verdict::Pass : Verdict::Ask;
}

SpellDictionary* CVSpell::EnsureDictionary() {
    // A failed search leaves m_dictionary null, so each check repeats it. Once found, the
    // dictionary is kept, even if the folder is changed later.
    if (!m_dictionary && !m_bOwnDictionary) {
        if (fw::Result<DictionaryLocator::Paths> paths =
                DictionaryLocator::Find(m_dictionaryFolder))
            m_dictionary = SharedDictionary(*paths);
    }
    return m_dictionary.get();
}

void CVSpell::Report(const QString& word, qsizetype position) {
    m_strBadWord = word;
    m_nWordPosition = qint32(position);
    // The length is reported in 16 bits, so a longer word is given as 32767 rather than wrapping
    // to a negative number.
    m_nWordLength = qint16(qMin<qsizetype>(word.size(), 0x7FFF));
    emit wordFound();
}

void CVSpell::Replace(QString& text, qsizetype position, const QString& word,
                      const QString& replacement) {
    text.replace(position, word.size(), replacement);
    m_strReplacement = replacement;
    ++m_nChangeCount;
    emit wordReplaced();
}

void CVSpell::Fail(qint16 status, const QString& text) {
    m_strResultText = text;
    m_nStatus = status;
    emit statusChanged();
}

void CVSpell::Check() {
    m_nStatus = kStatusOk;
    m_strResultText = m_strText;
    SpellDictionary* dictionary = EnsureDictionary();
    if (!dictionary) {
        Fail(kStatusNoDictionary, m_strText);
        return;
    }
    SpellPrompt& prompt = m_prompt ? *m_prompt : SpellPrompt::Current();
    const QString original = m_strText;
    QString text = original;
    qsizetype shift = 0; // where the original's words now stand in text
    for (const SpellWord& found : SpellWords::Split(original)) {
        const QString word = original.mid(found.position, found.length);
        const qsizetype position = found.position + shift;
        const Verdict verdict = Judge(word, *dictionary);
        if (verdict == Verdict::Pass)
            continue;
        if (verdict == Verdict::ChangeAll) {
            const QString replacement = m_changeAll.value(word);
            Report(word, position);
            Replace(text, position, word, replacement);
            shift += replacement.size() - word.size();
            continue;
        }
        Report(word, position);
        const SpellReply reply =
            prompt.Ask({text, position, word.size(), word, dictionary->Suggest(word)});
        const QString replacement = OneLine(reply.replacement);
        switch (reply.action) {
        case SpellAction::Change:
        case SpellAction::ChangeAll:
            // An empty or unchanged replacement would leave the view's positions adrift.
            if (replacement.isEmpty() || replacement == word)
                break;
            Replace(text, position, word, replacement);
            shift += replacement.size() - word.size();
            if (reply.action == SpellAction::ChangeAll)
                m_changeAll.insert(word, replacement);
            break;
        case SpellAction::Ignore:
            break;
        case SpellAction::IgnoreAll:
            m_ignoreAll.insert(word);
            break;
        case SpellAction::Add: {
            UserDictionary user;
            fw::Status added = user.Load();
            if (added)
                added = user.Add(word);
            if (!added) {
                Fail(kStatusUserListNotWritten, text);
                return;
            }
            dictionary->Accept(word);
            break;
        }
        case SpellAction::Cancel:
            Fail(kStatusCancelled, text);
            return;
        }
    }
    m_strResultText = text;
    if (m_nChangeCount > 0)
        emit textReady();
}
