#include "model/sectiontextfile.h"

#include "model/sectionlinewriter.h"

#include "fw/core/cp1252.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"
#include "fw/core/wholefilewrite.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <new>

namespace {

// Splits a device into lines of up to fw::limits::kTextLine bytes, from at most
// fw::limits::kSectionFile bytes of it. A device error, or a line or file beyond those limits,
// is kept apart from the end of the data, so the caller can tell a short file from a failing
// one.
class LineReader {
public:
    enum class Got { Line, End, Error };

    explicit LineReader(QIODevice& device) : m_device(device) {}

    // The next line without its line end (one LF, and one CR before it).
    Got next(QByteArray& line) {
        for (;;) {
            const qsizetype lf = m_buffer.indexOf('\n', std::max(m_pos, m_searched));
            if (lf >= 0) {
                const bool cr = lf > m_pos && m_buffer[lf - 1] == '\r';
                if (lf - m_pos - (cr ? 1 : 0) > fw::limits::kTextLine)
                    return tooLong();
                line = m_buffer.mid(m_pos, lf - m_pos);
                m_pos = lf + 1;
                stripCr(line);
                return Got::Line;
            }
            m_searched = m_buffer.size(); // a very long line is scanned only once
            // Room for the CR of a CR LF that has not come yet.
            if (m_buffer.size() - m_pos > fw::limits::kTextLine + 1)
                return tooLong();
            if (m_end) {
                if (m_pos >= m_buffer.size())
                    return Got::End;
                line = m_buffer.mid(m_pos);
                m_pos = m_buffer.size();
                stripCr(line);
                return Got::Line;
            }
            if (!fill())
                return Got::Error;
        }
    }

private:
    Got tooLong() {
        m_error = QStringLiteral("line too long");
        return Got::Error;
    }

    // Also turns each CR left inside the line into the blank a save writes for it, so what
    // is shown and printed is what the file will hold.
    static void stripCr(QByteArray& line) {
        if (line.endsWith('\r'))
            line.chop(1);
        line.replace('\r', ' ');
    }

    // Appends the next block of the device; sets m_end when there is none.
    bool fill() {
        m_buffer.remove(0, m_pos);
        m_searched = std::max<qsizetype>(0, m_searched - m_pos);
        m_pos = 0;
        const qsizetype old = m_buffer.size();
        m_buffer.resize(old + kBlock);
        const qint64 got = m_device.read(m_buffer.data() + old, kBlock);
        if (got < 0) {
            m_buffer.resize(old);
            m_error = m_device.errorString();
            return false;
        }
        m_buffer.resize(old + got);
        m_total += got;
        if (m_total > fw::limits::kSectionFile) { // one that grows while it is read
            m_error = QStringLiteral("file too large");
            return false;
        }
        if (got == 0)
            m_end = true;
        return true;
    }

public:
    // Why the last Got::Error came.
    const QString& error() const { return m_error; }

private:
    static constexpr qint64 kBlock = 64 * 1024;
    QIODevice& m_device;
    QString m_error;
    qint64 m_total = 0;
    QByteArray m_buffer;
    qsizetype m_pos = 0;      // start of the next line in m_buffer
    qsizetype m_searched = 0; // m_buffer holds no LF between m_pos and here
    bool m_end = false;
};

} // namespace

SectionTextFile::ReadResult SectionTextFile::Read(const QString& path, int linesPerRecord,
                                                  int count) {
    ReadResult result;
    const ReadStatus status =
        ReadEach(path, linesPerRecord, count,
                 [&result](QStringList&& record) { result.records.push_back(std::move(record)); });
    // Out of memory leaves no half list behind.
    if (status.outOfMemory)
        std::vector<QStringList>().swap(result.records);
    result.status = status.status;
    result.outOfMemory = status.outOfMemory;
    return result;
}

SectionTextFile::ReadResult SectionTextFile::Read(QIODevice& device, int linesPerRecord,
                                                  int count) {
    ReadResult result;
    result.status = ReadEach(device, linesPerRecord, count, [&result](QStringList&& record) {
                        result.records.push_back(std::move(record));
                    }).status;
    return result;
}

SectionTextFile::ReadStatus
SectionTextFile::ReadEach(const QString& path, int linesPerRecord, int count,
                          const std::function<void(QStringList&&)>& take) {
    QFile file(path);
    if (fw::Status opened = fw::OpenRegularFile(file, fw::limits::kSectionFile); !opened)
        return {opened};
    try {
        return ReadEach(file, linesPerRecord, count, take);
    } catch (const std::bad_alloc&) {
        // Out of memory fails this file's read, never the program with every open window.
        return {fw::Error::fileError(QStringLiteral("out of memory")), true};
    }
}

SectionTextFile::ReadStatus
SectionTextFile::ReadEach(QIODevice& device, int linesPerRecord, int count,
                          const std::function<void(QStringList&&)>& take) {
    ReadStatus result;
    LineReader reader(device);
    QByteArray line;
    // A count nobody knows still reads a bounded number of questions, so a file of
    // endless short lines cannot fill the memory with records.
    const int most = count < 0 ? fw::limits::kSectionQuestions : count;
    for (int i = 0; i < most; ++i) {
        QStringList record;
        record.reserve(linesPerRecord);
        for (int l = 0; l < linesPerRecord; ++l) {
            switch (reader.next(line)) {
            case LineReader::Got::Line:
                record.append(fw::Cp1252::decode(line));
                break;
            case LineReader::Got::End:
                return result; // a record cut short by the end of the file is dropped
            case LineReader::Got::Error:
                result.status = fw::Error::fileError(reader.error());
                return result;
            }
        }
        take(std::move(record));
    }
    // Anything after them is more questions than any section is read for.
    if (count < 0 && reader.next(line) != LineReader::Got::End)
        result.status = fw::Error::fileError(QStringLiteral("too many questions"));
    return result;
}

QByteArray SectionTextFile::Encode(const std::vector<QStringList>& records) {
    qsizetype most = 0;
    for (const QStringList& record : records)
        for (const QString& text : record)
            most += text.size() + 2;
    QByteArray bytes;
    bytes.reserve(most);
    for (const QStringList& record : records)
        for (const QString& text : record)
            SectionLineWriter::AppendLine(text, bytes);
    return bytes;
}

fw::Status SectionTextFile::Write(const QString& path, const std::vector<QStringList>& records) {
    return Write(path, [&records](SectionLineWriter& out) {
        for (const QStringList& record : records)
            for (const QString& text : record)
                out.Line(text);
    });
}

fw::Status SectionTextFile::Write(const QString& path,
                                  const std::function<void(SectionLineWriter&)>& lines) {
    return fw::WriteWholeFile(path,
                              [&lines](QIODevice& device) {
                                  SectionLineWriter out(device);
                                  lines(out);
                                  return out.Finish();
                              })
        .status();
}
