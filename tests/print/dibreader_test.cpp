/*
 * Checks the .BMP reader against files built byte by byte in memory: which headers, masks, tables
 * and pixel data it accepts, what image comes out, and which kind of error the rest give. Small
 * builders wrap the dibfixture functions, tables of cases pass through DibReader::Read, and the
 * resulting pixels are compared as colours, top row first, whatever the storage order. Two tests
 * also look at the fields from ReadHeader, and the last two load real paths. One rule runs through
 * the cases: damage before the pixels fails, while pixel data that is cut short still gives an
 * image, with zeros in the gaps.
 */
#include "print/dibreader.h"

#include "print/dibfixtures.h"
#include "print/printtesthelpers.h"
#include "support/faultydevice.h"
#include "support/hostilefiles.h"

#include "fw/core/inputlimits.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

using namespace dibfixture;

namespace {

// Six different channel values, so that swapped channels or swapped entries show up.
const std::vector<QRgb> kTwo = {qRgb(10, 20, 30), qRgb(200, 210, 220)};
// Entry 0 is (255, 0, 1) and not black, so a pixel that fell back to index 0 can be told from one
// left black.
const std::vector<QRgb> kC = Colors(256);

// Pixels of an image, top row first, as colours.
std::vector<QRgb> PixelsOf(const QImage& image) {
    // Alpha is forced to opaque so that the pixels compare equal to what qRgb builds. Transparency
    // therefore has to be tested on the image itself.
    std::vector<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y) | 0xFF000000u);
    return out;
}

// Lets expected pixels be written as table indices. This holds only for images whose table is the
// beginning of kC, as Sub makes it.
std::vector<QRgb> Indexed(std::initializer_list<int> indices) {
    std::vector<QRgb> out;
    for (int i : indices)
        out.push_back(kC[size_t(i)]);
    return out;
}

// n must lie between 0 and 256, since the range is taken from kC without a check.
std::vector<QRgb> Sub(int n) {
    return std::vector<QRgb>(kC.begin(), kC.begin() + n);
}

// Fields not passed keep the defaults of Info: one plane, an image size of 0 and a 40-byte header.
// A negative h means rows stored top-down.
Info Header(qint32 w, qint32 h, quint16 bits, quint32 clrUsed = 0, quint32 compression = 0) {
    Info i;
    i.width = w;
    i.height = h;
    i.bitCount = bits;
    i.clrUsed = clrUsed;
    i.compression = compression;
    return i;
}

// The data goes in without row padding, because run-length codes mark the row ends themselves.
// colors has to match the colour count in the header, or the table and the pixel offset disagree.
QByteArray Rle(const Info& info, int colors, const QByteArray& data) {
    return File(InfoHeader(info), Palette(Sub(colors)), data);
}

// A row of 16- or 32-bit pixels as little-endian words.
QByteArray Words16(std::initializer_list<quint16> words) {
    QByteArray b;
    for (quint16 w : words)
        b += U16(w);
    return b;
}
QByteArray Words32(std::initializer_list<quint32> words) {
    QByteArray b;
    for (quint32 w : words)
        b += U32(w);
    return b;
}
// After a 40-byte header the masks are a block of their own, 12 bytes long. Callers pass them
// where File expects the colour table, so that the pixel offset counts them.
QByteArray Masks(quint32 r, quint32 g, quint32 b) {
    return U32(r) + U32(g) + U32(b);
}
// A 108- or 124-byte header with bit fields and its red, green, blue and alpha masks.
QByteArray MaskedHeader(Info info, quint32 r, quint32 g, quint32 b, quint32 a) {
    info.compression = 3;
    QByteArray h = InfoHeader(info);
    // The masks overwrite 16 of the zero bytes that InfoHeader puts after the first 40, so the
    // header keeps its length. info.size must be 108 or 124 for those bytes to exist.
    h.replace(40, 16, Masks(r, g, b) + U32(a));
    return h;
}

// pixels run top row first, even where the bytes of the case are written bottom row first. colors
// is 0 for images without a table.
struct Valid {
    const char* name;
    QByteArray bytes;
    QSize size;
    QImage::Format format;
    int colors; // entries of the image's colour table
    std::vector<QRgb> pixels;
};

// Leaves the masks zero and the compression 0; MaskedHeader fills in both.
Info v4With(qint32 w, qint32 h, quint16 bits) {
    Info i = Header(w, h, bits);
    i.size = 108;
    return i;
}

std::vector<Valid> ValidCases() {
    Info v4 = Header(1, 1, 24);
    v4.size = 108;
    Info v5 = Header(1, 1, 8, 2);
    v5.size = 124;
    const QByteArray gapPalette = Palette(Sub(2));
    // Six filler bytes stand between the table and the pixels. The file header is added last
    // because its size field needs the length of what follows: 14 + 58 = 72, with the pixels at
    // 68. Reading at 62, right after the table, would find the filler 0xEE, which counts as entry
    // 0 and not as the expected entry 1.
    QByteArray gap = InfoHeader(Header(1, 1, 8, 2)) + gapPalette + QByteArray(6, char(0xEE)) +
                     Rows({Bytes({1})});
    gap.prepend(FileHeader(quint32(14 + gap.size()), quint32(14 + 40 + 8 + 6)));
    QByteArray zeroOffset =
        File(InfoHeader(Header(1, 1, 8, 2)), Palette(Sub(2)), Rows({Bytes({1})}));
    // The offset field starts at byte 10, after the 2-byte signature, the 4-byte file size and two
    // reserved words of 2 bytes.
    zeroOffset.replace(10, 4, U32(0));
    // The RLE8 case, traced: 3 1 writes 1 1 1 in the bottom row and 0 0 ends it; 0 3 copies 2 3 1
    // and skips a padding byte that keeps the codes on even positions; after the next 0 0, the
    // delta 0 2 2 0 moves two pixels right and 2 3 writes 3 3; 0 1 stops. Pixels passed over stay
    // 0. Mask channels are scaled to 255 by their width: in the 4-4-4 case 0xF8A1 has red 8, and 8
    // * 255 / 15 is 136.
    return {
        {"1 bit",
         File(InfoHeader(Header(3, 2, 1)), Palette(kTwo), Rows({Bytes({0xA0}), Bytes({0x60})})),
         {3, 2},
         QImage::Format_Indexed8,
         2,
         {kTwo[0], kTwo[1], kTwo[1], kTwo[1], kTwo[0], kTwo[1]}},
        {"4 bit, colour count from the bit count",
         File(InfoHeader(Header(3, 2, 4)), Palette(Sub(16)),
              Rows({Bytes({0x12, 0xF0}), Bytes({0x34, 0x50})})),
         {3, 2},
         QImage::Format_Indexed8,
         16,
         Indexed({3, 4, 5, 1, 2, 15})},
        {"8 bit with biClrUsed 0 has 256 entries",
         File(InfoHeader(Header(2, 2, 8)), Palette(kC), Rows({Bytes({0, 255}), Bytes({128, 7})})),
         {2, 2},
         QImage::Format_Indexed8,
         256,
         Indexed({128, 7, 0, 255})},
        {"8 bit, an index beyond the table is entry 0",
         File(InfoHeader(Header(2, 2, 8, 3)), Palette(Sub(3)),
              Rows({Bytes({2, 7}), Bytes({1, 255})})),
         {2, 2},
         QImage::Format_Indexed8,
         3,
         Indexed({1, 0, 2, 0})},
        {"24 bit, rows padded to 8 bytes",
         File(InfoHeader(Header(2, 2, 24)), {},
              Rows({Bytes({1, 2, 3, 4, 5, 6}), Bytes({7, 8, 9, 10, 11, 12})})),
         {2, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(9, 8, 7), qRgb(12, 11, 10), qRgb(3, 2, 1), qRgb(6, 5, 4)}},
        {"24 bit, 9-byte row padded to 12",
         File(InfoHeader(Header(3, 1, 24)), {}, Rows({Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9})})),
         {3, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1), qRgb(6, 5, 4), qRgb(9, 8, 7)}},
        {"24 bit with an optional colour table, skipped",
         File(InfoHeader(Header(1, 1, 24, 2)), Palette(kTwo), Rows({Bytes({1, 2, 3})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1)}},
        {"24 bit stored top-down",
         File(InfoHeader(Header(2, -2, 24)), {},
              Rows({Bytes({1, 2, 3, 4, 5, 6}), Bytes({7, 8, 9, 10, 11, 12})})),
         {2, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1), qRgb(6, 5, 4), qRgb(9, 8, 7), qRgb(12, 11, 10)}},
        {"core header, 3-byte colour entries",
         File(CoreHeader(2, 2, 1), Palette(kTwo, 3), Rows({Bytes({0x80}), Bytes({0x40})})),
         {2, 2},
         QImage::Format_Indexed8,
         2,
         {kTwo[0], kTwo[1], kTwo[1], kTwo[0]}},
        {"core header, 24 bit",
         File(CoreHeader(1, 1, 24), {}, Rows({Bytes({1, 2, 3})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1)}},
        {"no file header",
         InfoHeader(Header(2, 1, 8, 2)) + Palette(Sub(2)) + Rows({Bytes({1, 0})}),
         {2, 1},
         QImage::Format_Indexed8,
         2,
         Indexed({1, 0})},
        {"core header and no file header, shorter than 54 bytes",
         CoreHeader(1, 1, 1) + Palette(kTwo, 3) + Rows({Bytes({0x80})}),
         {1, 1},
         QImage::Format_Indexed8,
         2,
         {kTwo[1]}},
        {"108-byte header read as its first 40",
         File(InfoHeader(v4), {}, Rows({Bytes({1, 2, 3})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1)}},
        {"124-byte header read as its first 40",
         File(InfoHeader(v5), Palette(Sub(2)), Rows({Bytes({1})})),
         {1, 1},
         QImage::Format_Indexed8,
         2,
         Indexed({1})},
        {"pixel offset past a gap", gap, {1, 1}, QImage::Format_Indexed8, 2, Indexed({1})},
        {"pixel offset 0: pixels follow the table",
         zeroOffset,
         {1, 1},
         QImage::Format_Indexed8,
         2,
         Indexed({1})},
        {"short tail: missing rows and row ends are zero",
         File(InfoHeader(Header(3, 3, 8, 4)), Palette(Sub(4)), Bytes({1, 2, 3, 0, 3})),
         {3, 3},
         QImage::Format_Indexed8,
         4,
         Indexed({0, 0, 0, 3, 0, 0, 1, 2, 3})},
        {"short tail, 24 bit: black",
         File(InfoHeader(Header(1, 2, 24)), {}, Rows({Bytes({1, 2, 3})})),
         {1, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(0, 0, 0), qRgb(3, 2, 1)}},
        {"RLE8: runs, literal with padding, end of line, delta, end of bitmap",
         Rle(Header(4, 3, 8, 4, 1), 4,
             Bytes({3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1})),
         {4, 3},
         QImage::Format_Indexed8,
         4,
         Indexed({0, 0, 3, 3, 2, 3, 1, 0, 1, 1, 1, 0})},
        {"16 bit, default masks 5-5-5 (top bit unused)",
         File(InfoHeader(Header(2, 2, 16)), {},
              Rows({Words16({0x001F, 0xFFFF}), Words16({0x7C00, 0x0421})})),
         {2, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(255, 0, 0), qRgb(8, 8, 8), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
        {"16 bit, bit fields 5-6-5 after the 40-byte header",
         File(InfoHeader(Header(4, 1, 16, 0, 3)), Masks(0xF800, 0x07E0, 0x001F),
              Rows({Words16({0xF800, 0x07E0, 0x0020, 0x0841})})),
         {4, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 4, 0), qRgb(8, 8, 8)}},
        {"16 bit, bit fields 5-5-5 given, top-down",
         File(InfoHeader(Header(1, -2, 16, 0, 3)), Masks(0x7C00, 0x03E0, 0x001F),
              Rows({Words16({0x03E0}), Words16({0x001F})})),
         {1, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(0, 255, 0), qRgb(0, 0, 255)}},
        {"16 bit, 4-4-4 masks in a 108-byte header, no alpha",
         File(MaskedHeader(v4With(1, 1, 16), 0x0F00, 0x00F0, 0x000F, 0), {},
              Rows({Words16({0xF8A1})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(136, 170, 17)}},
        {"16 bit with an optional colour table, skipped",
         File(InfoHeader(Header(1, 1, 16, 2)), Palette(kTwo), Rows({Words16({0x7C00})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(255, 0, 0)}},
        {"32 bit, default masks: blue, green, red and an unused byte",
         File(InfoHeader(Header(2, 1, 32)), {}, Rows({Bytes({1, 2, 3, 0xAA, 4, 5, 6, 0})})),
         {2, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(3, 2, 1), qRgb(6, 5, 4)}},
        {"32 bit, bit fields red in the top byte",
         File(InfoHeader(Header(1, 1, 32, 0, 3)), Masks(0xFF000000, 0x00FF0000, 0x0000FF00),
              Rows({Bytes({0x77, 30, 20, 10})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(10, 20, 30)}},
        {"32 bit, 10-10-10 masks scaled to 8 bits",
         File(InfoHeader(Header(1, 1, 32, 0, 3)), Masks(0x3FF00000, 0x000FFC00, 0x000003FF),
              Rows({Words32({(1023u << 20) | (0u << 10) | 512u})})),
         {1, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(255, 0, 128)}},
        {"32 bit, alpha mask with every pixel clear: the channel is unused",
         File(MaskedHeader(v4With(2, 1, 32), 0xFF0000, 0xFF00, 0xFF, 0xFF000000), {},
              Rows({Words32({0x00102030, 0x00405060})})),
         {2, 1},
         QImage::Format_RGB32,
         0,
         {qRgb(0x10, 0x20, 0x30), qRgb(0x40, 0x50, 0x60)}},
        {"short tail, 16 bit: black",
         File(InfoHeader(Header(1, 2, 16)), {}, Rows({Words16({0x7FFF})})),
         {1, 2},
         QImage::Format_RGB32,
         0,
         {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"RLE4: nibble runs and a literal",
         Rle(Header(4, 2, 4, 16, 2), 16, Bytes({4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1})),
         {4, 2},
         QImage::Format_Indexed8,
         16,
         Indexed({3, 4, 5, 0, 1, 2, 1, 2})},
    };
}

TEST(DibReader, ReadsValidBitmaps) {
    for (const Valid& c : ValidCases()) {
        SCOPED_TRACE(c.name);
        const fw::Result<QImage> image = DibReader::Read(c.bytes);
        // Has to stop the test on failure, because the lines below read the image through the
        // result.
        ASSERT_TRUE(image.ok()) << image.error().detail.toStdString();
        EXPECT_EQ(image->size(), c.size);
        // Format and colour count are compared too, since an indexed image and an RGB image can
        // show the same pixels.
        EXPECT_EQ(image->format(), c.format);
        EXPECT_EQ(image->colorCount(), c.colors);
        EXPECT_EQ(PixelsOf(*image), c.pixels);
    }
}

// Broken run-length data never writes outside the image: runs, deltas and literals are cut
// at its edges and decoding stops with the data.
TEST(DibReader, ClipsGarbageRunLengthData) {
    struct Case {
        const char* name;
        Info info;
        QByteArray data;
        std::vector<QRgb> pixels;
    };
    Info bounded = Header(2, 1, 8, 4, 1);
    // The data has four bytes but only 2 are declared, so just the first pair is decoded and the
    // second pixel stays 0.
    bounded.sizeImage = 2;
    // Only the part that falls outside is lost. When the literal 1 2 3 meets a two-pixel row, the
    // 3 is dropped but its byte and the padding are still consumed, so the following 0 0 is seen
    // as an end of line and 1 3 sets the first pixel of the upper row. A delta beyond an edge
    // leaves the position outside, and a run there writes nothing.
    const Case cases[] = {
        {"run longer than the row", Header(2, 1, 8, 4, 1), Bytes({5, 1, 0, 1}), Indexed({1, 1})},
        {"delta beyond the image", Header(2, 1, 8, 4, 1), Bytes({1, 1, 0, 2, 200, 0, 1, 2}),
         Indexed({1, 0})},
        {"delta beyond the top", Header(1, 2, 8, 4, 1), Bytes({0, 2, 0, 255, 1, 3, 0, 2, 255, 255}),
         Indexed({0, 0})},
        {"literal past the end of the data", Header(3, 1, 8, 4, 1), Bytes({0, 5, 1, 2}),
         Indexed({1, 2, 0})},
        {"literal longer than the row", Header(2, 2, 8, 4, 1),
         Bytes({0, 3, 1, 2, 3, 0, 0, 0, 1, 3}), Indexed({3, 0, 1, 2})},
        {"end of line past the last row", Header(1, 1, 8, 4, 1),
         Bytes({1, 1, 0, 0, 1, 2, 0, 0, 0, 0}), Indexed({1})},
        {"no end code, odd last byte", Header(2, 1, 8, 4, 1), Bytes({1, 2, 7}), Indexed({2, 0})},
        {"delta cut short", Header(2, 1, 8, 4, 1), Bytes({1, 2, 0, 2, 1}), Indexed({2, 0})},
        {"nibble run longer than the row", Header(3, 1, 4, 4, 2), Bytes({9, 0x12}),
         Indexed({1, 2, 1})},
        {"nibble literal past the data", Header(4, 1, 4, 4, 2), Bytes({0, 7, 0x31}),
         Indexed({3, 1, 0, 0})},
        {"indices beyond the table", Header(2, 1, 8, 4, 1), Bytes({1, 9, 1, 255}), Indexed({0, 0})},
        {"biSizeImage bounds the data", bounded, Bytes({1, 1, 1, 2}), Indexed({1, 0})},
        {"no data", Header(2, 1, 8, 4, 1), QByteArray(), Indexed({0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The headers declare 4 colours to match the 4 entries written, so indices 9 and 255 lie
        // outside the table and count as entry 0.
        const fw::Result<QImage> image = DibReader::Read(Rle(c.info, 4, c.data));
        ASSERT_TRUE(image.ok()) << image.error().detail.toStdString();
        EXPECT_EQ(PixelsOf(*image), c.pixels);
    }
}

TEST(DibReader, RejectsMalformedBitmaps) {
    // One full row of zero bytes follows the masks, so the masks are the only thing left to
    // refuse.
    auto bitFields16 = [](quint32 r, quint32 g, quint32 b) {
        return File(InfoHeader(Header(1, 1, 16, 0, 3)), Masks(r, g, b), Bytes({0, 0, 0, 0}));
    };
    // Applies a change to a 2 x 2 bitmap of 8 bits and two colours. The table grows with clrUsed,
    // so that a large count is not refused merely for a cut table; it stops at 256 because kC
    // holds no more.
    auto with = [](auto change) {
        Info i = Header(2, 2, 8, 2);
        change(i);
        // The pixel rows stay the same whatever the change. Too few of them is no reason for a
        // refusal, as missing pixels read as zero, so a case with a larger width or height has to
        // fail on its header.
        return File(InfoHeader(i), Palette(Sub(std::min<quint32>(i.clrUsed, 256))),
                    Rows({Bytes({1, 0}), Bytes({0, 1})}));
    };
    const QByteArray good = with([](Info&) {});
    QByteArray pastEnd = good;
    // good has 14 + 40 + 8 + 8 = 70 bytes, so this says 71. An offset equal to the file's length
    // is accepted, as a bitmap with all its pixels missing.
    pastEnd.replace(10, 4, U32(quint32(good.size() + 1)));
    QByteArray intoHeader = good;
    // Byte 20 lies in the info header, which spans bytes 14 to 53.
    intoHeader.replace(10, 4, U32(20));
    QByteArray intoTable = good;
    // Gives 58, the start of the second colour entry; the table spans bytes 54 to 61.
    intoTable.replace(10, 4, U32(14 + 40 + 4));
    Info v4 = Header(1, 1, 24);
    v4.size = 108;

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cuts fall inside one structure at a time: 16 bytes end halfway through the 4-byte header
    // size, 30 leave 16 bytes of the info header, and 59 leave 5 of the 8 table bytes. Header
    // sizes 13, 52 and 64 are refused although enough bytes follow, since a header must have one
    // of the known lengths; the accepted cases use 12, 40, 108 and 124.
    const Case cases[] = {
        {"empty", {}},
        {"BM alone", "BM"},
        {"file header alone", good.left(14)},
        {"info header cut", good.left(30)},
        {"header size cut", good.left(16)},
        {"colour table cut", good.left(14 + 40 + 5)},
        {"core header cut", File(CoreHeader(1, 1, 1), {}, {}).left(14 + 8)},
        {"108-byte header cut", File(InfoHeader(v4), {}, {}).left(14 + 60)},
        {"header size 0", with([](Info& i) { i.size = 0; })},
        {"header size 13", with([](Info& i) { i.size = 13; })},
        {"header size 64", with([](Info& i) { i.size = 64; })},
        {"header size 52", with([](Info& i) { i.size = 52; })},
        {"header size 0xFFFFFFFF", with([](Info& i) { i.size = 0xFFFFFFFF; })},
        {"planes 2", with([](Info& i) { i.planes = 2; })},
        {"planes 0", with([](Info& i) { i.planes = 0; })},
        {"core header planes 2",
         File(CoreHeader(1, 1, 1, 2), Palette(kTwo, 3), Bytes({0, 0, 0, 0}))},
        {"16 bits, 300 colours in the table", with([](Info& i) {
             i.bitCount = 16;
             i.clrUsed = 300;
         })},
        {"32 bits, JPEG inside", with([](Info& i) {
             // Without a table the compression is the only thing to refuse: 32 bits is accepted
             // with compression 0, and with 3 when masks follow.
             i.bitCount = 32;
             i.clrUsed = 0;
             i.compression = 4;
         })},
        {"32 bits, PNG inside", with([](Info& i) {
             i.bitCount = 32;
             i.clrUsed = 0;
             i.compression = 5;
         })},
        {"24 bits with bit fields", File(InfoHeader(Header(1, 1, 24, 0, 3)),
                                         Masks(0xFF0000, 0xFF00, 0xFF), Bytes({0, 0, 0, 0}))},
        {"16-bit masks cut", File(InfoHeader(Header(1, 1, 16, 0, 3)), {}, {}).left(14 + 40 + 10)},
        {"16-bit mask beyond the pixel", bitFields16(0x1F0000, 0x07E0, 0x001F)},
        {"16-bit red mask zero", bitFields16(0, 0x07E0, 0x001F)},
        {"16-bit blue mask zero", bitFields16(0xF800, 0x07E0, 0)},
        {"16-bit masks overlap", bitFields16(0xF800, 0x0FE0, 0x001F)},
        {"16-bit mask with a gap", bitFields16(0xF800, 0x0520, 0x001F)},
        {"32-bit alpha mask overlaps red",
         File(MaskedHeader(v4With(1, 1, 32), 0xFF0000, 0xFF00, 0xFF, 0xFFFF0000), {},
              Bytes({0, 0, 0, 0}))},
        {"32-bit alpha mask with a gap",
         File(MaskedHeader(v4With(1, 1, 32), 0xFF0000, 0xFF00, 0xFF, 0x81000000), {},
              Bytes({0, 0, 0, 0}))},
        {"core header 32 bits", File(CoreHeader(1, 1, 32), {}, Bytes({0, 0, 0, 0}))},
        {"20000 x 20000 at 32 bits: too much memory", with([](Info& i) {
             // Each side alone is under the 32768 refused further down, so the refusal has to come
             // from the total: 20000 * 20000 * 4 bytes is 1.6 GB.
             i.width = 20000;
             i.height = 20000;
             i.bitCount = 32;
             i.clrUsed = 0;
         })},
        {"2 bits", with([](Info& i) { i.bitCount = 2; })},
        {"0 bits", with([](Info& i) { i.bitCount = 0; })},
        {"core header 16 bits", File(CoreHeader(1, 1, 16), {}, Bytes({0, 0, 0, 0}))},
        {"width 0", with([](Info& i) { i.width = 0; })},
        {"width negative", with([](Info& i) { i.width = -5; })},
        {"core width 0", File(CoreHeader(0, 1, 24), {}, Bytes({0, 0, 0, 0}))},
        {"height 0", with([](Info& i) { i.height = 0; })},
        {"core height 0", File(CoreHeader(1, 0, 24), {}, Bytes({0, 0, 0, 0}))},
        {"height most negative",
         with([](Info& i) { i.height = std::numeric_limits<qint32>::min(); })},
        {"40000 x 40000", with([](Info& i) {
             i.width = 40000;
             i.height = 40000;
         })},
        {"width 32768", with([](Info& i) { i.width = 32768; })},
        {"height -32768", with([](Info& i) { i.height = -32768; })},
        {"32767 x 32767 at 8 bits: too much memory", with([](Info& i) {
             // The largest sides below 32768. Even at one byte a pixel they need more than 1 GB.
             i.width = 32767;
             i.height = 32767;
         })},
        {"20000 x 20000 at 24 bits: too much memory", with([](Info& i) {
             // A row in the file takes 60000 bytes, 1.2 GB for all rows, and the RGB32 image made
             // from them would take 1.6 GB.
             i.width = 20000;
             i.height = 20000;
             i.bitCount = 24;
             i.clrUsed = 0;
         })},
        {"biClrUsed 0xFFFFFFFF", with([](Info& i) { i.clrUsed = 0xFFFFFFFF; })},
        {"biClrUsed 257 at 8 bits", with([](Info& i) { i.clrUsed = 257; })},
        {"biClrUsed 17 at 4 bits", with([](Info& i) {
             // Four bits can name 16 colours, so 17 is one too many; the next case does the same
             // for one bit and its 2 colours.
             i.bitCount = 4;
             i.clrUsed = 17;
         })},
        {"biClrUsed 3 at 1 bit", with([](Info& i) {
             i.bitCount = 1;
             i.clrUsed = 3;
         })},
        {"biClrUsed 257 at 24 bits", with([](Info& i) {
             // At 24 bits the table is skipped and no pixel uses it, yet its count is still held
             // to 256.
             i.bitCount = 24;
             i.clrUsed = 257;
         })},
        {"bfOffBits past the end", pastEnd},
        {"bfOffBits inside the header", intoHeader},
        {"bfOffBits inside the colour table", intoTable},
        {"bit fields", with([](Info& i) { i.compression = 3; })},
        {"JPEG", with([](Info& i) { i.compression = 4; })},
        {"compression 0x80000000", with([](Info& i) { i.compression = 0x80000000; })},
        {"RLE8 with 4 bits", with([](Info& i) {
             // Each run-length form goes with one depth: compression 1 with 8 bits and compression
             // 2 with 4 bits.
             i.compression = 1;
             i.bitCount = 4;
         })},
        {"RLE4 with 8 bits", with([](Info& i) { i.compression = 2; })},
        {"RLE8 with 24 bits", with([](Info& i) {
             i.compression = 1;
             i.bitCount = 24;
             i.clrUsed = 0;
         })},
        {"RLE stored top-down", with([](Info& i) {
             // A height of -2 is accepted for uncompressed rows. Run-length data has to be stored
             // bottom row first.
             i.compression = 1;
             i.height = -2;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fw::Result<QImage> image = DibReader::Read(c.bytes);
        ASSERT_FALSE(image.ok());
        // Either kind passes, because the table mixes cut files with wrong values. FileError does
        // not: it is kept for devices and paths that can't be read.
        EXPECT_TRUE(image.error().kind == fw::ErrorKind::InvalidData ||
                    image.error().kind == fw::ErrorKind::EndOfFile);
    }
    EXPECT_TRUE(DibReader::Read(good).ok()); // the cases above differ from it in one thing
}

// Cut anywhere before the pixels a file fails; cut within the pixels it reads, the missing
// pixels zero. With and without the file header.
TEST(DibReader, TruncationAtEachStage) {
    const QByteArray info = InfoHeader(Header(2, 2, 8, 2));
    const QByteArray palette = Palette(Sub(2));
    // All pixels are entry 1, so a pixel that was not read stands out as entry 0.
    const QByteArray pixels = Rows({Bytes({1, 1}), Bytes({1, 1})});
    const QByteArray files[] = {File(info, palette, pixels), info + palette + pixels};
    for (const QByteArray& file : files) {
        // This is 62 with the file header and 48 without it.
        const qsizetype pixelStart = file.size() - pixels.size();
        // Starts with no bytes at all and ends one byte short of the whole file.
        for (qsizetype n = 0; n < file.size(); ++n) {
            SCOPED_TRACE(n);
            const fw::Result<QImage> image = DibReader::Read(file.left(n));
            if (n < pixelStart) {
                ASSERT_FALSE(image.ok());
                // Only EndOfFile will do here: a cut must not be reported as a wrong value, even
                // though the pixel offset in the file header now points past the data.
                EXPECT_EQ(image.error().kind, fw::ErrorKind::EndOfFile);
                continue;
            }
            ASSERT_TRUE(image.ok());
            // Bottom row first in the file: whole rows read are entry 1, the rest entry 0.
            const std::vector<QRgb> pixelsRead = PixelsOf(*image);
            // The bottom row owns pixel bytes 0 to 3, two pixels and two bytes of padding; the
            // pixels of the top row are bytes 4 and 5. With 5 bytes present, bottom is 2 and top
            // is 1, so the expected picture is entries 1 0 above entries 1 1.
            const qsizetype have = n - pixelStart;
            const int bottom = int(std::min<qsizetype>(have, 2));
            // have - 4 is negative until the bottom row and its padding are complete, hence the
            // lower bound of 0.
            const int top = int(std::clamp<qsizetype>(have - 4, 0, 2));
            std::vector<QRgb> want;
            for (int x = 0; x < 2; ++x)
                want.push_back(kC[x < top ? 1 : 0]);
            for (int x = 0; x < 2; ++x)
                want.push_back(kC[x < bottom ? 1 : 0]);
            EXPECT_EQ(pixelsRead, want);
        }
    }
}

// A picture with transparency keeps it, so it prints over the paper and not over black.
TEST(DibReader, AlphaMaskGivesTransparency) {
    // Raised from 108 to 124 bytes, so the masks are also read from the longest header; they lie
    // at the same place in both.
    Info v5 = v4With(3, 1, 32);
    v5.size = 124;
    const QByteArray file = File(MaskedHeader(v5, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000),
                                 {}, Rows({Words32({0xFF102030, 0x80405060, 0x00000000})}));
    const fw::Result<QImage> image = DibReader::Read(file);
    ASSERT_TRUE(image.ok()) << image.error().detail.toStdString();
    // Some alpha in the pixels is enough to keep the channel. When the alpha of all pixels is 0,
    // the image is RGB32 instead, or such a picture would vanish entirely.
    EXPECT_EQ(image->format(), QImage::Format_ARGB32);
    EXPECT_EQ(image->pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0xFF));
    // The colour is not multiplied by the alpha: red stays 0x40 at about half opacity.
    EXPECT_EQ(image->pixel(1, 0), qRgba(0x40, 0x50, 0x60, 0x80));
    EXPECT_EQ(qAlpha(image->pixel(2, 0)), 0);
}

// The masks after a 40-byte header come before the colour table and the pixels.
TEST(DibReader, BitFieldMasksCountBeforeTheTable) {
    // Masks and table are passed as one block, so File counts both in the offset it writes. A
    // table read straight after the header would take the masks for colours.
    const QByteArray file =
        File(InfoHeader(Header(1, 1, 16, 2, 3)), Masks(0xF800, 0x07E0, 0x001F) + Palette(kTwo),
             Rows({Words16({0x001F})}));
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const fw::Result<DibReader::Header> h = DibReader::ReadHeader(buffer);
    ASSERT_TRUE(h.ok()) << h.error().detail.toStdString();
    EXPECT_EQ(h->compression, 3);
    // A 40-byte header is followed by three masks only, so the fourth, for alpha, is 0.
    EXPECT_EQ(h->masks, (std::array<quint32, 4>{0xF800, 0x07E0, 0x001F, 0}));
    EXPECT_EQ(h->pixelOffset, 14 + 40 + 12 + 8);
    // One 16-bit pixel takes 2 bytes, rounded up to a multiple of 4.
    EXPECT_EQ(h->rowBytes(), 4);
    const fw::Result<QImage> image = DibReader::Read(file);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->pixel(0, 0), qRgb(0, 0, 255));
}

TEST(DibReader, HeaderTellsSizeTableAndPixelOffset) {
    // Three 4-bit pixels need 12 bits, so 2 bytes, padded to 4. The two rows make up the 8 zero
    // bytes.
    const QByteArray file =
        File(InfoHeader(Header(3, -2, 4, 5)), Palette(Sub(5)), QByteArray(8, '\0'));
    QBuffer buffer;
    buffer.setData(QByteArray("xyz") + file);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(3); // a bitmap that does not start the device
    const fw::Result<DibReader::Header> h = DibReader::ReadHeader(buffer);
    ASSERT_TRUE(h.ok()) << h.error().detail.toStdString();
    EXPECT_EQ(h->headerSize, 40);
    EXPECT_EQ(h->width, 3);
    // The file stores -2: the sign goes into topDown and height keeps the number of rows.
    EXPECT_EQ(h->height, 2);
    EXPECT_TRUE(h->topDown);
    EXPECT_EQ(h->bitCount, 4);
    EXPECT_EQ(h->rowBytes(), 4);
    EXPECT_EQ(h->colorTable, QList<QRgb>(kC.begin(), kC.begin() + 5));
    // Counted from the start of the device and not of the bitmap, so this is 77 although the
    // offset field in the file says 74.
    EXPECT_EQ(h->pixelOffset, 3 + 14 + 40 + 20);
}

TEST(DibReader, ADeviceThatFailsIsAFileError) {
    const QByteArray file =
        File(InfoHeader(Header(2, 2, 8, 2)), Palette(Sub(2)), Rows({Bytes({1, 0}), Bytes({0, 1})}));
    // As byte positions these fall at the very start, in the file header (up to 13), in the info
    // header (up to 53), in the table (54 to 61) and in the pixels (from 62).
    for (qint64 failAt : {0, 10, 30, 58, 64}) {
        SCOPED_TRACE(failAt);
        FaultyDevice device(file, failAt);
        device.open(QIODevice::ReadOnly);
        const fw::Result<QImage> image = DibReader::Read(device);
        ASSERT_FALSE(image.ok());
        // A failed read must not pass for the end of the data. This matters most in the pixels,
        // where a short tail is filled with zeros and would give an image with part of the picture
        // lost.
        EXPECT_EQ(image.error().kind, fw::ErrorKind::FileError);
    }
}

TEST(DibReader, LoadsFilesAndRefusesWhatIsNoFile) {
    QTemporaryDir dir;
    const QString good = dir.filePath("a.bmp");
    const QString empty = dir.filePath("empty.bmp");
    printtest::WriteBytes(good, File(CoreHeader(1, 1, 24), {}, Rows({Bytes({1, 2, 3})})));
    printtest::WriteBytes(empty, {});
    // The path exists and has a bitmap's name, but a folder can't be read as a file.
    QDir(dir.path()).mkdir("folder.bmp");

    const fw::Result<QImage> image = DibReader::LoadBitmapFile(good);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->pixel(0, 0), qRgb(3, 2, 1));

    EXPECT_EQ(DibReader::LoadBitmapFile(dir.filePath("missing.bmp")).error().kind,
              fw::ErrorKind::FileError);
    EXPECT_EQ(DibReader::LoadBitmapFile(dir.filePath("folder.bmp")).error().kind,
              fw::ErrorKind::FileError);
    // An empty file opens well and merely runs out of bytes, so its error differs from that of a
    // path that can't be read.
    EXPECT_EQ(DibReader::LoadBitmapFile(empty).error().kind, fw::ErrorKind::EndOfFile);
}

TEST(DibReader, NeverWaitsOnAFifoNorTakesAGiantFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.bmp");
    // Opening a FIFO for reading normally blocks until some process opens it for writing, so an
    // ordinary open would hang here.
    ASSERT_TRUE(hostilefiles::MakeFifo(fifo));
    // A good bitmap at its start: only the size can refuse it.
    const QString giant = dir.filePath("giant.bmp");
    printtest::WriteBytes(giant, File(CoreHeader(1, 1, 24), {}, Rows({Bytes({1, 2, 3})})));
    // One byte over the limit, with the bitmap's own bytes unchanged.
    ASSERT_TRUE(QFile(giant).resize(fw::limits::kBitmapFile + 1));
    const QString zero = dir.filePath("zero.bmp");
    // The link leads to a device that never runs out of bytes, so reading to its end would not
    // finish. It also reports a size of 0, which a size limit alone would let through.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, giant, zero}) {
        // Filled inside the callback and empty if the load never returned, so it is checked before
        // the result in it is read.
        std::optional<fw::Result<QImage>> image;
        EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(fifo, [&] {
            image.emplace(DibReader::LoadBitmapFile(path));
        })) << path.toStdString();
        ASSERT_TRUE(image) << path.toStdString();
        ASSERT_FALSE(image->ok()) << path.toStdString();
        EXPECT_EQ(image->error().kind, fw::ErrorKind::FileError) << path.toStdString();
    }
}

} // namespace
