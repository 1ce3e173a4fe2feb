#include "fw/core/inifile.h"

#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"
#include "fw/core/wholefilewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace fw {

namespace {

// "[name]" → name; empty for any other line.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return {};
}

bool isSection(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.indexOf(u']') > 0;
}

// A "key=value" line: one with an '=' that is not a comment (';' first).
bool isKeyLine(const QString& line) {
    return line.contains(u'=') && !line.trimmed().startsWith(u';');
}

// "key=value" → key (trimmed); empty when the line holds no '='.
QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the section header line, or -1.
qsizetype findSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isSection(lines[i]) && sameName(sectionName(lines[i]), section))
            return i;
    return -1;
}

// End of the section body that starts after header: the next header or the end.
qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && !isSection(lines[i]))
        ++i;
    return i;
}

qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key) {
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (isKeyLine(lines[i]) && sameName(keyOf(lines[i]), key))
            return i;
    return -1;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QStringList IniFile::readLines() const {
    QFile f(m_path);
    if (!OpenRegularFile(f, limits::kIniFile))
        return {};
    try {
        // Its size as opened (read asks for a buffer of the size it is given), and one
        // byte more to see a file that grew past the limit meanwhile.
        const QByteArray bytes = f.read(f.size() + 1);
        if (bytes.size() > limits::kIniFile)
            return {};
        QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        for (QString& l : lines)
            if (l.endsWith(u'\r'))
                l.chop(1);
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

Status IniFile::writeLines(const QStringList& lines) const {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Error::fileError(QStringLiteral("cannot create %1").arg(folder));
    QByteArray data;
    for (const QString& l : lines)
        data += l.toUtf8() + '\n';
    return WriteWholeFile(m_path, data).status();
}

QString IniFile::GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    const QStringList lines = readLines();
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return defaultValue;
    const qsizetype at = findKey(lines, header, key);
    if (at < 0)
        return defaultValue;
    QString value = lines[at].mid(lines[at].indexOf(u'=') + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

int IniFile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const {
    // A sentinel no real value can spell tells "missing" from "present".
    static const QString kMissing = QStringLiteral("\x01missing");
    const QString value = GetProfileString(section, key, kMissing);
    if (value == kMissing)
        return defaultValue;
    return CAtoi(value);
}

Status IniFile::WriteProfileString(const QString& section, const QString& key,
                                   const QString& value) {
    QStringList lines = readLines();
    qsizetype header = findSection(lines, section);
    const QString line = key + u'=' + value;
    if (header < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QString();
        lines << (u'[' + section + u']') << line;
        return writeLines(lines);
    }
    const qsizetype at = findKey(lines, header, key);
    if (at >= 0) {
        lines[at] = line;
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        qsizetype end = sectionEnd(lines, header);
        while (end > header + 1 && lines[end - 1].trimmed().isEmpty())
            --end;
        lines.insert(end, line);
    }
    return writeLines(lines);
}

Status IniFile::WriteProfileInt(const QString& section, const QString& key, int value) {
    return WriteProfileString(section, key, QString::number(value));
}

Status IniFile::DeleteKey(const QString& section, const QString& key) {
    QStringList lines = readLines();
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return {};
    qsizetype at = findKey(lines, header, key);
    if (at < 0)
        return {};
    // Every line of the key: a later one the reads never saw would show once the first is
    // gone, bringing back a value that was deleted.
    for (; at >= 0; at = findKey(lines, header, key))
        lines.removeAt(at);
    return writeLines(lines);
}

Status IniFile::DeleteSection(const QString& section) {
    QStringList lines = readLines();
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return {};
    const qsizetype end = sectionEnd(lines, header);
    lines.remove(header, end - header);
    return writeLines(lines);
}

QStringList IniFile::Keys(const QString& section) const {
    const QStringList lines = readLines();
    const qsizetype header = findSection(lines, section);
    QStringList keys;
    if (header < 0)
        return keys;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (isKeyLine(lines[i]))
            keys << keyOf(lines[i]);
    return keys;
}

} // namespace fw
