#include "fw/core/cp1252.h"

#include <algorithm>

namespace {

// 0x80..0x9F; the five undefined bytes map to the C1 control of the same value.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace fw {

QString Cp1252::decode(const char* data, qsizetype size) {
    QString out;
    out.resize(size);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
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
    const qsizetype n = text.size();
    const auto* src = reinterpret_cast<const char16_t*>(text.utf16());
    char* const begin = out;
    char* dst = begin;
    qsizetype i = 0;
    // Runs of ASCII, the bulk of any test, a block at a time: narrowed as they stand, kept
    // when no character of the block needed more (a loop the compiler vectorizes); any
    // other block is encoded character by character.
    constexpr qsizetype kRun = 32;
    while (i < n) {
        if (i + kRun <= n) {
            char16_t seen = 0;
            for (qsizetype k = 0; k < kRun; ++k) {
                seen |= src[i + k];
                dst[k] = static_cast<char>(src[i + k]);
            }
            if (seen < 0x80) {
                dst += kRun;
                i += kRun;
                continue;
            }
        }
        for (const qsizetype stop = std::min(n, i + kRun); i < stop; ++i) {
            const char16_t c = src[i];
            if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                *dst++ = static_cast<char>(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                       QChar::isLowSurrogate(src[i + 1])) {
                *dst++ = '?';
                ++i;
            } else {
                *dst++ = encodeChar(c);
            }
        }
    }
    return dst - begin;
}

} // namespace fw
