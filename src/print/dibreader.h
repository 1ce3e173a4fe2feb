#pragma once

#include "fw/core/result.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

#include <array>

class QIODevice;

// Reads device-independent bitmaps (.BMP files) into images, checking everything it reads,
// so that no file, however broken, makes it crash, hang or allocate without bound.
//
// Accepted: an optional 14-byte "BM" file header; an info header of 12 (core), 40, or 108
// and 124 bytes (written by current image editors; their first 40 bytes are read); one
// plane; 1, 4, 8, 16, 24 or 32 bits a pixel; width 1..32767; height 1..32767 either way up
// (negative: rows top-down); uncompressed, RLE8 with 8 bits or RLE4 with 4 bits (bottom-up
// only), or bit fields with 16 or 32 bits. A colour table of at most 2^bits entries (16, 24
// and 32 bits: at most 256, skipped). A pixel offset from the file header must lie between
// the end of the colour table and the end of the data. At most 256 MiB of pixels, counted
// both as stored and as decoded. Embedded JPEG or PNG data is refused.
//
// 16- and 32-bit pixels take their red, green and blue from masks: the three after a 40-byte
// header or the ones inside a 108- or 124-byte header when the compression is bit fields,
// else the defaults (5-5-5 for 16 bits, 8-8-8 in the low three bytes for 32). Each mask must
// be one run of set bits within the pixel, and the masks must not overlap. An alpha mask in
// a 108- or 124-byte header with bit fields gives the image transparency, unless every pixel
// would be transparent (such files leave the channel unused).
//
// Tolerated: pixel rows missing at the end of the data are zero (colour entry 0, black); a
// pixel index beyond the colour table is drawn as entry 0; RLE runs, deltas and literal
// runs are clipped at the image's edges and decoding stops at the data's end.
//
// Indexed bitmaps give QImage::Format_Indexed8 with the file's colour table, the others
// Format_RGB32, or Format_ARGB32 when they have transparency; row 0 of the image is the top
// row.
class DibReader {
public:
    static constexpr int kMaxDimension = 32767;
    static constexpr qint64 kMaxPixelBytes = qint64(256) * 1024 * 1024;

    // What the headers say, after the checks.
    struct Header {
        int headerSize = 0; // as in the file: 12, 40, 108 or 124
        int width = 0;
        int height = 0;       // rows, always positive
        bool topDown = false; // rows stored from the top
        int bitCount = 0;
        int compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
        // Red, green, blue and alpha masks of 16- and 32-bit pixels (alpha 0: none).
        std::array<quint32, 4> masks{};
        quint32 sizeImage = 0;   // as in the file; bounds the RLE data when not 0
        QList<QRgb> colorTable;  // the entries of an indexed bitmap (empty for 24 bits)
        qint64 pixelOffset = 0;  // device position of the pixel data
        qint64 rowBytes() const; // stored bytes of one row, padded to 4
    };

    // Reads and checks the headers and colour table from the device's current position.
    // The device must be random access (it is sought to the pixel data's offset afterwards).
    // Fails with EndOfFile when the data ends early, InvalidData when a check fails.
    static fw::Result<Header> ReadHeader(QIODevice& device);

    // The bitmap at the device's current position.
    static fw::Result<QImage> Read(QIODevice& device);
    // The bitmap in the bytes.
    static fw::Result<QImage> Read(QByteArrayView bytes);
    // The bitmap in the file; fails with FileError when it is not a readable regular file of
    // at most fw::limits::kBitmapFile bytes, or when its pixels do not fit in memory.
    static fw::Result<QImage> LoadBitmapFile(const QString& path);
};
