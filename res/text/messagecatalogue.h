#pragma once

#include "fw/core/frameworkstrings.h"

// Every text the program shows in a message box, in one place, as the program has always
// worded them (typos included: users and manuals quote them).
namespace qx::msg {

inline constexpr const char* kAppTitle = "Quendrix for Windows";

// Test index and its sections.
inline constexpr const char* kNotTestIndex = "The selected file is not a test index (*.idx)";
inline constexpr const char* kCloseSectionsFirst =
    "You must close all sections before closing the index";
inline constexpr const char* kCloseSectionsBeforeSaveAs =
    "You must close all sections before saving the test under another name";
inline constexpr const char* kSectionIsOpen = "The section is open";
// Save As onto a test another window shows (%1: that test's index).
inline constexpr const char* kTestOpenElsewhere =
    "The test %1 is open in another window. Close it before saving this test under its name";
inline constexpr const char* kUnableToDeleteFile = "Unable to delete file";
inline constexpr const char* kNoMoreSections = "No more sections can be added to this test";
inline constexpr const char* kUnknownType = "Unknown";

// Index file.
inline constexpr const char* kErrorSavingIndex = "Error saving test Index to disk";
inline constexpr const char* kReadingIdx = "Reading *.idx file";
inline constexpr const char* kErrorReadingIdx = "Error reading test *.idx from disk";
inline constexpr const char* kConvertVersion1 =
    "This test in version 1.x format. After saving this test, you will not be able to open it "
    "with version 1.x. Continue?";

// Page settings and the settings template.
inline constexpr const char* kErrorSavingHeading = "Error saving standard heading to disk";
inline constexpr const char* kErrorOpeningTemplate = "Error opening template file";
inline constexpr const char* kErrorOpeningTemplateArchive = "Error opening template file archive";
inline constexpr const char* kTemplateFromTest =
    "New Tests will be created using the current test's page settings";
inline constexpr const char* kTemplateStandard =
    "New Tests will be created using the standard page settings";

// Page settings a new test starts with, and the file that can replace them.
inline constexpr const char* kTemplateFileName = "Template.dat";
inline constexpr const char* kStandardHeadingSuffix = ".hed";
inline constexpr const char* kDefaultInstructions[6] = {
    "ESSAY -- Write your answer(s) to the following question(s) in the space provided.",
    "MULTIPLE CHOICE -- Write the letter of your choice on the blank line.",
    // One element, two lines: the parentheses say the concatenation is meant.
    ("MATCHING -- Select the letter from the right column that best matches the number in the "
     "left column."),
    "TRUE/FALSE -- Indicate whether each statement is True or False.",
    "IDENTIFICATION -- Write a brief answer to the following questions(s) in the space provided.",
    "GROUP ANSWER -- Write the letter of your choice from the answers above the question.",
};
inline constexpr const char* kDefaultHeading1 = "Name";
inline constexpr const char* kDefaultHeading2 = "Student No.";
inline constexpr const char* kDefaultHeading3 = "Date";

// Section-file copying. The missing blank before "not" is the program's own wording.
inline constexpr const char* kFilePrefix = "File ";
inline constexpr const char* kNotFoundSuffix = "not found";
inline constexpr const char* kUnableToOpenFile = "Unable to open file ";
inline constexpr const char* kErrorAddingSection =
    "Error adding section to test. Your disk may be full or write protected.";

// Section files, by section type code: cannot save, cannot open, no memory.
struct SectionFileMessages {
    const char* save;
    const char* open;
    const char* memory;
};
inline constexpr SectionFileMessages kSectionFile[6] = {
    {"Unable to Save Essay file", "Unable to open Essay file",
     "Not enough memory to read Essay file"},
    {"Unable to Save Multiple Choice file", "Unable to open Mult file",
     "Not enough memory to read Mult file"},
    {"Unable to Save Match file", "Unable to open Match file",
     "Not enough memory to read Matching file"},
    {"Unable to Save Tf file", "Unable to open Tf file", "Not enough memory to read Tf file"},
    {"Unable to Save Ident file", "Unable to open Ident file",
     "Not enough memory to read Ident file"},
    {"Unable to Save Groupiple Choice file", "Unable to open Group file",
     "Not enough memory to read Group file"},
};

// Section window titles: the section file's name followed, without a blank, by the suffix
// of its type code.
inline constexpr const char* kSectionTitleSuffix[6] = {
    "(Essay)",      "(Multiple Choice)", "(Matching)",
    "(True/False)", "(Identification)",  "(Group Answer)",
};

// Printing: preparing the job, the print fonts, the page replay and its footer.
inline constexpr const char* kNoPrintFont =
    "No font selected. You must select a printer font from the page setup window";
inline constexpr const char* kReadingTestData = "Reading Test Data";
inline constexpr const char* kUnableToCreateNormalFont =
    "Unable to create normal font. (print_test)";
inline constexpr const char* kUnableToSetNormalFont = "Unable to set Normal font. (print_test)";
inline constexpr const char* kUnableToSelectUnderlineFont = "Unable to select Underline font";
inline constexpr const char* kUnableToSelectBoldFont = "Unable to select Bold font";
inline constexpr const char* kUnableToSelectItalicFont = "Unable to select Italic font";
inline constexpr const char* kUnableToSelectInstructionFont = "Unable to select Instruction font";
inline constexpr const char* kUnableToSelectScriptFont = "Unable to select script font";
inline constexpr const char* kUnableToSelectHeadingFont = "Unable to select heading font";
inline constexpr const char* kUnableToSelectNormalFont = "Unable to select Normal font";
inline constexpr const char* kPrintCanceled = "Print canceled or in error";
// Page footer: the page printed and the page count, in printf form.
inline constexpr const char* kPageFooter = "%d of %d";

// Bitmaps of questions; the path follows each text.
inline constexpr const char* kInvalidBitmapScale = "Invalid scale facter on bitmap: ";
inline constexpr const char* kErrorReadingBitmap = "Error reading bitmap: ";
// The bitmap commands of the section editors.
inline constexpr const char* kInsertQuestionForBitmap =
    "You must insert a question to add a BMP file";
inline constexpr const char* kSelectBmpFile = "You must select a *.bmp file";
inline constexpr const char* kBitmapScaleRange = "Enter a integer scale percentage of 25 to 1000";
inline constexpr const char* kNoBitmapInQuestion = "The current question does not contain a bitmap";
inline constexpr const char* kErrorCallingImageEditor = "Error calling Paint Brush";
inline constexpr const char* kBitmapFilterName = "BMP Files (*.bmp)";

// Laying a test out for printing. Each failure names the routine that failed.
inline constexpr const char* kNoRoomForText =
    "The page settings leave no room for text (print_test)";
// The three heading rows: the left text, then the student field.
inline constexpr const char* kUnableToPrintHeadingLine[3] = {
    "Unable to print Heading line 1 (print_heading)",
    "Unable to print Heading line 2 (print_heading)",
    "Unable to print Heading line 3 (print_heading)",
};
inline constexpr const char* kUnableToPrintHeadingField[3] = {
    "Unable to print Heading line 1a (print_heading)",
    "Unable to print Heading line 2a (print_heading)",
    "Unable to print Heading line 3a (print_heading)",
};
inline constexpr const char* kUnableToPrintTitleLine = "Unable to print title line.(start_secton)";
inline constexpr const char* kUnableToPrintText = "Unable to print text.(print_text)";
inline constexpr const char* kUnableToPrintTextLetter =
    "Unable to print text letter.(print_Multtext)";
inline constexpr const char* kUnableToPrintNumberEssay =
    "Unable to print question number line.(PrintEssay)";
inline constexpr const char* kUnableToPrintNumberIdent =
    "Unable to print question number line.(PrintIdent)";
// Also the True/False and Group Answer labels.
inline constexpr const char* kUnableToPrintNumberMultChoice =
    "Unable to print question number line.(PrintMultChoice)";
inline constexpr const char* kUnableToPrintNumberMultChoice2 =
    "Unable to print question number line2.(PrintMultChoice)";
inline constexpr const char* kUnableToPrintNumberMatching =
    "Unable to print question number line.(PrintMatching)";
// Printed where a text goes on at the top of the next page.
inline constexpr const char* kMoreText = "(MORE)";
inline constexpr const char* kMoreAnswers = "(MORE ANSWERS ON NEXT PAGE)";
// Question number labels (printf form): at the left margin (Essay, Identification), and
// right-aligned before the text (the others); the Matching answer key's letter room.
inline constexpr const char* kNumberLabel = "%d. ";
inline constexpr const char* kRightNumberLabel = " %d. ";
inline constexpr const char* kMatchingKeyTemplate = "WW";

// Batch tests: generating them from a test and printing a folder of them.
inline constexpr const char* kNoQuestionsSelected = "No questions were selected";
inline constexpr const char* kGeneratingTests = "Generating Tests";
inline constexpr const char* kGenerationComplete = "Test generation is complete";
inline constexpr const char* kBatchFromBatch = "Batch tests cannot be generated from a batch test";
// A run that could not read or write every file: the first line, then one line per file.
inline constexpr const char* kGenerationIncomplete =
    "Test generation is not complete. These files could not be read or written:";
inline constexpr const char* kCouldNotRead = "Could not read ";
inline constexpr const char* kCouldNotWrite = "Could not write ";
// The last line when more files failed than the message lists (%1: how many more).
inline constexpr const char* kAndMoreFiles = "... and %1 more";
inline constexpr const char* kNoBatchTests = "No batch tests found in this directory";
inline constexpr const char* kNormalFontNotSet = "Normal Font type is not set";
inline constexpr const char* kPrintingComplete = "Printing is complete";
// Printer Setup chooses the printer and its page; it prints nothing.
inline constexpr const char* kPrintSetupCaption = "Print Setup";
inline constexpr const char* kOkButton = "OK";
// %1: the folder the printer's files went to (one file a test, named after it).
inline constexpr const char* kBatchPrintedToFiles =
    "Printing is complete. Each test was written to its own file in %1";
inline constexpr const char* kBatchTestOpen =
    "A batch test of this folder is open. Close it before printing the batch tests.";
// %1: tests not printed, %2: batch tests found.
inline constexpr const char* kBatchNotPrinted = "%1 of %2 batch tests were not printed";
// Print Batch titles each test with the first one's title and its number.
inline constexpr const char* kBatchTitleSuffix = " - %02d";

// The application: start-up, File New and File Open, the tool bar setting.
inline constexpr const char* kIniFileName = "quendrix.ini";
inline constexpr const char* kNewTestName = "New Test Name";
inline constexpr const char* kOnlyTestIndex =
    "Only Test Index files (*.idx) may be opened by the File Open command";
inline constexpr const char* kToolBarSizeNextStart =
    "The tool bar size will change the next time you start Quendrix";
// The file box captions of File Open and Print Batch, and the File menu's first recent-file
// item while the list is empty.
inline constexpr const char* kOpenCaption = "Open";
inline constexpr const char* kRecentFilePlaceholder = "Recent File";
// Document strings of the test and section windows: filter name and extension, and the
// test file type's name the desktop shows.
inline constexpr const char* kTestFilterName = "TEST Files (*.idx)";
inline constexpr const char* kTestFilterExt = ".idx";
inline constexpr const char* kTestFileTypeName = "TEST File Type";
// Print Batch's own label of the same filter.
inline constexpr const char* kPrintBatchFilterName = "Tests (*.idx)";
inline constexpr const char* kSectionFilterName = "SECTION Files (*.999)";
inline constexpr const char* kSectionFilterExt = ".999";
// What a new test or section file holds before its first save.
inline constexpr const char* kPlaceholderContents = "dummy";

// The test window's section commands.
inline constexpr const char* kSelectSectionToView = "You must select a section to view";
inline constexpr const char* kSectionAlreadyOpen = "That section is already open";
inline constexpr const char* kSelectSectionTitle = "You must select a section title to change";
inline constexpr const char* kSelectSectionToDelete = "You must select a section to delete";
inline constexpr const char* kConfirmDeleteSection =
    "You are about to delete an entire test section. This data CAN NOT be recovered! Continue?";
inline constexpr const char* kSelectSectionToMove = "You must select a section to move";
inline constexpr const char* kRearrangeHint =
    "Double-click on the section BELOW where you wish to move to";
inline constexpr const char* kRearrangeCanceled = "Rearrange canceled";
inline constexpr const char* kCannotMoveOntoItself = "You can not move an item onto itself";
inline constexpr const char* kSelectSectionToCopy = "You must select a section to copy";
inline constexpr const char* kClipboardError =
    "Clipboard error. It may be in use by another application";
inline constexpr const char* kNothingToPaste = "Nothing to paste";

// Section editors: Move; Get Questions.
inline constexpr const char* kSelectOneQuestion = "You must select at least one question";
inline constexpr const char* kMoveLimit = "You can only move 200 questions at a time";

// Page Setup: the checks of the Layout page, in the order they are made. The upper bounds
// are the largest values the settings' 16-bit fields hold.
inline constexpr const char* kUnderlineSizeZero = "Underline size must be greater than zero";
inline constexpr const char* kUnderlineSizeTooLarge =
    "Underline size must not be greater than 32767";
inline constexpr const char* kEssaySpaceNegative = "Essay Space must not be less than zero";
inline constexpr const char* kEssaySpaceTooLarge = "Essay Space must not be greater than 32767";
inline constexpr const char* kIdentSpaceNegative =
    "Identification Space must not be less than zero";
inline constexpr const char* kIdentSpaceTooLarge =
    "Identification Space must not be greater than 32767";
inline constexpr const char* kTopMarginRange =
    "Top Margin must not be less than 0 or greater than 40";
inline constexpr const char* kBottomMarginRange =
    "Bottom Margin must not be less than 0 or greater than 40";
inline constexpr const char* kRightMarginRange =
    "Right Margin must not be less than 0 or greater than 40";
inline constexpr const char* kLeftMarginRange =
    "Left Margin must not be less than 0 or greater than 40";
inline constexpr const char* kPageNbrRange =
    "Page Nbr must not be less than -32768 or greater than 32767";

// Get Questions: the source test's sections and questions.
inline constexpr const char* kNoSectionsOfType = "Test does not contain any sections of this type";
inline constexpr const char* kSelectSection = "You must select a section";
inline constexpr const char* kEmptySection = "Empty section";
inline constexpr const char* kDuplicatesNotAdded =
    "One or more duplicate questions were selected. The duplicates were not added.";

// The spelling check. Two blanks after "question", as the program has always said it.
inline constexpr const char* kSpellingComplete = "The spelling check is complete";
inline constexpr const char* kSpellingQuestionNumberError =
    "Spelling checking question  number Error";
inline constexpr const char* kSpellingError = "An Error occurred during the Spelling Check";

// Section editors.
inline constexpr const char* kBitmapChangesDiscarded =
    "Question %d changes have been discarded. You have edited the BMP file constant.";
inline constexpr const char* kScrambleQuestions = "Scramble the questions?";
inline constexpr const char* kScrambleQuestionsAnswers = "Scramble the questions and answers?";
inline constexpr const char* kStringNotFound = "String was not found";
inline constexpr const char* kFirstItemAnswerGroup = "The first item must be an Answer Group";
inline constexpr const char* kSelectTextArea =
    "You must select a text area before using this command";
inline constexpr const char* kNoNewLineInAnswers = "New Line is not allowed in answers";
inline constexpr const char* kMustNotSelectText = "You must not select a text area.";
inline constexpr const char* kCharactersLeftOut = fw::strings::kCharactersLeftOut;
// Text put into a box went past the most a box holds (%1: that number of characters).
// A section window whose file was not read whole: its caption's end, and Save in it.
inline constexpr const char* kReadOnlySectionSuffix = " [read-only]";
inline constexpr const char* kReadOnlySectionNotSaved =
    "This section could not be read whole, so it is shown read-only: saving it would lose "
    "the questions that were not read. Its file was not changed.";
inline constexpr const char* kTextCut =
    "A question, answer or choice holds at most %1 characters: the rest of the text was left out.";
// The number label of a slot, and the answer window's caption after the section's title.
inline constexpr const char* kSlotLabel = "%1.";
inline constexpr const char* kAnswersCaption = " Answers - %1";
inline constexpr const char* kAnswersCaptionNoQuestion = " Answers";

} // namespace qx::msg
