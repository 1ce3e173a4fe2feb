#pragma once

#include "fw/core/result.h"

namespace fw {

class IniFile;

// A flag kept in the INI file: its section and key, declared once where the flag's meaning
// lives. Written as "1" or "0"; any value whose leading integer is not 0 reads as set, and a
// missing key as clear.
struct ProfileFlag {
    const char* section;
    const char* key;

    bool Read(const IniFile& ini) const;
    // Fails when the file could not be written; the old file is then whole.
    Status Write(IniFile& ini, bool set) const;
};

} // namespace fw
