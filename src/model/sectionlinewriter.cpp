#include "model/sectionlinewriter.h"

#include "fw/core/cp1252.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"

#include <QIODevice>

SectionLineWriter::SectionLineWriter(QIODevice& device) : m_device(device) {
    m_block.reserve(kBlock);
}

void SectionLineWriter::AppendLine(QStringView text, QByteArray& out) {
    const qsizetype at = out.size();
    out.resize(at + text.size() + 2);
    char* const begin = out.data() + at;
    char* const end = begin + fw::Cp1252::encodeTo(text, begin);
    // Only a CR or LF of the text encodes to those bytes: each becomes a blank.
    for (char* c = begin; c != end; ++c)
        *c = (*c == '\r' || *c == '\n') ? ' ' : *c;
    end[0] = '\r';
    end[1] = '\n';
    out.resize(end + 2 - out.data());
}

void SectionLineWriter::Line(QStringView text) {
    if (!m_status)
        return;
    // A file the reader would refuse must never replace one it reads.
    if (text.size() > fw::limits::kTextLine) {
        m_status = fw::Error::fileError(QStringLiteral("line too long"));
        return;
    }
    const qsizetype before = m_block.size();
    AppendLine(text, m_block);
    m_total += m_block.size() - before;
    if (m_total > fw::limits::kSectionFile) {
        m_status = fw::Error::fileError(QStringLiteral("file too large"));
        return;
    }
    if (m_block.size() >= kBlock)
        Flush();
}

void SectionLineWriter::Flush() {
    if (m_status)
        m_status = fw::WriteAll(m_device, m_block);
    m_block.resize(0); // the capacity stays for the next block
}

fw::Status SectionLineWriter::Finish() {
    if (!m_block.isEmpty())
        Flush();
    return m_status;
}
