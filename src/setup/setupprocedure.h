#pragma once

#include "setup/installfiles.h"
#include "setup/setupenvironment.h"

#include <QString>

#include <span>

namespace qx::setup {

class ComponentRegistrar;
class MenuWriter;
class ProgramCheck;
class SetupProgress;

// One installation run into a folder the user chose: refuses a name with control characters,
// expands a leading "~/" to the home folder, records the folder in the program's INI file
// (before any other check, so it stays after a refusal), makes the folder (one level), copies
// the installation files into it and the shared runtime into the system folder (by presence
// and time), links the folder to the runtime, starts the installed program once in its check
// mode, writes the menu and registers the spelling dictionary (and the runtime, when it was
// not left in place). Every failure shows one message and ends the run, so nothing of the
// menu or the registrations is written for a program that cannot start; nothing done before
// it is undone. Runs no event loop.
class SetupProcedure {
public:
    SetupProcedure(SetupEnvironment env, MenuWriter& menu, ComponentRegistrar& spelling,
                   ComponentRegistrar& runtime, ProgramCheck& check,
                   std::span<const InstallFile> files = InstallFiles());

    // True when every step succeeded. folder: as typed, trimmed by the caller.
    bool Install(const QString& folder, SetupProgress& progress);

    // The folder with trailing blanks and one trailing '/' removed.
    static QString TargetFolder(const QString& folder);
    // folder with a leading "~/" (or a lone "~") made the home folder's.
    static QString ExpandHome(const QString& folder, const QString& home);
    // True when folder holds a control character (a line break, a tab ...).
    static bool HasControlCharacter(const QString& folder);

private:
    bool prepareFolder(const QString& target) const;
    bool copyRuntime(const QStringList& names, int firstPosition, SetupProgress& progress,
                     bool& registerRuntime) const;
    bool linkRuntime(const QString& target) const;
    bool writeMenu(const QString& target, SetupProgress& progress) const;

    SetupEnvironment m_env;
    MenuWriter& m_menu;
    ComponentRegistrar& m_spelling;
    ComponentRegistrar& m_runtime;
    ProgramCheck& m_check;
    std::span<const InstallFile> m_files;
};

} // namespace qx::setup
