#include "app/aboutdlg.h"
#include "app/iconbutton.h"
#include "app/recentfilelist.h"
#include "app/splashdlg.h"
#include "model/sectiondoc.h"
#include "fw/core/document.h"
#include "fw/core/inifile.h"
#include "fw/core/messagesink.h"
#include "fw/ui/messageboxsink.h"
#include "app/apptestsupport.h"
#include "commandids.h"
#include "menus.h"
#include "toolbar.h"
#include "messagecatalogue.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace {

using apptest::AppFixture;
using apptest::readBytes;
using apptest::text;
using apptest::writeBytes;

// The bytes of a version 1.x index built from its layout: a 52-byte title, then 60-byte
// records (16-bit type, 16-bit count, 51-byte title, 5-byte extension).
QByteArray version1Index(const QByteArray& title, qint16 type, qint16 count, const QByteArray& name,
                         const QByteArray& ext) {
    // The third argument also cuts a longer title, so the record begins at offset 52 whatever the
    // title's length.
    QByteArray out = title.leftJustified(52, '\0', true);
    // Four bytes hold the type at offset 0 and the count at offset 2, both little-endian. With 51
    // and 5 bytes more the record comes to 60, and the whole index to 112.
    QByteArray record(4, '\0');
    qToLittleEndian<qint16>(type, record.data());
    qToLittleEndian<qint16>(count, record.data() + 2);
    record += name.leftJustified(51, '\0', true);
    record += ext.leftJustified(5, '\0', true);
    return out + record;
}

// ---- Rules without windows --------------------------------------------------------------

TEST(CommandLine, OnlyDashEIsTheIgnoredSwitch) {
    struct Case {
        QStringList args;
        QString path;
    };
    // A dash followed by E in either case is ignored, whatever comes after it, while "-x" is taken
    // as a path. "/Embedding.idx" is a path too, since a slash does not start a switch here. Of
    // two names the first counts.
    const Case cases[] = {
        {{}, {}},
        {{"-e"}, {}},
        {{"-Embedding"}, {}},
        {{"-E"}, {}},
        {{"/exams/a.idx"}, "/exams/a.idx"},
        {{"/Embedding.idx"}, "/Embedding.idx"},
        {{"-x"}, "-x"},
        {{"test.idx", "more.idx"}, "test.idx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQxApp::CommandLinePath(c.args), c.path) << qPrintable(c.args.join(u' '));
}

TEST(Splash, ExpiresOnlyAfterMoreThan4000MsEvenAcrossTheTickWrap) {
    struct Case {
        quint32 start, now;
        bool expired;
    };
    // Elapsed time is an unsigned 32-bit difference, so it survives the wrap. From 0xFFFFFF00 to
    // 0xE9F is 0xF9F, or 3999 ms, and not expired; to 0xEA1 it is 0xFA1, or 4001 ms, and expired.
    // Exactly 4000 ms, as from 1000 to 5000, still keeps the splash.
    const Case cases[] = {
        {1000, 1000, false},         {1000, 5000, false},
        {1000, 5001, true},          {0xFFFFF000u, 0x100, true}, // 4352 across the wrap
        {0xFFFFFF00u, 0xE9F, false}, {0xFFFFFF00u, 0xEA1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQxApp::SplashExpired(c.start, c.now), c.expired) << c.start << " " << c.now;
}

// The whole logo shows: its right corners (the picture's last column) reach the window's
// right corners, and its top and bottom rows the window's top and bottom.
TEST(Splash, TheLogoIsShownWhole) {
    CSplashDlg splash;
    ASSERT_TRUE(splash.Create());
    const QImage logo = splash.logo().toImage();
    ASSERT_FALSE(logo.isNull());
    const QImage shown = splash.grab().toImage();
    ASSERT_FALSE(shown.isNull());
    // Adds up the differences of the three channels and allows 24 in all: 8, 8 and 8 pass, 9, 8
    // and 8 do not. This leaves room for small changes of colour in drawing.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               24;
    };
    const int w = shown.width();
    const int h = shown.height();
    const int lw = logo.width();
    const int lh = logo.height();
    const struct {
        QPoint window, picture;
    } corners[] = {{{w - 1, 0}, {lw - 1, 0}}, {{w - 1, h - 1}, {lw - 1, lh - 1}}};
    for (const auto& c : corners) {
        // Packs both coordinates into one number for the failure text: x 639 and y 479 would read
        // 6390479.
        SCOPED_TRACE(c.window.x() * 10000 + c.window.y());
        EXPECT_TRUE(near(shown.pixelColor(c.window), logo.pixelColor(c.picture)))
            << shown.pixelColor(c.window).name().toStdString() << " "
            << logo.pixelColor(c.picture).name().toStdString();
    }
}

// The logo read ahead on its own thread is the picture read in place, pixel for pixel.
TEST(Splash, TheLogoReadAheadIsTheLogoReadInPlace) {
    CSplashDlg inPlace;
    ASSERT_TRUE(inPlace.Create());
    CSplashDlg ahead;
    ASSERT_TRUE(ahead.Create(CSplashDlg::ReadLogo()));
    ASSERT_FALSE(inPlace.logo().isNull());
    EXPECT_EQ(ahead.logo().size(), inPlace.logo().size());
    EXPECT_EQ(ahead.logo().toImage(), inPlace.logo().toImage());
    EXPECT_EQ(ahead.grab().toImage(), inPlace.grab().toImage());
}

TEST(RecentFileList, NewestFirstEachPathOnceAtMostFour) {
    CRecentFileList list(4);
    // Adding /a.idx again moves it to the front without repeating it, giving a, c, b. Then /d.idx
    // makes four, and /e.idx pushes out /b.idx, by then the oldest.
    for (const char* p : {"/a.idx", "/b.idx", "/c.idx", "/a.idx", "/d.idx", "/e.idx"})
        list.Add(QString::fromLatin1(p));
    EXPECT_EQ(list.paths(), QStringList({"/e.idx", "/d.idx", "/a.idx", "/c.idx"}));
    list.Add("/C.idx"); // another file on a case-sensitive system
    EXPECT_EQ(list.paths(), QStringList({"/C.idx", "/e.idx", "/d.idx", "/a.idx"}));
    // The index counts from 0 at the newest entry, so 1 takes out /e.idx. The menu number of an
    // entry is its index plus one.
    list.Remove(1);
    EXPECT_EQ(list.paths(), QStringList({"/C.idx", "/d.idx", "/a.idx"}));
    EXPECT_EQ(list.MenuText(0), "&1 /C.idx");
}

TEST(RecentFileList, MenuTextShowsAmpersandsAndShortensLongPaths) {
    CRecentFileList list;
    list.Add("/tests/R&D.idx");
    // A single ampersand in menu text marks the access key, so one that belongs to the path has to
    // be doubled.
    EXPECT_EQ(list.MenuText(0), "&1 /tests/R&&D.idx");
    const QString longPath = QStringLiteral("/home/teacher/") + QString(80, u'x') + "/BIOLOGY.idx";
    // This path has 106 characters. Shortening must take them from the middle and keep the file
    // name, by which the user knows the test.
    list.Add(longPath);
    const QString shown = list.MenuText(0);
    EXPECT_TRUE(shown.endsWith(".../BIOLOGY.idx")) << qPrintable(shown);
    // The 4 leaves room for the "&1 " prefix, which is not part of the shown path.
    EXPECT_LE(shown.size(), CRecentFileList::kMaxShownLength + 4);
}

TEST(RecentFileList, AListWrittenOverAHandEditedOneReadsBackTheSame) {
    // Keys written twice, as a fuzzed INI file had them: the list written over them must
    // read back as it was written, with no stale entry showing through.
    QTemporaryDir dir;
    {
        QFile file(dir.filePath("quendrix.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Recent File List]\nFile1=/a.idx\nFile2=/a.idx\nFile4=/b.idx\n"
                   "File2=/c.idx\nFile4=/d.idx\n");
    }
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    CRecentFileList list(4);
    list.ReadList(ini);
    // The first of two equal keys counts, so the later File2 and File4 lines are not seen. File2
    // then repeats File1 and is dropped, and the gap at File3 does not end the list.
    ASSERT_EQ(list.paths(), QStringList({"/a.idx", "/b.idx"}));
    ASSERT_TRUE(list.WriteList(ini).ok());
    // A new list starts empty, so it holds just what the INI file gives. A File4 entry left
    // behind, such as /d.idx, would turn up here as a third path.
    CRecentFileList back(4);
    back.ReadList(ini);
    EXPECT_EQ(back.paths(), list.paths());
}

TEST(OkCancelMessages, OfferOkAndCancelAndTheSafeAnswerIsCancel) {
    // Rearrange's first step asks with OK and Cancel; without a user the move must not start.
    EXPECT_EQ(fw::SafeAnswer(fw::Buttons::OkCancel), fw::Answer::Cancel);
    const fw::Message message{text(qx::msg::kRearrangeHint), fw::Icon::Information,
                              fw::Buttons::OkCancel, text(qx::msg::kAppTitle)};
    // makeBox only builds the box, so its buttons can be examined without a modal loop. Enter
    // gives OK, while Escape gives Cancel, the same as the answer used when nobody is there.
    std::unique_ptr<QMessageBox> box = fw::MessageBoxSink::makeBox(message, nullptr);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::Cancel), fw::Answer::Cancel);
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::Ok), fw::Answer::Ok);
}

// ---- Start-up ------------------------------------------------------------------------

class StartUp : public AppFixture {};

TEST_F(StartUp, EmptyCommandLineShowsTheSplashUntilMoreThan4000Ms) {
    start();
    ASSERT_NE(app->splash(), nullptr);
    EXPECT_TRUE(app->splash()->isVisible());
    EXPECT_TRUE(app->splash()->painted()); // on the screen before the event loop runs
    EXPECT_EQ(app->m_dwSplashTime, clock.tickCount());
    EXPECT_EQ(app->splash()->titleLabel()->text(), text(qx::msg::kAppTitle));
    EXPECT_FALSE(app->splash()->logo().isNull());
    const QSize icon = CIconButton::SystemIconSize();
    EXPECT_EQ(app->splash()->iconButton()->size(),
              QSize(2 * icon.width() + 8, 2 * icon.height() + 8));
    EXPECT_FALSE(app->splash()->iconButton()->isEnabled());
    clock.advanceTicks(4000);
    EXPECT_TRUE(app->OnIdle());
    EXPECT_NE(app->splash(), nullptr);
    clock.advanceTicks(1);
    EXPECT_FALSE(app->OnIdle());
    EXPECT_EQ(app->splash(), nullptr);
    EXPECT_TRUE(sink.empty());
}

TEST_F(StartUp, AnyCommandLineShowsNoSplash) {
    // The first argument is an ignored switch and the second is taken as a path, yet neither shows
    // the splash: it depends on an empty command line, not on whether a file opens.
    for (const char* arg : {"-e", "-x.idx"}) {
        start({QString::fromLatin1(arg)});
        EXPECT_EQ(app->splash(), nullptr) << arg;
        stop();
    }
}

TEST_F(StartUp, CommandLinePathOpensTheTestInItsCase) {
    apptest::makeTest(dir.path(), "Math", {{0, "Essays", ".001", {"Q1"}}});
    start({path("Math.idx")});
    // Template 0 holds the tests. Section documents of type t are counted under t + 1, so an essay
    // window would show up in openDocuments(1).
    ASSERT_EQ(openDocuments(0), 1);
    auto* doc = dynamic_cast<CQxIdxDoc*>(app->mainFrame()->activeDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), path("Math.idx")); // not upper-cased
    EXPECT_EQ(doc->GetTestPath(), path("Math"));
    EXPECT_EQ(listLines(activeTestView()), QStringList{"Essay - Essays (1)"});
    EXPECT_EQ(app->mainFrame()->menuResourceId(), qx::res::kMenuTest);
}

TEST_F(StartUp, SwitchIsIgnoredAndNoFileOpens) {
    start({"-Embedding"});
    EXPECT_EQ(openDocuments(0), 0);
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(app->mainFrame()->menuResourceId(), qx::res::kMenuNoDocument);
}

TEST_F(StartUp, MaximizedStateAndLargeButtonsComeFromTheIni) {
    ASSERT_TRUE(ini().WriteProfileInt("WindowState", "Maximized", 1));
    ASSERT_TRUE(ini().WriteProfileInt("Options", "LargeToolBar", 1));
    start({"-e"});
    EXPECT_TRUE(app->mainFrame()->isMaximized());
    EXPECT_TRUE(app->m_bLargeToolBar);
    QToolBar* bar = app->mainFrame()->toolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->iconSize(), QSize(24, 23));
    QWidget* newButton = bar->widgetForAction(app->registry().action(qx::cmd::kFileNew));
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->size(), QSize(32, 30));
}

TEST_F(StartUp, FirstStartHasSmallButtonsInTheToolBarOrder) {
    start({"-e"});
    EXPECT_FALSE(app->mainFrame()->isMaximized());
    QToolBar* bar = app->mainFrame()->toolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    std::vector<int> buttons;
    // Separators are recorded as 0, the form in which the button table lists them, so that one
    // comparison covers both order and grouping.
    for (QAction* a : bar->actions())
        buttons.push_back(a->isSeparator() ? 0 : fw::CommandRegistry::commandId(a));
    const std::vector<int> expected(std::begin(qx::res::kToolBarButtons),
                                    std::end(qx::res::kToolBarButtons));
    EXPECT_EQ(buttons, expected);
    for (QAction* a : bar->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << fw::CommandRegistry::commandId(a);
        }
    }
    // Tool tips and status prompts from the prompt strings.
    EXPECT_EQ(app->registry().action(qx::cmd::kPageSetup)->toolTip(), "Page Setup");
    EXPECT_EQ(app->registry().action(qx::cmd::kPageSetup)->statusTip(),
              "Update titles, margins, output options and font selection");
    EXPECT_EQ(app->registry().action(qx::cmd::kRearrange)->statusTip(),
              "Change the print order of the test sections");
    EXPECT_EQ(app->registry().action(qx::cmd::kPageSetup)->shortcut(), QKeySequence("Ctrl+U"));
    EXPECT_EQ(app->registry().action(qx::cmd::kFilePrint)->shortcut(), QKeySequence("Ctrl+P"));
    // Status bar: message pane and the three indicator panes.
    EXPECT_EQ(app->mainFrame()->indicators().size(), 3u);
}

TEST_F(StartUp, WithoutATestWindowOnlyTheMainWindowsCommandsAreEnabled) {
    start({"-e"});
    // Brings the actions' enabled state up to date first, since isEnabled reads only what was last
    // set on the action.
    app->registry().updateAll();
    for (int id : {qx::cmd::kFilePrint, qx::cmd::kFilePrintPreview, qx::cmd::kBatchTests,
                   qx::cmd::kInsertQuestion})
        EXPECT_FALSE(app->registry().action(id)->isEnabled()) << id;
    for (int id : {qx::cmd::kFileNew, qx::cmd::kFileOpen, qx::cmd::kAppAbout,
                   qx::cmd::kLargeButtons, qx::cmd::kPrintBatch})
        EXPECT_TRUE(app->registry().action(id)->isEnabled()) << id;
}

TEST_F(StartUp, RegistersTheTestFileTypeWhenMissing) {
    QTemporaryDir data;
    CQxApp::Options options;
    options.shellIntegration = true;
    // The files go to a temporary data folder and the desktop programs are merely noted in ran, so
    // the user's own file types stay as they are.
    options.dataHome = data.path();
    QStringList ran;
    options.desktopRunner = [&ran](const QString& program, const QStringList&) { ran << program; };
    start({"-e"}, options);
    const QByteArray mime = readBytes(data.path() + "/mime/packages/quendrix.xml");
    EXPECT_TRUE(mime.contains("application/x-quendrix-test")) << mime.constData();
    EXPECT_TRUE(mime.contains("*.idx"));
    EXPECT_TRUE(mime.contains("<comment>TEST File Type</comment>"));
    const QByteArray entry = readBytes(data.path() + "/applications/quendrix.desktop");
    EXPECT_TRUE(entry.contains("MimeType=application/x-quendrix-test")) << entry.constData();
    EXPECT_FALSE(ran.isEmpty());
}

// ---- Main frame ---------------------------------------------------------------------

class MainWindow : public AppFixture {};

TEST_F(MainWindow, CloseWritesPlacementAndBarStateToTheIni) {
    start({"-e"});
    // A maximized window does not store its rectangle on closing, as
    // MaximizedCloseKeepsTheLastRectangle shows, so the window is put in its normal state first.
    app->mainFrame()->showNormal();
    app->mainFrame()->applyPlacementRect(QRect(50, 40, 700, 500));
    // Read back instead of assumed, because the platform may adjust the rectangle that was asked
    // for.
    const QRect placed = app->mainFrame()->placementRect();
    stop();
    EXPECT_EQ(iniInt("WindowState", "Maximized"), 0);
    EXPECT_EQ(iniInt("WindowState", "Left"), placed.left());
    EXPECT_EQ(iniInt("WindowState", "Top"), placed.top());
    // Right and Bottom are stored as one past the last pixel: 50 + 700 gives 750, where
    // QRect::right() would give 749.
    EXPECT_EQ(iniInt("WindowState", "Right"), placed.left() + placed.width());
    EXPECT_EQ(iniInt("WindowState", "Bottom"), placed.top() + placed.height());
    EXPECT_FALSE(ini().GetProfileString("quendrix.ini-Summary", "Bars").isEmpty());

    // The next start takes the rectangle.
    start({"-e"});
    EXPECT_EQ(app->mainFrame()->placementRect().topLeft(), placed.topLeft());
}

TEST_F(MainWindow, LargeButtonsThatCannotBeWrittenSayWhyAndChangeNothing) {
    start({"-e"});
    blockProfile();
    for (int i = 0; i < 2; ++i) { // a command the user gives: told every time
        ASSERT_TRUE(run(qx::cmd::kLargeButtons));
        // The flag and the check mark may change only after the INI file has taken the value.
        // Otherwise this run would show large buttons as chosen while the next start brought small
        // ones.
        EXPECT_FALSE(app->m_bLargeToolBar);
        EXPECT_FALSE(app->registry().query(qx::cmd::kLargeButtons).checked);
    }
    ASSERT_EQ(sink.messages().size(), 2u);
    for (const fw::Message& m : sink.messages()) {
        EXPECT_EQ(m.text, profileNotSaved());
        EXPECT_EQ(m.icon, fw::Icon::Exclamation);
    }
    // The same command succeeds once the file can be written, so the two failures left no trace
    // that blocks a later try.
    unblockProfile();
    sink.clear();
    ASSERT_TRUE(run(qx::cmd::kLargeButtons));
    EXPECT_TRUE(app->m_bLargeToolBar);
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kToolBarSizeNextStart)});
    EXPECT_EQ(ini().GetProfileString("Options", "LargeToolBar"), "1");
}

TEST_F(MainWindow, MaximizedCloseKeepsTheLastRectangle) {
    ASSERT_TRUE(ini().WriteProfileInt("WindowState", "Left", 11));
    ASSERT_TRUE(ini().WriteProfileInt("WindowState", "Bottom", 333));
    start({"-e"});
    app->mainFrame()->showMaximized();
    stop();
    EXPECT_EQ(iniInt("WindowState", "Maximized"), 1);
    EXPECT_EQ(iniInt("WindowState", "Left"), 11);
    EXPECT_EQ(iniInt("WindowState", "Bottom"), 333);
}

TEST_F(MainWindow, ClosingOffersToSaveEveryModifiedTest) {
    apptest::makeTest(dir.path(), "A", {});
    apptest::makeTest(dir.path(), "B", {});
    start({path("A.idx")});
    app->OpenDocumentFile(path("B.idx"));
    for (const auto& doc : app->docTemplate(0)->documents())
        doc->SetModifiedFlag();
    // The first test is answered No and the second Cancel. The questions all come before any
    // window closes, so the test answered No stays open as well.
    sink.script(fw::Answer::No);
    sink.script(fw::Answer::Cancel);
    app->mainFrame()->close();
    EXPECT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(openDocuments(0), 2); // the Cancel kept everything open
    sink.clear();
    sink.script(fw::Answer::No);
    sink.script(fw::Answer::No);
    app->mainFrame()->close();
    EXPECT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(openDocuments(0), 0);
}

TEST_F(MainWindow, LargeButtonsToggleWritesTheIniAndTellsEachTime) {
    start({"-e"});
    // The flag, the check mark and the INI entry follow each toggle at once, but the bar keeps its
    // size until the next start. That is why the message comes on both toggles.
    ASSERT_TRUE(run(qx::cmd::kLargeButtons));
    EXPECT_EQ(ini().GetProfileString("Options", "LargeToolBar"), "1");
    EXPECT_TRUE(app->m_bLargeToolBar);
    EXPECT_EQ(app->registry().query(qx::cmd::kLargeButtons).checked, true);
    ASSERT_TRUE(run(qx::cmd::kLargeButtons));
    EXPECT_EQ(ini().GetProfileString("Options", "LargeToolBar"), "0");
    ASSERT_EQ(sink.messages().size(), 2u);
    for (const fw::Message& m : sink.messages()) {
        EXPECT_EQ(m.text, text(qx::msg::kToolBarSizeNextStart));
        EXPECT_EQ(m.icon, fw::Icon::Information);
    }
    EXPECT_EQ(app->mainFrame()->toolBar()->iconSize(), QSize(16, 15)); // not rebuilt now
}

TEST_F(MainWindow, AboutBoxShowsTitleAndVersion) {
    start({"-e"});
    QString title;
    QStringList labels;
    ModalRunner::Scoped hook([&](QDialog& d) {
        auto* about = dynamic_cast<CAboutDlg*>(&d);
        // Another dialog would leave title and labels empty, so the checks after the command fail
        // instead of reading the wrong box.
        if (!about)
            return int(QDialog::Rejected);
        about->ensureInitialized();
        title = about->windowTitle();
        for (QLabel* l : about->findChildren<QLabel*>())
            labels << l->text();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(run(qx::cmd::kAppAbout));
    EXPECT_EQ(title, "About Quendrix for Windows");
    EXPECT_TRUE(labels.contains("Quendrix for Windows"));
    EXPECT_TRUE(labels.contains("Version 2.0d"));
}

TEST_F(MainWindow, PrinterSetupWorksOnTheApplicationsPrinter) {
    CQxApp::Options options;
    QPrinter* seen = nullptr;
    options.printerSetup = [&seen](QPrinter& printer) {
        seen = &printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    start({"-e"}, options);
    ASSERT_TRUE(run(qx::cmd::kFilePrintSetup));
    // The addresses are compared, not just the settings: a copy handed to the dialog would take
    // the landscape choice and lose it.
    EXPECT_EQ(seen, &app->printer());
    EXPECT_EQ(app->printer().pageLayout().orientation(), QPageLayout::Landscape);
}

// Printer Setup chooses the printer and its page: its button says OK, it offers no pages
// to print, and nothing is printed whatever the answer.
TEST_F(MainWindow, PrinterSetupChoosesWithoutPrinting) {
    start({"-e"});
    QStringList buttons;
    // Starts as true, the value the test does not want, so a dialog that did not appear cannot
    // pass for one without a page range.
    bool pageRange = true;
    int dialogs = 0;
    ModalRunner::Scoped answer([&](QDialog& d) {
        auto* dialog = dynamic_cast<QPrintDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        ++dialogs;
        pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        // Labels are gathered from every button box in the dialog, because the check below must
        // hold for all of them and not just for the OK button.
        for (auto* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(run(qx::cmd::kFilePrintSetup));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(buttons.contains("OK")) << qPrintable(buttons.join(", "));
    for (const QString& b : buttons)
        EXPECT_FALSE(b.contains("Print")) << qPrintable(b);
    EXPECT_FALSE(pageRange);
    EXPECT_NE(app->printer().printerState(), QPrinter::Active);
}

// ---- File New, File Open, filters, recent files ---------------------------------------

class Files : public AppFixture {};

// A Save box for test indexes with this title, giving a bare name ".idx".
void ExpectTestSaveBox(const fw::FilePrompter::Request& request, const char* title) {
    EXPECT_EQ(request.title, title);
    EXPECT_EQ(request.defaultSuffix, "idx");
    EXPECT_EQ(request.filterName, "TEST Files (*.idx)");
    EXPECT_TRUE(request.save);
}

TEST_F(Files, NewTestFromABareNameWithDefaultSettings) {
    start({"-e"});
    // The answer has no extension; the name gets ".idx" on its way to the file, as the checks
    // below on quiz.idx show.
    prompter.answers.push_back(path("quiz"));
    ASSERT_TRUE(run(qx::cmd::kFileNew));
    ASSERT_EQ(prompter.requests.size(), 1u);
    ExpectTestSaveBox(prompter.requests[0], "New Test Name");
    // File New writes only this short text to the new file. The page settings checked next, such
    // as the essay space of 15, are those of the open document.
    EXPECT_EQ(readBytes(path("quiz.idx")), QByteArray("dummy"));
    ASSERT_EQ(openDocuments(0), 1);
    auto* doc = dynamic_cast<CQxIdxDoc*>(app->mainFrame()->activeDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->HasNoSections());
    CPageSettings settings;
    doc->GetPageSettings(settings);
    EXPECT_EQ(settings.m_nEssaySpace, 15);
    EXPECT_TRUE(listLines(activeTestView()).isEmpty());
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    // Lower-case names are listed too: the list tests the upper-cased copy.
    EXPECT_EQ(app->recentFiles().at(0), path("quiz.idx"));
}

// Save As offers test indexes, gives a bare name ".idx", and the main window's caption names
// the new file at once.
TEST_F(Files, SaveAsOffersTestsAddsTheExtensionAndRenamesTheCaption) {
    start({"-e"});
    prompter.answers.push_back(path("quiz"));
    ASSERT_TRUE(run(qx::cmd::kFileNew));
    EXPECT_TRUE(app->mainFrame()->windowTitle().endsWith(" - quiz.idx"))
        << app->mainFrame()->windowTitle().toStdString();
    prompter.answers.push_back(path("final"));
    ASSERT_TRUE(run(qx::cmd::kFileSaveAs));
    ASSERT_EQ(prompter.requests.size(), 2u);
    ExpectTestSaveBox(prompter.requests[1], "Save As");
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_TRUE(QFileInfo(path("final.idx")).isFile());
    // The test stays open through Save As and takes the new path, so later saves go to final.idx.
    fw::Document* doc = app->mainFrame()->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), path("final.idx"));
    EXPECT_EQ(app->mainFrame()->windowTitle(),
              fw::MessageSink::applicationTitle() + " - final.idx");
}

TEST_F(Files, NewTestTakesTheTemplateSettings) {
    {
        // This document is not saved as a test: SaveDefaultTemplate stores just its settings for
        // new tests. It must run before File New, which then gives an essay space of 7 in place of
        // the usual 15.
        CQxIdxDoc source;
        source.SetDefaultPageSettings();
        CPageSettings s;
        source.GetPageSettings(s);
        s.m_nEssaySpace = 7;
        source.SetPageSettings(s);
        ASSERT_TRUE(source.SaveDefaultTemplate());
    }
    start({"-e"});
    // An extension in capitals is accepted as it stands.
    prompter.answers.push_back(path("Chem.IDX"));
    run(qx::cmd::kFileNew);
    auto* doc = dynamic_cast<CQxIdxDoc*>(app->mainFrame()->activeDocument());
    ASSERT_NE(doc, nullptr);
    CPageSettings settings;
    doc->GetPageSettings(settings);
    EXPECT_EQ(settings.m_nEssaySpace, 7);
}

TEST_F(Files, NewRefusesANameThatIsNotATestIndexBeforeWritingAnything) {
    writeBytes(path("notes.txt"), "my notes");
    start({"-e"});
    // The extension has to end the name: notes.txt lacks it, x.idxz runs on after it, and
    // report.idx.txt has it in the middle.
    for (const char* name : {"notes.txt", "x.idxz", "report.idx.txt"}) {
        sink.clear();
        prompter.answers.push_back(path(QString::fromLatin1(name)));
        run(qx::cmd::kFileNew);
        EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kNotTestIndex)}) << name;
        EXPECT_EQ(sink.messages().back().icon, fw::Icon::Exclamation);
    }
    // File New would have replaced the notes with its placeholder text, so unchanged bytes show
    // that the name was checked before the file was opened for writing.
    EXPECT_EQ(readBytes(path("notes.txt")), QByteArray("my notes"));
    EXPECT_FALSE(QFile::exists(path("x.idxz")));
    EXPECT_EQ(openDocuments(0), 0);
}

TEST_F(Files, NewOnAnOpenTestBringsItForwardAndWritesNothing) {
    apptest::makeTest(dir.path(), "Bio", {{1, "Cells", ".001", {"Q"}}});
    const QByteArray before = readBytes(path("Bio.idx"));
    start({path("Bio.idx")});
    // Naming a test that is already open must not take the usual path, which writes placeholder
    // text over the file. The bytes read beforehand are compared for that reason.
    prompter.answers.push_back(path("Bio.idx"));
    run(qx::cmd::kFileNew);
    EXPECT_EQ(readBytes(path("Bio.idx")), before);
    EXPECT_EQ(openDocuments(0), 1);
    EXPECT_TRUE(sink.empty());
}

TEST_F(Files, NewCancelledDoesNothing) {
    start({"-e"});
    run(qx::cmd::kFileNew);
    EXPECT_EQ(openDocuments(0), 0);
    // An unanswered file box counts as Cancel. The folder must then be empty, so not even the
    // placeholder file may have been created.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// File Open and Print Batch label their filters in their own words, but both show tests.
TEST_F(Files, TheOpenBoxesForTestsFilterTheSameFiles) {
    start({"-e"});
    run(qx::cmd::kFileOpen);   // no answer: Cancel
    run(qx::cmd::kPrintBatch); // likewise
    ASSERT_EQ(prompter.requests.size(), 2u);
    EXPECT_EQ(prompter.requests[0].filterName, "TEST Files (*.idx)");
    EXPECT_EQ(prompter.requests[1].filterName, "Tests (*.idx)");
    // Captures the last pair of parentheses in the label: "TEST Files (*.idx)" and "Tests (*.idx)"
    // both give *.idx, whatever words stand before it.
    static const QRegularExpression kPattern(QStringLiteral("\\(([^()]*)\\)$"));
    for (const fw::FilePrompter::Request& request : prompter.requests) {
        EXPECT_EQ(request.title, "Open");
        EXPECT_FALSE(request.save);
        EXPECT_EQ(kPattern.match(request.filterName).captured(1),
                  u'*' + text(qx::msg::kTestFilterExt))
            << qPrintable(request.filterName);
    }
}

// Print Batch's box only asks for a folder: it offers "PATH" and takes a name that is not
// there; File Open takes only a file that exists.
TEST_F(Files, PrintBatchsBoxTakesANameThatNeedNotExist) {
    start({"-e"});
    run(qx::cmd::kFileOpen);
    run(qx::cmd::kPrintBatch);
    ASSERT_EQ(prompter.requests.size(), 2u);
    EXPECT_TRUE(prompter.requests[0].mustExist);
    EXPECT_FALSE(prompter.requests[1].mustExist);
    EXPECT_EQ(prompter.requests[1].initialPath, "PATH");
}

// File boxes start in the active test's folder until a file is chosen: the folder of the
// active window's file, none without a window.
TEST_F(Files, TheActiveDocumentsFolderIsWhereItsFileIs) {
    // A folder apart from the fixture's own, so the answer must come from the open file and cannot
    // match by chance.
    QTemporaryDir other;
    apptest::makeTest(other.path(), "Bio", {{1, "Cells", ".001", {"Q"}}});
    start({"-e"});
    EXPECT_TRUE(app->ActiveDocumentFolder().isEmpty());
    stop();
    start({QDir(other.path()).filePath("Bio.idx")});
    ASSERT_EQ(openDocuments(0), 1);
    EXPECT_EQ(app->ActiveDocumentFolder(), QFileInfo(other.path()).absoluteFilePath());
}

TEST_F(Files, OpenVersion1TestAsksBeforeConverting) {
    // Type 0 with a count of 0 is an essay section without questions, which is listed as "Essay -
    // Plants (0)". The first title, Biology, becomes the title in the page settings.
    writeBytes(path("OLD.IDX"), version1Index("Biology", 0, 0, "Plants", ".001"));
    start({"-e"});
    // Answering No leaves the file unopened. The box is answered a second time below because each
    // queued answer serves one request.
    sink.script(fw::Answer::No);
    prompter.answers.push_back(path("OLD.IDX"));
    run(qx::cmd::kFileOpen);
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kConvertVersion1)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(openDocuments(0), 0);

    sink.clear();
    sink.script(fw::Answer::Yes);
    prompter.answers.push_back(path("OLD.IDX"));
    run(qx::cmd::kFileOpen);
    ASSERT_EQ(openDocuments(0), 1);
    EXPECT_EQ(listLines(activeTestView()), QStringList{"Essay - Plants (0)"});
    CPageSettings settings;
    dynamic_cast<CQxIdxDoc*>(app->mainFrame()->activeDocument())->GetPageSettings(settings);
    EXPECT_EQ(settings.m_strTitle, "Biology");
}

TEST_F(Files, OpensByNameGoOnlyToTheTestTemplate) {
    writeBytes(path("X.IDX.999"), "a section file");
    writeBytes(path("notes.txt"), "text");
    start({"-e"});
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"notes.txt", qx::msg::kOnlyTestIndex},
        {"X.IDX.999", qx::msg::kNotTestIndex}, // passes the ".IDX" filter, refused by the test
    };
    for (const Case& c : cases) {
        sink.clear();
        EXPECT_EQ(app->OpenDocumentFile(path(QString::fromLatin1(c.name))), nullptr);
        EXPECT_EQ(sink.texts(), QStringList{text(c.message)}) << c.name;
        EXPECT_EQ(sink.messages().back().icon, fw::Icon::Exclamation);
    }
    // Dropped files and a second start take the same road.
    sink.clear();
    app->mainFrame()->onFilesDropped({path("X.IDX.999")});
    app->OpenFiles({path("X.IDX.999")});
    // One message for each of the two routes, so neither opens the file silently nor reports it
    // twice.
    EXPECT_EQ(sink.messages().size(), 2u);
    // Index 0 is the template for tests and the rest are those for sections; a refused file must
    // not have slipped into any of them.
    for (int t = 0; t <= kSectionTypeCount; ++t)
        EXPECT_EQ(openDocuments(t), 0) << t;
}

TEST_F(Files, DroppedTestOpensAndAnOpenOneComesForward) {
    apptest::makeTest(dir.path(), "Geo", {});
    start({"-e"});
    app->mainFrame()->onFilesDropped({path("Geo.idx")});
    ASSERT_EQ(openDocuments(0), 1);
    fw::Document* first = app->docTemplate(0)->documents().front().get();
    // The path is spelled differently but names the same file. Getting the same pointer back shows
    // that paths are brought to one form before they are compared, so a test is not opened twice.
    EXPECT_EQ(app->OpenDocumentFile(path("./Geo.idx")), first);
    EXPECT_EQ(openDocuments(0), 1);
}

TEST_F(Files, SettingsThatCannotBeWrittenAreReportedOnce) {
    apptest::makeTest(dir.path(), "one", {});
    apptest::makeTest(dir.path(), "TWO", {});
    start({"-e"});
    blockProfile();
    ASSERT_NE(app->OpenDocumentFile(path("one.idx")), nullptr); // the recent files fail
    EXPECT_EQ(sink.texts(), QStringList{profileNotSaved()});
    // The list cannot be written this time either, but no second message appears: writes that go
    // along with other work are reported once in a run, unlike Large Buttons, which tells each
    // time. The list in memory still grows.
    ASSERT_NE(app->OpenDocumentFile(path("TWO.idx")), nullptr);
    EXPECT_EQ(app->recentFiles().paths(), QStringList({path("TWO.idx"), path("one.idx")}));
    app->mainFrame()->CloseAllDocuments();
    apptest::flushEvents();
    stop(); // the main window's place and bars fail too
    EXPECT_EQ(sink.texts(), QStringList{profileNotSaved()});
}

TEST_F(Files, RecentFileListFollowsOpensAndForgetsMissingFiles) {
    apptest::makeTest(dir.path(), "one", {});
    apptest::makeTest(dir.path(), "TWO", {});
    start({"-e"});
    EXPECT_FALSE(app->registry().query(qx::cmd::kFileMru1).enabled);
    EXPECT_EQ(app->registry().action(qx::cmd::kFileMru1)->text(), "Recent File");
    app->OpenDocumentFile(path("one.idx"));
    app->OpenDocumentFile(path("TWO.idx"));
    EXPECT_EQ(app->recentFiles().paths(), QStringList({path("TWO.idx"), path("one.idx")}));
    EXPECT_EQ(ini().GetProfileString("Recent File List", "File1"), path("TWO.idx"));
    EXPECT_EQ(ini().GetProfileString("Recent File List", "File2"), path("one.idx"));
    EXPECT_EQ(app->registry().action(qx::cmd::kFileMru1)->text(), "&1 " + path("TWO.idx"));
    // The commands are numbered in a row, so kFileMru1 + n stands for entry n. With two files,
    // entries 0 and 1 are enabled and entry 2 is disabled and hidden.
    EXPECT_TRUE(app->registry().query(qx::cmd::kFileMru1 + 1).enabled);
    EXPECT_FALSE(app->registry().query(qx::cmd::kFileMru1 + 2).enabled);
    EXPECT_FALSE(app->registry().action(qx::cmd::kFileMru1 + 2)->isVisible());

    // Close both, remove one file: its entry goes when it fails to open.
    app->mainFrame()->CloseAllDocuments();
    apptest::flushEvents();
    QFile::remove(path("one.idx"));
    // Entry 1 is one.idx, the file just removed. The command itself is still carried out; the
    // failed opening takes the entry out of the list and out of the INI file.
    ASSERT_TRUE(run(qx::cmd::kFileMru1 + 1));
    EXPECT_EQ(app->recentFiles().paths(), QStringList({path("TWO.idx")}));
    EXPECT_TRUE(ini().GetProfileString("Recent File List", "File2").isEmpty());
    ASSERT_TRUE(run(qx::cmd::kFileMru1));
    EXPECT_EQ(openDocuments(0), 1);

    // A new run reads the list back.
    stop();
    start({"-e"});
    EXPECT_EQ(app->recentFiles().paths(), QStringList({path("TWO.idx")}));
}

TEST_F(Files, OpenSectionFileComesForwardWithoutReadingAgain) {
    apptest::makeTest(dir.path(), "Sec", {{0, "E", ".001", {"Q1", "Q2"}}});
    start({path("Sec.idx")});
    auto* test = dynamic_cast<CQxIdxDoc*>(app->mainFrame()->activeDocument());
    // Starts as true so that the call has to write false itself for a file that was not open.
    bool wasOpen = true;
    CSectionDoc* doc = app->OpenSectionFile(path("Sec.001"), 0, *test, &wasOpen);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(wasOpen);
    EXPECT_EQ(doc->GetIdxDoc(), test);
    // A newly opened section document is filled by the caller: it is given its path and then loads
    // the number of questions asked for, here 2.
    doc->SetFilePath(path("Sec.001"));
    doc->LoadFile(2);
    EXPECT_EQ(doc->GetQuestionCount(), 2);
    // The second call hands back the same document with its questions in place. A caller can tell
    // from wasOpen that loading is not needed and would only replace what is being edited.
    EXPECT_EQ(app->OpenSectionFile(path("Sec.001"), 0, *test, &wasOpen), doc);
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(doc->GetQuestionCount(), 2);
    EXPECT_EQ(openDocuments(1), 1);
    EXPECT_EQ(app->mainFrame()->menuResourceId(), qx::res::kMenuSection);

    // Types outside 0..5 never reach a template.
    EXPECT_EQ(app->OpenSectionFile(path("Sec.001"), 6, *test), nullptr);
    EXPECT_EQ(app->OpenSectionFile(path("Sec.001"), -1, *test), nullptr);
}

} // namespace
