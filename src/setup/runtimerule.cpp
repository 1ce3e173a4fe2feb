/*
 * Compares two modification times to choose between copying and keeping a file.
 */
#include "setup/runtimerule.h"

#include <QFile>

#include <sys/stat.h>

namespace qx::setup {

std::optional<qint64> ModificationTime(const QString& path) {
    struct stat status {};
    // Any failure of stat counts as missing, not just an absent file.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

RuntimeAction DecideRuntime(std::optional<qint64> sourceTime, std::optional<qint64> systemTime) {
    // Checked first, so Copy also results when both times are missing.
    if (!systemTime)
        return RuntimeAction::Copy;
    if (!sourceTime)
        return RuntimeAction::SourceMissing;
    // Exactly 2 s newer is still Keep; 2 s and 1 ns is Copy.
    return *sourceTime - *systemTime > kTimeTolerance ? RuntimeAction::Copy : RuntimeAction::Keep;
}

} // namespace qx::setup
