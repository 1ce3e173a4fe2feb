#pragma once

#include "print/printfonts.h"
#include "print/printitem.h"
#include "print/printlayout.h"

#include <QString>

#include <vector>

class CQxIdxDoc;
class PrintDevice;

// One print job of a test, without any window: what the test window's print hooks do.
//   Begin      (begin printing)  lays the whole test out and makes the print fonts;
//   PrintPage  (print a page)    draws one page's items and its "n of m" footer;
//   End        (end printing)    frees the items and the fonts.
// Print preview may draw a page any number of times; drawing only reads the items.
//
// A job whose layout failed prints nothing (the layout showed why). The first failed
// output step (the printer was cancelled or failed) is reported once, "Print canceled or in
// error", and ends the job: later pages are not drawn.
//
// With Qt: a QtPrintDevice on the printer of the print (or preview) request; Begin once,
// then Print(device, first, last) for each request (a preview refresh may bring a new
// device: Print makes the fonts on it), End, and Finish the device.
class PrintJob {
public:
    // The test is read when the job begins and when bitmaps are drawn; not owned, it must
    // outlive the job.
    explicit PrintJob(const CQxIdxDoc& doc) : m_doc(doc) {}
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Whether the test can be printed at all: false after "No font selected. You must
    // select a printer font from the page setup window" when no normal font was chosen.
    static bool CanPrint(const CQxIdxDoc& doc);

    // Lays the test out on the device (with the busy cursor) and makes the print fonts on
    // it. False when the test cannot be printed or the layout failed, after the messages;
    // the job then has no pages.
    bool Begin(PrintDevice& dc);
    // Begun, with pages to print, and not ended or failed.
    bool IsReady() const { return m_bReady && !m_bFailed; }
    // Pages of the laid-out job (1 at least once begun); 0 before Begin or after a failed one.
    int PageCount() const { return m_bReady ? m_layout.LayoutPage() : 0; }

    // Makes the print fonts on the device, for drawing on a device the job did not begin on
    // (each new device, even one at the address of an earlier one).
    void AttachDevice(PrintDevice& dc);
    // Draws page (1..PageCount) on the device: its items in their fonts, bitmaps scaled, and
    // the footer "page of count" centred on the line lines-per-page less the bottom margin
    // when the page number setting is 1 or more. The fonts are those of the device the job
    // began on or was last attached to (another one gets them made first). False when the
    // job is not ready, the page is out of range, or an output step failed (reported once;
    // the job has failed).
    bool PrintPage(PrintDevice& dc, int page);
    // Attaches the device, then draws pages from..to (each end moved into 1..PageCount, so a
    // range past the end prints the last page), starting a new device page before each but
    // the first. False as PrintPage, or when a new page cannot be started.
    bool Print(PrintDevice& dc, int from, int to);

    // Frees the items and deletes the print fonts on the device (End() without one only
    // forgets them, for a device that is gone).
    void End(PrintDevice& dc);
    void End();

    // Reported failure of an output step.
    bool HasFailed() const { return m_bFailed; }

    // The items as print items of their own (a copy).
    std::vector<CPrintItem> Items() const { return m_layout.Items(); }
    const CPrintLayout& Layout() const { return m_layout; }

    // The footer of page: "%d of %d" with the page and the page count.
    QString FooterText(int page) const;

    // Draws a bitmap item: the bitmap read again from its reference, scaled, at (x, y); or,
    // when the reference or file is bad, its message text there in the current font.
    // False when the device failed.
    bool DrawBitmapItem(int x, int y, const QString& reference, PrintDevice& dc);

private:
    bool DrawFooter(PrintDevice& dc, int page);
    // Notes where each page's items begin, so drawing a page does not search the job.
    void IndexPages();
    // Reports the first failed output step and ends the job; always false.
    bool Failed();

    const CQxIdxDoc& m_doc;
    CPrintLayout m_layout;
    CPrintFonts m_printFonts;
    // For page p (1..PageCount), the index of its first item; the item count when it has
    // none. Empty while the job is not begun.
    std::vector<qsizetype> m_pageStarts;
    const PrintDevice* m_fontDevice = nullptr; // identity only: the device the fonts are on
    int m_nCurStyle = kStyleNormal;
    bool m_bReady = false;
    bool m_bFailed = false;
};
