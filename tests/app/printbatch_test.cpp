/*
 * Exercises the command that prints a series of numbered tests in one go. The fixture hands the
 * command replacements for its file dialog, settings sheet, printing and list of open tests; these
 * answer from the fixture's fields and record each call, so a test sets the fields, runs the
 * command, and then compares the records, the messages and the files on disk. Index files are real
 * and live in a temporary folder. Two tests near the end use a real PDF printer. Records pile up
 * over several runs within a test, so they are cleared where a later run is counted afresh.
 */
#include "app/printbatch.h"
#include "app/printcommands.h"

#include "model/essaydoc.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"

#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

QString Text(const char* s) {
    return QString::fromLatin1(s);
}

// A failed ASSERT leaves only this helper, not the test that called it, but the test is still
// marked as failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a file that can't be opened apart from an empty one in comparisons.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One print the command asked for.
struct Print {
    // The document's own path, which shows which test was printed and in what order.
    QString path;
    // A copy taken when printing was asked for, so later changes to the document don't show here.
    CPageSettings settings;
    bool noDialog;
    bool modified;
    int sections;
    // Empty when the print goes to paper.
    QString outputFile;
};

class PrintBatchTest : public ::testing::Test {
protected:
    QString dir() const { return m_dir.path() + u'/'; }
    QString path(const QString& name) const { return dir() + name; }

    // The page settings of batch test n as generation would give them: the source test's,
    // here made to differ per file so the tests can tell whose settings printed.
    static CPageSettings SettingsOf(int n) {
        // Teacher and left margin depend on n: test 2 has "Teacher 2" and a margin of 7. The title
        // is the same for all, so a number seen in a printed title must come from the command.
        CPageSettings s;
        s.SetDefaults();
        s.m_strTitle = QStringLiteral("Unit Test");
        s.m_strTeacher = QStringLiteral("Teacher %1").arg(n);
        s.m_nMargins[CPageSettings::kLeft] = qint16(5 + n);
        s.m_fonts[CPageSettings::kNormalFont].SetFaceName("Liberation Serif");
        s.m_fonts[CPageSettings::kNormalFont].lfHeight = -83;
        s.m_nOutputType = 1;
        return s;
    }

    // Writes a batch index of n sections with the given settings (input, not a golden).
    void WriteTest(const QString& name, const CPageSettings& settings, int sections = 1) {
        CQxIdxDoc doc;
        // Takes the name without its extension: "batch01.idx" gives "batch01".
        doc.SetNameAndDir(name.left(name.lastIndexOf(u'.')), dir()); // saving copies no sections
        doc.SetPageSettings(settings);
        for (int s = 0; s < sections; ++s)
            doc.AddSection(0, 2, QStringLiteral("Part %1").arg(s + 1),
                           QStringLiteral(".00%1").arg(s + 1));
        ASSERT_TRUE(doc.OnSaveDocument(path(name)));
    }
    void WriteSeries(int count) {
        // Pads the number to two digits, so 1 gives "batch01.idx"; the command doesn't accept a
        // single digit.
        for (int n = 1; n <= count; ++n)
            WriteTest(QStringLiteral("batch%1.idx").arg(n, 2, 10, QLatin1Char('0')), SettingsOf(n));
    }

    // The replacements hold a pointer to the fixture, so they must not be kept beyond the test.
    // They read its fields when called, which lets a test change a field between two runs.
    CPrintBatch::Seams Seams() {
        CPrintBatch::Seams seams;
        // An empty name stands for Cancel in the file dialog.
        seams.chooseFile = [this] {
            ++m_chooserCalls;
            return m_chosen;
        };
        seams.runSheet = [this](CPageSettings& settings) {
            ++m_sheetRuns;
            // Copied before the edit, so a test can see what the sheet was opened with.
            m_sheetGot = settings;
            // Cancel leaves the settings as they came.
            if (!m_sheetOk)
                return false;
            m_sheetEdit(settings);
            return true;
        };
        seams.printTest = [this](CQxIdxDoc& doc, const QString& outputFile) {
            CPageSettings s;
            doc.GetPageSettings(s);
            // Recorded before the outcome is known, so a test that fails to print is in the list
            // too.
            m_prints.push_back({doc.GetPathName(), s, doc.m_bPrintNoDialog, doc.IsModified(),
                                int(doc.Sections().size()), outputFile});
            if (m_realPrinter)
                return CPrintCommands::PrintWithoutDialog(doc, *m_realPrinter, nullptr, outputFile);
            // Called after the record is added, so the first print has number 1.
            return m_printResult(int(m_prints.size()));
        };
        seams.fileFolder = [this] { return m_fileFolder; };
        seams.openTests = [this] { return m_open; };
        return seams;
    }
    // Builds a new command for each run, so nothing but the fixture's fields and the files carries
    // over.
    CPrintBatch::Outcome Run() {
        CPrintBatch command(Seams());
        return command.OnPrintBatch();
    }
    QStringList Titles() const {
        QStringList out;
        for (const Print& p : m_prints)
            out << p.settings.m_strTitle;
        return out;
    }

    // Declared before m_chosen, whose initializer already asks for the folder's path.
    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    // Comes after the sink it refers to, so it is destroyed first.
    fw::ScopedMessageSink m_scope{m_sink};
    QString m_chosen = dir() + "PATH"; // the file dialog's name need not exist
    bool m_sheetOk = true;
    std::function<void(CPageSettings&)> m_sheetEdit = [](CPageSettings& s) {
        s.m_nMargins[CPageSettings::kTop] = 9;
        s.m_strHeading1 = QStringLiteral("Full name");
        s.m_fonts[CPageSettings::kNormalFont].SetFaceName("Liberation Sans");
    };
    std::function<bool(int)> m_printResult = [](int) { return true; };
    QStringList m_open;
    // Three states: no value means paper, an empty string means a file printer without a file name
    // yet, and anything else is the folder for the output files.
    std::optional<QString> m_fileFolder; // none: the printer prints on paper
    // Not owned; the test that sets it keeps the printer alive while the command runs.
    QPrinter* m_realPrinter = nullptr;   // print for real on it instead of recording only
    CPageSettings m_sheetGot;
    std::vector<Print> m_prints;
    int m_chooserCalls = 0;
    int m_sheetRuns = 0;
};

// The first test's settings go through the sheet once and then apply to the whole series, with
// only the title differing by " - 01", " - 02" and so on. The number belongs to the print alone:
// the document isn't marked as modified, and the first file is stored with its plain title.
TEST_F(PrintBatchTest, PrintsEveryTestWithTheFirstsConfirmedSettingsAndItsNumber) {
    WriteSeries(3);
    const QByteArray second = Bytes(path("batch02.idx"));
    const QByteArray third = Bytes(path("batch03.idx"));

    const CPrintBatch::Outcome outcome = Run();
    EXPECT_EQ(outcome.status, CPrintBatch::Outcome::Status::Printed);
    EXPECT_EQ(outcome.found, 3);
    EXPECT_EQ(outcome.printed, 3);
    EXPECT_EQ(m_sheetRuns, 1);
    EXPECT_EQ(m_sheetGot, SettingsOf(1));
    EXPECT_EQ(Titles(), (QStringList{"Unit Test - 01", "Unit Test - 02", "Unit Test - 03"}));
    // Applies the same edit as the sheet to get the expected settings: top margin 9, a new heading
    // and another font.
    CPageSettings confirmed = SettingsOf(1);
    m_sheetEdit(confirmed);
    for (size_t i = 0; i < m_prints.size(); ++i) {
        CPageSettings expected = confirmed;
        expected.m_strTitle = Titles()[qsizetype(i)];
        EXPECT_EQ(m_prints[i].settings, expected) << i;
        EXPECT_TRUE(m_prints[i].noDialog);
        EXPECT_FALSE(m_prints[i].modified);
        EXPECT_EQ(m_prints[i].sections, 1);
        EXPECT_EQ(m_prints[i].path, path(QStringLiteral("batch0%1.idx").arg(i + 1)));
    }
    // Only the first file takes the confirmed settings, with its own title.
    EXPECT_EQ(Bytes(path("batch02.idx")), second);
    EXPECT_EQ(Bytes(path("batch03.idx")), third);
    CQxIdxDoc first;
    ASSERT_TRUE(first.OnOpenDocument(path("batch01.idx")));
    CPageSettings stored;
    first.GetPageSettings(stored);
    EXPECT_EQ(stored, confirmed);
    EXPECT_EQ(first.Sections().size(), 1);
    ASSERT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kPrintingComplete)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Information);
}

// Cancel drops the sheet's changes but not the printing. "Teacher 1" on all three prints shows
// that the second and third tests still give up their own settings for the first's.
TEST_F(PrintBatchTest, CancelOnTheSheetStillPrintsEveryTestWithTheFirstsSettings) {
    WriteSeries(3);
    const QByteArray first = Bytes(path("batch01.idx"));
    m_sheetOk = false;
    EXPECT_EQ(Run().printed, 3);
    EXPECT_EQ(Titles(), (QStringList{"Unit Test - 01", "Unit Test - 02", "Unit Test - 03"}));
    for (const Print& p : m_prints)
        EXPECT_EQ(p.settings.m_strTeacher, QStringLiteral("Teacher 1"));
    EXPECT_EQ(Bytes(path("batch01.idx")), first);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kPrintingComplete)});
}

TEST_F(PrintBatchTest, OkWithoutANormalFontPrintsAndWritesNothing) {
    WriteSeries(2);
    const QByteArray first = Bytes(path("batch01.idx"));
    // A one-letter face name counts as no font, just like an empty one.
    for (const char* face : {"", "A"}) {
        m_sink.clear();
        m_sheetEdit = [face](CPageSettings& s) {
            s.m_fonts[CPageSettings::kNormalFont].SetFaceName(QString::fromLatin1(face));
            s.m_nMargins[CPageSettings::kTop] = 9;
        };
        EXPECT_EQ(Run().status, CPrintBatch::Outcome::Status::Refused) << face;
        EXPECT_TRUE(m_prints.empty()) << face;
        // The sheet also changed the top margin, so an unchanged file shows that the refusal comes
        // before anything is saved.
        EXPECT_EQ(Bytes(path("batch01.idx")), first) << face;
        ASSERT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kNormalFontNotSet)});
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    }
}

TEST_F(PrintBatchTest, NoneFoundAndCancelSayWhatTheyShould) {
    // Files that only begin with "batch" are no batch tests.
    WriteTest("Batch Chemistry.idx", SettingsOf(1));
    WriteTest("batchnotes.idx", SettingsOf(1));
    WriteTest("batch1.idx", SettingsOf(1));
    // A folder with a fitting name must not be taken for a test either.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch05.idx"));
    EXPECT_EQ(Run().status, CPrintBatch::Outcome::Status::NoTests);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kNoBatchTests)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(m_sheetRuns, 0);
    EXPECT_TRUE(m_prints.empty());

    // A cancelled file dialog ends the command without a message, unlike a folder with no batch
    // tests.
    m_sink.clear();
    m_chosen.clear();
    EXPECT_EQ(Run().status, CPrintBatch::Outcome::Status::Cancelled);
    EXPECT_TRUE(m_sink.empty());
    EXPECT_EQ(m_sheetRuns, 0);
}

TEST_F(PrintBatchTest, OnlyStrictNamesInNameOrder) {
    // Written out of order, so the folder's own order is not the names'.
    for (int n : {3, 1, 4, 2})
        WriteTest(QStringLiteral("batch%1.idx").arg(n, 2, 10, QLatin1Char('0')), SettingsOf(n));
    // The name matches whatever its case, and sorting ignores case too: by plain character codes
    // "BATCH05.IDX" would come before the lowercase names.
    WriteTest("BATCH05.IDX", SettingsOf(5));
    WriteTest("Batch Chemistry.idx", SettingsOf(9));
    const QByteArray user = Bytes(path("Batch Chemistry.idx"));
    EXPECT_EQ(Run().printed, 5);
    QStringList printed;
    for (const Print& p : m_prints)
        printed << QFileInfo(p.path).fileName();
    EXPECT_EQ(printed, (QStringList{"batch01.idx", "batch02.idx", "batch03.idx", "batch04.idx",
                                    "BATCH05.IDX"}));
    EXPECT_EQ(Titles().back(), QStringLiteral("Unit Test - 05"));
    EXPECT_EQ(m_sheetGot, SettingsOf(1));
    EXPECT_EQ(Bytes(path("Batch Chemistry.idx")), user);
}

TEST_F(PrintBatchTest, RefusedWhileABatchTestIsOpen) {
    WriteSeries(3);
    const QByteArray first = Bytes(path("batch01.idx"));
    // The window's document, with edits not yet saved.
    CQxIdxDoc open;
    ASSERT_TRUE(open.OnOpenDocument(path("batch02.idx")));
    open.SetPathName(path("batch02.idx"), false);
    CPageSettings edited = SettingsOf(2);
    edited.m_strTitle = QStringLiteral("Being edited");
    open.SetPageSettings(edited);
    // The open test is listed with "/./" in its path, so it is found only if paths are compared in
    // a normalized form, not as text. The other open test isn't a batch test and doesn't matter.
    m_open = {path("MATH.IDX"), m_dir.path() + "/./batch02.idx"};

    EXPECT_EQ(Run().status, CPrintBatch::Outcome::Status::Refused);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kBatchTestOpen)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_TRUE(m_prints.empty());
    EXPECT_EQ(m_sheetRuns, 0);
    EXPECT_EQ(Bytes(path("batch01.idx")), first);
    // The refusal must leave the open window's unsaved edits alone, both the flag and the
    // settings.
    EXPECT_TRUE(open.IsModified());
    CPageSettings now;
    open.GetPageSettings(now);
    EXPECT_EQ(now, edited);

    // Another folder's test of the same name does not count.
    m_sink.clear();
    m_open = {QStringLiteral("/elsewhere/batch02.idx")};
    EXPECT_EQ(Run().printed, 3);
}

TEST_F(PrintBatchTest, AnUnreadableFirstTestIsSkippedAndNeverRewritten) {
    WriteSeries(3);
    QFile broken(path("batch01.idx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The length is given because the data contains a zero byte, at which a plain string would
    // end.
    broken.write(QByteArray("\x02\x00\x05garbage and then the file ends", 33));
    broken.close();
    const QByteArray before = Bytes(path("batch01.idx"));

    const CPrintBatch::Outcome outcome = Run();
    EXPECT_EQ(Bytes(path("batch01.idx")), before);
    // The sheet and the settings come from the next test; its number stays 2.
    EXPECT_EQ(m_sheetGot, SettingsOf(2));
    EXPECT_EQ(Titles(), (QStringList{"Unit Test - 02", "Unit Test - 03"}));
    EXPECT_EQ(outcome.found, 3);
    EXPECT_EQ(outcome.printed, 2);
    CQxIdxDoc second;
    ASSERT_TRUE(second.OnOpenDocument(path("batch02.idx")));
    CPageSettings stored;
    second.GetPageSettings(stored);
    EXPECT_EQ(stored.m_nMargins[CPageSettings::kTop], 9);
    // The reader's own message, then the summary instead of success.
    ASSERT_FALSE(m_sink.empty());
    // The arguments are the tests left out and the tests found: 1 of 3.
    EXPECT_EQ(m_sink.texts().back(), Text(qx::msg::kBatchNotPrinted).arg(1).arg(3));
    EXPECT_EQ(m_sink.messages().back().icon, fw::Icon::Exclamation);
    EXPECT_FALSE(m_sink.texts().contains(Text(qx::msg::kPrintingComplete)));
}

TEST_F(PrintBatchTest, ATestThatFailsToPrintIsCounted) {
    WriteSeries(3);
    // Only the second print fails. The third is still tried, which gives three recorded prints but
    // two counted as printed.
    m_printResult = [](int n) { return n != 2; };
    const CPrintBatch::Outcome outcome = Run();
    EXPECT_EQ(outcome.printed, 2);
    EXPECT_EQ(m_prints.size(), 3u);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kBatchNotPrinted).arg(1).arg(3)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
}

// The command's own printing: the whole test on the printer as it is set up, no dialog.
TEST_F(PrintBatchTest, PrintsATestWithoutTheDialog) {
    // Writes the section file that the index below refers to by ".001", so that the test has
    // questions to print.
    CEssayDoc questions(path("batch01.001"));
    questions.AddQuestion("Why is the sky blue?", "Scattering");
    questions.AddQuestion("Why is grass green?", "Chlorophyll");
    ASSERT_TRUE(questions.SaveFile());
    WriteTest("batch01.idx", SettingsOf(1));
    CQxIdxDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path("batch01.idx")));

    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no printer to be installed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("out.pdf"));
    EXPECT_TRUE(CPrintCommands::PrintWithoutDialog(doc, printer));
    // PDF files begin with this signature, so real output was written.
    EXPECT_TRUE(Bytes(path("out.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(m_sink.empty());

    // Without a normal font the print job refuses, and nothing is written.
    CPageSettings none = SettingsOf(1);
    // Replaces the whole font, so no face name is left from the settings above.
    none.m_fonts[CPageSettings::kNormalFont] = LogFont{};
    doc.SetPageSettings(none);
    printer.setOutputFileName(path("none.pdf"));
    EXPECT_FALSE(CPrintCommands::PrintWithoutDialog(doc, printer));
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kNoPrintFont)});
    EXPECT_FALSE(QFileInfo::exists(path("none.pdf")));
}

// A printer writing to a file gets one file a test, named after it, beside its own file; a
// name already taken is never written over.
TEST_F(PrintBatchTest, ToAFileEachTestGetsItsOwnFileAndNoneIsWrittenOver) {
    WriteSeries(3);
    ASSERT_TRUE(QDir(dir()).mkdir("out"));
    const QString out = path("out/");
    // Takes the name that the second test would get, so that test moves on to "batch02 (2).pdf"
    // while the others keep their plain names.
    WriteFile(out + "batch02.pdf", "an earlier print");
    m_fileFolder = path("out");
    const CPrintBatch::Outcome outcome = Run();
    EXPECT_EQ(outcome.printed, 3);
    QStringList files;
    for (const Print& p : m_prints)
        files << p.outputFile;
    const QStringList expected = {out + "batch01.pdf", out + "batch02 (2).pdf",
                                  out + "batch03.pdf"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(outcome.files, expected);
    EXPECT_EQ(Bytes(out + "batch02.pdf"), "an earlier print");
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kBatchPrintedToFiles).arg(out)});

    // A printer writing to a file it has not named yet puts them beside the tests.
    m_prints.clear();
    m_sink.clear();
    // An empty string is a value, unlike the reset further down, so this still means printing to
    // files.
    m_fileFolder = QString();
    Run();
    ASSERT_EQ(m_prints.size(), 3u);
    // The earlier run only recorded its prints and wrote no PDF, so the plain names are still
    // free.
    EXPECT_EQ(m_prints[0].outputFile, path("batch01.pdf"));
    EXPECT_EQ(m_prints[2].outputFile, path("batch03.pdf"));

    // On paper no file is named.
    m_prints.clear();
    m_fileFolder.reset();
    Run();
    ASSERT_EQ(m_prints.size(), 3u);
    EXPECT_TRUE(m_prints[1].outputFile.isEmpty());
}

// End to end on a PDF printer: the file the teacher printed before stays, and every batch
// test is in its own PDF with its own number in the title.
TEST_F(PrintBatchTest, BatchToPdfWritesEveryTestWhole) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (int n = 1; n <= 3; ++n) {
        // Gives each test its own question file, named to match the index that WriteSeries makes
        // next.
        CEssayDoc questions(path(QStringLiteral("batch%1.001").arg(n, 2, 10, QLatin1Char('0'))));
        questions.AddQuestion(QStringLiteral("Question of test %1?").arg(n), "Answer");
        ASSERT_TRUE(questions.SaveFile());
    }
    WriteSeries(3);
    // Stands for the earlier print that the printer's own output name still points to; the batch
    // must send each test to another file and leave this one alone.
    WriteFile(path("Math.pdf"), "the test printed before");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("Math.pdf"));
    m_realPrinter = &printer;
    m_fileFolder = QFileInfo(printer.outputFileName()).absolutePath();
    // Cancel on the sheet keeps the first test's settings, so the titles stay "Unit Test" plus the
    // number.
    m_sheetOk = false;
    const CPrintBatch::Outcome outcome = Run();
    EXPECT_EQ(outcome.printed, 3);
    EXPECT_EQ(Bytes(path("Math.pdf")), "the test printed before");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString pdf = path(QStringLiteral("batch%1.pdf").arg(n, 2, 10, QLatin1Char('0')));
        QProcess p;
        // The dash makes pdftotext write to standard output, which is read only after the process
        // has ended so that the text is complete.
        p.start("pdftotext", {pdf, "-"});
        p.waitForFinished();
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Unit Test - %1").arg(n, 2, 10, QLatin1Char('0'))))
            << text.toStdString();
    }
}

} // namespace
