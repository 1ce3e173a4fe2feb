#pragma once

// Command ids, kept as the program has always numbered them (help topics, accelerators
// and tests refer to them).
namespace qx::cmd {

// File menu.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
// The recent-file list: the first of four consecutive ids.
inline constexpr int kFileMru1 = 57616;
inline constexpr int kFileMruCount = 4;
inline constexpr int kAppExit = 57665;

// Edit menu of the section windows.
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;

// Window and Help menus.
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpUsing = 57668;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kDefaultHelp = 57671;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;

// The test window.
inline constexpr int kPageSetup = 32772;
inline constexpr int kRearrange = 32774;
inline constexpr int kCopySection = 32775;
inline constexpr int kPasteSection = 32776;
inline constexpr int kDeleteSection = 32777;
inline constexpr int kViewSection = 32783;
inline constexpr int kSectionTitle = 32800;
inline constexpr int kAddEssay = 32801;
inline constexpr int kAddMultipleChoice = 32802;
inline constexpr int kAddMatching = 32803;
inline constexpr int kAddTrueFalse = 32804;
inline constexpr int kAddIdentification = 32805;
inline constexpr int kAddGroupAnswer = 32807;
inline constexpr int kBatchTests = 32812;
inline constexpr int kPrintBatch = 32813;
inline constexpr int kLargeButtons = 32828;     // menu without a document
inline constexpr int kLargeButtonsView = 32829; // test window's menu
inline constexpr int kTemplate = 32830;

// The section windows.
inline constexpr int kAnswers = 32784;
inline constexpr int kPageDown = 32785;
inline constexpr int kPageUp = 32786;
inline constexpr int kInsertQuestion = 32787;
inline constexpr int kDeleteQuestion = 32788;
inline constexpr int kMove = 32791;
inline constexpr int kScrambleQuestions = 32792;
inline constexpr int kGetQuestions = 32794;
inline constexpr int kInsertGroupAnswer = 32808;
inline constexpr int kGroupChoices = 32809;
inline constexpr int kBitmap = 32810;
inline constexpr int kEditInsertBitmap = 32811;
inline constexpr int kBold = 32816;
inline constexpr int kItalic = 32817;
inline constexpr int kUnderline = 32818;
inline constexpr int kSubscript = 32819;
inline constexpr int kSuperscript = 32820;
inline constexpr int kCheckSpelling = 32821;
inline constexpr int kNewLine = 32822;
inline constexpr int kScrambleQuestionsAnswers = 32832;
inline constexpr int kCheckSpellingSingle = 32836;

} // namespace qx::cmd
