#pragma once

#include "fw/core/result.h"

#include <QString>

#include <memory>

class CQxIdxDoc;
namespace fw {
class IniFile;
}
class QPrintDialog;
class QPrinter;
class QWidget;

// The test window's Print and Print Preview, and the printing of a test without the print
// dialog (Print Batch, or a test marked to print so). Every way starts with the same check:
// a test without a normal print font is refused with its message and nothing else happens.
// The whole test is laid out once per run while "Reading Test Data" shows, then the pages
// are drawn; a run whose layout failed prints nothing.
//
// The printer handed in holds the teacher's choices and is never painted on: each run
// prints on a printer of its own set up like it, so a run that fails or is cancelled ends
// with its own printer and every later run (to paper or to a file) starts afresh.
class CPrintCommands {
public:
    // File Print: the print dialog on printer (over parent) unless the test prints without
    // it, then the pages chosen there. Before the dialog the printer's file is set to the
    // test's name with ".pdf" in the test's folder, for when the teacher prints to a file.
    // True when pages were printed.
    static bool Print(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent);
    // Every page on printer as it is set up, no dialog; into outputFile (a PDF) instead of
    // the printer's own output when that is given. True when printed.
    static bool PrintWithoutDialog(CQxIdxDoc& doc, const QPrinter& printer,
                                   QWidget* parent = nullptr, const QString& outputFile = {});
    // File Print Preview: the laid-out pages in a preview window with page buttons and a
    // button to print them. It shows one page or two side by side as [Settings]
    // PreviewPages of profile says (1 or 2, default 1), and writes the teacher's choice back
    // when it closes. Fails when that write fails (nothing else is reported there); ok when
    // nothing was written.
    [[nodiscard]] static fw::Status Preview(CQxIdxDoc& doc, const QPrinter& printer,
                                            QWidget* parent, fw::IniFile* profile = nullptr);

    // Printer Setup: the print dialog as a chooser of the printer and its page (its button
    // says OK, and it asks nothing about pages to print). Nothing is printed. True on OK,
    // the printer then set up as chosen.
    static bool PrintSetup(QPrinter& printer, QWidget* parent);

    // Whether printer writes to a file rather than to paper.
    static bool PrintsToFile(const QPrinter& printer);
    // A printer set up as settings is: the printer or the file, page layout, copies,
    // duplex, colour, page order and document name.
    static std::unique_ptr<QPrinter> CopyPrinter(const QPrinter& settings);
    // The PDF file a test prints to by default: its name with ".pdf" in its folder.
    static QString DefaultPdfPath(const CQxIdxDoc& doc);
};
