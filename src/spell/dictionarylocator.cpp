/*
 * Finds the affix and word files for the spelling check. Find prefers the recorded pair and
 * otherwise joins the folder with the name from the INI file, which must pass IsPlainName before
 * any file is looked up. Either way both files must exist before a pair is returned.
 */
#include "spell/dictionarylocator.h"

#include "fw/core/configlocation.h"
#include "fw/core/inifile.h"
#include "fw/core/spellingdictionary.h"

#include "messagecatalogue.h"

#include <QFileInfo>

namespace {

// Keeps the configured name inside the search folder: '/' is not among the permitted characters.
// "en_GB" and "de_DE@euro" pass, "../en_US" does not.
bool IsPlainName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.') || name.size() > 64)
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'@' || c == u'.'))
            return false;
    }
    return !name.contains(QLatin1String(".."));
}

bool BothExist(const DictionaryLocator::Paths& paths) {
    return QFileInfo(paths.aff).isFile() && QFileInfo(paths.dic).isFile();
}

} // namespace

std::optional<DictionaryLocator::Paths> DictionaryLocator::InstalledDictionary() {
    const fw::IniFile profile(
        fw::ConfigLocation::filePath(QString::fromLatin1(qx::msg::kIniFileName)));
    const std::optional<QString> base = fw::SpellingDictionary::installed(profile);
    if (!base)
        return std::nullopt;
    return Paths{*base + QStringLiteral(".aff"), *base + QStringLiteral(".dic")};
}

QString DictionaryLocator::ConfiguredName() {
    const fw::IniFile profile(
        fw::ConfigLocation::filePath(QString::fromLatin1(qx::msg::kIniFileName)));
    const QString name =
        profile.GetProfileString(QString::fromLatin1(kIniSection), QString::fromLatin1(kIniKey));
    // The default stands in for an unset name only; a name that is set but has no files makes Find
    // fail.
    return name.isEmpty() ? QString::fromLatin1(kDefaultName) : name;
}

fw::Result<DictionaryLocator::Paths> DictionaryLocator::Find(const QString& folder) {
    // A recorded pair with a file missing is no error; the search goes on with the configured
    // name.
    if (std::optional<Paths> installed = InstalledDictionary(); installed && BothExist(*installed))
        return *installed;
    const QString name = ConfiguredName();
    if (!IsPlainName(name))
        return fw::Error::fileError(QStringLiteral("not a dictionary name: %1").arg(name));
    const QString base = folder + u'/' + name;
    Paths paths{base + QStringLiteral(".aff"), base + QStringLiteral(".dic")};
    if (!BothExist(paths))
        return fw::Error::fileError(QStringLiteral("no dictionary %1").arg(base));
    return paths;
}
