#pragma once

#include "result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFile;
class QIODevice;

namespace fw {

// Outcome of a block copy: which side failed, so the caller can report it in its own words.
enum class CopyFailure { None, Read, Write };

// Copies src to dst in blocks of blockSize bytes. A read that comes back short ends the
// copy, so a source of exactly one block takes a second, empty read.
CopyFailure CopyBlocks(QIODevice& src, QIODevice& dst, qint64 blockSize);

// Opens file (by its file name) for reading when it names a regular file, links followed, of
// at most maxBytes bytes. The name is checked before opening and the opened handle again, and
// the open never waits, so a FIFO, device or socket put in a file's place cannot block the
// program. Fails with FileError (file left closed) for anything else, including a missing
// file. Opened, the file reads from the checked handle and no longer holds its name.
Status OpenRegularFile(QFile& file, qint64 maxBytes);

// Writes all bytes or fails; a device that takes part of them and then refuses is an error.
Status WriteAll(QIODevice& device, const QByteArray& bytes);

// Names (not paths) of the regular files in dir whose names match the wildcard pattern
// ('*' and '?'), compared with the given case rule, sorted by name.
QStringList ListFiles(const QString& dir, const QString& pattern, Qt::CaseSensitivity cs);

// True when both paths name one existing file (same device and inode): a case-folding
// mount or a link can make two spellings one file.
bool IsSameFile(const QString& a, const QString& b);

// Which file a path names (device and inode), for comparing one path with many; none when
// nothing exists there.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId&) const = default;
};
std::optional<FileId> FileIdOf(const QString& path);

// The path as given when it exists; otherwise the first entry of its folder whose name
// equals the file name ignoring case (files made on Windows); otherwise the path as given.
QString FindFileIgnoringCase(const QString& path);
// The same, passing over every entry for which refuse(entry, names) holds; names are the
// names of the folder's files.
QString FindFileIgnoringCase(
    const QString& path,
    const std::function<bool(const QString& entry, const QStringList& names)>& refuse);

// Text after the last '/' (the whole path when it has none).
QString FileNamePart(const QString& path);

// The file name's extension: its text from the last '.' on, the dot included; empty when the
// file name has no '.'. Only the file name counts, so a dotted folder ("/x/my.tests/MATH")
// gives no extension.
QString FileExtension(const QString& path);

} // namespace fw
