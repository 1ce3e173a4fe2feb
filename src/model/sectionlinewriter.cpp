#include "model/sectionlinewriter.h"

#include "fw/core/cp1252.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"

#include <QIODevice>

#include <charconv>

namespace {

constexpr qsizetype kLineEnd = 2;

// Writes the line end after the line's bytes at end; the line's bytes with it.
qsizetype EndLine(char* begin, char* end) {
    end[0] = '\r';
    end[1] = '\n';
    return end + kLineEnd - begin;
}

} // namespace

SectionLineWriter::SectionLineWriter(QIODevice& device)
    : m_device(device), m_block(kBlock + fw::limits::kTextLine + kLineEnd, Qt::Uninitialized),
      m_end(m_block.data()) {}

void SectionLineWriter::AppendLine(QStringView text, QByteArray& out) {
    const qsizetype at = out.size();
    out.resize(at + text.size() + kLineEnd);
    char* const begin = out.data() + at;
    out.resize(at + EndLine(begin, begin + fw::Cp1252::encodeLineTo(text, begin)));
}

void SectionLineWriter::Line(QStringView text) {
    if (!m_status)
        return;
    // A file the reader would refuse must never replace one it reads.
    if (text.size() > fw::limits::kTextLine) {
        m_status = fw::Error::fileError(QStringLiteral("line too long"));
        return;
    }
    Wrote(EndLine(m_end, m_end + fw::Cp1252::encodeLineTo(text, m_end)));
}

void SectionLineWriter::Number(int number) {
    if (!m_status)
        return;
    // Eleven characters at most, "-2147483648".
    Wrote(EndLine(m_end, std::to_chars(m_end, m_end + 11, number).ptr));
}

void SectionLineWriter::Wrote(qsizetype bytes) {
    m_end += bytes;
    m_total += bytes;
    if (m_total > fw::limits::kSectionFile) {
        m_status = fw::Error::fileError(QStringLiteral("file too large"));
        return;
    }
    if (m_end - m_block.constData() >= kBlock)
        Flush();
}

void SectionLineWriter::Flush() {
    if (m_status)
        m_status = fw::WriteAll(
            m_device, QByteArray::fromRawData(m_block.constData(), m_end - m_block.constData()));
    m_end = m_block.data();
}

fw::Status SectionLineWriter::Finish() {
    if (m_end != m_block.constData())
        Flush();
    return m_status;
}
