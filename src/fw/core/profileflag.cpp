/*
 * Stores a bool as an INI integer and reads it back; both directions take section and key as
 * Latin-1.
 */
#include "fw/core/profileflag.h"

#include "fw/core/inifile.h"

namespace fw {

bool ProfileFlag::Read(const IniFile& ini) const {
    return ini.GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(key), 0) != 0;
}

Status ProfileFlag::Write(IniFile& ini, bool set) const {
    return ini.WriteProfileInt(QString::fromLatin1(section), QString::fromLatin1(key), set ? 1 : 0);
}

} // namespace fw
