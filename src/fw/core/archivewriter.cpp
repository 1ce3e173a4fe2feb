#include "fw/core/archivewriter.h"

#include "fw/core/cp1252.h"
#include "fw/core/filehelpers.h"

#include <QIODevice>
#include <QtEndian>

namespace fw {

namespace {

template <class T> KeptStatus putLittle(ArchiveWriter& w, T v) {
    char buf[sizeof(T)];
    qToLittleEndian<T>(v, buf);
    return w.writeBytes(QByteArray(buf, sizeof(T)));
}

} // namespace

ArchiveWriter::ArchiveWriter(QIODevice& device) : m_device(device) {}

KeptStatus ArchiveWriter::put(const char* data, qint64 n) {
    if (!m_status)
        return m_status;
    m_status = WriteAll(m_device, QByteArray::fromRawData(data, n));
    return m_status;
}

KeptStatus ArchiveWriter::writeUInt8(quint8 v) {
    return putLittle(*this, v);
}
KeptStatus ArchiveWriter::writeInt16(qint16 v) {
    return putLittle(*this, v);
}
KeptStatus ArchiveWriter::writeUInt16(quint16 v) {
    return putLittle(*this, v);
}
KeptStatus ArchiveWriter::writeInt32(qint32 v) {
    return putLittle(*this, v);
}
KeptStatus ArchiveWriter::writeUInt32(quint32 v) {
    return putLittle(*this, v);
}

KeptStatus ArchiveWriter::writeBytes(const QByteArray& bytes) {
    return put(bytes.constData(), bytes.size());
}

KeptStatus ArchiveWriter::writeRawString(const QByteArray& bytes) {
    const qint64 n = bytes.size();
    if (n < 0xFF) {
        writeUInt8(static_cast<quint8>(n));
    } else if (n < 0xFFFE) {
        writeUInt8(0xFF);
        writeUInt16(static_cast<quint16>(n));
    } else {
        writeUInt8(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(static_cast<quint32>(n));
    }
    return writeBytes(bytes);
}

KeptStatus ArchiveWriter::writeString(const QString& text) {
    return writeRawString(Cp1252::encode(text));
}

} // namespace fw
