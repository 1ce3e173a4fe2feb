#include "model/sectiontextfile.h"

#include "fw/core/cp1252.h"
#include "fw/core/wholefilewrite.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

// Splits a device into lines of any length. A device error is kept apart from the end of
// the data, so the caller can tell a short file from a failing one.
class LineReader {
public:
    enum class Got { Line, End, Error };

    explicit LineReader(QIODevice& device) : m_device(device) {}

    // The next line without its line end (one LF, and one CR before it).
    Got next(QByteArray& line) {
        for (;;) {
            const qsizetype lf = m_buffer.indexOf('\n', std::max(m_pos, m_searched));
            if (lf >= 0) {
                line = m_buffer.mid(m_pos, lf - m_pos);
                m_pos = lf + 1;
                stripCr(line);
                return Got::Line;
            }
            m_searched = m_buffer.size(); // a very long line is scanned only once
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
    static void stripCr(QByteArray& line) {
        if (line.endsWith('\r'))
            line.chop(1);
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
            return false;
        }
        m_buffer.resize(old + got);
        if (got == 0)
            m_end = true;
        return true;
    }

    static constexpr qint64 kBlock = 64 * 1024;
    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;      // start of the next line in m_buffer
    qsizetype m_searched = 0; // m_buffer holds no LF between m_pos and here
    bool m_end = false;
};

} // namespace

SectionTextFile::ReadResult SectionTextFile::Read(const QString& path, int linesPerRecord,
                                                  int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, fw::Error::fileError(file.errorString())};
    return Read(file, linesPerRecord, count);
}

SectionTextFile::ReadResult SectionTextFile::Read(QIODevice& device, int linesPerRecord,
                                                  int count) {
    ReadResult result;
    LineReader reader(device);
    QByteArray line;
    for (int i = 0; count < 0 || i < count; ++i) {
        QStringList record;
        for (int l = 0; l < linesPerRecord; ++l) {
            switch (reader.next(line)) {
            case LineReader::Got::Line:
                record.append(fw::Cp1252::decode(line));
                break;
            case LineReader::Got::End:
                return result; // a record cut short by the end of the file is dropped
            case LineReader::Got::Error:
                result.status = fw::Error::fileError(device.errorString());
                return result;
            }
        }
        result.records.push_back(std::move(record));
    }
    return result;
}

QByteArray SectionTextFile::Encode(const std::vector<QStringList>& records) {
    QByteArray bytes;
    for (const QStringList& record : records) {
        for (QString text : record) {
            text.replace(u'\r', u' ').replace(u'\n', u' ');
            bytes += fw::Cp1252::encode(text);
            bytes += "\r\n";
        }
    }
    return bytes;
}

fw::Status SectionTextFile::Write(const QString& path, const std::vector<QStringList>& records) {
    return fw::WriteWholeFile(path, Encode(records)).status();
}
