#pragma once

#include <QString>

namespace qx::setup {

// Every place an installation run reads or writes, so tests can point all of them at
// temporary folders. Folders end in '/'.
struct SetupEnvironment {
    QString sourceDir;  // the distribution folder the files are copied from
    QString systemDir;  // where the shared runtime goes
    QString iniPath;    // the program's "quendrix.ini"
    QString dataHome;   // the user's XDG data folder (menu entries, folder entry)
    QString configHome; // the user's XDG config folder (the merged menu file)
    QString home;       // the user's home folder, which a typed "~/" stands for

    // The places of this process: the current folder, $QUENDRIX_SYSTEM_DIR (absolute) else
    // ~/.local/lib/quendrix, "quendrix.ini" in the program's config folder, $XDG_DATA_HOME
    // else ~/.local/share, $XDG_CONFIG_HOME else ~/.config, the home folder.
    static SetupEnvironment fromProcess();
    // path with one '/' at its end (the root stays "/").
    static QString withSeparator(const QString& path);
};

} // namespace qx::setup
