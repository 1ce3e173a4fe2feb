#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// One printer font as the index and template files store it: the 60-byte Windows LOGFONT
// layout, little-endian. Every byte is kept, including whatever follows
// the face name's terminator, so a record read from a file is written back unchanged.
// All zero (the default) means "no font chosen".
struct LogFont {
    static constexpr int kSize = 60;
    static constexpr int kFaceSize = 32;

    qint32 lfHeight = 0; // printer units; negative for a character height
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    std::array<char, kFaceSize> lfFaceName{};

    // The record from exactly kSize bytes; a shorter or longer array gives an all-zero font.
    static LogFont fromBytes(const QByteArray& bytes);
    // The kSize bytes of the record.
    QByteArray toBytes() const;

    // The face name: the bytes up to the first zero (all 32 when there is none), decoded
    // from Windows-1252. Empty means no font chosen.
    QString FaceName() const;
    // Encodes the name, cuts it to 31 bytes so the terminator fits, and zeroes the rest of
    // the field.
    void SetFaceName(const QString& name);

    bool operator==(const LogFont&) const = default;
};
