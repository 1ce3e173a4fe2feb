#include "app/printcommands.h"

#include "app/profilekeys.h"
#include "fw/ui/modalrunner.h"
#include "model/essaydoc.h"
#include "model/qxidxdoc.h"
#include "fw/core/inifile.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A test of ten essay questions (about three pages) with a normal print font.
class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CEssayDoc essays(dir.filePath("BIO.001"));
        for (int i = 1; i <= 10; ++i)
            essays.AddQuestion(QStringLiteral("Question number %1?").arg(i), "answer");
        ASSERT_TRUE(essays.SaveFile());
        CQxIdxDoc writer;
        writer.SetNameAndDir("BIO", dir.path() + u'/');
        writer.SetDefaultPageSettings();
        CPageSettings settings;
        writer.GetPageSettings(settings);
        // Both commands refuse to start without a normal font, as WithoutANormalFontNothingStarts
        // shows, so the fixture has to name one.
        settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Liberation Serif");
        settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -100;
        writer.SetPageSettings(settings);
        // The extension and the count of 10 must agree with the essay file saved above as BIO.001.
        writer.AddSection(0, 10, "Essays", ".001");
        ASSERT_TRUE(writer.OnSaveDocument(dir.filePath("BIO.idx")));
        ASSERT_TRUE(doc.OnOpenDocument(dir.filePath("BIO.idx")))
            << sink.texts().join("; ").toStdString();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
    }

    // Without pdfinfo, pdfPages would return 0 and fail its callers, so they ask here first and
    // skip.
    static bool havePdfinfo() { return !QStandardPaths::findExecutable("pdfinfo").isEmpty(); }
    static constexpr const char* kNoPdfinfo = "pdfinfo (poppler-utils) is needed to read the PDF";

    // Pages of the written PDF by pdfinfo; 0 when it tells none.
    int pdfPages() const {
        QProcess p;
        p.start("pdfinfo", {dir.filePath("out.pdf")});
        p.waitForFinished();
        // A line such as "Pages:           3" is cut after its six-character label and trimmed,
        // which gives 3. A missing PDF yields no such line and the loop falls through to 0.
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return 0;
    }

    QTemporaryDir dir;
    fw::RecordingMessageSink sink;
    // Built from sink, so it must stay below it: members are destroyed in reverse order, which
    // keeps sink alive as long as guard.
    fw::ScopedMessageSink guard{sink};
    CQxIdxDoc doc;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintCommandsTest, PrintShowsTheDialogAndPrintsTheChosenPages) {
    int dialogs = 0;
    ModalRunner::Scoped answer([&](QDialog& d) {
        dialogs += dynamic_cast<QPrintDialog*>(&d) != nullptr;
        // Print puts a file name of its own on the printer before the dialog opens, so out.pdf has
        // to be set again here or pdfPages would look at the wrong file.
        printer.setOutputFileName(dir.filePath("out.pdf")); // the teacher's own file name
        // Page 2 alone must give a PDF of one page; a range that was ignored would give two or
        // more.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(CPrintCommands::Print(doc, printer, nullptr));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(sink.empty()) << sink.texts().join("; ").toStdString();
    if (!havePdfinfo())
        GTEST_SKIP() << kNoPdfinfo;
    EXPECT_EQ(pdfPages(), 1);
}

// Printing to a file offers the test's name in the test's folder; the PDF is titled with the
// test's title.
TEST_F(PrintCommandsTest, APdfDefaultsToTheTestsNameAndTitle) {
    CPageSettings settings;
    doc.GetPageSettings(settings);
    settings.m_strTitle = QStringLiteral("Cells and Tissues");
    doc.SetPageSettings(settings);
    QTemporaryDir elsewhere;
    // A name left over from another folder must be replaced before the dialog opens. The callback
    // reads the name at that moment, because it is what the user would be offered.
    printer.setOutputFileName(QDir(elsewhere.path()).filePath("elsewhere.pdf"));
    QString offered;
    ModalRunner::Scoped answer([&](QDialog&) {
        offered = printer.outputFileName();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(CPrintCommands::Print(doc, printer, nullptr));
    EXPECT_EQ(offered, dir.filePath("BIO.pdf"));
    EXPECT_EQ(printer.docName(), QStringLiteral("Cells and Tissues"));
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath("elsewhere.pdf")));
    if (!havePdfinfo())
        GTEST_SKIP() << kNoPdfinfo;
    QProcess p;
    p.start("pdfinfo", {dir.filePath("BIO.pdf")});
    p.waitForFinished();
    // The run of spaces is pdfinfo's own column layout, so this match depends on it as well as on
    // the title.
    EXPECT_TRUE(p.readAllStandardOutput().contains("Title:           Cells and Tissues"));
}

// A job that fails leaves the printer as the teacher set it up: changing its file works and
// the next print to a PDF comes out whole.
TEST_F(PrintCommandsTest, AFailedJobLeavesThePrinterUsable) {
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat); // a PDF without a file: the job cannot start
    EXPECT_FALSE(CPrintCommands::PrintWithoutDialog(doc, broken));
    EXPECT_FALSE(CPrintCommands::PrintWithoutDialog(doc, broken));
    // QPrinter refuses a new file name while a job is active, so this call shows that the two
    // failed jobs were ended properly.
    broken.setOutputFileName(dir.filePath("out.pdf"));
    EXPECT_EQ(broken.outputFileName(), dir.filePath("out.pdf"));
    EXPECT_NE(broken.printerState(), QPrinter::Active);
    EXPECT_TRUE(CPrintCommands::PrintWithoutDialog(doc, broken));
    // And through the print dialog, as the teacher would go on.
    QFile::remove(dir.filePath("BIO.pdf"));
    ModalRunner::Scoped answer([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(CPrintCommands::Print(doc, broken, nullptr));
    EXPECT_TRUE(QFile::exists(dir.filePath("BIO.pdf")));
    if (!havePdfinfo())
        GTEST_SKIP() << kNoPdfinfo;
    EXPECT_GE(pdfPages(), 2); // the print without the dialog, into out.pdf
}

TEST_F(PrintCommandsTest, MarkedTestPrintsEveryPageWithoutTheDialog) {
    doc.m_bPrintNoDialog = true;
    int dialogs = 0;
    // Rejected is the telling answer here: a dialog shown in spite of the flag would be counted
    // and would also make Print return false.
    ModalRunner::Scoped answer([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(CPrintCommands::Print(doc, printer, nullptr));
    EXPECT_EQ(dialogs, 0);
    if (!havePdfinfo())
        GTEST_SKIP() << kNoPdfinfo;
    EXPECT_GE(pdfPages(), 2);
}

TEST_F(PrintCommandsTest, CancelledDialogPrintsNothing) {
    ModalRunner::Scoped answer([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(CPrintCommands::Print(doc, printer, nullptr));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
}

TEST_F(PrintCommandsTest, PreviewShowsTheLaidOutPages) {
    int previewPages = 0;
    ModalRunner::Scoped answer([&](QDialog& d) {
        if (auto* widget = d.findChild<QPrintPreviewWidget*>()) {
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(CPrintCommands::Preview(doc, printer, nullptr));
    EXPECT_GE(previewPages, 2);
    EXPECT_TRUE(sink.empty()) << sink.texts().join("; ").toStdString();
}

// The preview opens with one page or two as the INI file says, and keeps the teacher's
// choice there.
TEST_F(PrintCommandsTest, PreviewPagesComeFromAndGoToTheIni) {
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    const QString section = QString::fromLatin1(qx::profile::kSettings);
    const QString key = QString::fromLatin1(qx::profile::kPreviewPages);
    struct Case {
        int stored; // -1: no entry
        QPrintPreviewWidget::ViewMode shown;
        const char* choose; // the button pressed in the preview, or null
        int written;
    };
    const Case cases[] = {
        {-1, QPrintPreviewWidget::SinglePageView, nullptr, 1},
        {2, QPrintPreviewWidget::FacingPagesView, nullptr, 2},
        {1, QPrintPreviewWidget::SinglePageView, "facingModeAction", 2},
        {2, QPrintPreviewWidget::FacingPagesView, "singleModeAction", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0)
            ASSERT_TRUE(ini.WriteProfileInt(section, key, c.stored));
        else
            QFile::remove(dir.filePath("quendrix.ini"));
        QPrintPreviewWidget::ViewMode shown = QPrintPreviewWidget::AllPagesView;
        ModalRunner::Scoped answer([&](QDialog& d) {
            if (auto* widget = d.findChild<QPrintPreviewWidget*>())
                shown = widget->viewMode();
            if (c.choose)
                if (auto* action = d.findChild<QAction*>(c.choose))
                    action->trigger();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(CPrintCommands::Preview(doc, printer, nullptr, &ini));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fw::IniFile(dir.filePath("quendrix.ini")).GetProfileInt(section, key, -1),
                  c.written);
    }
}

TEST_F(PrintCommandsTest, WithoutANormalFontNothingStarts) {
    CPageSettings settings;
    doc.GetPageSettings(settings);
    settings.m_fonts[CPageSettings::kNormalFont] = LogFont{};
    doc.SetPageSettings(settings);
    int dialogs = 0;
    ModalRunner::Scoped answer([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(CPrintCommands::Print(doc, printer, nullptr));
    EXPECT_TRUE(CPrintCommands::Preview(doc, printer, nullptr));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(sink.texts(), QStringList(2, QString::fromLatin1(qx::msg::kNoPrintFont)));
}

TEST_F(PrintCommandsTest, AFailedLayoutPutsNothingOnThePrinter) {
    CPageSettings settings;
    doc.GetPageSettings(settings);
    settings.m_nMargins[0] = 30000; // a top margin below the foot of the page
    doc.SetPageSettings(settings);
    // This call keeps the printer's own file name, so a job begun before the layout failed would
    // have left out.pdf behind.
    EXPECT_FALSE(CPrintCommands::PrintWithoutDialog(doc, printer));
    EXPECT_FALSE(sink.empty()); // the layout said why
    EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
}

} // namespace
