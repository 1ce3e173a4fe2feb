/*
 * Composes the names of batch files and recognizes them again. Index and section names are built
 * on TestName, so they share its two-digit stem. Recognition tests the whole name against a
 * pattern that is compiled once, on first use. Listing works in two stages: a wildcard collects
 * candidates, then the strict pattern drops names such as batch1.idx or batch01.bak.
 */
#include "model/batchfiles.h"

#include "fw/core/filehelpers.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// [0-9] rather than \d: only ASCII digits make a number the program wrote. Anchored, as
// '$' would also pass a name that ends in a newline.
QRegularExpression NamePattern(const char* pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                              QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression& TestNamePattern() {
    static const QRegularExpression re = NamePattern("batch[0-9]{2}");
    return re;
}

const QRegularExpression& IndexNamePattern() {
    static const QRegularExpression re = NamePattern("batch[0-9]{2}\\.idx");
    return re;
}

const QRegularExpression& FileNamePattern() {
    // Only the form is checked, not the range: batch00.000 matches too.
    static const QRegularExpression re = NamePattern("batch[0-9]{2}\\.(idx|[0-9]{3})");
    return re;
}

QStringList ListMatching(const QString& dir, const QRegularExpression& re) {
    QStringList names = fw::ListFiles(dir, QStringLiteral("batch*"), Qt::CaseInsensitive);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&re](const QString& name) { return !re.match(name).hasMatch(); }),
                names.end());
    // batch01 and BATCH02 sort by their numbers; the case only breaks ties.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Where case matters on disk, batch01.idx and BATCH01.IDX can both exist; the plain
        // comparison then puts the capitals first, so the order is fixed.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

} // namespace

QString CBatchFiles::TestName(int test) {
    // The width is a minimum: 7 gives batch07, but 100 would give batch100, which the patterns do
    // not match.
    return QStringLiteral("batch%1").arg(test, 2, 10, QLatin1Char('0'));
}

QString CBatchFiles::IndexName(int test) {
    return TestName(test) + QStringLiteral(".idx");
}

QString CBatchFiles::SectionName(int test, int place) {
    // Test 7, place 12 gives batch07.012.
    return TestName(test) + QStringLiteral(".%1").arg(place, 3, 10, QLatin1Char('0'));
}

bool CBatchFiles::IsBatchTestName(const QString& baseName) {
    return TestNamePattern().match(baseName).hasMatch();
}

bool CBatchFiles::IsBatchIndexName(const QString& fileName) {
    return IndexNamePattern().match(fileName).hasMatch();
}

bool CBatchFiles::IsBatchFileName(const QString& fileName) {
    return FileNamePattern().match(fileName).hasMatch();
}

QStringList CBatchFiles::ListBatchFiles(const QString& dir) {
    return ListMatching(dir, FileNamePattern());
}

QStringList CBatchFiles::ListBatchIndexes(const QString& dir) {
    return ListMatching(dir, IndexNamePattern());
}
