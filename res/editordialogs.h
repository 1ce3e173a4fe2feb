#pragma once

#include "fw/ui/dialogtemplate.h"

#include <array>

// Dialog templates of the section editors: Move (1021), Group Choices (1059), Scale Factor
// (1061) and Character Choices (1073). Places and sizes are in dialog units of the dialog font.
namespace qx::res {

inline constexpr const char* kEditorDialogFont = "MS Sans Serif";

// Move: the section's lines and four arrow buttons (the dialog's own picture buttons, named
// by their pictures). Each button is named after its
// pictures; the MOVEUP pictures point down and the MOVEDOWN pictures point up, and each
// button moves the selected lines the way its picture points.
inline constexpr int kIdMoveList = 135;
inline constexpr int kIdMoveUp = 136;     // pictures "MOVEUP*": arrow down, moves down
inline constexpr int kIdMoveDown = 137;   // pictures "MOVEDOWN*": arrow up, moves up
inline constexpr int kIdMoveTop = 138;    // pictures "MOVETOP*": arrow up under a bar
inline constexpr int kIdMoveBottom = 139; // pictures "MOVEBOTTOM*": arrow down over a bar
inline constexpr fw::ControlTemplate kMoveControls[] = {
    {fw::ControlKind::ListBox, kIdMoveList, nullptr, 5, 10, 270, 105,
     fw::style::kMultiSelect | fw::style::kVScroll},
    {fw::ControlKind::GroupBox, -1, "Move Questions", 5, 120, 115, 40},
    {fw::ControlKind::Custom, kIdMoveUp, "MOVEUP", 15, 135, 20, 20},
    {fw::ControlKind::Custom, kIdMoveDown, "MOVEDOWN", 40, 135, 20, 20},
    {fw::ControlKind::Custom, kIdMoveTop, "MOVETOP", 65, 135, 20, 20},
    {fw::ControlKind::Custom, kIdMoveBottom, "MOVEBOTTOM", 90, 135, 20, 20},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 150, 140, 45, 15},
    {fw::ControlKind::PushButton, 2, "Cancel", 200, 140, 45, 15},
};
// clang-format off
inline constexpr fw::DialogTemplate kMoveDialog = {
    1021, "Move", 284, 164, kEditorDialogFont, 8, kMoveControls, fw::dialogstyle::kContextHelp};
// clang-format on

// Group Choices: the five choices A to E of an answer group, in the dialog's own question
// boxes. Enter in a choice box is not taken by the box: it closes the dialog as OK does.
inline constexpr int kIdGroupChoiceA = 191; // choices A to E are 191 to 195
inline constexpr int kIdGroupCharacter = 213;
inline constexpr fw::ControlTemplate kGroupChoicesControls[] = {
    {fw::ControlKind::Static, -1, "A:", 5, 10, 8, 8, fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdGroupChoiceA, nullptr, 20, 10, 220, 25, fw::style::kVScroll},
    {fw::ControlKind::Static, -1, "B:", 5, 40, 8, 8, fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdGroupChoiceA + 1, nullptr, 20, 40, 220, 25, fw::style::kVScroll},
    {fw::ControlKind::Static, -1, "C:", 5, 70, 8, 8, fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdGroupChoiceA + 2, nullptr, 20, 70, 220, 25, fw::style::kVScroll},
    {fw::ControlKind::Static, -1, "D:", 5, 100, 8, 8, fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdGroupChoiceA + 3, nullptr, 20, 100, 220, 25, fw::style::kVScroll},
    {fw::ControlKind::Static, -1, "E:", 5, 130, 8, 8, fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdGroupChoiceA + 4, nullptr, 20, 130, 220, 25, fw::style::kVScroll},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 35, 164, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 101, 164, 50, 14},
    {fw::ControlKind::PushButton, kIdGroupCharacter, "Character", 167, 164, 50, 14},
};
// clang-format off
inline constexpr fw::DialogTemplate kGroupChoicesDialog = {
    1059, "Group Choices", 252, 184, kEditorDialogFont, 8, kGroupChoicesControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// Scale Factor: the print size of a question's picture, in whole percent.
inline constexpr int kIdScaleFactorScale = 198;
inline constexpr int kScaleFactorMaxChars = 4;
inline constexpr fw::ControlTemplate kScaleFactorControls[] = {
    {fw::ControlKind::Edit, kIdScaleFactorScale, nullptr, 90, 35, 25, 13},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 35, 72, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 101, 72, 50, 14},
    {fw::ControlKind::Static, -1, "Bmp Scale:", 45, 35, 41, 8, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "%", 120, 35, 10, 8, fw::style::kNoWrap},
};
// clang-format off
inline constexpr fw::DialogTemplate kScaleFactorDialog = {
    1061, "Scale Factor", 186, 92, kEditorDialogFont, 8, kScaleFactorControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// Character Choices: the five format names.
inline constexpr int kIdCharacterList = 214;
inline constexpr fw::ControlTemplate kCharacterControls[] = {
    {fw::ControlKind::ListBox, kIdCharacterList, nullptr, 26, 10, 79, 60},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 11, 84, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 71, 84, 50, 14},
};
// clang-format off
inline constexpr fw::DialogTemplate kCharacterDialog = {
    1073, "Character Choices", 132, 104, kEditorDialogFont, 8, kCharacterControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// The format names of the Character Choices list, in list order, with the code that
// starts each run.
struct StyleChoice {
    const char* name;
    const char* code;
};
inline constexpr std::array<StyleChoice, 5> kStyleChoices = {{
    {"Bold", "{!b!}"},
    {"Italic", "{!i!}"},
    {"Underline", "{!u!}"},
    {"Subscript", "{!s!}"},
    {"Superscript", "{!p!}"},
}};

} // namespace qx::res
