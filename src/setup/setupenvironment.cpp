#include "setup/setupenvironment.h"

#include "messagecatalogue.h"
#include "fw/core/configlocation.h"
#include "fw/ui/desktopintegration.h"

#include <QDir>

namespace qx::setup {

namespace {

QString absoluteEnvOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    // A relative value is ignored, since it would depend on the folder setup was started from.
    // cleanPath also drops a closing '/', which withSeparator puts back.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

} // namespace

QString SetupEnvironment::withSeparator(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

SetupEnvironment SetupEnvironment::fromProcess() {
    const QString home = QDir::homePath();
    SetupEnvironment env;
    env.sourceDir = withSeparator(QDir::currentPath());
    env.systemDir = withSeparator(
        absoluteEnvOr("QUENDRIX_SYSTEM_DIR", home + QStringLiteral("/.local/lib/quendrix")));
    env.iniPath = fw::ConfigLocation::filePath(QString::fromLatin1(qx::msg::kIniFileName));
    env.dataHome = withSeparator(QDir::cleanPath(fw::DesktopIntegration::defaultDataHome()));
    env.configHome =
        withSeparator(absoluteEnvOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config")));
    env.home = home;
    return env;
}

} // namespace qx::setup
