/*
 * Describes two fixed windows as constant tables, each a list of controls and a template that
 * gives the window's number, caption, size and font. Controls with an id of their own can be
 * looked up at run time, while those with -1 are plain decoration or fixed text. The version text
 * is written out in both control lists, so the two must be changed together.
 */
#pragma once

#include "fw/ui/dialogtemplate.h"

// Dialog templates of the application shell: the About box (1000) and the splash (1051).
namespace qx::res {

// The section editors' forms use this font as well, so a change here reaches beyond these two
// windows.
inline constexpr const char* kDialogFont = "MS Sans Serif";
// A template holds one font for the whole window, so the title's face and size are kept apart from
// it.
inline constexpr const char* kTitleFontFace = "Times New Roman";
inline constexpr int kTitleFontPoints = 16;

// About box.
inline constexpr int kIdAboutTitle = 228;
inline constexpr int kIdAboutIcon = 1001;
inline constexpr fw::ControlTemplate kAboutControls[] = {
    {fw::ControlKind::Icon, kIdAboutIcon, nullptr, 14, 14, 18, 20},
    {fw::ControlKind::Static, kIdAboutTitle, "Quendrix for Windows", 36, 14, 160, 16,
     fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "Version 2.0d", 37, 32, 76, 8},
    {fw::ControlKind::BlackRect, -1, nullptr, 9, 89, 198, 2},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 86, 132, 43, 14},
};
inline constexpr fw::DialogTemplate kAboutDialog = {
    1000, "About Quendrix for Windows", 216, 151, kDialogFont, 8, kAboutControls};

// Splash window: the title line, the enlarged program icon and a few decorative lines.
inline constexpr int kIdSplashTitle = 227;
inline constexpr int kIdSplashIcon = 1008;
inline constexpr fw::ControlTemplate kSplashControls[] = {
    {fw::ControlKind::GroupBox, -1, nullptr, 4, 3, 245, 100},
    {fw::ControlKind::Custom, kIdSplashIcon, nullptr, 14, 15, 44, 32, fw::style::kDisabled},
    {fw::ControlKind::Static, kIdSplashTitle, "Quendrix for Windows", 60, 15, 164, 17,
     fw::style::kNoWrap},
    {fw::ControlKind::EtchedLine, -1, nullptr, 60, 34, 180, 1},
    {fw::ControlKind::Static, -1, "Version 2.0d", 60, 40, 170, 9, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "Tests, answer keys and answer sheets for the classroom", 60, 56,
     185, 9, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "Starting...", 60, 86, 170, 9, fw::style::kNoWrap},
};
// The null caption leaves the splash untitled, and its controls include no button to close it. The
// frame ends at 249 by 103, 4 units inside the 253 by 107 window.
inline constexpr fw::DialogTemplate kSplashDialog = {1051, nullptr,        253, 107, kDialogFont,
                                                     8,    kSplashControls};

} // namespace qx::res
