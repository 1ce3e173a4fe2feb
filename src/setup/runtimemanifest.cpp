/*
 * Reads a size-limited list of relative paths and checks each name, giving up on the whole list at
 * the first bad one.
 */
#include "setup/runtimemanifest.h"

#include "fw/core/filehelpers.h"

#include <QFile>

namespace qx::setup {

namespace {
constexpr qint64 kMaxManifestBytes = 1 << 20;
}

bool RuntimeManifest::isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\')
            return false;
    // split keeps empty parts, so "a//b" and "a/" are refused as well.
    for (const QString& part : name.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

std::optional<QStringList> RuntimeManifest::read(const QString& path) {
    QFile file(path);
    if (!fw::OpenRegularFile(file, kMaxManifestBytes))
        return std::nullopt;
    // Asking for one byte over the limit reveals a file that holds more than the limit when it is
    // read.
    const QByteArray bytes = file.read(kMaxManifestBytes + 1);
    if (bytes.size() > kMaxManifestBytes)
        return std::nullopt;
    QStringList names;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also drops the '\r' of lines that end in "\r\n".
        const QString name = QFile::decodeName(raw.trimmed());
        if (name.isEmpty())
            continue;
        if (!isSafeName(name))
            return std::nullopt;
        names << name;
    }
    return names;
}

} // namespace qx::setup
