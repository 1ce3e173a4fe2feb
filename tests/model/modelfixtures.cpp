/*
 * Integers become little-endian bytes, strings get a length prefix, and the larger builders join
 * these pieces: DefaultIndex puts a version number before DefaultBlock, which is the strings
 * followed by the tail. Text arrives as bytes already encoded, so the caller picks the encoding.
 * WriteFile and ReadFile move such bytes to and from disk, and the last two functions return page
 * settings by value for comparison.
 */
#include "model/modelfixtures.h"

#include "model/qxidxdoc.h"

#include <QFile>
#include <QtEndian>

namespace modelfixtures {

QByteArray Int16(qint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(v, b.data());
    return b;
}

QByteArray Int32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

QByteArray ArchiveString(const QByteArray& text) {
    const qint64 n = text.size();
    QByteArray prefix;
    // FF marks the longer forms, so 254 (FE) is the last one-byte length and 255 becomes FF FF 00.
    if (n < 0xFF) {
        prefix.append(char(n));
    } else if (n < 0xFFFE) {
        prefix.append('\xFF');
        // Going through quint16 keeps the bit pattern of lengths above 32767: 0xFFFD is written as
        // FD FF.
        prefix += Int16(qint16(quint16(n)));
    } else {
        prefix.append("\xFF\xFF\xFF", 3);
        prefix += Int32(qint32(quint32(n)));
    }
    return prefix + text;
}

QByteArray SectionRecord(qint16 type, qint16 count, const QByteArray& title,
                         const QByteArray& ext) {
    // Cutting first keeps the padding count from going negative. A title of 51 bytes or more fills
    // its field and leaves no zero at the end.
    QByteArray t = title.left(51);
    t.append(QByteArray(51 - t.size(), '\0'));
    QByteArray e = ext.left(5);
    e.append(QByteArray(5 - e.size(), '\0'));
    return Int16(type) + Int16(count) + t + e;
}

QByteArray DefaultBlockStrings() {
    const char* const texts[] = {
        "ESSAY -- Write your answer(s) to the following question(s) in the space provided.",
        "MULTIPLE CHOICE -- Write the letter of your choice on the blank line.",
        "MATCHING -- Select the letter from the right column that best matches the number in "
        "the left column.",
        "TRUE/FALSE -- Indicate whether each statement is True or False.",
        "IDENTIFICATION -- Write a brief answer to the following questions(s) in the space "
        "provided.",
        "GROUP ANSWER -- Write the letter of your choice from the answers above the question.",
        "", // title
        "", // teacher
        "", // class
        "Name",
        "Student No.",
        "Date",
    };
    QByteArray out;
    for (const char* t : texts)
        out += ArchiveString(QByteArray(t));
    return out;
}

QByteArray DefaultBlockTail() {
    // The tail adds up as 180 font bytes, 8 of margins, 8 of spaces, 16 of flags and 2 of output
    // type, 214 in all.
    QByteArray out(3 * 60, '\0'); // no fonts chosen
    for (qint16 v : {2, 2, 5, 5}) // margins top, bottom, left, right
        out += Int16(v);
    for (qint16 v : {15, 3, 2, 2}) // essay, identification, underline, page number
        out += Int16(v);
    for (qint32 v : {0, 1, 1, 0}) // one per line, section titles, std heading, consecutive
        out += Int32(v);
    out += Int16(0); // output type: test
    return out;
}

QByteArray DefaultBlock() {
    return DefaultBlockStrings() + DefaultBlockTail();
}

QByteArray DefaultIndex(const QByteArray& records) {
    // The records start at byte 735, after 2 version bytes and the 733-byte block.
    return Int16(2) + DefaultBlock() + records;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too, so a test never goes on with a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // An empty file gives empty bytes, which a test can tell from "<missing>".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

CPageSettings PageSettingsOf(const CQxIdxDoc& doc) {
    CPageSettings s;
    doc.GetPageSettings(s);
    return s;
}

CPageSettings StandardSettings() {
    CPageSettings s;
    s.SetDefaults();
    return s;
}

} // namespace modelfixtures
