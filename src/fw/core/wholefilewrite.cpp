#include "fw/core/wholefilewrite.h"

#include "fw/core/filehelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// What the writer writes to: every write reaches the file whole or fails, and a failure is
// remembered, so a writer that drops a write's result still cannot commit a short file.
// Nothing is held back: a writer that reports which of its fields failed learns it at
// that field.
class WholeWriteDevice : public QIODevice {
public:
    explicit WholeWriteDevice(QIODevice& target) : m_target(target) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return m_failed; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!m_failed && !WriteAll(m_target, QByteArray::fromRawData(data, size))) {
            m_failed = true;
            setErrorString(m_target.errorString());
        }
        return m_failed ? -1 : size;
    }

private:
    QIODevice& m_target;
    bool m_failed = false;
};

thread_local DeferredSync* t_active = nullptr;

Error ErrnoError(int error) {
    return Error::fileError(QString::fromLocal8Bit(std::strerror(error)));
}

// Names tried for a temporary file before giving up.
constexpr int kNameAttempts = 100;

// A name for a temporary file next to target: target, a dot and six random letters.
QByteArray TemporaryName(const QByteArray& target) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// A new file of a deferred write made without a name in its folder, named only once it is
// whole: the folder never shows a temporary file, and its entries are looked through once
// per file, not three times. Where the system cannot make or name one, Open fails and the
// write takes a temporary file instead.
class UnnamedFile {
public:
    ~UnnamedFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // With the permissions a new file gets. False when no unnamed file can be made there.
    bool Open(const QByteArray& folder) {
        // It is named through its handle's entry in /proc.
        static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
        if (!canName)
            return false;
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        return m_fd >= 0;
    }
    int Fd() const { return m_fd; }

    // Gives the file the name target; should something have taken the name meanwhile, the
    // file replaces it, as a renamed temporary file would. False, with nothing named, when
    // the system refuses to name it.
    bool NameAs(const QByteArray& target) {
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(m_fd);
        if (Link(handle, target) == 0)
            return true;
        if (errno != EEXIST)
            return false;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = TemporaryName(target);
            if (Link(handle, name) != 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            const bool renamed = ::rename(name.constData(), target.constData()) == 0;
            if (!renamed)
                ::unlink(name.constData());
            return renamed;
        }
        return false;
    }
    Status Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? Status() : Status(ErrnoError(errno));
    }

private:
    static int Link(const QByteArray& handle, const QByteArray& name) {
        return ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, name.constData(),
                        AT_SYMLINK_FOLLOW);
    }

    int m_fd = -1;
};

// The temporary file of a deferred write: created next to its target, with the target's
// permissions when it exists (else the usual ones for a new file), removed again unless
// it was renamed over the target.
class TemporaryFile {
public:
    ~TemporaryFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // Like a save file, refuses a folder and a target it could not write. found is what
    // stands at target (no link), none when nothing does.
    Status Create(const QByteArray& target, const std::optional<struct stat>& found) {
        mode_t mode = 0666;
        const bool exists = found.has_value();
        if (exists) {
            const struct stat& st = *found;
            if (S_ISDIR(st.st_mode))
                return ErrnoError(EISDIR);
            if (::access(target.constData(), W_OK) != 0)
                return ErrnoError(errno);
            mode = st.st_mode & 07777;
        }
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = TemporaryName(target);
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                m_name = name;
                // The creation mask must not narrow what an existing file allowed.
                if (exists && ::fchmod(m_fd, mode) != 0)
                    return ErrnoError(errno);
                return {};
            }
            if (errno != EEXIST)
                return ErrnoError(errno);
        }
        return ErrnoError(EEXIST);
    }
    int Fd() const { return m_fd; }
    Status Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? Status() : Status(ErrnoError(errno));
    }
    Status RenameTo(const QByteArray& target) {
        if (::rename(m_name.constData(), target.constData()) != 0)
            return ErrnoError(errno);
        m_name.clear();
        return {};
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

// Every write of a deferred writer, held and handed to the file a block at a time, with
// where each write ended: the disk may refuse bytes only once the writer has been told
// they were taken, so the write they belonged to is found again.
class HeldWrites : public QIODevice {
public:
    explicit HeldWrites(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

    // Hands on what is held; false once the file refused bytes (errno kept in refusal()).
    bool Flush() {
        if (m_refusal == 0 && !m_held.isEmpty())
            Pass(m_held.constData(), m_held.size());
        m_held.resize(0);
        return m_refusal == 0;
    }
    int refusal() const { return m_refusal; }
    // The index of the first write whose bytes the file did not take whole.
    std::size_t RefusedWrite() const {
        return std::size_t(std::upper_bound(m_ends.begin(), m_ends.end(), m_taken) -
                           m_ends.begin());
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        m_ends.push_back(m_ends.empty() ? size : m_ends.back() + size);
        if (m_refusal != 0)
            return size;
        if (m_held.isEmpty() && size >= kBlock) {
            Pass(data, size);
        } else {
            m_held.append(data, size);
            if (m_held.size() >= kBlock)
                Flush();
        }
        return size;
    }

private:
    void Pass(const char* data, qint64 size) {
        for (qint64 done = 0; done < size;) {
            const ssize_t w = ::write(m_fd, data + done, std::size_t(size - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                m_refusal = w < 0 ? errno : ENOSPC;
                return;
            }
            done += w;
            m_taken += w;
        }
    }

    static constexpr qint64 kBlock = 256 * 1024;
    const int m_fd;
    QByteArray m_held;
    std::vector<qint64> m_ends; // after each write, the bytes written in all
    qint64 m_taken = 0;         // bytes the file took
    int m_refusal = 0;          // errno of the write the file refused
};

// The writes of a writer run again: the first `taken` go through, the next one fails as the
// file's did, and so does every one after it.
class RefusingDevice : public QIODevice {
public:
    RefusingDevice(std::size_t taken, int error) : m_taken(taken) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        setErrorString(qt_error_string(error)); // the words a file device would give
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (m_taken == 0)
            return -1;
        --m_taken;
        return size;
    }

private:
    std::size_t m_taken;
};

// The writer's status through a whole-write device on target.
Status WriteThrough(QIODevice& target, const std::function<Status(QIODevice&)>& write) {
    WholeWriteDevice device(target);
    Status written = write(device);
    if (written && device.failed())
        written = Error::fileError(device.errorString());
    return written;
}

// The writer's status once its bytes went to fd through the held writes.
Status WriteHeld(int fd, const std::function<Status(QIODevice&)>& write) {
    HeldWrites held(fd);
    Status written = WriteThrough(held, write);
    if (!held.Flush()) {
        // The writer learns of the refusal at the write the file refused, as if each write
        // had gone to the file at once, so it fails and reports at the same field.
        RefusingDevice refusing(held.RefusedWrite(), held.refusal());
        written = WriteThrough(refusing, write);
        if (written)
            written = Error::fileError(refusing.errorString());
    }
    return written;
}

// A file where nothing stood, written unnamed and named when whole; none when it could not
// be named, and the write is to be made the usual way.
std::optional<WriteOutcome> WriteUnnamed(UnnamedFile& file, const QByteArray& target,
                                         const std::function<Status(QIODevice&)>& write) {
    if (Status written = WriteHeld(file.Fd(), write); !written)
        return WriteOutcome{WriteStep::Write, written.error()};
    if (!file.NameAs(target))
        return std::nullopt;
    if (Status closed = file.Close(); !closed) {
        ::unlink(target.constData()); // what could not be closed is not taken as written
        return WriteOutcome{WriteStep::Write, closed.error()};
    }
    return WriteOutcome{};
}

WriteOutcome WriteDeferred(const QString& path, const QByteArray& target,
                           const std::optional<struct stat>& found,
                           const std::function<Status(QIODevice&)>& write, DeferredSync& sync) {
    const QString folder = QFileInfo(path).absolutePath();
    std::optional<WriteOutcome> outcome;
    if (UnnamedFile unnamed; !found && unnamed.Open(QFile::encodeName(folder)))
        outcome = WriteUnnamed(unnamed, target, write);
    if (!outcome) {
        TemporaryFile temp;
        if (Status created = temp.Create(target, found); !created)
            return {WriteStep::Open, created.error()};
        if (Status written = WriteHeld(temp.Fd(), write); !written)
            return {WriteStep::Write, written.error()};
        if (Status closed = temp.Close(); !closed)
            return {WriteStep::Write, closed.error()};
        if (Status renamed = temp.RenameTo(target); !renamed)
            return {WriteStep::Commit, renamed.error()};
        outcome.emplace();
    }
    if (outcome->ok())
        sync.Written(folder);
    return *outcome;
}

} // namespace

WriteOutcome WriteWholeFile(const QString& path, const std::function<Status(QIODevice&)>& write) {
    if (DeferredSync* sync = DeferredSync::Active()) {
        // One look at the path tells a link (written through as without deferring) from a
        // file to replace or nothing at all.
        const QByteArray target = QFile::encodeName(path);
        struct stat st {};
        const bool exists = ::lstat(target.constData(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode))
            return WriteDeferred(path, target, exists ? std::optional(st) : std::nullopt, write,
                                 *sync);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {WriteStep::Open, Error::fileError(file.errorString())};
    WholeWriteDevice device(file);
    Status written = write(device);
    if (written && device.failed())
        written = Error::fileError(device.errorString());
    if (!written) {
        file.cancelWriting();
        return {WriteStep::Write, written.error()};
    }
    if (!file.commit())
        return {WriteStep::Commit, Error::fileError(file.errorString())};
    return {};
}

WriteOutcome WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return WriteWholeFile(path, [&bytes](QIODevice& device) { return WriteAll(device, bytes); });
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

DeferredSync::DeferredSync() : m_outer(t_active) {
    t_active = this;
}

DeferredSync::~DeferredSync() {
    t_active = m_outer;
}

DeferredSync* DeferredSync::Active() {
    return t_active;
}

void DeferredSync::Written(const QString& folder) {
    if (!m_folders.contains(folder))
        m_folders << folder;
}

Status DeferredSync::Finish() {
    const QStringList folders = std::exchange(m_folders, {});
    for (const QString& folder : folders) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return ErrnoError(errno);
        // One flush of the folder's whole file system: the files' data, their names and
        // the renames, all at once.
        const int flushed = ::syncfs(fd);
        const int error = errno;
        ::close(fd);
        if (flushed != 0)
            return ErrnoError(error);
    }
    return {};
}

} // namespace fw
