#pragma once

// Every text the program shows in a message box, in one place, as the program has always
// worded them (typos included: users and manuals quote them).
namespace qx::msg {

inline constexpr const char* kAppTitle = "Quendrix for Windows";

// Test index and its sections.
inline constexpr const char* kNotTestIndex = "The selected file is not a test index (*.idx)";
inline constexpr const char* kCloseSectionsFirst = "You must close all sections before closing the index";
inline constexpr const char* kCloseSectionsBeforeSaveAs =
    "You must close all sections before saving the test under another name";
inline constexpr const char* kSectionIsOpen = "The section is open";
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
    "MATCHING -- Select the letter from the right column that best matches the number in the left "
    "column.",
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
    {"Unable to Save Essay file", "Unable to open Essay file", "Not enough memory to read Essay file"},
    {"Unable to Save Multiple Choice file", "Unable to open Mult file",
     "Not enough memory to read Mult file"},
    {"Unable to Save Match file", "Unable to open Match file",
     "Not enough memory to read Matching file"},
    {"Unable to Save Tf file", "Unable to open Tf file", "Not enough memory to read Tf file"},
    {"Unable to Save Ident file", "Unable to open Ident file", "Not enough memory to read Ident file"},
    {"Unable to Save Groupiple Choice file", "Unable to open Group file",
     "Not enough memory to read Group file"},
};

// Section window titles: the section file's name followed, without a blank, by the suffix
// of its type code.
inline constexpr const char* kSectionTitleSuffix[6] = {
    "(Essay)", "(Multiple Choice)", "(Matching)", "(True/False)", "(Identification)", "(Group Answer)",
};

// Printing: preparing the job, the print fonts, the page replay and its footer.
inline constexpr const char* kNoPrintFont =
    "No font selected. You must select a printer font from the page setup window";
inline constexpr const char* kReadingTestData = "Reading Test Data";
inline constexpr const char* kUnableToCreateNormalFont = "Unable to create normal font. (print_test)";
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

} // namespace qx::msg
