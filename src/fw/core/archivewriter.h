#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace fw {

// The status a sticky writer keeps, as its writes return it: a caller may drop it, because the
// writer holds the first failure until the caller looks (unlike a fresh Status, which must be
// looked at).
using KeptStatus = const Status&;

// Writes the little-endian archive byte stream. The first failed write makes the writer
// fail for good: later writes do nothing and status() keeps the error, so a caller may
// write a whole record and look once at the end. The device is not owned.
class ArchiveWriter {
public:
    explicit ArchiveWriter(QIODevice& device);

    // Each returns status() after the write.
    KeptStatus writeUInt8(quint8 v);
    KeptStatus writeInt16(qint16 v);
    KeptStatus writeUInt16(quint16 v);
    KeptStatus writeInt32(qint32 v);
    KeptStatus writeUInt32(quint32 v);
    KeptStatus writeBytes(const QByteArray& bytes);
    // Windows-1252 bytes behind the shortest of the three length prefixes.
    KeptStatus writeString(const QString& text);
    KeptStatus writeRawString(const QByteArray& bytes);

    KeptStatus status() const { return m_status; }

private:
    KeptStatus put(const char* data, qint64 n);
    QIODevice& m_device;
    Status m_status;
};

} // namespace fw
