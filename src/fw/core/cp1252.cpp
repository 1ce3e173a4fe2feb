#include "fw/core/cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// 0x80..0x9F; the five undefined bytes map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of each character below U+0100: itself, except that of 0x80..0x9F only the five
// the code page leaves undefined are; the other C1 controls have no byte.
constexpr std::array<char, 256> LowBytes(bool lineBreakAsBlank) {
    std::array<char, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[size_t(c)] = char(c);
    for (int c = 0x80; c < 0xA0; ++c)
        if (kHigh[c - 0x80] != c)
            bytes[size_t(c)] = '?';
    if (lineBreakAsBlank)
        bytes['\r'] = bytes['\n'] = ' ';
    return bytes;
}

constexpr std::array<char, 256> kLowBytes = LowBytes(false);
constexpr std::array<char, 256> kLineLowBytes = LowBytes(true);

// Encodes whole blocks of kRun characters from src[i] on while they are ASCII, narrowed as
// they stand (a line's CR and LF made blanks); stops at the first block that is not, with
// i and dst at its start. A loop of a fixed count into a local block, which the compiler
// vectorizes: written straight to dst, which may alias src for all it knows, it would not.
template <bool kLine, qsizetype kRun>
void encodeAsciiBlocks(const char16_t* src, qsizetype n, qsizetype& i, char*& dst) {
    for (; i + kRun <= n; i += kRun, dst += kRun) {
        char16_t seen = 0;
        char narrowed[kRun];
        for (qsizetype k = 0; k < kRun; ++k) {
            const char16_t c = src[i + k];
            seen |= c;
            narrowed[k] = kLine && (c == u'\r' || c == u'\n') ? ' ' : static_cast<char>(c);
        }
        if (seen >= 0x80)
            return;
        std::memcpy(dst, narrowed, kRun);
    }
}

template <bool kLine> qsizetype encodeText(QStringView text, char* out) {
    const std::array<char, 256>& low = kLine ? kLineLowBytes : kLowBytes;
    const qsizetype n = text.size();
    const auto* src = reinterpret_cast<const char16_t*>(text.utf16());
    char* dst = out;
    qsizetype i = 0;
    // Runs of ASCII, the bulk of any test, a block at a time, short runs too; the block that
    // is not ASCII and what is left after the last block character by character.
    constexpr qsizetype kRun = 32;
    while (i < n) {
        encodeAsciiBlocks<kLine, kRun>(src, n, i, dst);
        encodeAsciiBlocks<kLine, 8>(src, n, i, dst);
        for (const qsizetype stop = std::min(n, i + kRun); i < stop; ++i) {
            const char16_t c = src[i];
            if (c < 0x100) {
                *dst++ = low[c];
            } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                       QChar::isLowSurrogate(src[i + 1])) {
                *dst++ = '?';
                ++i;
            } else {
                *dst++ = fw::Cp1252::encodeChar(c);
            }
        }
    }
    return dst - out;
}

} // namespace

namespace fw {

QString Cp1252::decode(const char* data, qsizetype size) {
    QString out;
    out.resize(size);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        // Plain char may be signed, and 0x80 would then be negative and miss the range test.
        const auto b = static_cast<unsigned char>(data[i]);
        // Byte 0x85 takes entry 5, U+2026.
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QString Cp1252::decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

char Cp1252::encodeChar(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index is the offset from 0x80: U+20AC is entry 0 and becomes 0x80, U+0178 is entry 31
    // and becomes 0x9F.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray Cp1252::encode(const QString& text) {
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

void Cp1252::encodeAppend(QStringView text, QByteArray& out) {
    // One byte a character at most: written in place, cut to what was written.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    out.truncate(at + encodeTo(text, out.data() + at));
}

qsizetype Cp1252::encodeTo(QStringView text, char* out) {
    return encodeText<false>(text, out);
}

qsizetype Cp1252::encodeLineTo(QStringView text, char* out) {
    return encodeText<true>(text, out);
}

} // namespace fw
