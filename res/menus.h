/*
 * Describes the program's menus as constant data: flat lists of entries in which a popup start and
 * its matching end bracket the items between them, so nesting comes from order alone. An item
 * joins a command id to its label, and the same id may stand in several menus, so the id by itself
 * does not tell which menu a command came from. The numbered ids and the lists meet in one table
 * at the end, which pairs the menu bars with their ids. Every popup start needs its own end, or
 * the entries after it land at the wrong depth.
 */
#pragma once

#include "commandids.h"
#include "fw/ui/menutable.h"

// The menu resources: 2 while no document window is active, 3 for test windows, 4 for
// section windows, and the section list's context menu 1093 (its first popup is shown).
namespace qx::res {

// The number is repeated in the name of the table, kMenu2, but the pairing itself is made in
// kMenuResources. Renumbering here changes the key of that row and leaves the table's name as it
// was.
inline constexpr int kMenuNoDocument = 2;
inline constexpr int kMenuTest = 3;
inline constexpr int kMenuSection = 4;
// Has no row in kMenuResources, so a search of that table for 1093 finds nothing; code that shows
// the context menu has to take kMenu1093 directly.
inline constexpr int kMenuSectionList = 1093;

namespace m = fw::menu;

// The tables are indented as the menus nest.
// clang-format off

inline constexpr fw::MenuEntry kMenu2[] = {
    m::Popup("&File"),
        m::Item(cmd::kFileNew, "&New...\tCtrl+N"),
        m::Item(cmd::kFileOpen, "&Open...\tCtrl+O"),
        m::Separator(),
        m::Item(cmd::kPrintBatch, "&Print Batch "),
        m::Item(cmd::kFilePrintSetup, "P&rint Setup..."),
        m::Separator(),
        m::Item(cmd::kFileMru1, "Recent File"),
        m::Item(cmd::kFileMru1 + 1, "Recent File 2"),
        m::Item(cmd::kFileMru1 + 2, "Recent File 3"),
        m::Item(cmd::kFileMru1 + 3, "Recent File 4"),
        m::Separator(),
        m::Item(cmd::kAppExit, "E&xit"),
    m::EndPopup(),
    m::Popup("&View"),
        m::Item(cmd::kViewToolBar, "&Toolbar"),
        m::Item(cmd::kViewStatusBar, "&Status Bar"),
        m::Separator(),
        m::Item(cmd::kLargeButtons, "&Large Buttons"),
    m::EndPopup(),
    m::Popup("&Help"),
        m::Item(cmd::kHelpIndex, "&Contents"),
        m::Item(cmd::kHelpUsing, "&Using Help"),
        m::Separator(),
        m::Item(cmd::kAppAbout, "&About Quendrix"),
    m::EndPopup(),
};

// The recent-file items take four consecutive ids, kFileMru1 to kFileMru1 + 3, so no other command
// may use the three after the first. The first label has the same wording as
// msg::kRecentFilePlaceholder; change both together. Large Buttons has an id of its own here,
// kLargeButtonsView, where kMenu2 uses kLargeButtons, so handling one id does not cover the other.
// The Add Section items follow the order of the section type codes, Essay first and Group Answer
// last, but each carries its own id, so a row's position does not decide the type.
inline constexpr fw::MenuEntry kMenu3[] = {
    m::Popup("&File"),
        m::Item(cmd::kFileNew, "&New...\tCtrl+N"),
        m::Item(cmd::kFileOpen, "&Open...\tCtrl+O"),
        m::Item(cmd::kFileClose, "&Close"),
        m::Item(cmd::kFileSave, "&Save\tCtrl+S"),
        m::Item(cmd::kFileSaveAs, "Save &As..."),
        m::Separator(),
        m::Item(cmd::kPageSetup, "Page Set&up\tCtrl+U"),
        m::Item(cmd::kTemplate, "&Template"),
        m::Item(cmd::kBatchTests, "&Batch Tests"),
        m::Separator(),
        m::Item(cmd::kFilePrint, "&Print...\tCtrl+P"),
        m::Item(cmd::kFilePrintPreview, "Print Pre&view"),
        m::Item(cmd::kFilePrintSetup, "P&rint Setup..."),
        m::Separator(),
        m::Item(cmd::kFileMru1, "Recent File"),
        m::Item(cmd::kFileMru1 + 1, "Recent File 2"),
        m::Item(cmd::kFileMru1 + 2, "Recent File 3"),
        m::Item(cmd::kFileMru1 + 3, "Recent File 4"),
        m::Separator(),
        m::Item(cmd::kAppExit, "E&xit"),
    m::EndPopup(),
    m::Popup("&Edit"),
        m::Item(cmd::kCopySection, "&Copy Section"),
        m::Item(cmd::kPasteSection, "&Paste Section"),
        m::Item(cmd::kDeleteSection, "&Delete Section"),
        m::Separator(),
        m::Item(cmd::kRearrange, "&Rearrange"),
        m::Item(cmd::kSectionTitle, "Section &Title"),
    m::EndPopup(),
    m::Popup("&Add Section"),
        m::Item(cmd::kAddEssay, "&Essay"),
        m::Item(cmd::kAddMultipleChoice, "Multiple &Choice"),
        m::Item(cmd::kAddMatching, "&Matching"),
        m::Item(cmd::kAddTrueFalse, "&True/False"),
        m::Item(cmd::kAddIdentification, "&Identification"),
        m::Item(cmd::kAddGroupAnswer, "&Group Answer"),
    m::EndPopup(),
    m::Popup("&View"),
        m::Item(cmd::kViewSection, "&Section"),
        m::Separator(),
        m::Item(cmd::kViewToolBar, "&Toolbar"),
        m::Item(cmd::kViewStatusBar, "S&tatus Bar"),
        m::Item(cmd::kLargeButtonsView, "&Large Buttons"),
    m::EndPopup(),
    m::Popup("&Window"),
        m::Item(cmd::kWindowCascade, "&Cascade"),
        m::Item(cmd::kWindowTile, "&Tile"),
        m::Item(cmd::kWindowArrange, "&Arrange Icons"),
    m::EndPopup(),
    m::Popup("&Help"),
        m::Item(cmd::kHelpIndex, "&Contents"),
        m::Item(cmd::kHelpUsing, "&Using Help"),
        m::Separator(),
        m::Item(cmd::kAppAbout, "&About Quendrix"),
    m::EndPopup(),
};

inline constexpr fw::MenuEntry kMenu4[] = {
    m::Popup("&File"),
        m::Item(cmd::kFileClose, "&Close"),
        m::Item(cmd::kFileSave, "&Save\tCtrl+S"),
        m::Separator(),
        m::Item(cmd::kGetQuestions, "&Get Questions\tCtrl+G"),
        m::Separator(),
        m::Item(cmd::kAppExit, "E&xit\tAlt+F4"),
    m::EndPopup(),
    m::Popup("&Edit"),
        m::Item(cmd::kEditCut, "Cu&t text\tCtrl+X"),
        m::Item(cmd::kEditCopy, "&Copy text\tCtrl+C"),
        m::Item(cmd::kEditPaste, "&Paste text\tCtrl+V"),
        m::Separator(),
        m::Item(cmd::kInsertQuestion, "&Insert Question\tCtrl+I"),
        m::Item(cmd::kDeleteQuestion, "&Delete Question\tCtrl+D"),
        m::Item(cmd::kInsertGroupAnswer, "Insert &Group Answer"),
        m::Item(cmd::kEditInsertBitmap, "&Edit/Insert Bitmap"),
        m::Separator(),
        m::Item(cmd::kEditFind, "&Find\tAlt+F3"),
        m::Item(cmd::kCheckSpelling, "Check &Spelling\tF7"),
        m::Item(cmd::kCheckSpellingSingle, "C&heck Spelling Single\tShift+F7"),
    m::EndPopup(),
    m::Popup("&Rearrange"),
        m::Item(cmd::kMove, "&Move\tCtrl+M"),
        m::Item(cmd::kScrambleQuestions, "&Scramble questions only"),
        m::Item(cmd::kScrambleQuestionsAnswers, "S&camble questions and answers"),
    m::EndPopup(),
    m::Popup("&Character"),
        m::Item(cmd::kBold, "&Bold\tCtrl+Shift+B"),
        m::Item(cmd::kItalic, "&Italic\tCtrl+Shift+I"),
        m::Item(cmd::kUnderline, "&Underline\tCtrl+Shift+U"),
        m::Separator(),
        m::Item(cmd::kSubscript, "&Subscript\tCtrl+Shift+S"),
        m::Item(cmd::kSuperscript, "Su&perscript\tCtrl+Shift+P"),
        m::Separator(),
        m::Item(cmd::kNewLine, "&New Line\tCtrl+Shift+L"),
    m::EndPopup(),
    m::Popup("&View"),
        m::Item(cmd::kAnswers, "&Answers\tCtrl+A"),
        m::Item(cmd::kGroupChoices, "&Group Choices\tCtrl+R"),
        m::Item(cmd::kBitmap, "&Bitmap\tCtrl+B"),
        m::Separator(),
        m::Item(cmd::kViewToolBar, "&Toolbar"),
        m::Item(cmd::kViewStatusBar, "S&tatus Bar"),
    m::EndPopup(),
    m::Popup("&Window"),
        m::Item(cmd::kWindowCascade, "&Cascade"),
        m::Item(cmd::kWindowTile, "&Tile"),
    m::EndPopup(),
    m::Popup("&Help"),
        m::Item(cmd::kHelpIndex, "&Contents"),
        m::Item(cmd::kHelpUsing, "&Using Help"),
        m::Separator(),
        m::Item(cmd::kAppAbout, "&About Quendrix"),
    m::EndPopup(),
};

// The outer popup is a container whose label is not part of what the user picks from; the entries
// inside it are. Depth goes 1 at Section, 2 at Edit, then back to 1 and 0 with the two ends, so
// both are needed. The items reuse the ids of kMenu3's Edit and View popups, so a change to one of
// those commands reaches both menus.
inline constexpr fw::MenuEntry kMenu1093[] = {
    m::Popup("Section"),
        m::Item(cmd::kViewSection, "&Edit Section"),
        m::Item(cmd::kSectionTitle, "Section &Title"),
        m::Separator(),
        m::Popup("E&dit"),
            m::Item(cmd::kCopySection, "&Copy Section"),
            m::Item(cmd::kPasteSection, "&Paste Section"),
            m::Item(cmd::kDeleteSection, "&Delete Section"),
            m::Item(cmd::kRearrange, "&Rearrange"),
        m::EndPopup(),
    m::EndPopup(),
};

// A new menu bar needs a row here as well as its id and its table. The rows name the id constants
// rather than bare numbers, so the key follows when an id changes.
inline constexpr fw::MenuResource kMenuResources[] = {
    {kMenuNoDocument, kMenu2},
    {kMenuTest, kMenu3},
    {kMenuSection, kMenu4},
};

// clang-format on

} // namespace qx::res
