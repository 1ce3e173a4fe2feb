#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fw {

// Windows-1252, the 8-bit character set of every file this program shares with
// Windows. Decoding is total: the five bytes the code page leaves undefined map to
// the C1 control characters of the same value, so any bytes survive a round trip.
class Cp1252 {
public:
    static QString decode(const QByteArray& bytes);
    static QString decode(const char* data, qsizetype size);
    // A character the code page cannot hold is written as '?'; a surrogate pair counts once.
    static QByteArray encode(const QString& text);
    // encode(text) appended to out.
    static void encodeAppend(QStringView text, QByteArray& out);
    // encode(text) written to out, which has room for text.size() bytes; the bytes written.
    static qsizetype encodeTo(QStringView text, char* out);
    // encodeTo with every CR and LF written as a blank: text as one line of a text file.
    static qsizetype encodeLineTo(QStringView text, char* out);
    static char encodeChar(char32_t c); // '?' when unmappable
};

} // namespace fw
