#include "fw/core/wholefilewrite.h"

#include "fw/core/filehelpers.h"

#include <QIODevice>
#include <QSaveFile>

#include <csignal>

namespace fw {

namespace {

// What the writer writes to: every write reaches the file whole or fails, and a failure is
// remembered, so a writer that drops a write's result still cannot commit a short file.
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

} // namespace

WriteOutcome WriteWholeFile(const QString& path, const std::function<Status(QIODevice&)>& write) {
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

} // namespace fw
