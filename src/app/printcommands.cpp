#include "app/printcommands.h"

#include "app/profilekeys.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"
#include "print/printjob.h"
#include "print/qtprintdevice.h"
#include "fw/core/inifile.h"
#include "fw/ui/modalrunner.h"
#include "fw/ui/noticewindow.h"
#include "messagecatalogue.h"

#include <QAction>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

namespace {

// The test's title names the document (a PDF's title, a print queue's job).
QString DocumentName(const CQxIdxDoc& doc) {
    CPageSettings settings;
    doc.GetPageSettings(settings);
    return settings.m_strTitle.isEmpty() ? doc.GetTitle() : settings.m_strTitle;
}

// One run over target: pages from..to (0 for the last), the device finished so a PDF is
// really written. The test is laid out first on a stand-in of the same page and resolution
// while "Reading Test Data" shows, so a layout that fails leaves the printer untouched: not
// even a blank sheet comes out.
bool printPages(CQxIdxDoc& doc, QPrinter& target, QWidget* parent, int from, int to) {
    PrintJob job(doc);
    QBuffer discard;
    discard.open(QIODevice::WriteOnly);
    QPdfWriter standIn(&discard);
    standIn.setPageLayout(target.pageLayout());
    QtPrintDevice measuring(standIn);
    {
        fw::NoticeWindow notice(QString::fromLatin1(qx::msg::kReadingTestData), parent);
        notice.showNow();
        if (!job.Begin(measuring))
            return false;
    }
    // The job makes its fonts again on the printer; both devices live until it ends.
    QtPrintDevice device(target);
    const bool printed = job.Print(device, from, to > 0 ? to : job.PageCount());
    job.End(device);
    return device.Finish() && printed;
}

// The run on a printer of its own, set up as settings (and into outputFile when given).
bool printCopy(CQxIdxDoc& doc, const QPrinter& settings, QWidget* parent, int from, int to,
               const QString& outputFile = {}) {
    std::unique_ptr<QPrinter> printer = CPrintCommands::CopyPrinter(settings);
    printer->setDocName(DocumentName(doc));
    if (!outputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(outputFile);
    }
    return printPages(doc, *printer, parent, from, to);
}

} // namespace

bool CPrintCommands::PrintSetup(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromLatin1(qx::msg::kPrintSetupCaption));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The dialog's button would say "Print"; here it only confirms the choice.
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QString::fromLatin1(qx::msg::kOkButton));
    return ModalRunner::run(dialog) == QDialog::Accepted;
}

bool CPrintCommands::PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

std::unique_ptr<QPrinter> CPrintCommands::CopyPrinter(const QPrinter& settings) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (settings.outputFormat() == QPrinter::NativeFormat && !settings.printerName().isEmpty())
        printer->setPrinterName(settings.printerName());
    else
        printer->setOutputFormat(settings.outputFormat());
    if (!settings.outputFileName().isEmpty())
        printer->setOutputFileName(settings.outputFileName());
    printer->setPageLayout(settings.pageLayout());
    printer->setCopyCount(settings.copyCount());
    printer->setCollateCopies(settings.collateCopies());
    printer->setDuplex(settings.duplex());
    printer->setColorMode(settings.colorMode());
    printer->setPageOrder(settings.pageOrder());
    printer->setFullPage(settings.fullPage());
    printer->setDocName(settings.docName());
    printer->setCreator(settings.creator());
    printer->setPdfVersion(settings.pdfVersion());
    return printer;
}

QString CPrintCommands::DefaultPdfPath(const CQxIdxDoc& doc) {
    return doc.GetTestPath() + QStringLiteral(".pdf");
}

bool CPrintCommands::PrintWithoutDialog(CQxIdxDoc& doc, const QPrinter& printer, QWidget* parent,
                                        const QString& outputFile) {
    if (!PrintJob::CanPrint(doc))
        return false;
    return printCopy(doc, printer, parent, 1, 0, outputFile);
}

bool CPrintCommands::Print(CQxIdxDoc& doc, QPrinter& printer, QWidget* parent) {
    if (!PrintJob::CanPrint(doc))
        return false;
    if (doc.m_bPrintNoDialog)
        return printCopy(doc, printer, parent, 1, 0);
    // The dialog offers these for a print to a file; a printer for paper keeps its output.
    printer.setDocName(DocumentName(doc));
    if (PrintsToFile(printer) && !doc.GetTestPath().isEmpty())
        printer.setOutputFileName(DefaultPdfPath(doc));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        return printCopy(doc, printer, parent, printer.fromPage(), printer.toPage());
    return printCopy(doc, printer, parent, 1, 0);
}

fw::Status CPrintCommands::Preview(CQxIdxDoc& doc, const QPrinter& printer, QWidget* parent,
                                   fw::IniFile* profile) {
    if (!PrintJob::CanPrint(doc))
        return {};
    // The preview paints on a printer of its own: a print from it that fails stays there.
    std::unique_ptr<QPrinter> own = CopyPrinter(printer);
    own->setDocName(DocumentName(doc));
    QPrintPreviewDialog dialog(own.get(), parent);
    // Each request paints every page afresh on the printer the preview hands over; the
    // device is made inside the request so its resolution is set before painting starts.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc, parent](QPrinter* target) { printPages(doc, *target, parent, 1, 0); });
    const QString section = QString::fromLatin1(qx::profile::kSettings);
    const QString key = QString::fromLatin1(qx::profile::kPreviewPages);
    const int pages = profile ? profile->GetProfileInt(section, key, 1) : 1;
    // Through the dialog's own buttons, so they show the mode that is on.
    const char* mode = pages == 2 ? "facingModeAction" : "singleModeAction";
    if (auto* action = dialog.findChild<QAction*>(QString::fromLatin1(mode)))
        action->trigger();
    ModalRunner::run(dialog);
    if (!profile)
        return {};
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) {
        const QPrintPreviewWidget::ViewMode shown = widget->viewMode();
        if (shown != QPrintPreviewWidget::AllPagesView)
            return profile->WriteProfileInt(section, key,
                                            shown == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
    }
    return {};
}
