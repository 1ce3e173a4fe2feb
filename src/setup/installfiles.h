#pragma once

#include <span>

namespace qx::setup {

// One file of the installation: its name in the distribution folder and in the installation
// folder, and the caption of its menu item (none for the files the menu does not show).
struct InstallFile {
    const char* name;
    const char* menuCaption = nullptr;
    bool program = false; // the menu item starts it rather than opening it in a viewer
};

// The files copied into the installation folder, in the order they are copied. The first
// five are the program, its help book and the three texts for the teacher, each with its
// menu item; then the spelling component (dictionary pair, help page, empty user
// dictionary); then the file that points the installed program at its shared runtime, and
// the program's icon, which every menu item shows.
inline constexpr InstallFile kInstallFiles[] = {
    {"quendrix", "Quendrix for Windows", true},
    {"quendrix.html", "Help File"},
    {"readme.txt", "Read Me"},
    {"orderfrm.txt", "Order Form"},
    {"upgrade.txt", "Upgrade Form"},
    {"en_US.aff"},
    {"en_US.dic"},
    {"speller.html"},
    {"user.dic"},
    {"qt.conf"},
    {"quendrix.png"},
};

inline std::span<const InstallFile> InstallFiles() {
    return kInstallFiles;
}

// The spelling component as the registrar sees it: the dictionary pair without its ending.
inline constexpr const char* kSpellingDictionary = "en_US";
// The icon of the menu items, beside the program.
inline constexpr const char* kMenuIcon = "quendrix.png";

// The shared runtime: in the distribution folder under this subfolder, listed one relative
// path a line in the manifest beside it; in the installation folder, a link of this name
// to the system folder (the program's run path and "qt.conf" look there).
inline constexpr const char* kRuntimeFolder = "runtime";
inline constexpr const char* kRuntimeManifest = "runtime.lst";
// The one runtime library that is registered after the spelling component, unless the
// system folder already held it and it was left in place.
inline constexpr const char* kRegisteredRuntime = "libQt6Widgets.so.6";

} // namespace qx::setup
