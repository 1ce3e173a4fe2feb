#pragma once

#include "model/pagesettings.h"

#include <QByteArray>
#include <QString>

class CQxIdxDoc;

// Byte builders for the index, block and template files, written from the file layout
// (never through the program's own writers), and small file helpers.
namespace modelfixtures {

QByteArray Int16(qint16 v);
QByteArray Int32(qint32 v);
// An archive string: one length byte below 255, FF + 16-bit length below 0xFFFE, else
// FF FF FF + 32-bit length; then the bytes.
QByteArray ArchiveString(const QByteArray& text);
// A 60-byte section record; title and extension are cut or zero-padded to 51 and 5 bytes.
QByteArray SectionRecord(qint16 type, qint16 count, const QByteArray& title, const QByteArray& ext);

// The standard page settings as a block: the six instruction texts, empty title, teacher
// and class, the headings "Name", "Student No.", "Date" (519 bytes), then the 214-byte tail.
QByteArray DefaultBlockStrings();
QByteArray DefaultBlockTail();
QByteArray DefaultBlock(); // 733 bytes
// A version 2 index of the standard page settings followed by the given records.
QByteArray DefaultIndex(const QByteArray& records = {});

// Writes bytes to path (creating or replacing it); aborts the test program when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray ReadFile(const QString& path);

// A copy of the test's page settings, and the standard ones, for comparisons.
CPageSettings PageSettingsOf(const CQxIdxDoc& doc);
CPageSettings StandardSettings();

} // namespace modelfixtures
