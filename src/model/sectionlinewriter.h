#pragma once

#include "fw/core/result.h"

#include <QByteArray>
#include <QStringView>

class QIODevice;

// Writes the lines of a section file as they come: each encoded to Windows-1252 with every
// CR and LF in it made a blank, ended with CR LF, and handed to the device a block at a
// time, so a large section is never held as bytes whole.
class SectionLineWriter {
public:
    // Writes to device (not owned), which must be open for writing.
    explicit SectionLineWriter(QIODevice& device);
    SectionLineWriter(const SectionLineWriter&) = delete;
    SectionLineWriter& operator=(const SectionLineWriter&) = delete;

    // Writes text as one line. A text longer than fw::limits::kTextLine, or a file growing
    // past fw::limits::kSectionFile bytes, fails the write (FileError), as the reader would
    // refuse the file.
    void Line(QStringView text);
    // Writes number in decimal as one line, a '-' before a negative one: the line
    // Line(QString::number(number)) writes.
    void Number(int number);
    // The bytes of text as Line writes them, appended to out.
    static void AppendLine(QStringView text, QByteArray& out);
    // Hands on what is left. Fails (FileError) when any write failed; nothing is written
    // after a failure.
    fw::Status Finish();

private:
    // Counts the line of `bytes` bytes (its end included) just written at the end of the
    // block, and hands the block on once it is full.
    void Wrote(qsizetype bytes);
    void Flush();

    static constexpr qsizetype kBlock = 256 * 1024;
    QIODevice& m_device;
    // kBlock and room for one more line of the longest text: lines are encoded straight
    // into it, and it is handed on once it holds kBlock bytes.
    QByteArray m_block;
    char* m_end; // the end of the lines in m_block
    fw::Status m_status;
    qint64 m_total = 0; // bytes of every line so far
};
