/*
 * Lays out the Batch Tests dialog as constant data: the control ids feed the control table, and
 * the dialog template refers to that table. A separate table pairs control ids with help topics.
 * The notice appears here only as its template number, without a layout. Order matters little
 * between ids, but each one has to agree in the control table and the help table.
 */
#pragma once

#include "fw/ui/dialogtemplate.h"
#include "fw/ui/helpcontext.h"

// Dialog templates of the batch tests: Batch Tests (1062) and the "Generating Tests"
// notice (1063).
namespace qx::res {

// The help table below writes these ids as plain numbers, so an id changed here must be changed
// there too, or its control loses its topic.
inline constexpr int kIdBatchSectionFrame = 247;
inline constexpr int kIdBatchSections = 199;
// This label has its own id, where "Test Sections:" makes do with -1, because the help table has
// to name it.
inline constexpr int kIdBatchCountLabel = 250;
inline constexpr int kIdBatchCount = 202;
inline constexpr int kIdBatchTotalLabel = 249;
inline constexpr int kIdBatchTotal = 215;
inline constexpr int kIdBatchRandomize = 200;
inline constexpr int kIdBatchScramble = 245;
inline constexpr int kIdBatchTestsLabel = 251;
inline constexpr int kIdBatchTests = 201;

// After kind, id and text come left, top, width and height. The frame spans 7 to 251 (7 + 244),
// which leaves 7 units at the right of the 258-wide dialog.
inline constexpr fw::ControlTemplate kBatchTestsControls[] = {
    {fw::ControlKind::GroupBox, kIdBatchSectionFrame, nullptr, 7, 5, 244, 120},
    {fw::ControlKind::Static, -1, "Test Sections:", 14, 14, 120, 8, fw::style::kNoWrap},
    {fw::ControlKind::ListBox, kIdBatchSections, nullptr, 14, 24, 230, 74, fw::style::kVScroll},
    {fw::ControlKind::Static, kIdBatchCountLabel, "Nbr Questions to Use:", 14, 106, 78, 8,
     fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdBatchCount, nullptr, 94, 104, 36, 12},
    {fw::ControlKind::Static, kIdBatchTotalLabel, "Total Selected:", 148, 106, 56, 8,
     fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdBatchTotal, nullptr, 206, 104, 38, 12, fw::style::kReadOnly},
    {fw::ControlKind::CheckBox, kIdBatchRandomize, "Randomize", 14, 136, 100, 10},
    {fw::ControlKind::CheckBox, kIdBatchScramble, "Scramble MC Answers", 14, 152, 100, 10},
    {fw::ControlKind::Static, kIdBatchTestsLabel, "Number of Tests:", 148, 137, 60, 8,
     fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdBatchTests, nullptr, 210, 135, 34, 12},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 73, 180, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 135, 180, 50, 14},
};
// 258 by 204 is the size the control positions are laid out for: OK starts at 73 and Cancel ends
// at 185, 73 short of the right edge.
inline constexpr fw::DialogTemplate kBatchTestsDialog = {1062,
                                                         "Batch Tests",
                                                         258,
                                                         204,
                                                         "MS Sans Serif",
                                                         8,
                                                         kBatchTestsControls,
                                                         fw::dialogstyle::kContextHelp};

// Context help of the Batch Tests dialog; labels share the topic of their control.
inline constexpr fw::HelpIdPair kBatchTestsHelpIds[] = {
    {201, 0x200C9}, {251, 0x200C9}, {202, 0x200CA}, {250, 0x200CA}, {200, 0x200C8}, {199, 0x200C7},
    {245, 0x200F5}, {215, 0x200D7}, {249, 0x200D7}, {1, 0x11},      {2, 0x12},
};

// The notice shown while batch tests are written (no caption).
inline constexpr int kGenerateProgressTemplate = 1063;

} // namespace qx::res
