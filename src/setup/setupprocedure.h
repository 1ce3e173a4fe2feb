#pragma once

#include "setup/installfiles.h"
#include "setup/setupenvironment.h"

#include <QString>

#include <span>

namespace qx::setup {

class ComponentRegistrar;
class MenuWriter;
class SetupProgress;

// One installation run into a folder the user chose: records the folder in the program's INI
// file (before any check, so it stays after a refusal), makes the folder (one level), copies
// the installation files into it and the shared runtime into the system folder (by presence
// and time), links the folder to the runtime, writes the menu and registers the spelling
// dictionary (and the runtime, when it was not left in place). Every failure shows its
// message and ends the run; nothing done before it is undone. Runs no event loop.
class SetupProcedure {
public:
    SetupProcedure(SetupEnvironment env, MenuWriter& menu, ComponentRegistrar& spelling,
                   ComponentRegistrar& runtime,
                   std::span<const InstallFile> files = InstallFiles());

    // True when every step succeeded. A failed runtime copy lets the run go on but makes
    // it false. folder: as typed, trimmed by the caller.
    bool Install(const QString& folder, SetupProgress& progress);

    // The folder with trailing blanks and one trailing '/' removed.
    static QString TargetFolder(const QString& folder);

private:
    bool prepareFolder(const QString& target) const;
    bool copyRuntime(const QStringList& names, const QString& target, int firstPosition,
                     SetupProgress& progress, bool& registerRuntime, bool& failed) const;
    bool linkRuntime(const QString& target) const;
    bool writeMenu(const QString& target, SetupProgress& progress) const;

    SetupEnvironment m_env;
    MenuWriter& m_menu;
    ComponentRegistrar& m_spelling;
    ComponentRegistrar& m_runtime;
    std::span<const InstallFile> m_files;
};

} // namespace qx::setup
