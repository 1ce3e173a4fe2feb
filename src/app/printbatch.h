#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CPageSettings;
class CQxIdxDoc;
class QPrinter;
class QWidget;

// Print Batch: prints every batch test of a folder ("batch" + two digits + ".idx", in name
// order) with the page settings of the first one, edited once in the Page Setup sheet, and
// each test's number after the title (" - 01", " - 02", ...; a test's number is its place
// in that order, also when an earlier one could not be read).
//
// The tests are read into documents of the command's own and printed from there, never
// through a window, and only the first readable test's index is ever rewritten (after OK
// on the sheet with a normal font chosen). The command refuses while a batch test of the
// folder is open in a window, since its window and the files would then disagree.
//
// When the printer writes to a file, every test goes to a file of its own named after it
// ("batch01.pdf", ...) in the folder of the printer's file (the batch folder when it has
// none); a name already taken gets a number ("batch01 (2).pdf"), so no file is ever written
// over. The closing message then says where the files are.
class CPrintBatch {
public:
    struct Seams {
        // The path of any file in the wanted folder (the name itself need not exist);
        // empty when the user cancelled.
        std::function<QString()> chooseFile;
        // Runs the Page Setup sheet on settings; true on OK, settings then holding the
        // user's choices.
        std::function<bool(CPageSettings&)> runSheet;
        // Prints one test on the current printer without the print dialog, into outputFile
        // instead when that is given; true when it was printed.
        std::function<bool(CQxIdxDoc&, const QString& outputFile)> printTest;
        // Where the printer's file is: none when it prints on paper, else the folder of its
        // file (empty when it names none).
        std::function<std::optional<QString>()> fileFolder;
        // The paths of the tests open in windows.
        std::function<QStringList()> openTests;
    };

    struct Outcome {
        enum class Status {
            Cancelled, // no folder chosen
            NoTests,   // "No batch tests found in this directory"
            Refused,   // a batch test is open, or the sheet's normal font is not set
            Printed,   // every test was tried
        };
        Status status = Status::Cancelled;
        int found = 0;     // batch tests of the folder
        int printed = 0;   // of them, printed
        QStringList files; // the files written, when the printer writes to files
    };

    explicit CPrintBatch(Seams seams);

    // The whole command: asks for the folder, then PrintFolder.
    Outcome OnPrintBatch();
    // From the folder on (with its trailing '/'): the sheet on the first readable batch
    // test, its index rewritten on OK, every test printed, and the closing message:
    // "Printing is complete" when every test printed (with the folder of the files, when
    // printed to files), else how many did not (exclamation).
    Outcome PrintFolder(const QString& dir);

private:
    bool AnyOpen(const QString& dir, const QStringList& names) const;
    // The settings every test prints with; false when the command must end.
    bool SettingsStep(const QString& dir, const QStringList& names, CPageSettings& settings);

    Seams m_seams;
};

// The File menu's Print Batch command: the folder through the installed file prompter,
// the Page Setup sheet over parent, printing on the application's current printer, and the
// tests of the application's test windows counting as open.
void RunPrintBatchCommand(QWidget* parent);
