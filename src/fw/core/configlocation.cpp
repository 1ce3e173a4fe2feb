/*
 * Works out the per-user folder from the environment on each call, so a changed variable takes
 * effect at once.
 */
#include "fw/core/configlocation.h"

#include <QDir>

namespace fw {

QString ConfigLocation::dir() {
    const QString own = qEnvironmentVariable("QUENDRIX_CONFIG_DIR");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks; the program's own
    // variable has no such test.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg) + QStringLiteral("/quendrix");
    return QDir::homePath() + QStringLiteral("/.config/quendrix");
}

QString ConfigLocation::filePath(const QString& fileName) {
    return dir() + u'/' + fileName;
}

bool ConfigLocation::ensureDir() {
    return QDir().mkpath(dir());
}

} // namespace fw
