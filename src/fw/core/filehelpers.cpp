#include "fw/core/filehelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <vector>

namespace fw {

// With blockSize 4 and ten source bytes the reads give 4, 4 and 2, and the short third one ends
// the loop. blockSize must be above zero, as only a shorter read or a failure stops it.
CopyFailure CopyBlocks(QIODevice& src, QIODevice& dst, qint64 blockSize) {
    std::vector<char> block(static_cast<size_t>(blockSize));
    for (;;) {
        const qint64 got = src.read(block.data(), blockSize);
        if (got < 0)
            return CopyFailure::Read;
        // fromRawData wraps the block without copying, so the block must stay untouched until
        // WriteAll returns.
        if (!WriteAll(dst, QByteArray::fromRawData(block.data(), got)))
            return CopyFailure::Write;
        if (got < blockSize)
            return CopyFailure::None;
    }
}

namespace {

Status checkRegular(const struct stat& st, qint64 maxBytes) {
    if (!S_ISREG(st.st_mode))
        return Error::fileError(QStringLiteral("not a regular file"));
    // A file of exactly maxBytes still passes.
    if (st.st_size > maxBytes)
        return Error::fileError(QStringLiteral("file too large"));
    return {};
}

// Call it straight after the failing call, before anything else can overwrite errno.
Status errnoError() {
    return Error::fileError(QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

Status OpenRegularFile(QFile& file, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat st {};
    // Before opening: opening some devices has effects of its own.
    if (::stat(name.constData(), &st) != 0)
        return errnoError();
    if (Status regular = checkRegular(st, maxBytes); !regular)
        return regular;
    // O_NONBLOCK keeps the open from waiting should a FIFO take the file's place meanwhile;
    // the handle is then checked once more, as it is the handle that will be read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errnoError();
    Status status = ::fstat(fd, &st) == 0 ? checkRegular(st, maxBytes) : errnoError();
    // A regular file never blocks; plain reads from here on.
    if (status && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        status = errnoError();
    if (status && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        status = Error::fileError(file.errorString());
    // The descriptor belongs to this function until file.open succeeds; from then on
    // AutoCloseHandle makes file close it, so only the failure path closes it here.
    if (!status)
        ::close(fd);
    return status;
}

Status WriteAll(QIODevice& device, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 w = device.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as failure too, since retrying a device that takes nothing could loop
        // forever.
        if (w <= 0)
            return Error::fileError(device.errorString());
        done += w;
    }
    return {};
}

namespace {

// '*' and '?' only: a test's base name may hold brackets, which a full wildcard syntax would
// take for a character class.
bool wildcardMatch(QStringView name, QStringView pattern, Qt::CaseSensitivity cs) {
    // starP remembers the last '*' and starN where its match ends. On a mismatch the star swallows
    // one more character and matching resumes behind it: "abcb" against "*b" first pairs the early
    // 'b', runs out of pattern at 'c', goes back and succeeds on the last 'b'.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || QStringView(name).mid(n, 1).compare(
                                                                    pattern.mid(p, 1), cs) == 0)) {
            ++n;
            ++p;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so "ab" fits "ab*".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList ListFiles(const QString& dir, const QString& pattern, Qt::CaseSensitivity cs) {
    QStringList out;
    const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    // The listing knows most entries' types already: only a link's target is looked up.
    const QFileInfoList entries = d.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (wildcardMatch(entry.fileName(), pattern, cs) && entry.isFile())
            out << entry.fileName();
    return out;
}

// Two missing paths are not the same file, even when spelled alike.
bool IsSameFile(const QString& a, const QString& b) {
    const std::optional<FileId> ia = FileIdOf(a);
    if (!ia)
        return false;
    const std::optional<FileId> ib = FileIdOf(b);
    return ib && *ia == *ib;
}

std::optional<FileId> FileIdOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

QString FileNamePart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

// "a.tar.gz" gives ".gz", "name." gives "." and ".profile" gives itself whole.
QString FileExtension(const QString& path) {
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString FindFileIgnoringCase(const QString& path) {
    return FindFileIgnoringCase(path, [](const QString&, const QStringList&) { return false; });
}

QString FindFileIgnoringCase(
    const QString& path,
    const std::function<bool(const QString& entry, const QStringList& names)>& refuse) {
    // An exact hit returns at once, without asking refuse.
    if (QFileInfo::exists(path))
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    const QString name = FileNamePart(path);
    if (name.isEmpty())
        return path;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Keeps the caller's folder spelling and takes the name from disk: "/x/math.idx" becomes
    // "/x/MATH.IDX" when that is the entry found.
    for (const QString& candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && !refuse(candidate, names))
            return slash < 0 ? candidate : path.left(slash + 1) + candidate;
    return path;
}

} // namespace fw
