#pragma once

#include "commandids.h"
#include "dialogs.h"
#include "fw/ui/dialogtemplate.h"
#include "fw/ui/menutable.h"

// The forms and menus of the section editors: the Essay (1010), Identification (1052),
// Multiple Choice (1041), True/False (1048), Matching (1046) and Group Answer (1056) forms,
// the question-number indicator (1077), the answer window (1015, menu 1016), the question
// boxes' context menu (1088) and the find dialog.
namespace qx::res {

// Controls a form view makes itself: the question boxes and the paging bar.
inline constexpr int kIdPagingBar = 130;

// Essay form. The number labels are 22 units wide, the boxes beside them moved right to
// make room (their right edge stays), so that a number of three digits shows whole.
inline constexpr int kEssayBoxes[3] = {128, 134, 136};
inline constexpr int kEssayLabels[3] = {129, 135, 137};
inline constexpr fw::ControlTemplate kEssayControls[] = {
    {fw::ControlKind::Custom, 128, nullptr, 29, 5, 291, 60},
    {fw::ControlKind::Custom, 134, nullptr, 29, 75, 291, 60},
    {fw::ControlKind::Custom, 136, nullptr, 29, 145, 291, 60},
    {fw::ControlKind::Static, 129, nullptr, 5, 5, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Static, 135, nullptr, 5, 75, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Static, 137, nullptr, 5, 145, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 324, 0, 8, 212},
};
inline constexpr fw::DialogTemplate kEssayForm = {1010,        nullptr, 332,           212,
                                                  kDialogFont, 8,       kEssayControls};

// Identification form, its labels widened as the Essay form's.
inline constexpr int kIdentBoxes[3] = {179, 180, 181};
inline constexpr int kIdentLabels[3] = {176, 177, 178};
inline constexpr fw::ControlTemplate kIdentControls[] = {
    {fw::ControlKind::Custom, 179, nullptr, 29, 5, 291, 60},
    {fw::ControlKind::Custom, 180, nullptr, 29, 75, 291, 60},
    {fw::ControlKind::Custom, 181, nullptr, 29, 145, 291, 60},
    {fw::ControlKind::Static, 176, nullptr, 5, 5, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Static, 177, nullptr, 5, 75, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Static, 178, nullptr, 5, 145, 22, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 329, 0, 8, 212},
};
inline constexpr fw::DialogTemplate kIdentForm = {1052,        nullptr, 337,           212,
                                                  kDialogFont, 8,       kIdentControls};

// Multiple Choice form: the question, its five choices and the Correct radios beside them.
inline constexpr int kMultBoxes[1] = {142};
inline constexpr int kMultLabels[1] = {140};
inline constexpr int kMultChoiceBoxes[5] = {231, 232, 233, 234, 235};
inline constexpr int kMultCorrectRadios[5] = {148, 149, 150, 151, 152};
inline constexpr fw::ControlTemplate kMultControls[] = {
    {fw::ControlKind::Custom, 142, nullptr, 25, 5, 290, 45},
    {fw::ControlKind::Custom, 231, nullptr, 43, 59, 272, 24, fw::style::kGroup},
    {fw::ControlKind::Custom, 232, nullptr, 43, 91, 272, 24},
    {fw::ControlKind::Custom, 233, nullptr, 43, 123, 272, 24},
    {fw::ControlKind::Custom, 234, nullptr, 43, 155, 272, 24},
    {fw::ControlKind::Custom, 235, nullptr, 43, 187, 272, 24},
    {fw::ControlKind::Radio, 148, nullptr, 10, 59, 10, 11, fw::style::kGroup},
    {fw::ControlKind::Radio, 149, nullptr, 10, 91, 10, 11},
    {fw::ControlKind::Radio, 150, nullptr, 10, 123, 10, 11},
    {fw::ControlKind::Radio, 151, nullptr, 10, 155, 10, 11},
    {fw::ControlKind::Radio, 152, nullptr, 10, 187, 10, 11},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 319, 0, 8, 212, fw::style::kGroup},
    {fw::ControlKind::Static, -1, "B.", 28, 91, 11, 11, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "A.", 28, 59, 11, 11, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "C.", 28, 123, 11, 11, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "D.", 28, 155, 11, 11, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "E.", 28, 187, 11, 11, fw::style::kNoWrap},
    {fw::ControlKind::Static, 140, nullptr, 7, 5, 15, 10, fw::style::kNoWrap},
    {fw::ControlKind::Static, -1, "Correct", 2, 50, 24, 8, fw::style::kNoWrap},
};
inline constexpr fw::DialogTemplate kMultForm = {1041,        nullptr, 327,          212,
                                                 kDialogFont, 8,       kMultControls};

// True/False form: three statements, each with its T and F radios.
inline constexpr int kTfBoxes[3] = {171, 172, 173};
inline constexpr int kTfLabels[3] = {168, 169, 170};
inline constexpr int kTfTrueRadios[3] = {239, 241, 243};
inline constexpr int kTfFalseRadios[3] = {240, 242, 244};
inline constexpr fw::ControlTemplate kTfControls[] = {
    {fw::ControlKind::Custom, 171, nullptr, 29, 5, 291, 60},
    {fw::ControlKind::Radio, 239, "T", 5, 23, 16, 11, fw::style::kGroup},
    {fw::ControlKind::Radio, 240, "F", 5, 35, 16, 11},
    {fw::ControlKind::Custom, 172, nullptr, 29, 75, 291, 60, fw::style::kGroup},
    {fw::ControlKind::Radio, 241, "T", 5, 93, 16, 11, fw::style::kGroup},
    {fw::ControlKind::Radio, 242, "F", 5, 105, 16, 11},
    {fw::ControlKind::Custom, 173, nullptr, 29, 145, 291, 60, fw::style::kGroup},
    {fw::ControlKind::Radio, 243, "T", 5, 163, 16, 11, fw::style::kGroup},
    {fw::ControlKind::Radio, 244, "F", 5, 175, 16, 11},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 329, 0, 8, 212, fw::style::kGroup},
    {fw::ControlKind::Static, 168, nullptr, 5, 5, 22, 12, fw::style::kNoWrap},
    {fw::ControlKind::Static, 169, nullptr, 5, 75, 22, 12, fw::style::kNoWrap},
    {fw::ControlKind::Static, 170, nullptr, 5, 145, 22, 12, fw::style::kNoWrap},
};
inline constexpr fw::DialogTemplate kTfForm = {1048,        nullptr, 337,        212,
                                               kDialogFont, 8,       kTfControls};

// Matching form: a question box and an answer box for each of three pairs, under the "Q:"
// and "A:" column headings; rows in tab order. The number labels reach the question boxes,
// wide enough for three digits.
inline constexpr int kMatchQuestionBoxes[3] = {158, 161, 164};
inline constexpr int kMatchAnswerBoxes[3] = {159, 162, 165};
inline constexpr int kMatchBoxes[6] = {158, 161, 164, 159, 162, 165};
inline constexpr int kMatchLabels[3] = {157, 160, 163};
inline constexpr int kIdMatchQuestionHeading = 167;
inline constexpr int kIdMatchAnswerHeading = 166;
inline constexpr fw::ControlTemplate kMatchControls[] = {
    {fw::ControlKind::Icon, kIdMatchQuestionHeading, nullptr, 80, 0, 24, 19},
    {fw::ControlKind::Icon, kIdMatchAnswerHeading, nullptr, 225, 0, 24, 19},
    {fw::ControlKind::Static, 157, nullptr, 5, 20, 15, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 158, nullptr, 20, 20, 145, 55},
    {fw::ControlKind::Custom, 159, nullptr, 170, 20, 145, 55},
    {fw::ControlKind::Static, 160, nullptr, 5, 85, 15, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 161, nullptr, 20, 85, 145, 55},
    {fw::ControlKind::Custom, 162, nullptr, 170, 85, 145, 55},
    {fw::ControlKind::Static, 163, nullptr, 5, 150, 15, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 164, nullptr, 20, 150, 145, 55},
    {fw::ControlKind::Custom, 165, nullptr, 170, 150, 145, 55},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 319, 0, 8, 212},
};
inline constexpr fw::DialogTemplate kMatchForm = {1046,        nullptr, 327,           212,
                                                  kDialogFont, 8,       kMatchControls};

// Group Answer form: an item box for each of three items and, beside each, the drop-down
// list of the question's answer letter; rows in tab order. The lists are 21 units wide, as
// much as the room left of the boxes allows, so that a letter shows beside the list's arrow;
// the number labels above them take that room too, for numbers of three digits.
inline constexpr int kGroupBoxes[3] = {189, 190, 192};
inline constexpr int kGroupLabels[3] = {188, 191, 193};
inline constexpr int kGroupLetterLists[3] = {194, 195, 196};
inline constexpr fw::ControlTemplate kGroupControls[] = {
    {fw::ControlKind::Static, 188, nullptr, 5, 5, 20, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 189, nullptr, 26, 5, 294, 60},
    {fw::ControlKind::ComboBox, 194, nullptr, 4, 27, 21, 70},
    {fw::ControlKind::Static, 191, nullptr, 5, 75, 20, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 190, nullptr, 26, 75, 294, 60},
    {fw::ControlKind::ComboBox, 195, nullptr, 4, 97, 21, 70},
    {fw::ControlKind::Static, 193, nullptr, 5, 145, 20, 12, fw::style::kGroup | fw::style::kNoWrap},
    {fw::ControlKind::Custom, 192, nullptr, 26, 145, 294, 60},
    {fw::ControlKind::ComboBox, 196, nullptr, 4, 167, 21, 70},
    {fw::ControlKind::Custom, kIdPagingBar, nullptr, 324, 0, 8, 212},
};
inline constexpr fw::DialogTemplate kGroupForm = {1056,        nullptr, 332,           212,
                                                  kDialogFont, 8,       kGroupControls};
// The answer letters of the lists, in answer-index order.
inline constexpr const char* kGroupLetters[5] = {"A", "B", "C", "D", "E"};

// Question-number indicator, shown while the paging bar's thumb is dragged.
inline constexpr int kIdQuestionNumber = 218;
inline constexpr fw::ControlTemplate kQuestionNumberControls[] = {
    {fw::ControlKind::Static, -1, "Question Number:", 4, 6, 66, 12, fw::style::kNoWrap},
    {fw::ControlKind::Static, kIdQuestionNumber, nullptr, 73, 6, 32, 12, fw::style::kNoWrap},
};
inline constexpr fw::DialogTemplate kQuestionNumberDialog = {
    1077, nullptr, 110, 22, kDialogFont, 8, kQuestionNumberControls};

// Answer window.
inline constexpr int kIdAnswerBox = 131;
inline constexpr fw::ControlTemplate kAnswerControls[] = {
    {fw::ControlKind::Custom, kIdAnswerBox, nullptr, 5, 8, 244, 47, fw::style::kNoTabStop},
};
inline constexpr fw::DialogTemplate kAnswerDialog = {
    1015, nullptr, 251, 60, kDialogFont, 8, kAnswerControls, fw::dialogstyle::kContextHelp};

// The answer window's own commands (its menu 1016 and its close request).
namespace answercmd {
inline constexpr int kClose = cmd::kAnswers;
inline constexpr int kCloseRequest = 32806;
inline constexpr int kCut = 32796;
inline constexpr int kCopy = 32797;
inline constexpr int kPaste = 32798;
inline constexpr int kBold = 32823;
inline constexpr int kItalic = 32824;
inline constexpr int kUnderline = 32825;
inline constexpr int kSubscript = 32826;
inline constexpr int kSuperscript = 32827;
} // namespace answercmd

// Find dialog: the text, the direction, Find Next and Cancel.
inline constexpr int kIdFindText = 300;
inline constexpr int kIdFindUp = 301;
inline constexpr int kIdFindDown = 302;
inline constexpr fw::ControlTemplate kFindControls[] = {
    {fw::ControlKind::Static, -1, "Fi&nd what:", 5, 9, 44, 8, fw::style::kNoWrap},
    {fw::ControlKind::Edit, kIdFindText, nullptr, 50, 7, 130, 12},
    {fw::ControlKind::GroupBox, -1, "Direction", 107, 26, 73, 28},
    {fw::ControlKind::Radio, kIdFindUp, "&Up", 111, 38, 30, 12, fw::style::kGroup},
    {fw::ControlKind::Radio, kIdFindDown, "&Down", 142, 38, 35, 12},
    {fw::ControlKind::DefaultPushButton, 1, "&Find Next", 186, 5, 50, 14, fw::style::kGroup},
    {fw::ControlKind::PushButton, 2, "Cancel", 186, 23, 50, 14},
};
inline constexpr fw::DialogTemplate kFindDialog = {1540,        "Find", 242,          62,
                                                   kDialogFont, 8,      kFindControls};

namespace m = fw::menu;

// clang-format off

// The answer window's menu bar: four commands on the bar itself and the Character popup.
inline constexpr int kMenuAnswer = 1016;
inline constexpr fw::MenuEntry kMenu1016[] = {
    m::Item(answercmd::kClose, "C&lose"),
    m::Item(answercmd::kCut, "C&ut"),
    m::Item(answercmd::kCopy, "&Copy"),
    m::Item(answercmd::kPaste, "&Paste"),
    m::Popup("C&haracter"),
        m::Item(answercmd::kBold, "&Bold"),
        m::Item(answercmd::kItalic, "&Italic"),
        m::Item(answercmd::kUnderline, "&Underline"),
        m::Separator(),
        m::Item(answercmd::kSubscript, "&Subscript"),
        m::Item(answercmd::kSuperscript, "Su&perscript"),
    m::EndPopup(),
};

// The question boxes' context menu (its first popup is shown).
inline constexpr int kMenuQuestionBox = 1088;
inline constexpr fw::MenuEntry kMenu1088[] = {
    m::Popup(""),
        m::Item(cmd::kInsertQuestion, "&Insert Question"),
        m::Item(cmd::kDeleteQuestion, "&Delete Question"),
        m::Popup("&Edit"),
            m::Item(cmd::kEditCut, "Cu&t "),
            m::Item(cmd::kEditCopy, "&Copy "),
            m::Item(cmd::kEditPaste, "&Paste"),
        m::EndPopup(),
        m::Separator(),
        m::Popup("C&haracter"),
            m::Item(cmd::kBold, "&Bold"),
            m::Item(cmd::kItalic, "&Italic"),
            m::Item(cmd::kUnderline, "&Underline"),
            m::Item(cmd::kSubscript, "&Subscript"),
            m::Item(cmd::kSuperscript, "Su&perscript"),
        m::EndPopup(),
        m::Item(cmd::kNewLine, "&New Line"),
        m::Separator(),
        m::Item(cmd::kCheckSpellingSingle, "&Spell Check"),
        m::Item(cmd::kAnswers, "&Answer"),
    m::EndPopup(),
};

// clang-format on

} // namespace qx::res
