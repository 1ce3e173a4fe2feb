#include "fw/core/wholefilewrite.h"

#include "fw/core/filehelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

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

    // Like a save file, refuses a folder and a target it could not write.
    Status Create(const QByteArray& target) {
        struct stat st {};
        mode_t mode = 0666;
        const bool exists = ::stat(target.constData(), &st) == 0;
        if (exists) {
            if (S_ISDIR(st.st_mode))
                return ErrnoError(EISDIR);
            if (::access(target.constData(), W_OK) != 0)
                return ErrnoError(errno);
            mode = st.st_mode & 07777;
        }
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = target + '.';
            for (int i = 0; i < 6; ++i)
                name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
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

WriteOutcome WriteDeferred(const QString& path, const std::function<Status(QIODevice&)>& write,
                           DeferredSync& sync) {
    const QByteArray target = QFile::encodeName(path);
    TemporaryFile temp;
    if (Status created = temp.Create(target); !created)
        return {WriteStep::Open, created.error()};
    Status written;
    {
        QFile file;
        if (!file.open(temp.Fd(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle))
            return {WriteStep::Open, Error::fileError(file.errorString())};
        WholeWriteDevice device(file);
        written = write(device);
        if (written && device.failed())
            written = Error::fileError(device.errorString());
    }
    if (!written)
        return {WriteStep::Write, written.error()};
    if (Status closed = temp.Close(); !closed)
        return {WriteStep::Write, closed.error()};
    if (Status renamed = temp.RenameTo(target); !renamed)
        return {WriteStep::Commit, renamed.error()};
    sync.Written(QFileInfo(path).absolutePath());
    return {};
}

} // namespace

WriteOutcome WriteWholeFile(const QString& path, const std::function<Status(QIODevice&)>& write) {
    if (DeferredSync* sync = DeferredSync::Active(); sync && !QFileInfo(path).isSymLink())
        return WriteDeferred(path, write, *sync);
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
