#include "fw/core/storabletext.h"

#include "fw/core/cp1252.h"

namespace fw {

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A control the files must not hold: every C0 but the tab and line ends, and DEL.
bool isRefusedControl(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F;
}

} // namespace

bool StorableText::Encodable(char32_t c) {
    return c == U'?' || Cp1252::encodeChar(c) != '?';
}

StorableText::Admitted StorableText::Admit(QStringView text, qsizetype room, Lines lines) {
    Admitted out;
    out.text.reserve(room >= 0 ? std::min(room, text.size()) : text.size());
    const bool keepLines = lines == Lines::Keep;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        QChar kept;
        qsizetype width = 1;
        if (isLineBreak(c)) {
            if (keepLines) {
                // A CR LF is one line end: both are kept, or neither.
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    width = 2;
                kept = (c == u'\r' || c == u'\n') ? QChar(c) : QChar(u'\n');
            } else {
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                kept = u' ';
            }
        } else if (c == u'\t') {
            kept = u' ';
        } else if (isRefusedControl(c)) {
            ++out.leftOut;
            continue;
        } else if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            ++out.leftOut;
            continue;
        } else if (!Encodable(c)) {
            ++out.leftOut;
            continue;
        } else {
            kept = QChar(c);
        }
        if (room >= 0 && out.text.size() + width > room) {
            out.cut = true;
            break;
        }
        out.text += kept;
        if (width == 2)
            out.text += u'\n';
        i += width - 1;
    }
    return out;
}

bool StorableText::IsStorable(QStringView text, Lines lines) {
    const Admitted admitted = Admit(text, -1, lines);
    return admitted.leftOut == 0 && admitted.text == text;
}

} // namespace fw
