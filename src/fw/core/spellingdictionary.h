#pragma once

#include "inifile.h"
#include "result.h"

#include <QString>

namespace fw {

// Where the program finds its spelling dictionary. The installation program records the
// Hunspell dictionary it installed under [Spelling] Dictionary of the program's INI file: the
// path of the pair without its ".aff" / ".dic" ending. The program reads that record, and
// falls back to the desktop's own American English dictionary.
class SpellingDictionary {
public:
    static constexpr const char* kSection = "Spelling";
    static constexpr const char* kKey = "Dictionary";

    // /usr/share/hunspell/en_US (no ending).
    static QString defaultPath();
    // True when base + ".aff" and base + ".dic" are both regular files.
    static bool pairExists(const QString& base);
    // The recorded dictionary when the record names an absolute path whose pair is there;
    // otherwise defaultPath(). Never fails.
    static QString find(const IniFile& ini);
    // Writes the record; fails when the INI file cannot be written.
    static Status record(IniFile& ini, const QString& base);
};

} // namespace fw
