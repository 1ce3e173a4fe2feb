#pragma once

#include "inifile.h"
#include "result.h"

#include <QString>

#include <optional>

namespace fw {

// The record of the installed spelling dictionary. The installation program registers the
// Hunspell dictionary it installed as [Spelling] Installed in the program's INI file: the
// path of the pair without its ".aff" / ".dic" ending. ([Spelling] Dictionary stays the
// teacher's choice of a system dictionary by name.)
class SpellingDictionary {
public:
    static constexpr const char* kSection = "Spelling";
    static constexpr const char* kKey = "Installed";

    // True when base + ".aff" and base + ".dic" are both regular files.
    static bool pairExists(const QString& base);
    // The recorded dictionary when the record names an absolute path whose pair is there;
    // nothing otherwise (no record, a relative one, files gone).
    static std::optional<QString> installed(const IniFile& ini);
    // Writes the record; fails when the INI file cannot be written.
    static Status record(IniFile& ini, const QString& base);
};

} // namespace fw
