/*
 * Accepts a path that leads to a regular file, following symbolic links.
 */
#include "setup/runtimeregistrar.h"

#include <QFileInfo>

namespace qx::setup {

bool RuntimeRegistrar::registerComponent(const QString& path) {
    return QFileInfo(path).isFile();
}

} // namespace qx::setup
