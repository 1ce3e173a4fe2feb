#include "spell/userdictionary.h"

#include "fw/core/configlocation.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"
#include "fw/core/wholefilewrite.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Longer lines are no words; they are dropped on reading.
constexpr qsizetype kMaxWord = 100;

bool IsStorable(const QString& word) {
    if (word.isEmpty() || word.size() > kMaxWord)
        return false;
    for (QChar c : word) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString UserDictionary::Path() {
    return fw::ConfigLocation::filePath(QString::fromLatin1(kFileName));
}

fw::Status UserDictionary::Load() {
    m_words.clear();
    m_set.clear();
    const QString path = Path();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!fw::OpenRegularFile(file, fw::limits::kUserDictionary))
        return fw::Error::fileError(QStringLiteral("not a word list: %1").arg(path));
    // Its size as opened (read asks for a buffer of the size it is given), and one byte
    // more to see a file that grew past the limit meanwhile.
    const QByteArray bytes = file.read(file.size() + 1);
    if (file.error() != QFileDevice::NoError)
        return fw::Error::fileError(file.errorString());
    if (bytes.size() > fw::limits::kUserDictionary) // it grew while being read
        return fw::Error::fileError(QStringLiteral("not a word list: %1").arg(path));
    for (const QByteArray& line : bytes.split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (IsStorable(word) && !m_set.contains(word)) {
            m_set.insert(word);
            m_words.append(word);
        }
    }
    return {};
}

fw::Status UserDictionary::Add(const QString& word) {
    if (!IsStorable(word) || m_set.contains(word))
        return {};
    QByteArray bytes;
    for (const QString& known : m_words)
        bytes += known.toUtf8() + '\n';
    bytes += word.toUtf8() + '\n';

    if (!fw::ConfigLocation::ensureDir())
        return fw::Error::fileError(
            QStringLiteral("cannot make %1").arg(fw::ConfigLocation::dir()));
    if (fw::Status written = fw::WriteWholeFile(Path(), bytes).status(); !written)
        return written;
    m_set.insert(word);
    m_words.append(word);
    return {};
}
