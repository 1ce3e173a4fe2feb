/*
 * Moves page settings to and from their archive block: twelve strings, then a fixed tail of fonts,
 * shorts, flags and output type. Write and Read go through the same three pointer tables, so the
 * field order is set in one place for both directions. Changing a table changes the file format.
 */
#include "model/pagesettingsblock.h"

#include "model/pagesettings.h"

#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"

#include <QtEndian>

#include <array>
#include <type_traits>

namespace {

// The fields in block order, for reading (S = CPageSettings) and writing (S = const
// CPageSettings) alike.
template <class S> auto blockStrings(S& s) {
    using Text = std::conditional_t<std::is_const_v<S>, const QString, QString>;
    // The headings follow the class here, although the members in between are stored later, in the
    // tail.
    return std::array<Text*, 12>{&s.m_instructions[0], &s.m_instructions[1], &s.m_instructions[2],
                                 &s.m_instructions[3], &s.m_instructions[4], &s.m_instructions[5],
                                 &s.m_strTitle,        &s.m_strTeacher,      &s.m_strClass,
                                 &s.m_strHeading1,     &s.m_strHeading2,     &s.m_strHeading3};
}

template <class S> auto tailShorts(S& s) {
    using Short = std::conditional_t<std::is_const_v<S>, const qint16, qint16>;
    // Eight shorts take 16 bytes, from 180 up to the flags at 196.
    return std::array<Short*, 8>{&s.m_nMargins[0],    &s.m_nMargins[1], &s.m_nMargins[2],
                                 &s.m_nMargins[3],    &s.m_nEssaySpace, &s.m_nIdentSpace,
                                 &s.m_nUnderlineSize, &s.m_nPageNumber};
}

template <class S> auto tailFlags(S& s) {
    using Flag = std::conditional_t<std::is_const_v<S>, const qint32, qint32>;
    return std::array<Flag*, 4>{&s.m_bOneAnswerPerLine, &s.m_bPrintSectionTitles,
                                &s.m_bPrintStdHeading, &s.m_bNumberConsecutively};
}

} // namespace

fw::Status PageSettingsBlock::Write(fw::ArchiveWriter& writer, const CPageSettings& s) {
    for (const QString* text : blockStrings(s))
        writer.writeString(*text);
    for (const LogFont& font : s.m_fonts)
        writer.writeBytes(font.toBytes());
    for (const qint16* v : tailShorts(s))
        writer.writeInt16(*v);
    for (const qint32* v : tailFlags(s))
        writer.writeInt32(*v);
    writer.writeInt16(s.m_nOutputType);
    // The writes above go unchecked one by one; this status answers for them all.
    return writer.status();
}

fw::Status PageSettingsBlock::Read(fw::ArchiveReader& reader, CPageSettings& settings) {
    // Filled in place of the caller's object, so an early return leaves that one untouched.
    CPageSettings s;
    for (QString* text : blockStrings(s)) {
        fw::Result<QString> got = reader.readString();
        if (!got)
            return got.error();
        *text = std::move(got).value();
    }
    // The tail has a fixed size: take it whole, then pick the fields out.
    fw::Result<QByteArray> tail = reader.readBytes(kTailSize);
    if (!tail)
        return tail.error();
    const char* p = tail->constData();
    // Each slice is exactly the 60 bytes fromBytes demands; font 1 covers bytes 60 to 119.
    for (int i = 0; i < CPageSettings::kFontCount; ++i)
        s.m_fonts[i] = LogFont::fromBytes(tail->mid(kFontsAt + i * LogFont::kSize, LogFont::kSize));
    // The offset runs on through both loops without a reset: 180 + 8 * 2 = 196 for the first flag,
    // then 196 + 4 * 4 = 212, where the output type begins.
    int at = kMarginsAt;
    for (qint16* v : tailShorts(s)) {
        *v = qFromLittleEndian<qint16>(p + at);
        at += 2;
    }
    for (qint32* v : tailFlags(s)) {
        *v = qFromLittleEndian<qint32>(p + at);
        at += 4;
    }
    s.m_nOutputType = qFromLittleEndian<qint16>(p + kOutputTypeAt);
    settings = std::move(s);
    return {};
}
