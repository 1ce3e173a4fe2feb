/*
 * Converts a printer font between its 60-byte record and separate fields, and its face name
 * between raw Windows-1252 bytes and QString. Reading and writing walk the same field order: five
 * 32-bit numbers, eight single bytes, then the face field. The name methods touch only that last
 * field.
 */
#include "model/logfont.h"

#include "fw/core/cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the record's parts.
constexpr int kIntCount = 5;
constexpr int kBytesAt = 20;
constexpr int kFaceAt = 28;

} // namespace

LogFont LogFont::fromBytes(const QByteArray& bytes) {
    LogFont f;
    // Every read below relies on this check: the last copy ends at 28 + 32 = 60.
    if (bytes.size() != kSize)
        return f;
    const char* p = bytes.constData();
    // The order here is the order on disk and must match the array in toBytes; number i sits at
    // byte 4 * i, so lfWeight is read from 16.
    qint32* ints[kIntCount] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation,
                               &f.lfWeight};
    for (int i = 0; i < kIntCount; ++i)
        *ints[i] = qFromLittleEndian<qint32>(p + 4 * i);
    quint8* small[8] = {&f.lfItalic,       &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                        &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *small[i] = static_cast<quint8>(p[kBytesAt + i]);
    std::memcpy(f.lfFaceName.data(), p + kFaceAt, kFaceSize);
    return f;
}

QByteArray LogFont::toBytes() const {
    QByteArray out(kSize, '\0');
    char* p = out.data();
    const qint32 ints[kIntCount] = {lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight};
    for (int i = 0; i < kIntCount; ++i)
        qToLittleEndian<qint32>(ints[i], p + 4 * i);
    const quint8 small[8] = {lfItalic,       lfUnderline,     lfStrikeOut, lfCharSet,
                             lfOutPrecision, lfClipPrecision, lfQuality,   lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        p[kBytesAt + i] = static_cast<char>(small[i]);
    std::memcpy(p + kFaceAt, lfFaceName.data(), kFaceSize);
    return out;
}

QString LogFont::FaceName() const {
    // A record from a file need not hold a terminator within the field.
    const auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
    return fw::Cp1252::decode(lfFaceName.data(), end - lfFaceName.begin());
}

void LogFont::SetFaceName(const QString& name) {
    const QByteArray bytes = fw::Cp1252::encode(name).left(kFaceSize - 1);
    // Clearing first keeps the tail of a longer old name out of the saved bytes and out of
    // operator==.
    lfFaceName.fill('\0');
    std::memcpy(lfFaceName.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
}
