#include "print/dibreader.h"

#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QtAlgorithms>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
constexpr int kInfoHeaderSize = 40;
constexpr int kV4HeaderSize = 108;
constexpr int kV5HeaderSize = 124;
constexpr int kRle8 = 1;
constexpr int kRle4 = 2;
constexpr int kBitFields = 3;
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

bool IsDirectColor(int bitCount) {
    return bitCount == 16 || bitCount == 32;
}

// One run of set bits.
bool IsContiguous(quint32 mask) {
    const quint32 low = mask >> qCountTrailingZeroBits(mask);
    return (low & (low + 1)) == 0;
}

// Red, green and blue set and each one run of bits inside the pixel; alpha (may be 0) the
// same; no bit in two masks.
bool MasksFit(const std::array<quint32, 4>& masks, int bitCount) {
    const quint64 pixelBits = (quint64(1) << bitCount) - 1;
    quint32 seen = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        const quint32 m = masks[i];
        if (m == 0) {
            if (i < 3)
                return false;
            continue;
        }
        if (m > pixelBits || !IsContiguous(m) || (seen & m) != 0)
            return false;
        seen |= m;
    }
    return true;
}

// A channel of a 16- or 32-bit pixel, scaled to 0..255.
class Channel {
public:
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? int(qCountTrailingZeroBits(mask)) : 0),
          m_max(mask >> m_shift) {}
    int operator()(quint32 pixel) const {
        if (m_max == 0)
            return 0;
        const quint64 v = (pixel & m_mask) >> m_shift;
        return int((v * 255 + m_max / 2) / m_max);
    }

private:
    quint32 m_mask;
    int m_shift;
    quint64 m_max;
};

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

// One row of 16- or 32-bit pixels through the masks; anyVisible is set by a pixel whose alpha
// is not 0 (without an alpha mask every pixel is opaque).
void DecodeDirectRow(const uchar* src, const DibReader::Header& h, QRgb* out, bool& anyVisible) {
    const Channel red(h.masks[0]);
    const Channel green(h.masks[1]);
    const Channel blue(h.masks[2]);
    const Channel alpha(h.masks[3]);
    const bool hasAlpha = h.masks[3] != 0;
    for (int x = 0; x < h.width; ++x) {
        const quint32 pixel = h.bitCount == 16 ? qFromLittleEndian<quint16>(src + 2 * x)
                                               : qFromLittleEndian<quint32>(src + 4 * x);
        const int a = hasAlpha ? alpha(pixel) : 255;
        if (a != 0)
            anyVisible = true;
        out[x] = qRgba(red(pixel), green(pixel), blue(pixel), a);
    }
}

// Uncompressed rows into the image; rows (or the end of a row) that the data lacks are left
// as the image was filled. Returns whether a pixel with an alpha other than 0 was decoded.
bool DecodeRows(const QByteArray& pixels, const DibReader::Header& h, QImage& image) {
    bool anyVisible = false;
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
        if (IsDirectColor(h.bitCount)) {
            DecodeDirectRow(src, h, reinterpret_cast<QRgb*>(line), anyVisible);
            continue;
        }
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
    return anyVisible;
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
        // 4 and 5 are JPEG and PNG data inside the file: not a bitmap to decode.
        if (compression > kBitFields)
            return Invalid("unsupported compression");
        h.compression = int(compression);
    }
    if (planes != 1)
        return Invalid("planes not 1");
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 &&
        !IsDirectColor(h.bitCount))
        return Invalid("unsupported bit count");
    if (size == kCoreHeaderSize && IsDirectColor(h.bitCount))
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
    if (h.compression == kBitFields && !IsDirectColor(h.bitCount))
        return Invalid("bit fields without 16 or 32 bits");
    if ((h.compression == kRle8 || h.compression == kRle4) && h.topDown)
        return Invalid("compressed bitmap stored top-down");

    if (IsDirectColor(h.bitCount)) {
        if (h.compression != kBitFields) {
            h.masks = h.bitCount == 16 ? std::array<quint32, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                       : std::array<quint32, 4>{0xFF0000, 0xFF00, 0xFF, 0};
        } else if (size == kInfoHeaderSize) { // the masks follow the header
            QByteArray masks;
            if (auto error = ReadExactly(device, 12, masks))
                return *error;
            h.masks = {U32(masks, 0), U32(masks, 4), U32(masks, 8), 0};
        } else { // the larger headers hold them, alpha too
            h.masks = {U32(info, 40), U32(info, 44), U32(info, 48), U32(info, 52)};
        }
        if (!MasksFit(h.masks, h.bitCount))
            return Invalid("bad colour masks");
    }

    // Memory: the rows as stored and the decoded image (one byte or four a pixel).
    const qint64 decodedRow = h.bitCount > 8 ? 4 * width : (width + 3) / 4 * 4;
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

    const bool indexed = h.bitCount <= 8;
    const bool hasAlpha = h.masks[3] != 0;
    QImage image(h.width, h.height,
                 indexed    ? QImage::Format_Indexed8
                 : hasAlpha ? QImage::Format_ARGB32
                            : QImage::Format_RGB32);
    if (image.isNull())
        return fw::Error::invalidData(QStringLiteral("not enough memory for the bitmap"));
    // Pixels the data lacks are zero: colour entry 0, or black.
    if (!indexed) {
        image.fill(qRgb(0, 0, 0));
    } else {
        image.setColorTable(h.colorTable);
        image.fill(0);
    }

    QByteArray pixels;
    if (h.compression == 0 || h.compression == kBitFields) {
        // The stored size is never trusted; rows the data lacks stay zero.
        const qint64 want = h.rowBytes() * h.height;
        if (auto error = ReadExactly(device, std::min(want, left), pixels))
            return *error;
        if (!DecodeRows(pixels, h, image) && hasAlpha) {
            // Every pixel transparent: the writer left the channel unused.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] |= 0xFF000000u;
            }
            image.convertTo(QImage::Format_RGB32);
        }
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
    QFile file(path);
    if (fw::Status opened = fw::OpenRegularFile(file, fw::limits::kBitmapFile); !opened)
        return opened.error();
    try {
        return Read(file);
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory left is one that cannot be read.
        return fw::Error::fileError(QStringLiteral("out of memory"));
    }
}
