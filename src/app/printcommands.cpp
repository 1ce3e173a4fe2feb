#include "app/printcommands.h"

#include "fw/ui/modalrunner.h"
#include "model/qxidxdoc.h"
#include "print/printjob.h"
#include "print/qtprintdevice.h"
#include "fw/ui/noticewindow.h"
#include "messagecatalogue.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// One run over printer: pages from..to (0 for the last), the device finished so a PDF is
// really written. The test is laid out first on a stand-in of the same page and resolution
// while "Reading Test Data" shows, so a layout that fails leaves the printer untouched: not
// even a blank sheet comes out.
bool printPages(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent, int from, int to) {
    PrintJob job(doc);
    QBuffer discard;
    discard.open(QIODevice::WriteOnly);
    QPdfWriter standIn(&discard);
    standIn.setPageLayout(printer.pageLayout());
    QtPrintDevice measuring(standIn);
    {
        fw::NoticeWindow notice(QString::fromLatin1(qx::msg::kReadingTestData), parent);
        notice.showNow();
        if (!job.Begin(measuring))
            return false;
    }
    // The job makes its fonts again on the printer; both devices live until it ends.
    QtPrintDevice device(printer);
    const bool printed = job.Print(device, from, to > 0 ? to : job.PageCount());
    job.End(device);
    return device.Finish() && printed;
}

} // namespace

bool CPrintCommands::PrintWithoutDialog(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent) {
    if (!PrintJob::CanPrint(doc))
        return false;
    return printPages(doc, printer, parent, 1, 0);
}

bool CPrintCommands::Print(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent) {
    if (!PrintJob::CanPrint(doc))
        return false;
    if (doc.m_bPrintNoDialog)
        return printPages(doc, printer, parent, 1, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        return printPages(doc, printer, parent, printer.fromPage(), printer.toPage());
    return printPages(doc, printer, parent, 1, 0);
}

void CPrintCommands::Preview(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent) {
    if (!PrintJob::CanPrint(doc))
        return;
    QPrintPreviewDialog dialog(&printer, parent);
    // Each request paints every page afresh on the printer the preview hands over; the
    // device is made inside the request so its resolution is set before painting starts.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc, parent](QPrinter* target) { printPages(doc, *target, parent, 1, 0); });
    ModalRunner::run(dialog);
}
