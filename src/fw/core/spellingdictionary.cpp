/*
 * Finds the installed dictionary through one INI entry that holds a path without its ending.
 * Reading checks the disk at each call, while writing stores base unchecked, so a bad record shows
 * only later, as nothing found.
 */
#include "fw/core/spellingdictionary.h"

#include <QDir>
#include <QFileInfo>

namespace fw {

bool SpellingDictionary::pairExists(const QString& base) {
    return QFileInfo(base + QStringLiteral(".aff")).isFile() &&
           QFileInfo(base + QStringLiteral(".dic")).isFile();
}

std::optional<QString> SpellingDictionary::installed(const IniFile& ini) {
    const QString recorded =
        ini.GetProfileString(QString::fromLatin1(kSection), QString::fromLatin1(kKey));
    // A relative record would depend on the folder the program was started from.
    if (!recorded.isEmpty() && QDir::isAbsolutePath(recorded) && pairExists(recorded))
        return recorded;
    return std::nullopt;
}

Status SpellingDictionary::record(IniFile& ini, const QString& base) {
    return ini.WriteProfileString(QString::fromLatin1(kSection), QString::fromLatin1(kKey), base);
}

} // namespace fw
