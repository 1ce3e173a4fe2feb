#pragma once

#include "fw/core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace fw {

// The step of a whole-file write that failed, so that callers that word an open failure
// differently from a failed write can tell them apart.
enum class WriteStep { None, Open, Write, Commit };

// The outcome of WriteWholeFile: ok, or the step that failed and why.
struct WriteOutcome {
    WriteStep failed = WriteStep::None;
    Error error;

    bool ok() const { return failed == WriteStep::None; }
    explicit operator bool() const { return ok(); }
    // The same outcome as a plain status (the error of the failed step).
    Status status() const { return ok() ? Status() : Status(error); }
};

// The one way this program replaces a whole file. The bytes go to a temporary file in the
// same folder, opened without Qt's write buffer: buffered, a write the disk takes only in
// part (full disk, size limit) can be lost at commit while commit still reports success;
// unbuffered, the short write shows at once. The temporary file replaces path only when
// write returned success, every write to the device it got reached the file whole, and the
// commit worked; otherwise it is removed and the old file is whole. A write to that device
// that the disk does not take whole fails, and the failure stands even when write ignores
// it. The file is flushed to the disk before it replaces path, unless a DeferredSync is
// active. Creates no folder. While a DeferredSync is active the writes are held and reach
// the file a block at a time; should the file refuse some, write is called once more on a
// device that fails at the write the file refused, so it fails and reports where it would
// have: write must make the same writes each time and show nothing unless one fails.
WriteOutcome WriteWholeFile(const QString& path, const std::function<Status(QIODevice&)>& write);

// WriteWholeFile of the given bytes.
WriteOutcome WriteWholeFile(const QString& path, const QByteArray& bytes);

// Ignores SIGXFSZ for the whole process, so a write past the file-size limit (ulimit -f)
// fails like a write to a full disk and is reported, instead of ending the program with
// every unsaved window. Called once at start, before any file is written.
void IgnoreFileSizeSignal();

// While one is alive, WriteWholeFile on its thread leaves flushing to the disk to Finish:
// each file is still written to a temporary file and renamed over its path only when
// whole (a new one, where the system can, to a file without a name that gets its name
// only when whole), so it is never seen half written, but one flush at the end stands for
// the flush of every file. Meant for runs that write many files anew and report them written only
// after Finish succeeded: a crash before that may lose the run's files (not any other
// file), and the run had not said it was done. A symbolic link at a path is written
// through as without deferring.
class DeferredSync {
public:
    DeferredSync();
    // Stops deferring; flushes nothing (what was not finished is left to the system).
    ~DeferredSync();
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;

    // Flushes the file systems of every folder written to since the start or the last
    // Finish to the disk. Fails (FileError) when a folder cannot be opened or flushed.
    Status Finish();

    // The active one of this thread, or null.
    static DeferredSync* Active();
    // Notes a folder written to.
    void Written(const QString& folder);

private:
    DeferredSync* m_outer;
    QStringList m_folders;
};

} // namespace fw
