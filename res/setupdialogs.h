#pragma once

#include "fw/ui/dialogtemplate.h"

// Dialog templates of the installation program: its main window (102) and the progress
// window of a run (131).
namespace qx::setupres {

inline constexpr const char* kDialogFont = "MS Sans Serif";

inline constexpr int kIdInstall = 1000;
inline constexpr int kIdExit = 1001;
inline constexpr int kIdFolder = 1004;
inline constexpr int kIdProgress = 1005;
inline constexpr int kIdStatus = 1006;
inline constexpr int kIdBrowse = 1007;
inline constexpr int kIdPicture = 1008; // the picture has no id of its own; found by this one

inline constexpr fw::ControlTemplate kSetupControls[] = {
    {fw::ControlKind::Icon, kIdPicture, nullptr, 27, 16, 18, 20, fw::style::kCenter},
    {fw::ControlKind::Static, -1, "Directory:", 66, 22, 35, 10, fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdFolder, nullptr, 104, 20, 100, 13},
    {fw::ControlKind::PushButton, kIdBrowse, "Browse", 104, 38, 48, 12},
    {fw::ControlKind::DefaultPushButton, kIdInstall, "Install", 60, 68, 50, 14},
    {fw::ControlKind::PushButton, kIdExit, "Exit", 126, 68, 50, 14},
};
inline constexpr fw::DialogTemplate kSetupDialog = {
    102, "Quendrix for Windows 2.0 - Setup", 237, 89, kDialogFont, 8, kSetupControls};

inline constexpr fw::ControlTemplate kProgressControls[] = {
    {fw::ControlKind::Static, kIdStatus, nullptr, 23, 11, 133, 10, fw::style::kNoWrap},
    {fw::ControlKind::Progress, kIdProgress, nullptr, 22, 25, 143, 16},
};
inline constexpr fw::DialogTemplate kProgressDialog = {
    131, "Installing Quendrix for Windows 2.0", 187, 55, kDialogFont, 8, kProgressControls};

// Icons 128 (the window's) and 130 (the picture): one picture of the program serves both.
inline constexpr const char* kIconSetup = ":/setup/icon2.png";

} // namespace qx::setupres
