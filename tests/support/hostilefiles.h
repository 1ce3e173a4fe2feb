#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

// Files that are not what a reader expects: FIFOs, links to devices, sparse giants.
namespace hostilefiles {

// Makes a FIFO at path; false when the file system cannot hold one.
inline bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes path a file of `bytes` zero bytes that takes no room on disk.
inline bool MakeSparseFile(const QString& path, qint64 bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(bytes);
}

// Runs read on a thread and tells whether it came back by itself. A reader stuck in opening
// the FIFO at fifo is let go after a long wait by giving the FIFO a writer (which lets the
// open go on and the read see the end at once), so a faulty reader fails the check instead
// of hanging the test program. The wait only guards against a hang; it measures nothing.
inline bool ReturnsWithoutAWriter(const QString& fifo, const std::function<void()>& read) {
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    done.get();
    return false;
}

} // namespace hostilefiles
