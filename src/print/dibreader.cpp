#include "print/dibreader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
constexpr int kInfoHeaderSize = 40;
constexpr int kV4HeaderSize = 108;
constexpr int kV5HeaderSize = 124;
constexpr int kRle8 = 1;
constexpr int kRle4 = 2;
constexpr int kMax24BitTable = 256;

quint16 U16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 U32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 I32(const QByteArray& b, int at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

fw::Error Invalid(const char* what) {
    return fw::Error::invalidData(QString::fromLatin1(what));
}

// Exactly n bytes from the device into out, or the error why not: the end of the data, or a
// device that failed to deliver what it holds.
std::optional<fw::Error> ReadExactly(QIODevice& device, qint64 n, QByteArray& out) {
    const qint64 left = device.size() - device.pos();
    out = device.read(n);
    if (out.size() == n)
        return std::nullopt;
    if (n > left)
        return fw::Error::endOfFile(QStringLiteral("bitmap ends early"));
    return fw::Error::fileError(device.errorString());
}

bool IsHeaderSize(quint32 size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kV4HeaderSize ||
           size == kV5HeaderSize;
}

// Writes decoded pixel indices into an indexed image, file row y counted from the bottom,
// dropping whatever falls outside and mapping indices beyond the colour table to 0.
class IndexSink {
public:
    IndexSink(QImage& image, int colors) : m_image(image), m_colors(colors) {}
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    void put(int x, int y, int index) {
        if (x < 0 || y < 0 || x >= width() || y >= height())
            return;
        m_image.scanLine(height() - 1 - y)[x] = uchar(index < m_colors ? index : 0);
    }

private:
    QImage& m_image;
    int m_colors;
};

// Run-length decoding of 8-bit (nibbles false) or 4-bit pixels. Every step eats at least
// two bytes, so the loop ends with the data; x and y never pass the image's edges, so no
// count can overflow.
void DecodeRle(const QByteArray& data, bool nibbles, IndexSink& sink) {
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    const int w = sink.width();
    const int h = sink.height();
    int x = 0;
    int y = 0;
    auto pixelOf = [nibbles](uchar byte, int k) {
        return nibbles ? (k % 2 == 0 ? byte >> 4 : byte & 0x0F) : int(byte);
    };
    qint64 i = 0;
    while (i + 1 < n && y < h) {
        const int count = d[i];
        const uchar value = d[i + 1];
        i += 2;
        if (count > 0) { // a run of one value (or of two alternating nibbles)
            const int end = std::min(w, x + count);
            for (int k = 0; x < end; ++k, ++x)
                sink.put(x, y, pixelOf(value, k));
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return;
        case 2: // delta
            if (i + 1 >= n)
                return;
            x = std::min(w, x + d[i]);
            y = std::min(h, y + d[i + 1]);
            i += 2;
            break;
        default: { // literal pixels, padded to a 16-bit boundary
            const int literal = value;
            const qint64 bytes = nibbles ? (literal + 1) / 2 : literal;
            for (int k = 0; k < literal; ++k) {
                const qint64 at = i + (nibbles ? k / 2 : k);
                if (at >= n)
                    return;
                if (x < w)
                    sink.put(x++, y, pixelOf(d[at], k));
            }
            i += bytes + (bytes & 1);
            break;
        }
        }
    }
}

// Uncompressed rows into the image; rows (or the end of a row) that the data lacks are left
// as the image was filled.
void DecodeRows(const QByteArray& pixels, const DibReader::Header& h, QImage& image) {
    const qint64 stride = h.rowBytes();
    const int colors = int(h.colorTable.size());
    QByteArray partial; // the last, incomplete row, padded with zeros
    for (int row = 0; row < h.height; ++row) {
        const qint64 at = stride * row;
        if (at >= pixels.size())
            break;
        const uchar* src = reinterpret_cast<const uchar*>(pixels.constData()) + at;
        if (at + stride > pixels.size()) {
            partial = pixels.mid(at);
            partial.append(stride - partial.size(), '\0');
            src = reinterpret_cast<const uchar*>(partial.constData());
        }
        uchar* line = image.scanLine(h.topDown ? row : h.height - 1 - row);
        if (h.bitCount == 24) {
            auto* out = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < h.width; ++x)
                out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            continue;
        }
        const int bits = h.bitCount;
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        for (int x = 0; x < h.width; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            const int index = (src[x / perByte] >> shift) & mask;
            line[x] = uchar(index < colors ? index : 0);
        }
    }
}

} // namespace

qint64 DibReader::Header::rowBytes() const {
    return (qint64(bitCount) * width + 31) / 32 * 4;
}

fw::Result<DibReader::Header> DibReader::ReadHeader(QIODevice& device) {
    if (device.isSequential())
        return fw::Error::fileError(QStringLiteral("not a random-access device"));
    const qint64 start = device.pos();
    const qint64 end = device.size();
    QByteArray bytes;

    // The file header is optional: a bitmap kept in memory starts with its info header.
    std::optional<quint32> offBits;
    if (device.peek(2) == "BM") {
        if (auto error = ReadExactly(device, kFileHeaderSize, bytes))
            return *error;
        offBits = U32(bytes, 10);
    }

    QByteArray info;
    if (auto error = ReadExactly(device, 4, info))
        return *error;
    const quint32 size = U32(info, 0);
    if (!IsHeaderSize(size))
        return Invalid("unknown info header size");
    if (auto error = ReadExactly(device, size - 4, bytes))
        return *error;
    info += bytes;

    Header h;
    h.headerSize = int(size);
    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    quint32 clrUsed = 0;
    if (size == kCoreHeaderSize) {
        width = U16(info, 4);
        height = U16(info, 6);
        planes = U16(info, 8);
        h.bitCount = U16(info, 10);
    } else { // the larger headers begin with the 40-byte one
        width = I32(info, 4);
        height = I32(info, 8);
        planes = U16(info, 12);
        h.bitCount = U16(info, 14);
        const quint32 compression = U32(info, 16);
        h.sizeImage = U32(info, 20);
        clrUsed = U32(info, 32);
        if (compression > kRle4)
            return Invalid("unsupported compression");
        h.compression = int(compression);
    }
    if (planes != 1)
        return Invalid("planes not 1");
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
        return Invalid("unsupported bit count");
    if (width < 1 || width > kMaxDimension)
        return Invalid("bad width");
    if (height == 0 || std::llabs(height) > kMaxDimension)
        return Invalid("bad height");
    h.width = int(width);
    h.height = int(std::llabs(height));
    h.topDown = height < 0;
    if ((h.compression == kRle8 && h.bitCount != 8) || (h.compression == kRle4 && h.bitCount != 4))
        return Invalid("compression does not fit the bit count");
    if (h.compression != 0 && h.topDown)
        return Invalid("compressed bitmap stored top-down");

    // Memory: the rows as stored and the decoded image (one byte or four a pixel).
    const qint64 decodedRow = h.bitCount == 24 ? 4 * width : (width + 3) / 4 * 4;
    if (h.rowBytes() * h.height > kMaxPixelBytes || decodedRow * h.height > kMaxPixelBytes)
        return Invalid("bitmap too large");

    const bool indexed = h.bitCount <= 8;
    const quint32 maxColors = indexed ? 1u << h.bitCount : kMax24BitTable;
    const quint32 colors = clrUsed != 0 ? clrUsed : (indexed ? maxColors : 0);
    if (colors > maxColors)
        return Invalid("too many colours");
    const int entry = size == kCoreHeaderSize ? 3 : 4;
    QByteArray table;
    if (auto error = ReadExactly(device, qint64(colors) * entry, table))
        return *error;
    if (indexed) {
        const auto* t = reinterpret_cast<const uchar*>(table.constData());
        for (quint32 i = 0; i < colors; ++i)
            h.colorTable.append(qRgb(t[entry * i + 2], t[entry * i + 1], t[entry * i]));
    }

    const qint64 tableEnd = device.pos();
    h.pixelOffset = tableEnd;
    if (offBits && *offBits != 0) {
        const qint64 at = start + qint64(*offBits);
        if (at < tableEnd || at > end)
            return Invalid("pixel offset out of bounds");
        h.pixelOffset = at;
    }
    return h;
}

fw::Result<QImage> DibReader::Read(QIODevice& device) {
    fw::Result<Header> read = ReadHeader(device);
    if (!read)
        return read.error();
    const Header& h = *read;
    if (!device.seek(h.pixelOffset))
        return fw::Error::fileError(device.errorString());
    const qint64 left = std::max<qint64>(0, device.size() - h.pixelOffset);

    QImage image(h.width, h.height,
                 h.bitCount == 24 ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (image.isNull())
        return fw::Error::invalidData(QStringLiteral("not enough memory for the bitmap"));
    // Pixels the data lacks are zero: colour entry 0, or black.
    if (h.bitCount == 24) {
        image.fill(qRgb(0, 0, 0));
    } else {
        image.setColorTable(h.colorTable);
        image.fill(0);
    }

    QByteArray pixels;
    if (h.compression == 0) {
        // The stored size is never trusted; rows the data lacks stay zero.
        const qint64 want = h.rowBytes() * h.height;
        if (auto error = ReadExactly(device, std::min(want, left), pixels))
            return *error;
        DecodeRows(pixels, h, image);
    } else {
        qint64 want = std::min(left, kMaxPixelBytes);
        if (h.sizeImage != 0)
            want = std::min<qint64>(want, h.sizeImage);
        if (auto error = ReadExactly(device, want, pixels))
            return *error;
        IndexSink sink(image, int(h.colorTable.size()));
        DecodeRle(pixels, h.compression == kRle4, sink);
    }
    return image;
}

fw::Result<QImage> DibReader::Read(QByteArrayView bytes) {
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Read(buffer);
}

fw::Result<QImage> DibReader::LoadBitmapFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return fw::Error::fileError(QStringLiteral("no such file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fw::Error::fileError(file.errorString());
    return Read(file);
}
