/*
 * Lays out the spelling prompt as control ids, a control array and the template that joins them.
 * Labels stand directly before the box they name, so that a label's access key, as in a Windows
 * dialog, leads to that box. The prompt's own controls use the ids 301 to 309, while Cancel keeps
 * the usual 2.
 */
#pragma once

#include "fw/ui/dialogtemplate.h"

// The spelling component's prompt: the misspelled word in its text, the dictionary's
// suggestions and the answers. It is the component's own dialog, so it has no help table.
namespace qx::res {

inline constexpr int kSpellPromptTemplate = 1100;
inline constexpr int kIdSpellWord = 301;
inline constexpr int kIdSpellContext = 302;
inline constexpr int kIdSpellChangeTo = 303;
inline constexpr int kIdSpellSuggestions = 304;
inline constexpr int kIdSpellChange = 305;
inline constexpr int kIdSpellChangeAll = 306;
inline constexpr int kIdSpellIgnore = 307;
inline constexpr int kIdSpellIgnoreAll = 308;
inline constexpr int kIdSpellAdd = 309;

// The access keys H, S, C, L, I, G and A are all different; a new caption needs another letter, or
// its key becomes ambiguous. Wider gaps set the Change, Ignore and Add buttons apart, and Cancel
// ends level with the suggestions: 169 + 14 = 129 + 54 = 183.
inline constexpr fw::ControlTemplate kSpellPromptControls[] = {
    {fw::ControlKind::Static, -1, "Not in Dictionary:", 7, 7, 100, 8, fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdSpellWord, nullptr, 7, 17, 156, 12, fw::style::kReadOnly},
    {fw::ControlKind::Static, -1, "Context:", 7, 34, 100, 8, fw::style::kNoWrap},
    {fw::ControlKind::MultiLineEdit, kIdSpellContext, nullptr, 7, 44, 156, 42,
     fw::style::kReadOnly | fw::style::kVScroll | fw::style::kNoTabStop},
    {fw::ControlKind::Static, -1, "C&hange To:", 7, 92, 100, 8, fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdSpellChangeTo, nullptr, 7, 102, 156, 12},
    {fw::ControlKind::Static, -1, "&Suggestions:", 7, 119, 100, 8, fw::style::kNoWrap},
    {fw::ControlKind::ListBox, kIdSpellSuggestions, nullptr, 7, 129, 156, 54, fw::style::kVScroll},
    {fw::ControlKind::DefaultPushButton, kIdSpellChange, "&Change", 171, 17, 56, 14},
    {fw::ControlKind::PushButton, kIdSpellChangeAll, "Change A&ll", 171, 35, 56, 14},
    {fw::ControlKind::PushButton, kIdSpellIgnore, "&Ignore", 171, 59, 56, 14},
    {fw::ControlKind::PushButton, kIdSpellIgnoreAll, "I&gnore All", 171, 77, 56, 14},
    {fw::ControlKind::PushButton, kIdSpellAdd, "&Add", 171, 101, 56, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 171, 169, 56, 14},
};
inline constexpr fw::DialogTemplate kSpellPromptDialog = {
    kSpellPromptTemplate, "Spelling", 234, 190, "MS Sans Serif", 8, kSpellPromptControls};

} // namespace qx::res
