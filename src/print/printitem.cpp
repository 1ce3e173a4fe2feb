/*
 * Converts print items to lines of text and back. ToLine and FromLine mirror each other through
 * Quote and Unquote, which share one escape table, so an escape added there works in both
 * directions. ToText and FromText apply them to whole lists, one item to a line, and reading stops
 * at the first line that does not parse.
 */
#include "print/printitem.h"

#include <QStringList>

#include <optional>
#include <utility>

CPrintItem::CPrintItem(int x, int y, int style, QString text, int page)
    : m_x(x), m_y(y), m_nStyle(style), m_nPage(page), m_strText(std::move(text)) {}

int CPrintItem::Get(int& x, int& y, int& style, QString& text) const {
    x = m_x;
    y = m_y;
    style = m_nStyle;
    text = m_strText;
    return m_nPage;
}

namespace {

// Escapes of the quoted text: the character and the letter that follows the backslash.
constexpr std::pair<char16_t, char16_t> kEscapes[] = {
    {u'\\', u'\\'}, {u'"', u'"'}, {u'\t', u't'}, {u'\r', u'r'}, {u'\n', u'n'},
};

QString Quote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        bool escaped = false;
        // CR and LF must be escaped because FromText splits at line ends: a raw one in a text
        // would cut its item in two.
        for (const auto& [raw, letter] : kEscapes) {
            if (c == raw) {
                out += u'\\';
                out += QChar(letter);
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    out += u'"';
    return out;
}

// The quoted text starting at `at` (which holds the opening quote), to the end of the line.
std::optional<QString> Unquote(QStringView line, qsizetype at) {
    if (at >= line.size() || line[at] != u'"')
        return std::nullopt;
    QString out;
    for (qsizetype i = at + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        // An unescaped quote has to be the last character of the line; even a blank after it makes
        // the line fail.
        if (c == u'"')
            return i + 1 == line.size() ? std::optional<QString>(out) : std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        // Steps on to the escape letter; a backslash that ends the line fails here, before line[i]
        // is read past the end.
        if (++i == line.size())
            return std::nullopt;
        std::optional<QChar> raw;
        for (const auto& [r, letter] : kEscapes)
            if (line[i] == QChar(letter))
                raw = QChar(r);
        if (!raw)
            return std::nullopt;
        out += *raw;
    }
    return std::nullopt; // no closing quote
}

} // namespace

QString CPrintItem::ToLine() const {
    // The text is appended after the arg() calls, so a "%1" inside it is kept as it stands and not
    // replaced by a number.
    return QStringLiteral("%1 %2 %3 %4 ").arg(m_nPage).arg(m_x).arg(m_y).arg(m_nStyle) +
           Quote(m_strText);
}

fw::Result<CPrintItem> CPrintItem::FromLine(QStringView line) {
    // Four numbers, each followed by exactly one blank, then the quoted text.
    int numbers[4] = {};
    qsizetype at = 0;
    for (int& number : numbers) {
        const qsizetype blank = line.indexOf(u' ', at);
        // Catches both no blank (-1) and an empty field (blank == at). In "2 300" the first field
        // gives 2 and at = 2; the next search finds no blank and fails.
        if (blank <= at)
            return fw::Error::invalidData(QStringLiteral("missing field"));
        bool ok = false;
        number = line.mid(at, blank - at).toInt(&ok);
        if (!ok)
            return fw::Error::invalidData(QStringLiteral("not a number"));
        at = blank + 1;
    }
    std::optional<QString> text = Unquote(line, at);
    if (!text)
        return fw::Error::invalidData(QStringLiteral("bad text"));
    // The page comes first in the line but last in the constructor.
    return CPrintItem(numbers[1], numbers[2], numbers[3], std::move(*text), numbers[0]);
}

QString CPrintItem::ToText(const std::vector<CPrintItem>& items) {
    QString out;
    for (const CPrintItem& item : items)
        out += item.ToLine() + u'\n';
    return out;
}

fw::Result<std::vector<CPrintItem>> CPrintItem::FromText(QStringView text) {
    std::vector<CPrintItem> items;
    int number = 0;
    for (QStringView line : text.split(u'\n')) {
        // Skipped lines count too, so the number in an error is the line's place in the text.
        ++number;
        if (line.endsWith(u'\r')) // golden files edited on other systems
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        fw::Result<CPrintItem> item = FromLine(line);
        if (!item)
            return fw::Error::invalidData(
                QStringLiteral("line %1: %2").arg(number).arg(item.error().detail));
        items.push_back(std::move(item).value());
    }
    return items;
}
