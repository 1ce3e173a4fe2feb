/*
 * Resolves a test's file name when letter case may differ on disk, passing the folder search a
 * filter that turns down files belonging to another test's index.
 */
#include "model/testfilelookup.h"

#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"

#include <QStringList>

#include <algorithm>

namespace {

QString baseName(const QString& fileName) {
    // Cuts at the last dot only: "a.b.001" gives "a.b".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// An index as opening takes one: the extension begins with "IDX" in any case.
bool isIndexOf(const QString& name, const QString& base) {
    if (baseName(name) != base)
        return false;
    const QString ext = fw::FileExtension(name);
    return !ext.isEmpty() && fw::CEqualsIgnoreCase(QStringView(ext).mid(1, 3), u"IDX");
}

} // namespace

QString FindTestFile(const QString& path) {
    const QString own = baseName(fw::FileNamePart(path));
    return fw::FindFileIgnoringCase(path, [&own](const QString& entry, const QStringList& names) {
        const QString base = baseName(entry);
        // True turns the entry down. An entry whose base matches exactly, differing only in its
        // extension's case, is never turned down.
        return base != own && std::any_of(names.begin(), names.end(),
                                          [&base](const QString& n) { return isIndexOf(n, base); });
    });
}
