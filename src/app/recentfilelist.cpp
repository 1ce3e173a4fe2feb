/*
 * Keeps a bounded list of paths in memory, newest first, and exchanges it with numbered INI keys.
 * Add and Remove touch only memory; their changes reach the INI object through WriteList. MenuText
 * shortens a copy, so the stored path stays whole.
 */
#include "app/recentfilelist.h"

#include "fw/core/inifile.h"

namespace {
QString keyOf(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}
} // namespace

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty() || m_size <= 0)
        return;
    m_paths.removeAll(path); // file names are case-sensitive here: compare exactly
    m_paths.prepend(path);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < count())
        m_paths.removeAt(index);
}

void CRecentFileList::ReadList(const fw::IniFile& ini) {
    m_paths.clear();
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < m_size; ++i) {
        const QString path = ini.GetProfileString(section, keyOf(i));
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

fw::Status CRecentFileList::WriteList(fw::IniFile& ini) const {
    const QString section = QString::fromLatin1(kSection);
    fw::Status first;
    // Runs to m_size, not count(): with size 4 and two paths, File3 and File4 are deleted, so
    // ReadList can't bring old entries back.
    for (int i = 0; i < m_size; ++i) {
        fw::KeepFirstFailure(first, i < count()
                                        ? ini.WriteProfileString(section, keyOf(i), m_paths[i])
                                        : ini.DeleteKey(section, keyOf(i)));
    }
    return first;
}

QString CRecentFileList::MenuText(int index) const {
    QString path = at(index);
    if (path.size() > kMaxShownLength) {
        // Keep the file name whole and as much of the folder's start as fits.
        const qsizetype slash = path.lastIndexOf(u'/');
        const QString name = path.mid(slash + 1);
        // The 4 is the length of ".../": a 20-character name leaves 36 for the folder, 60 in all.
        const qsizetype room = kMaxShownLength - name.size() - 4;
        path = room > 0 ? path.left(room) + QStringLiteral(".../") + name
                        : QStringLiteral(".../") + name;
    }
    // Doubled after shortening, so the cut can't split a pair.
    path.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}
