#include "editors/questionbitmap.h"

#include "model/questionmarkup.h"
#include "fw/core/cp1252.h"
#include "fw/core/ctext.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString CleanFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the cleaned absolute path
    // stands in, so that two different missing folders do not compare as equal.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CQuestionBitmap::CQuestionBitmap(const QString& text) {
    const QString stored = QuestionMarkup::WithPictureAtHead(text);
    m_reference = BitmapReference::Parse(stored);
    m_rest = HasReference() ? stored.mid(m_reference.Length()) : stored;
}

QString CQuestionBitmap::Path() const {
    return HasReference() ? m_reference.Path() : QString();
}

QString CQuestionBitmap::ScaleText() const {
    return HasReference() ? m_reference.ScaleText() : QString::number(kDefaultScale);
}

QString CQuestionBitmap::FilePath(const QString& testFolder) const {
    if (!HasReference() || m_reference.Path().isEmpty())
        return {};
    // A relative path here would name a file wherever the program happens to run.
    if (!QFileInfo(m_reference.JoinedPath(testFolder)).isAbsolute())
        return {};
    return QDir::cleanPath(m_reference.FilePath(testFolder));
}

QString CQuestionBitmap::ShownPath(const QString& testFolder) const {
    return HasReference() ? m_reference.JoinedPath(testFolder) : QString();
}

QString CQuestionBitmap::WithReference(const QString& path, const QString& scale) const {
    return QuestionMarkup::BuildPicture(path, scale) + m_rest;
}

bool CQuestionBitmap::AcceptsFile(const QString& file) {
    if (!file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ||
        !QuestionMarkup::FitsInPicture(file) ||
        file.contains(u'\\')) // a reference reads a backslash as a folder separator
        return false;
    for (const QChar c : file) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // A character the file cannot hold would be written as '?' and name another file.
    if (fw::Cp1252::decode(fw::Cp1252::encode(file)) != file)
        return false;
    return QFileInfo(file).isFile();
}

QString CQuestionBitmap::StoredPath(const QString& file, const QString& testFolder) {
    const QFileInfo info(QDir(testFolder).absoluteFilePath(file));
    // For the folder /t, the file /t/a.bmp is stored as "a.bmp", while /t/pics/a.bmp keeps its
    // full path, because only the file's immediate folder is compared.
    if (CleanFolder(info.absolutePath()) == CleanFolder(testFolder))
        return info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

std::optional<int> CQuestionBitmap::ParseScale(QStringView typed) {
    // Refused before the conversion, because atoi stops at the point and would take "100.5" as
    // 100. Text without a leading number reads as 0 and fails the range check.
    if (typed.contains(u'.'))
        return std::nullopt;
    const int value = fw::CAtoi(typed);
    if (value < kMinScale || value > kMaxScale)
        return std::nullopt;
    return value;
}
