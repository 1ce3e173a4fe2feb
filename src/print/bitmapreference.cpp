#include "print/bitmapreference.h"

#include "print/dibreader.h"
#include "model/questionmarkup.h"

#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"

#include "messagecatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The C library's atof on a decimal number: leading white space, a sign, digits with an
// optional fraction and exponent, up to the first other character; no number gives 0, and
// so does a value beyond double's range (such a scale is invalid either way). Independent of
// the locale, unlike strtod.
float CAtof(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && fw::CIsSpace(text[i]))
        ++i;
    std::string number;
    auto take = [&](auto accept) {
        qsizetype taken = 0;
        while (i < text.size() && accept(text[i])) {
            number += char(text[i].unicode());
            ++i;
            ++taken;
        }
        return taken;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    qsizetype digits = take(IsDigit);
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        digits += take(IsDigit);
    }
    if (digits == 0)
        return 0.0f;
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (text[j] == u'+' || text[j] == u'-')
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            number += char(text[i].unicode());
            for (++i; i < j; ++i)
                number += char(text[i].unicode());
            take(IsDigit);
        }
    }
    const char* first = number.data();
    if (*first == '+') // from_chars takes no plus sign
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    return error == std::errc() ? static_cast<float>(value) : 0.0f;
}

// The existing path that equals `path` ignoring the case of each folder and the file name;
// `path` itself when there is none.
QString FindPathIgnoringCase(const QString& path) {
    const QStringList parts = path.split(u'/');
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        QString next = found + part;
        if (!QFileInfo(next).isDir()) {
            const QStringList dirs =
                QDir(found.isEmpty() ? QStringLiteral(".") : found)
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
            const auto match = std::find_if(dirs.begin(), dirs.end(), [&](const QString& d) {
                return d.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == dirs.end())
                return path;
            next = found + *match;
        }
        found = next + u'/';
    }
    const QString file = fw::FindFileIgnoringCase(found + parts.last());
    return QFileInfo::exists(file) ? file : path;
}

fw::Error Failure(const char* message, const QString& path) {
    return fw::Error::invalidData(QString::fromLatin1(message) + path);
}

} // namespace

bool BitmapReference::StartsWithReference(QStringView text) {
    return QuestionMarkup::ParsePicture(text).isReference;
}

BitmapReference BitmapReference::Parse(QStringView text) {
    const QuestionMarkup::Picture picture = QuestionMarkup::ParsePicture(text);
    BitmapReference ref;
    ref.m_isReference = picture.isReference;
    ref.m_length = picture.length;
    ref.m_path = picture.path;
    ref.m_scaleText = picture.scaleText;
    ref.m_percent = CAtof(ref.m_scaleText);
    return ref;
}

bool BitmapReference::HasValidScale() const {
    return IsComplete() && m_percent >= kMinPercent && m_percent <= kMaxPercent;
}

float BitmapReference::Scale() const {
    return m_percent * 0.01f;
}

QSize BitmapReference::ScaledSize(QSize bitmap) const {
    if (!HasValidScale())
        return {};
    const float scale = Scale();
    return {static_cast<int>(static_cast<float>(bitmap.width()) * scale),
            static_cast<int>(static_cast<float>(bitmap.height()) * scale)};
}

QString BitmapReference::JoinedPath(const QString& testDir) const {
    const bool bare = !m_path.contains(u'/') && !m_path.contains(u'\\');
    QString path = m_path;
    path.replace(u'\\', u'/');
    if (!bare)
        return path;
    QString dir = testDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir + path;
}

QString BitmapReference::FilePath(const QString& testDir) const {
    QString joined = JoinedPath(testDir);
    // A relative path with folders ("pics\\dog.bmp", or a Windows drive path that means
    // nothing here) is looked for under the test's folder: what prints must never depend on
    // the folder the program was started from.
    if (QDir::isRelativePath(joined) && !testDir.isEmpty())
        joined = QDir(testDir).filePath(joined);
    return QFileInfo::exists(joined) ? joined : FindPathIgnoringCase(joined);
}

fw::Result<QImage> BitmapReference::Load(const QString& testDir) const {
    const QString joined = JoinedPath(testDir);
    if (!IsComplete())
        return Failure(qx::msg::kErrorReadingBitmap, joined);
    if (!HasValidScale())
        return Failure(qx::msg::kInvalidBitmapScale, joined);
    fw::Result<QImage> image = DibReader::LoadBitmapFile(FilePath(testDir));
    if (!image)
        return Failure(qx::msg::kErrorReadingBitmap, joined);
    return image;
}
