#pragma once

#include "fw/core/profileflag.h"

// The program's own entries of "quendrix.ini". The framework's keys inside a section (the
// window rectangle, the bars' arrangement) are the main frame's; the recent-file list keeps
// its own ([Recent File List] File1 ...).
namespace qx::profile {

// [WindowState]: the main window's place and its maximised flag, written when the main
// window is asked to close and read when it is made.
inline constexpr const char* kWindowState = "WindowState";
// [Options] LargeToolBar: large tool-bar buttons, read at start-up, toggled by Large Buttons.
inline constexpr fw::ProfileFlag kLargeToolBar{"Options", "LargeToolBar"};
// [ChildState] Maximized: the last test window closed was maximised, so the next one opens so.
inline constexpr fw::ProfileFlag kTestWindowMaximized{"ChildState", "Maximized"};

// [Settings] PreviewPages: the print preview shows one page (1) or two side by side (2);
// read when a preview opens, written when it closes.
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kPreviewPages = "PreviewPages";

} // namespace qx::profile
