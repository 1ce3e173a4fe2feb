#include "model/questionmarkup.h"

namespace {

constexpr QStringView kOpen = u"{~";
constexpr QStringView kSeparator = u":;";
constexpr QStringView kClose = u"~}";

// The first index >= from where needle starts, or -1; from only grows between calls, so a
// walk over the text costs its length.
class NextMatch {
public:
    NextMatch(QStringView text, QStringView needle) : m_text(text), m_needle(needle) {}
    qsizetype from(qsizetype at) {
        if (m_found == kUnsearched || (m_found >= 0 && m_found < at))
            m_found = m_text.indexOf(m_needle, at);
        return m_found;
    }

private:
    static constexpr qsizetype kUnsearched = -2;
    QStringView m_text;
    QStringView m_needle;
    qsizetype m_found = kUnsearched;
};

} // namespace

QString QuestionMarkup::Code(char letter) {
    return QStringLiteral("{!") + QLatin1Char(letter) + QStringLiteral("!}");
}

QString QuestionMarkup::EndCode() {
    return Code('e');
}

QString QuestionMarkup::NewLineCode() {
    return EndCode() + Code('n');
}

bool QuestionMarkup::IsCodeAt(QStringView text, qsizetype i) {
    return i >= 0 && i + kCodeLength <= text.size() && text[i] == u'{' && text[i + 1] == u'!' &&
           text[i + 3] == u'!' && text[i + 4] == u'}';
}

QuestionMarkup::Picture QuestionMarkup::ParsePicture(QStringView text) {
    Picture picture;
    if (!text.startsWith(kOpen))
        return picture;
    picture.isReference = true;
    const qsizetype start = kOpen.size();
    const qsizetype close = text.indexOf(kClose, start);
    const qsizetype limit = close < 0 ? text.size() : close;
    const qsizetype separator = text.first(limit).indexOf(kSeparator, start);
    if (separator < 0) {
        picture.path = text.sliced(start, limit - start).toString();
        return picture;
    }
    picture.path = text.sliced(start, separator - start).toString();
    const qsizetype scaleAt = separator + kSeparator.size();
    picture.scaleText = text.sliced(scaleAt, limit - scaleAt).toString();
    if (close >= 0)
        picture.length = close + kClose.size();
    return picture;
}

QString QuestionMarkup::BuildPicture(const QString& path, const QString& scale) {
    return kOpen.toString() + path + kSeparator.toString() + scale + kClose.toString();
}

bool QuestionMarkup::FitsInPicture(QStringView path) {
    return !path.contains(kSeparator) && !path.contains(kClose);
}

bool QuestionMarkup::HasBrokenPicture(QStringView text) {
    const Picture picture = ParsePicture(text);
    return picture.isReference && !picture.complete();
}

qsizetype QuestionMarkup::FindPictureAfterHead(QStringView text) {
    const qsizetype head = ParsePicture(text).length;
    NextMatch close(text, kClose);
    NextMatch separator(text, kSeparator);
    for (qsizetype at = text.indexOf(kOpen, head > 0 ? head : 1); at >= 0;
         at = text.indexOf(kOpen, at + 1)) {
        // As ParsePicture reads text from `at`: a ":;" that ends before the first "~}".
        const qsizetype end = close.from(at + kOpen.size());
        if (end < 0)
            return -1; // no "~}" from here on: nothing later is complete either
        const qsizetype sep = separator.from(at + kOpen.size());
        if (sep >= 0 && sep + kSeparator.size() <= end)
            return at;
    }
    return -1;
}

QString QuestionMarkup::WithPictureAtHead(const QString& text) {
    if (ParsePicture(text).isReference)
        return text;
    const qsizetype at = FindPictureAfterHead(text);
    if (at < 0)
        return text;
    const qsizetype length = ParsePicture(QStringView(text).sliced(at)).length;
    return text.sliced(at, length) + text.first(at) + text.sliced(at + length);
}
