#pragma once

#include "print/printitem.h"

#include "model/logfont.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in failure messages of the print tests.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " ]";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << 'x' << s.height();
}

namespace printtest {

// A font record with a face, a height (negative: character height) and a weight.
inline LogFont Font(const char* face, qint32 height, qint32 weight = 400) {
    LogFont f;
    f.SetFaceName(QString::fromLatin1(face));
    f.lfHeight = height;
    f.lfWeight = weight;
    return f;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

// Golden print item lists live in tests/print/cases/, one item a line in CPrintItem's text
// form ("page x y style \"text\""), '#' lines for comments.
inline QString CasePath(const QString& name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/cases/") + name;
}

// The items of a golden file; fails the calling test (and gives none) when it cannot be read.
inline std::vector<CPrintItem> ReadCase(const QString& name) {
    QFile file(CasePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << CasePath(name).toStdString();
        return {};
    }
    fw::Result<std::vector<CPrintItem>> items =
        CPrintItem::FromText(QString::fromUtf8(file.readAll()));
    if (!items) {
        ADD_FAILURE() << name.toStdString() << ": " << items.error().detail.toStdString();
        return {};
    }
    return std::move(items).value();
}

// Compares laid-out items with a golden file, showing both in text form when they differ.
inline void ExpectItemsMatchCase(const std::vector<CPrintItem>& items, const QString& name) {
    const std::vector<CPrintItem> expected = ReadCase(name);
    EXPECT_EQ(CPrintItem::ToText(items).toStdString(), CPrintItem::ToText(expected).toStdString())
        << "golden file " << CasePath(name).toStdString();
}

} // namespace printtest
