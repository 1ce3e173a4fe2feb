/*
 * Chooses the number of a new section file from what is on disk, not from the index, so a leftover
 * file no record names is not reused by accident. One scan of the folder gathers both the highest
 * number and the set of used ones; the set matters only when the top is reached.
 */
#include "model/sectionextension.h"

#include "fw/core/filehelpers.h"

#include <QStringList>

#include <algorithm>
#include <bitset>

namespace {

constexpr int kLastNumber = 999;

QString format(int n) {
    // Pads with zeros to three digits, so 7 becomes ".007".
    return QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

QString NextSectionExtension(const QString& testPath) {
    const qsizetype slash = testPath.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : testPath.left(slash + 1);
    // Without a slash the index is -1, so this takes the whole path as the base name.
    const QString base = testPath.mid(slash + 1);

    std::bitset<kLastNumber + 1> used;
    int highest = 0;
    const QStringList names = fw::ListFiles(dir, base + QStringLiteral(".*"), Qt::CaseInsensitive);
    const QString prefix = base + u'.';
    for (const QString& name : names) {
        // A base name may itself hold '*' or '?', which the pattern takes as wildcards.
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString ext = fw::FileExtension(name).mid(1);
        if (ext.size() != 3)
            continue;
        int n = 0;
        bool digits = true;
        for (QChar c : ext) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        if (!digits)
            continue;
        used.set(static_cast<size_t>(n));
        highest = std::max(highest, n);
    }
    // With .001 and .003 present the result is .004; the gap at 2 is filled only once .999 exists.
    if (highest < kLastNumber)
        return format(highest + 1);
    // Past the end: reuse a gap rather than give two sections one file.
    for (int n = 1; n <= kLastNumber; ++n)
        if (!used.test(static_cast<size_t>(n)))
            return format(n);
    // Callers must test for this, since appending it would give the bare test path.
    return {};
}
