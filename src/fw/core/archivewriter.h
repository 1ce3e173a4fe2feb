#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace fw {

// Writes the little-endian archive byte stream. The first failed write makes the writer
// fail for good: later writes do nothing and status() keeps the error, so a caller may
// write a whole record and look once at the end. The device is not owned.
class ArchiveWriter {
public:
    explicit ArchiveWriter(QIODevice& device);

    Status writeUInt8(quint8 v);
    Status writeInt16(qint16 v);
    Status writeUInt16(quint16 v);
    Status writeInt32(qint32 v);
    Status writeUInt32(quint32 v);
    Status writeBytes(const QByteArray& bytes);
    // Windows-1252 bytes behind the shortest of the three length prefixes.
    Status writeString(const QString& text);
    Status writeRawString(const QByteArray& bytes);

    const Status& status() const { return m_status; }

private:
    Status put(const char* data, qint64 n);
    QIODevice& m_device;
    Status m_status;
};

} // namespace fw
