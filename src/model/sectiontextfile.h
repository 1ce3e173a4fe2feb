#pragma once

#include "fw/core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;
class SectionLineWriter;

// The text file of one section: its questions' records one after another, a fixed number
// of lines per record for the section's type, no header and no count (the test's index
// keeps the count). Windows-1252 bytes; lines end with CR LF and are read with CR LF or LF.
class SectionTextFile {
public:
    // What a read gave: the complete records in file order, and how it ended.
    struct ReadResult {
        std::vector<QStringList> records;
        // FileError when the file could not be opened or the device failed while reading;
        // records then still holds every record completed before the failure.
        fw::Status status;
        // The memory ran out while reading (status then fails too).
        bool outOfMemory = false;
    };

    // Reads up to count records of linesPerRecord lines each: none for a count of 0, and
    // every record the data holds whole for a negative count (a count nobody knows). The
    // data may end early: only the records read whole are returned, and a last line without
    // a line end still counts as read. A line longer than fw::limits::kTextLine, or more
    // than fw::limits::kSectionFile bytes, or a negative count over a file of more than
    // fw::limits::kSectionQuestions records, fails the read (FileError). The path must name
    // a regular file; running out of memory while reading it fails the read too.
    static ReadResult Read(const QString& path, int linesPerRecord, int count);
    static ReadResult Read(QIODevice& device, int linesPerRecord, int count);

    // How a read that hands its records on ended; as ReadResult without the records.
    struct ReadStatus {
        fw::Status status;
        bool outOfMemory = false;
    };
    // Read, handing each record to take as soon as it is read whole (in file order, from
    // the same reading rules), so a large file is never held twice. Running out of memory
    // in take fails the read as running out while reading does.
    static ReadStatus ReadEach(const QString& path, int linesPerRecord, int count,
                               const std::function<void(QStringList&&)>& take);
    static ReadStatus ReadEach(QIODevice& device, int linesPerRecord, int count,
                               const std::function<void(QStringList&&)>& take);

    // The bytes of the records: each line encoded and ended with CR LF. A CR or LF inside
    // a text becomes a blank, so no text can ever break the record structure.
    static QByteArray Encode(const std::vector<QStringList>& records);

    // Replaces the file at path with Encode(records) through a temporary file. Fails with
    // FileError when the file cannot be written or committed, or when Read would refuse it (a
    // text longer than fw::limits::kTextLine, more than fw::limits::kSectionFile bytes); the
    // old file is then whole.
    static fw::Status Write(const QString& path, const std::vector<QStringList>& records);
    // The same for the lines that lines hands its writer, in order, encoded as they come.
    static fw::Status Write(const QString& path,
                            const std::function<void(SectionLineWriter&)>& lines);
};
