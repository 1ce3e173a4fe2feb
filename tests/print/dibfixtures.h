#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtEndian>

#include <vector>

// .BMP bytes built field by field from the file format's tables, for the reader's tests.
namespace dibfixture {

inline QByteArray U16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray U32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray I32(qint32 v) {
    return U32(quint32(v));
}

// BITMAPFILEHEADER: "BM", file size, two reserved words, offset of the pixels.
inline QByteArray FileHeader(quint32 fileSize, quint32 offBits) {
    return QByteArray("BM") + U32(fileSize) + U16(0) + U16(0) + U32(offBits);
}

struct Info {
    qint32 width = 1;
    qint32 height = 1;
    quint16 planes = 1;
    quint16 bitCount = 8;
    quint32 compression = 0;
    quint32 sizeImage = 0;
    quint32 clrUsed = 0;
    quint32 size = 40; // 40, or 108 / 124 (the later fields are zero), or any other value
};

// BITMAPINFOHEADER (and its longer successors, zero past the first 40 bytes).
inline QByteArray InfoHeader(const Info& i) {
    QByteArray b = U32(i.size) + I32(i.width) + I32(i.height) + U16(i.planes) + U16(i.bitCount) +
                   U32(i.compression) + U32(i.sizeImage) + I32(2835) + I32(2835) + U32(i.clrUsed) +
                   U32(0);
    if (i.size > 40)
        b.append(int(i.size) - 40, '\0');
    return b;
}

// BITMAPCOREHEADER: size 12, then 16-bit width, height, planes and bit count.
inline QByteArray CoreHeader(quint16 width, quint16 height, quint16 bitCount, quint16 planes = 1) {
    return U32(12) + U16(width) + U16(height) + U16(planes) + U16(bitCount);
}

// Colour table: blue, green, red and (4-byte entries) a reserved byte.
inline QByteArray Palette(const std::vector<QRgb>& colors, int entrySize = 4) {
    QByteArray b;
    for (QRgb c : colors) {
        b += char(qBlue(c));
        b += char(qGreen(c));
        b += char(qRed(c));
        if (entrySize == 4)
            b += char(0x5A); // reserved: must be ignored
    }
    return b;
}

// A colour table whose every entry differs from the others and from black.
inline std::vector<QRgb> Colors(int n) {
    std::vector<QRgb> out;
    for (int i = 0; i < n; ++i)
        out.push_back(qRgb(255 - i, i, (i * 7 + 1) % 256));
    return out;
}

// Rows given bottom row first, each padded to a multiple of 4 bytes.
inline QByteArray Rows(const std::vector<QByteArray>& rows) {
    QByteArray b;
    for (const QByteArray& r : rows)
        b += r + QByteArray((4 - r.size() % 4) % 4, '\0');
    return b;
}

// A whole file: file header (its offset just after the colour table), header, table, pixels.
inline QByteArray File(const QByteArray& header, const QByteArray& palette,
                       const QByteArray& pixels) {
    const quint32 off = quint32(14 + header.size() + palette.size());
    return FileHeader(off + quint32(pixels.size()), off) + header + palette + pixels;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

} // namespace dibfixture
