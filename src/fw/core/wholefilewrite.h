#pragma once

#include "fw/core/result.h"

#include <QByteArray>
#include <QString>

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
// it. Creates no folder.
WriteOutcome WriteWholeFile(const QString& path, const std::function<Status(QIODevice&)>& write);

// WriteWholeFile of the given bytes.
WriteOutcome WriteWholeFile(const QString& path, const QByteArray& bytes);

// Ignores SIGXFSZ for the whole process, so a write past the file-size limit (ulimit -f)
// fails like a write to a full disk and is reported, instead of ending the program with
// every unsaved window. Called once at start, before any file is written.
void IgnoreFileSizeSignal();

} // namespace fw
