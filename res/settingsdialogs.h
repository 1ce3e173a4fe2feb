/*
 * Describes the settings dialogs as constant tables from which the dialog code builds its windows.
 * Each dialog has its control ids, an array with one row per control, and a template joining
 * number, caption, size, font and that array. Code reaches a control through its id, as
 * CFormatPage does with its font buttons, so an id must be unique within its own array but may
 * return in another: 115 is Essay on the Layout page and Answer sheet on the Format page. Labels
 * carry -1, which gives nothing to look them up by.
 */
#pragma once

#include "fw/ui/dialogtemplate.h"

// Dialog templates of the test window's settings: the Section Title dialog (1020), the Page
// Settings Template dialog (1086) and the five pages of the Page Setup sheet (1078-1082).
// Places and sizes are in dialog units of the dialog font.
namespace qx::res {

// The templates here share this face and the size 8. Dialog units scale with the font, so another
// face would resize the windows and move their controls.
inline constexpr const char* kSettingsDialogFont = "MS Sans Serif";

// Section Title.
inline constexpr int kIdSectionTitle = 134;
// 1 and 2 are the ids Windows itself uses for OK and Cancel. The buttons are centred as a pair: 35
// units are free on the left and 186 - (101 + 50) = 35 on the right.
inline constexpr fw::ControlTemplate kSectionTitleControls[] = {
    {fw::ControlKind::Edit, kIdSectionTitle, nullptr, 27, 32, 130, 13},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 35, 72, 50, 14},
    {fw::ControlKind::PushButton, 2, "Cancel", 101, 72, 50, 14},
};
// clang-format off
inline constexpr fw::DialogTemplate kSectionTitleDialog = {
    1020, "Section Title", 186, 92, kSettingsDialogFont, 8, kSectionTitleControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// Page Settings Template: save the current test's settings, or clear the template.
inline constexpr int kIdTemplateSave = 252;
inline constexpr int kIdTemplateClear = 226;
// As in a Windows dialog template, kGroup on the first radio opens the group and kGroup on OK ends
// it. A further choice has to go in before OK to exclude the other two.
inline constexpr fw::ControlTemplate kTemplateControls[] = {
    {fw::ControlKind::Radio, kIdTemplateSave, "Save Template based on current test", 34, 25, 134,
     11, fw::style::kGroup},
    {fw::ControlKind::Radio, kIdTemplateClear, "Clear Template", 34, 42, 87, 11},
    {fw::ControlKind::DefaultPushButton, 1, "OK", 35, 76, 50, 14, fw::style::kGroup},
    {fw::ControlKind::PushButton, 2, "Cancel", 101, 76, 50, 14},
};
// clang-format off
inline constexpr fw::DialogTemplate kTemplateDialog = {
    1086, "Page Settings Template", 187, 97, kSettingsDialogFont, 8, kTemplateControls,
    fw::dialogstyle::kContextHelp};
// clang-format on

// The Page Setup sheet's caption; its tabs are the pages' captions.
inline constexpr const char* kPageSetupCaption = "Page Setup";

// Headings page.
inline constexpr int kIdTitle = 125;
inline constexpr int kIdTeacher = 111;
inline constexpr int kIdClass = 127;
inline constexpr int kIdHeading1 = 211;
inline constexpr int kIdHeading2 = 212;
inline constexpr int kIdHeading3 = 213;
// Rows are 16 units apart. An edit is 12 tall and its label 8, so the edit starts 2 units higher
// to share its middle: 21 + 6 = 23 + 4 = 27. The second box repeats the first one 73 units lower,
// which puts the label of Heading 1 at 23 + 73 = 96.
inline constexpr fw::ControlTemplate kHeadingsControls[] = {
    {fw::ControlKind::GroupBox, -1, "Test Information", 7, 7, 189, 66},
    {fw::ControlKind::Static, -1, "Title:", 15, 23, 40, 8},
    {fw::ControlKind::Edit, kIdTitle, nullptr, 60, 21, 128, 12},
    {fw::ControlKind::Static, -1, "Teacher:", 15, 39, 40, 8},
    {fw::ControlKind::Edit, kIdTeacher, nullptr, 60, 37, 128, 12},
    {fw::ControlKind::Static, -1, "Class:", 15, 55, 40, 8},
    {fw::ControlKind::Edit, kIdClass, nullptr, 60, 53, 128, 12},
    {fw::ControlKind::GroupBox, -1, "Student Information", 7, 80, 189, 66},
    {fw::ControlKind::Static, -1, "Heading 1:", 15, 96, 42, 8},
    {fw::ControlKind::Edit, kIdHeading1, nullptr, 60, 94, 128, 12},
    {fw::ControlKind::Static, -1, "Heading 2:", 15, 112, 42, 8},
    {fw::ControlKind::Edit, kIdHeading2, nullptr, 60, 110, 128, 12},
    {fw::ControlKind::Static, -1, "Heading 3:", 15, 128, 42, 8},
    {fw::ControlKind::Edit, kIdHeading3, nullptr, 60, 126, 128, 12},
};
// The five pages have one size, 203 x 155, to fit the same sheet. Their group boxes end at 7 + 189
// = 196, leaving 7 units on the right as on the left.
inline constexpr fw::DialogTemplate kHeadingsPage = {
    1078, "Headings", 203, 155, kSettingsDialogFont, 8, kHeadingsControls};

// Layout page.
inline constexpr int kIdTopMargin = 219;
// The margin ids run top, left, bottom, right (219 to 222), unlike the controls, so use the
// constant of a side instead of counting up from kIdTopMargin.
inline constexpr int kIdBottomMargin = 221;
inline constexpr int kIdLeftMargin = 220;
inline constexpr int kIdRightMargin = 222;
inline constexpr int kIdEssaySpace = 115;
inline constexpr int kIdIdentSpace = 116;
inline constexpr int kIdUnderlineSize = 225;
inline constexpr int kIdPageNbr = 117;
inline constexpr fw::ControlTemplate kLayoutControls[] = {
    {fw::ControlKind::GroupBox, -1, "Margins", 7, 7, 189, 52},
    {fw::ControlKind::Static, -1, "Top:", 15, 23, 35, 8},
    {fw::ControlKind::Edit, kIdTopMargin, nullptr, 52, 21, 32, 12},
    {fw::ControlKind::Static, -1, "Bottom:", 104, 23, 35, 8},
    {fw::ControlKind::Edit, kIdBottomMargin, nullptr, 148, 21, 32, 12},
    {fw::ControlKind::Static, -1, "Left:", 15, 39, 35, 8},
    {fw::ControlKind::Edit, kIdLeftMargin, nullptr, 52, 37, 32, 12},
    {fw::ControlKind::Static, -1, "Right:", 104, 39, 35, 8},
    {fw::ControlKind::Edit, kIdRightMargin, nullptr, 148, 37, 32, 12},
    {fw::ControlKind::GroupBox, -1, "Space", 7, 66, 189, 82},
    {fw::ControlKind::Static, -1, "Essay:", 15, 82, 60, 8},
    {fw::ControlKind::Edit, kIdEssaySpace, nullptr, 80, 80, 40, 12},
    {fw::ControlKind::Static, -1, "Identification:", 15, 98, 60, 8},
    {fw::ControlKind::Edit, kIdIdentSpace, nullptr, 80, 96, 40, 12},
    {fw::ControlKind::Static, -1, "Underline Size:", 15, 114, 60, 8},
    {fw::ControlKind::Edit, kIdUnderlineSize, nullptr, 80, 112, 40, 12},
    {fw::ControlKind::Static, -1, "Page Nbr:", 15, 130, 60, 8},
    {fw::ControlKind::Edit, kIdPageNbr, nullptr, 80, 128, 40, 12},
};
inline constexpr fw::DialogTemplate kLayoutPage = {
    1079, "Layout", 203, 155, kSettingsDialogFont, 8, kLayoutControls};

// Options page.
inline constexpr int kIdPrintStdHeading = 109;
inline constexpr int kIdPrintSectionTitles = 108;
// The check box ids follow no sequence, so each box has to be addressed by its own constant.
inline constexpr int kIdNumberConsecutively = 210;
inline constexpr int kIdOneAnswerPerLine = 187;
inline constexpr fw::ControlTemplate kOptionsControls[] = {
    {fw::ControlKind::GroupBox, -1, nullptr, 7, 7, 189, 84},
    {fw::ControlKind::CheckBox, kIdPrintStdHeading, "Print std heading", 22, 20, 160, 10},
    {fw::ControlKind::CheckBox, kIdPrintSectionTitles, "Print section titles", 22, 37, 160, 10},
    {fw::ControlKind::CheckBox, kIdNumberConsecutively, "Number consecutively", 22, 54, 160, 10},
    {fw::ControlKind::CheckBox, kIdOneAnswerPerLine, "One MC answer per line", 22, 71, 160, 10},
};
inline constexpr fw::DialogTemplate kOptionsPage = {
    1080, "Options", 203, 155, kSettingsDialogFont, 8, kOptionsControls};

// Format page. The output-type box keeps the caption the program has always shown.
inline constexpr int kIdNormalFont = 118;
inline constexpr int kIdInstructionsFont = 119;
inline constexpr int kIdTitlesFont = 120;
inline constexpr int kIdOutputTypeBox = 122;
// The ids 112 to 115 follow the order of the radios. CFormatPage exchanges the group through
// kIdOutputTest alone, so that radio has to stay first and keep the kGroup flag.
inline constexpr int kIdOutputTest = 112;
inline constexpr int kIdOutputAnswerKey = 113;
inline constexpr int kIdOutputTestWithAnswers = 114;
inline constexpr int kIdOutputAnswerSheet = 115;
// No control follows the radios, so their group ends with the array. Whatever is added after them
// needs a kGroup of its own to stay out of it.
inline constexpr fw::ControlTemplate kFormatControls[] = {
    {fw::ControlKind::GroupBox, -1, "Fonts", 7, 7, 189, 40},
    {fw::ControlKind::PushButton, kIdNormalFont, "Normal", 17, 23, 52, 14},
    {fw::ControlKind::PushButton, kIdInstructionsFont, "Instructions", 75, 23, 52, 14},
    {fw::ControlKind::PushButton, kIdTitlesFont, "Titles", 133, 23, 52, 14},
    {fw::ControlKind::GroupBox, kIdOutputTypeBox, "Ouptut Type", 7, 55, 189, 82},
    {fw::ControlKind::Radio, kIdOutputTest, "Test", 22, 71, 150, 10, fw::style::kGroup},
    {fw::ControlKind::Radio, kIdOutputAnswerKey, "Answer key", 22, 87, 150, 10},
    {fw::ControlKind::Radio, kIdOutputTestWithAnswers, "Test with answers", 22, 103, 150, 10},
    {fw::ControlKind::Radio, kIdOutputAnswerSheet, "Answer sheet", 22, 119, 150, 10},
};
inline constexpr fw::DialogTemplate kFormatPage = {
    1081, "Format", 203, 155, kSettingsDialogFont, 8, kFormatControls};

// Instructions page.
inline constexpr int kIdSectionType = 222;
inline constexpr int kIdSectionInstructions = 223;
// The combo box's height of 80 takes in its dropped list, as in a Windows dialog template: 28 + 80
// = 108 reaches over the edit that begins at 58, while the closed box stays above the label at 48.
inline constexpr fw::ControlTemplate kInstructionsControls[] = {
    {fw::ControlKind::GroupBox, -1, nullptr, 7, 7, 189, 141},
    {fw::ControlKind::Static, -1, "Section Type:", 15, 18, 80, 8},
    {fw::ControlKind::ComboBox, kIdSectionType, nullptr, 15, 28, 110, 80, fw::style::kVScroll},
    {fw::ControlKind::Static, -1, "Section Instructions:", 15, 48, 100, 8},
    {fw::ControlKind::MultiLineEdit, kIdSectionInstructions, nullptr, 15, 58, 173, 82,
     fw::style::kVScroll},
};
inline constexpr fw::DialogTemplate kInstructionsPage = {
    1082, "Instructions", 203, 155, kSettingsDialogFont, 8, kInstructionsControls};

} // namespace qx::res
