#pragma once

class CQxIdxDoc;
class QPrinter;
class QWidget;

// The test window's Print and Print Preview, and the printing of a test without the print
// dialog (Print Batch, or a test marked to print so). Every way starts with the same check:
// a test without a normal print font is refused with its message and nothing else happens.
// The whole test is laid out once per run while "Reading Test Data" shows, then the pages
// are drawn; a run whose layout failed prints nothing.
class CPrintCommands {
public:
    // File Print: the print dialog on printer (over parent) unless the test prints without
    // it, then the pages chosen there. True when pages were printed.
    static bool Print(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent);
    // Every page on printer as it is set up, no dialog. True when printed.
    static bool PrintWithoutDialog(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent = nullptr);
    // File Print Preview: the laid-out pages in a preview window with page buttons and a
    // button to print them.
    static void Preview(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent);
};
