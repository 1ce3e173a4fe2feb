#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace fw {

// Reads the little-endian archive byte stream of the test files. Typed reads and string
// reads fail with EndOfFile when the data stops short and with FileError when the device
// fails; readSome() is the raw read that may come back short without failing.
// The device is not owned and must stay open for the reader's life.
class ArchiveReader {
public:
    explicit ArchiveReader(QIODevice& device);

    Result<quint8> readUInt8();
    Result<qint16> readInt16();
    Result<quint16> readUInt16();
    Result<qint32> readInt32();
    Result<quint32> readUInt32();

    // Exactly n bytes, or EndOfFile (nothing is kept of a short read).
    Result<QByteArray> readBytes(qint64 n);
    // Up to n bytes; fewer at the end of the data. Fails only on a device error.
    Result<QByteArray> readSome(qint64 n);

    // An archive string: the 1-, 3- or 7-byte length prefix, or the 16-bit form behind
    // 0xFF 0xFFFE. Its length is checked against the bytes left before anything is
    // allocated, so a hostile length fails with EndOfFile instead of exhausting memory.
    Result<QString> readString();

    // Bytes left before the end of the data; -1 for a sequential device.
    qint64 bytesLeft() const;
    bool atEnd() const;
    // Starts again at offset 0 (used to read an old-format file a second time).
    Status seekToStart();
    qint64 position() const;

private:
    Result<qint64> readLength();
    QIODevice& m_device;
};

} // namespace fw
