#pragma once

#include <QString>

namespace fw {

// Where the per-user files live ("quendrix.ini", "Template.dat", "user.dic"):
// $QUENDRIX_CONFIG_DIR when set, else $XDG_CONFIG_HOME/quendrix, else ~/.config/quendrix.
class ConfigLocation {
public:
    // The folder, without a trailing '/'. Not created.
    static QString dir();
    // dir() + '/' + fileName.
    static QString filePath(const QString& fileName);
    // Creates the folder when missing; false when it cannot be made.
    static bool ensureDir();
};

} // namespace fw
