/*
 * Tries out the installed Hunspell pair before its path is recorded. The presence and size of the
 * files are checked first, then the spelling of a few words, and the INI file is written only when
 * all of that succeeds.
 */
#include "setup/spellingregistrar.h"

#include "fw/core/inifile.h"
#include "fw/core/spellingdictionary.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

#include <string>

namespace qx::setup {

namespace {
// Far larger than any real dictionary: a bigger file is not one.
constexpr qint64 kMaxDictionaryBytes = qint64(256) << 20;
} // namespace

bool SpellingRegistrar::dictionaryWorks(const QString& path) {
    if (!fw::SpellingDictionary::pairExists(path))
        return false;
    const QString aff = path + QStringLiteral(".aff");
    const QString dic = path + QStringLiteral(".dic");
    if (QFileInfo(aff).size() > kMaxDictionaryBytes || QFileInfo(dic).size() > kMaxDictionaryBytes)
        return false;
    // The constructor returns no error for files it cannot use, so the words below are the real
    // test.
    Hunspell speller(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    for (const char* word : {"teacher", "question", "answer", "section"})
        if (!speller.spell(std::string(word)))
            return false;
    // Refusing this word rules out a dictionary that accepts everything.
    return !speller.spell(std::string("qestionx"));
}

bool SpellingRegistrar::registerComponent(const QString& path) {
    if (path.contains(u'\n') || path.contains(u'\r') || !dictionaryWorks(path))
        return false;
    fw::IniFile ini(m_iniPath);
    return fw::SpellingDictionary::record(ini, path).ok();
}

} // namespace qx::setup
