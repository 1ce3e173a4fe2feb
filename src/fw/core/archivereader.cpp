/*
 * Turns the bytes of a QIODevice into little-endian numbers, byte blocks and strings. Numbers go
 * through readLittle() to readBytes(), which rests on readSome(), the loop that actually reads the
 * device; a string takes its length from readLength() and then one block. Reads move the device's
 * own position, so they must come in the order in which the fields were written. No error is
 * remembered here, so each result has to be checked before the next read.
 */
#include "fw/core/archivereader.h"

#include "fw/core/cp1252.h"

#include <QIODevice>
#include <QtEndian>

namespace fw {

namespace {

// readBytes() gives exactly sizeof(T) bytes or an error, so the conversion cannot run past the
// block.
template <class T> Result<T> readLittle(ArchiveReader& r) {
    Result<QByteArray> bytes = r.readBytes(sizeof(T));
    if (!bytes)
        return bytes.error();
    return qFromLittleEndian<T>(bytes->constData());
}

} // namespace

ArchiveReader::ArchiveReader(QIODevice& device) : m_device(device) {}

Result<quint8> ArchiveReader::readUInt8() {
    return readLittle<quint8>(*this);
}
Result<qint16> ArchiveReader::readInt16() {
    return readLittle<qint16>(*this);
}
Result<quint16> ArchiveReader::readUInt16() {
    return readLittle<quint16>(*this);
}
Result<qint32> ArchiveReader::readInt32() {
    return readLittle<qint32>(*this);
}
Result<quint32> ArchiveReader::readUInt32() {
    return readLittle<quint32>(*this);
}

Result<QByteArray> ArchiveReader::readSome(qint64 n) {
    if (n <= 0)
        return QByteArray();
    const qint64 left = bytesLeft();
    // Cuts the request to what is left; a sequential device reports -1 and skips this.
    if (left >= 0 && n > left)
        n = left;
    QByteArray out;
    // Grow as data arrives so a sequential device cannot make us allocate a huge block up front.
    constexpr qint64 kChunk = 1 << 20;
    while (out.size() < n) {
        const qint64 want = std::min(kChunk, n - out.size());
        const qsizetype old = out.size();
        out.resize(old + want);
        const qint64 got = m_device.read(out.data() + old, want);
        if (got < 0)
            return Error::fileError(m_device.errorString());
        // The buffer was sized for the whole chunk and is cut back to what arrived: ask for
        // 1048576, get 300, keep 300.
        out.resize(old + got);
        if (got < want) {
            // Short although the data goes on: the device failed part-way.
            if (bytesLeft() > 0)
                return Error::fileError(m_device.errorString());
            break;
        }
    }
    return out;
}

Result<QByteArray> ArchiveReader::readBytes(qint64 n) {
    const qint64 left = bytesLeft();
    if (left >= 0 && n > left) {
        // Consume what is there, as a stream reader would, and report the short read.
        Result<QByteArray> rest = readSome(left);
        if (!rest)
            return rest.error();
        return Error::endOfFile();
    }
    // An n of zero or less gives an empty block here, not an error.
    Result<QByteArray> got = readSome(n);
    if (!got)
        return got.error();
    // For a sequential device the test at the top cannot see a shortage, so it shows only in the
    // size that came back.
    if (got->size() < n)
        return Error::endOfFile();
    return got;
}

// The largest value of each width leads on to the next: 05 is 5, FF 2C 01 is 300, and FF FF FF 70
// 11 01 00 is 70000. A result of -1 is the string marker, not a length.
Result<qint64> ArchiveReader::readLength() {
    Result<quint8> b = readUInt8();
    if (!b)
        return b.error();
    if (*b < 0xFF)
        return qint64(*b);
    Result<quint16> w = readUInt16();
    if (!w)
        return w.error();
    if (*w == 0xFFFE)
        return qint64(-1); // marker of a 16-bit string; the caller reads the length again
    if (*w < 0xFFFF)
        return qint64(*w);
    Result<quint32> d = readUInt32();
    if (!d)
        return d.error();
    return qint64(*d);
}

Result<QString> ArchiveReader::readString() {
    Result<qint64> len = readLength();
    if (!len)
        return len.error();
    bool wide = false;
    if (*len < 0) {
        wide = true;
        // After the marker the length starts again from its one-byte form and counts 16-bit units:
        // FF FE FF 03 announces three units, hence six bytes.
        len = readLength();
        if (!len)
            return len.error();
        if (*len < 0)
            return Error::invalidData(QStringLiteral("nested string marker"));
    }
    // The length is at most 4294967295, so doubling it cannot overflow 64 bits.
    const qint64 bytes = wide ? *len * 2 : *len;
    const qint64 left = bytesLeft();
    if (left >= 0 && bytes > left)
        return Error::endOfFile();
    Result<QByteArray> data = readBytes(bytes);
    if (!data)
        return data.error();
    if (!wide)
        return Cp1252::decode(*data);
    // Left uninitialised because the loop fills all *len units; readBytes() has returned exactly
    // the 2 * *len bytes it needs.
    QString out(static_cast<qsizetype>(*len), Qt::Uninitialized);
    for (qint64 i = 0; i < *len; ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(data->constData() + 2 * i));
    return out;
}

qint64 ArchiveReader::bytesLeft() const {
    if (m_device.isSequential())
        return -1;
    // Kept at zero or above, since a position beyond the end would otherwise give a negative
    // count, which callers take for a sequential device.
    return std::max<qint64>(0, m_device.size() - m_device.pos());
}

bool ArchiveReader::atEnd() const {
    return m_device.atEnd();
}

qint64 ArchiveReader::position() const {
    return m_device.pos();
}

Status ArchiveReader::seekToStart() {
    if (!m_device.seek(0))
        return Error::fileError(m_device.errorString());
    return {};
}

} // namespace fw
