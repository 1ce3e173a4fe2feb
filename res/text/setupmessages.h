#pragma once

// Texts of the installation program: its messages, the steps its progress window shows,
// and the names of its menu folder and items.
namespace qx::setupmsg {

// Every message box of the installation program carries the program file's name.
inline constexpr const char* kTitle = "setup";

inline constexpr const char* kSelectDirectory = "You must select an installation directory";
inline constexpr const char* kInstalled = "Quendrix for Windows 2.0 has been installed.";
inline constexpr const char* kCanceled = "Installation canceled.";
inline constexpr const char* kDirectoryExists = "Directory %1 already exists. Continue?";
inline constexpr const char* kCreateDirectoryFailed = "Error creating program directory.";
inline constexpr const char* kSingleLevel = "Setup can only create a single directory level.";
inline constexpr const char* kUnableToFind = "ERROR: Unable to find file %1";
// "File " + source + " not found"
inline constexpr const char* kFileNotFound = "File %1 not found";
// "Unable to open file " + destination + ". Windows maybe using ..."
inline constexpr const char* kUnableToOpen =
    "Unable to open file %1. Windows maybe using the file. Try running Setup again after "
    "re-starting Windows 95";
inline constexpr const char* kCopyFailed =
    "Error copying files. Your disk may be full or write protected.";
inline constexpr const char* kMenuInitFailed = "Error on DDE initialize";
inline constexpr const char* kCreateGroupFailed = "SendShellCommand(CreateGroup) failed!";
inline constexpr const char* kAddItemFailed = "SendShellCommand (Item %1) failed!";
inline constexpr const char* kRegisterSpellingFailed = "Error registering Spelling Checker";
inline constexpr const char* kRegisterRuntimeFailed = "Error registering oc30.dll";
// Something other than a link or an empty folder where the runtime link goes.
inline constexpr const char* kRuntimeInTheWay =
    "Setup cannot put the link to the runtime at %1: something else is there. Move it away "
    "and run Setup again.";
// The installed program's check failed; %1 says what failed.
inline constexpr const char* kProgramCheckFailed = "The installed program does not start: %1";

inline constexpr const char* kStatusCopying = "Copying files";
inline constexpr const char* kStatusCreatingMenu = "Creating Menu";
inline constexpr const char* kStatusAddingItems = "Adding Menu Items";
inline constexpr const char* kStatusClosingMenu = "Closing Menu Connection";
inline constexpr const char* kStatusRegistering = "Registering Spelling Checker";

inline constexpr const char* kGroupName = "Quendrix for Windows";
// Recorded form of the menu commands: the group, then one item (folder, file, caption).
inline constexpr const char* kCreateGroupCommand = "[CreateGroup(%1)]";
inline constexpr const char* kAddItemCommand = "[AddItem(%1%2,%3)]";

// The INI entry of the installation folder.
inline constexpr const char* kInstallSection = "Install";
inline constexpr const char* kInstallPathKey = "InstallPath";

} // namespace qx::setupmsg
