#pragma once

#include "fw/ui/dialogtemplate.h"

// Dialog templates of Get Questions: Section List (1018) and Questions (1019). Places and
// sizes in dialog units of the dialog font.
namespace qx::res {

inline constexpr int kIdSectionListSections = 132;
inline constexpr fw::ControlTemplate kSectionListControls[] = {
    {fw::ControlKind::DefaultPushButton, 1, "OK", 31, 119, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 97, 119, 50, 14},
    {fw::ControlKind::ListBox, kIdSectionListSections, nullptr, 5, 10, 165, 100,
     fw::style::kVScroll},
};
// clang-format off
inline constexpr fw::DialogTemplate kSectionListDialog = {
    1018, "Section List", 178, 139, "MS Sans Serif", 8, kSectionListControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

inline constexpr int kIdQuestionsList = 133;
inline constexpr int kIdQuestionsCheckDuplicates = 212;
inline constexpr int kIdQuestionsTotal = 216;
inline constexpr fw::ControlTemplate kQuestionsControls[] = {
    // An extended-selection list box of the dialog's own class.
    {fw::ControlKind::Custom, kIdQuestionsList, nullptr, 10, 10, 275, 140,
     fw::style::kExtendedSel | fw::style::kVScroll},
    {fw::ControlKind::CheckBox, kIdQuestionsCheckDuplicates, "Check for Duplicates", 5, 160, 82,
     10},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 88, 159, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 154, 159, 50, 14},
    {fw::ControlKind::Static, -1, "Total:", 225, 160, 30, 8, fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdQuestionsTotal, nullptr, 260, 160, 20, 13,
     fw::style::kReadOnly | fw::style::kNoTabStop},
};
// clang-format off
inline constexpr fw::DialogTemplate kQuestionsDialog = {
    1019, "Questions", 292, 179, "MS Sans Serif", 8, kQuestionsControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// The name the Questions dialog's caption starts with, by section type code.
inline constexpr const char* kQuestionsTypeNames[6] = {
    "Essay", "Multiple Choice", "Matching", "Tf", "Ident", "Group Answer",
};
inline constexpr const char* kQuestionsCaptionSuffix = " Questions";

} // namespace qx::res
