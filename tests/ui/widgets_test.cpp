#include "fw/core/busyindicator.h"
#include "fw/ui/filedialogprompter.h"
#include "fw/ui/messageboxsink.h"
#include "fw/ui/modalrunner.h"
#include "fw/ui/noticewindow.h"
#include "fw/ui/printerfontdialog.h"
#include "fw/ui/waitcursorindicator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// Height is minus points times 600 / 72, rounded: 10 points give 83.33, so -83, and 5 points give
// 41.67, so -42. Going back, 83 * 72 / 600 is 9.96, which rounds to 10. One point is more than 8
// units, so rounding never mixes up two sizes.
TEST(PrinterFont, HeightIsInUnitsOfThe600DpiDevice) {
    const std::pair<int, int> table[] = {
        {4, -33},   {5, -42},   {6, -50},   {7, -58},   {8, -67},   {9, -75},
        {10, -83},  {11, -92},  {12, -100}, {13, -108}, {14, -117}, {15, -125},
        {16, -133}, {17, -142}, {18, -150}, {19, -158}, {20, -167},
    };
    for (const auto& [points, height] : table) {
        EXPECT_EQ(fw::PrinterFontDialog::LogFontHeight(points), height) << points;
        EXPECT_EQ(fw::PrinterFontDialog::PointsFromHeight(height), points) << height;
        // The sign is ignored on the way back, so +83 also gives 10.
        EXPECT_EQ(fw::PrinterFontDialog::PointsFromHeight(-height), points) << "cell height";
    }
    // Results are held to the 4 to 20 points the table covers: 0 is raised to 4, and 5000 units,
    // which would be 600 points, come down to 20.
    EXPECT_EQ(fw::PrinterFontDialog::PointsFromHeight(0), 4);
    EXPECT_EQ(fw::PrinterFontDialog::PointsFromHeight(-5000), 20);
}

TEST(PrinterFontDialog, ChoiceComesBackAsGivenWithinTheLimits) {
    fw::PrinterFontDialog dialog;
    // Sizes 4 to 20 make 17 rows, so the row is the size minus 4.
    EXPECT_EQ(dialog.sizeList()->count(), 17);
    EXPECT_EQ(dialog.sizeList()->item(0)->text(), "4");
    EXPECT_EQ(dialog.sizeList()->item(16)->text(), "20");
    EXPECT_EQ(dialog.styleList()->count(), 4);

    const fw::PrinterFont bold{"Liberation Serif", 12, 700, true, true};
    dialog.setChoice(bold);
    EXPECT_EQ(dialog.choice(), bold);
    EXPECT_EQ(dialog.styleList()->currentItem()->text(), "Bold Italic");

    const fw::PrinterFont small{"Liberation Sans", 2, 400, false, false};
    // small is not set yet, so the dialog still holds the 12 of the bold font.
    EXPECT_EQ(dialog.choice().pointSize, 12);
    dialog.setChoice(small);
    // 2 points are raised to the smallest size; 72 below comes down to the largest.
    EXPECT_EQ(dialog.choice().pointSize, 4);
    dialog.setChoice({"Liberation Sans", 72, 400, false, false});
    EXPECT_EQ(dialog.choice().pointSize, 20);

    // Row 6 is size 10, and style row 1 is bold without italic. Picking from the lists has to show
    // in choice() just as setChoice() does.
    dialog.sizeList()->setCurrentRow(6);
    dialog.styleList()->setCurrentRow(1);
    dialog.underlineBox()->setChecked(true);
    const fw::PrinterFont picked = dialog.choice();
    EXPECT_EQ(picked.pointSize, 10);
    EXPECT_EQ(picked.weight, 700);
    EXPECT_FALSE(picked.italic);
    EXPECT_TRUE(picked.underline);
}

TEST(PrinterFontDialog, FaceNotInstalledStaysUntilTheUserPicksAnother) {
    ASSERT_FALSE(QFontDatabase::families().contains("Times New Roman"));
    fw::PrinterFontDialog dialog;
    dialog.setChoice({"Times New Roman", 10, 400, false, false});
    EXPECT_EQ(dialog.choice().face, "Times New Roman") << "an old test's font record stays";
    EXPECT_EQ(dialog.faceList()->currentItem(), nullptr);
    const QList<QListWidgetItem*> other =
        dialog.faceList()->findItems("DejaVu Sans", Qt::MatchExactly);
    ASSERT_FALSE(other.isEmpty());
    QTest::mouseClick(dialog.faceList()->viewport(), Qt::LeftButton, {},
                      dialog.faceList()->visualItemRect(other.first()).center());
    EXPECT_EQ(dialog.choice().face, "DejaVu Sans");
}

TEST(PrinterFontDialog, ShowsTheFacesAsAListBesideTheStylesAndSizes) {
    fw::PrinterFontDialog dialog;
    dialog.setChoice({"Liberation Serif", 12, 400, false, false});
    dialog.show();
    QListWidget* faces = dialog.faceList();
    ASSERT_EQ(faces->count(), QFontDatabase::families().size());
    ASSERT_NE(faces->currentItem(), nullptr);
    EXPECT_EQ(faces->currentItem()->text(), "Liberation Serif");
    const QRect face = faces->geometry();
    const QRect style = dialog.styleList()->geometry();
    const QRect size = dialog.sizeList()->geometry();
    // Side by side, as tall as each other, several faces in view at once.
    EXPECT_LT(face.right(), style.left());
    EXPECT_LT(style.right(), size.left());
    EXPECT_EQ(face.top(), style.top());
    EXPECT_EQ(face.height(), style.height());
    EXPECT_GE(face.height(), 5 * faces->sizeHintForRow(0));
    // The arrow keys walk the faces.
    faces->setFocus();
    const int row = faces->currentRow();
    QTest::keyClick(faces, Qt::Key_Down);
    EXPECT_EQ(dialog.choice().face, faces->item(row + 1)->text());
}

TEST(WaitCursorIndicator, NestedBusyScopesShowTheCursorOnce) {
    fw::WaitCursorIndicator indicator;
    // install() hands back the indicator that was there before, and the last line puts it back for
    // later tests.
    fw::BusyIndicator* previous = fw::BusyIndicator::install(&indicator);
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        fw::WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            fw::WaitCursor inner;
            // Both scopes reach the installed indicator, which counts them instead of treating the
            // inner one as new.
            EXPECT_EQ(indicator.depth(), 2);
        }
        // The inner scope has ended and the depth is back to 1, so the cursor must stay until the
        // outer one ends.
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "still busy";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    indicator.end(); // an end too many does no harm
    EXPECT_EQ(indicator.depth(), 0);
    {
        // Driven directly and never installed. Two begins without an end leave it at depth 2 when
        // it is destroyed, and the override cursor must be gone all the same.
        fw::WaitCursorIndicator dying;
        dying.begin();
        dying.begin();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a destroyed indicator restores it";
    fw::BusyIndicator::install(previous);
}

TEST(NoticeWindow, IsShownAndPaintedBeforeWorkStarts) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    auto notice = std::make_unique<fw::NoticeWindow>("Reading Test Data", &owner);
    notice->showNow();
    // No event loop turns in the test between showNow() and these checks, so the call itself has
    // to get the window up.
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->isWindow());
    EXPECT_EQ(notice->text(), "Reading Test Data");
    EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);
    // Only the centre of the notice has to lie over the owner, so its size does not matter.
    EXPECT_TRUE(owner.frameGeometry().contains(notice->frameGeometry().center()));
    notice.reset();
}

TEST(MessageBoxSink, BoxCarriesCaptionIconAndButtons) {
    // escape is the button that closing the box or pressing Esc stands for: Cancel if there is
    // one, else No, else the only button, Ok.
    struct Case {
        fw::Icon icon;
        fw::Buttons buttons;
        QMessageBox::Icon boxIcon;
        QMessageBox::StandardButtons standard;
        QMessageBox::StandardButton escape;
    } cases[] = {
        {fw::Icon::Exclamation, fw::Buttons::Ok, QMessageBox::Warning, QMessageBox::Ok,
         QMessageBox::Ok},
        {fw::Icon::Stop, fw::Buttons::YesNo, QMessageBox::Critical,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {fw::Icon::Question, fw::Buttons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
        {fw::Icon::Information, fw::Buttons::Ok, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok},
        {fw::Icon::None, fw::Buttons::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        const fw::Message m{"Printing is complete", c.icon, c.buttons, "Quendrix for Windows"};
        // The box is built but never run, so its settings can be read without anyone answering it.
        auto box = fw::MessageBoxSink::makeBox(m, nullptr);
        EXPECT_EQ(box->windowTitle(), "Quendrix for Windows");
        EXPECT_EQ(box->text(), "Printing is complete");
        EXPECT_EQ(box->icon(), c.boxIcon);
        EXPECT_EQ(box->standardButtons(), c.standard);
        EXPECT_EQ(box->standardButton(box->escapeButton()), c.escape);
        // The default is the first button: Ok when it stands alone, otherwise Yes.
        const auto first = c.buttons == fw::Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes;
        EXPECT_EQ(box->defaultButton(), box->button(first));
    }
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::Yes), fw::Answer::Yes);
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::No), fw::Answer::No);
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::Cancel), fw::Answer::Cancel);
    EXPECT_EQ(fw::MessageBoxSink::answerFor(QMessageBox::Ok), fw::Answer::Ok);
}

TEST(FileDialogPrompter, DialogIsSetUpFromTheRequest) {
    fw::FilePrompter::Request request;
    request.title = "New Test Name";
    request.filterName = "TEST Files (*.idx)";
    request.defaultSuffix = "idx";
    // The folder part becomes the dialog's directory, so /tmp is expected below.
    request.initialPath = "/tmp/quiz";
    request.save = true;
    QFileDialog dialog;
    fw::FileDialogPrompter::configure(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), "New Test Name");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters().front(), "TEST Files (*.idx)");
    EXPECT_EQ(dialog.defaultSuffix(), "idx");
    // With this option off, Qt asks before an existing file is replaced.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.directory().absolutePath(), "/tmp");

    request.save = false;
    // The same dialog is set up a second time, so configure() has to set the mode for opening too
    // and not leave the save mode in place.
    fw::FileDialogPrompter::configure(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}

// An open box whose name need not exist (only its folder counts) takes a name that is not
// there, without a "not found" box; one whose name must exist still refuses it.
TEST(FileDialogPrompter, AnOpenBoxTakesANameThatNeedNotExist) {
    QTemporaryDir dir;
    for (const bool mustExist : {false, true}) {
        SCOPED_TRACE(mustExist);
        fw::FilePrompter::Request request;
        request.title = "Open";
        request.filterName = "Tests (*.idx)";
        // A bare name without a folder, so the folder passed to configure() decides where the box
        // starts. No file of that name is made in it.
        request.initialPath = "PATH";
        request.save = false;
        request.mustExist = mustExist;
        QFileDialog dialog;
        fw::FileDialogPrompter::configure(dialog, request, dir.path());
        EXPECT_EQ(dialog.directory().absolutePath(), dir.path());
        dialog.show();
        int refusals = 0;
        // Queued before accept(), because a refusal box runs its own event loop inside that call.
        // The timer fires in that loop and closes the box; without it accept() would not return.
        QTimer::singleShot(0, [&] {
            // A refusal comes as a message box over the dialog; close it.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++refusals;
                    box->done(QMessageBox::Ok);
                }
        });
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own checks.
        static_cast<QDialog&>(dialog).accept(); // as the Open button does
        // Without a refusal the timer is still waiting. It has to fire now, while refusals, which
        // it holds by reference, is alive.
        QApplication::processEvents();
        if (mustExist) {
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(refusals, 0);
            ASSERT_EQ(dialog.selectedFiles().size(), 1);
            // The chosen name comes back joined to the folder, though no such file exists.
            EXPECT_EQ(dialog.selectedFiles().front(), QDir(dir.path()).filePath("PATH"));
        }
        dialog.close();
    }
}

// A box that names no folder starts in the folder of the last file chosen, else in the
// active test's folder, else at home; a full path still names its own folder.
TEST(FileDialogPrompter, BoxesStartWhereTheTeacherWasLast) {
    QTemporaryDir active;
    QTemporaryDir last;
    fw::FileDialogPrompter prompter;
    EXPECT_EQ(prompter.startFolder(), QDir::homePath());
    // A callback, so the prompter can ask for the active test's folder when it needs it.
    prompter.activeFolder = [&] { return active.path(); };
    EXPECT_EQ(prompter.startFolder(), active.path());
    // Takes the path of a file and keeps its folder, which then goes before the active test's
    // folder.
    prompter.remember(QDir(last.path()).filePath("MATH.idx"));
    EXPECT_EQ(prompter.startFolder(), last.path());

    fw::FilePrompter::Request request;
    request.initialPath = "Untitled";
    QFileDialog dialog;
    fw::FileDialogPrompter::configure(dialog, request, prompter.startFolder());
    EXPECT_EQ(dialog.directory().absolutePath(), last.path());
    // A full path brings its own folder, so the remembered one is passed over.
    request.initialPath = QDir(active.path()).filePath("BIO.idx");
    fw::FileDialogPrompter::configure(dialog, request, prompter.startFolder());
    EXPECT_EQ(dialog.directory().absolutePath(), active.path());

    // A folder that has gone is no place to start.
    fw::FileDialogPrompter gone;
    // This prompter has no activeFolder either, so home is all that is left.
    gone.remember("/no/such/folder/x.idx");
    EXPECT_EQ(gone.startFolder(), QDir::homePath());
}

// A file chosen in one box moves the next box to its folder; a cancelled box moves nothing.
TEST(FileDialogPrompter, TheNextBoxStartsInTheFolderOfTheFileChosen) {
    QTemporaryDir chosenIn;
    QTemporaryDir active;
    fw::FileDialogPrompter prompter;
    prompter.activeFolder = [&] { return active.path(); };
    fw::FilePrompter::Request request;
    request.title = "Open";
    request.filterName = "Tests (*.idx)";
    request.save = false;
    request.mustExist = false;
    QStringList startedIn;
    QString choose; // empty: Cancel
    // Takes the user's place whenever prompt() runs a dialog. It notes the folder the box opened
    // in, and its return value is the dialog's result.
    ModalRunner::Scoped answer([&](QDialog& d) {
        // The cast to a reference throws if any other kind of dialog turns up, so the test cannot
        // pass by answering the wrong one.
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        startedIn << dialog.directory().absolutePath();
        if (choose.isEmpty())
            return int(QDialog::Rejected);
        dialog.selectFile(choose);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(prompter.prompt(request).isEmpty());
    choose = QDir(chosenIn.path()).filePath("MATH.idx");
    // The file is never created; mustExist is false, so its path is still returned.
    EXPECT_EQ(prompter.prompt(request), choose);
    choose.clear();
    EXPECT_TRUE(prompter.prompt(request).isEmpty());
    // The first box starts in the active folder and is cancelled, so the second starts there too.
    // The file chosen in the second moves the third to chosenIn.
    EXPECT_EQ(startedIn, (QStringList{active.path(), active.path(), chosenIn.path()}));
    // The last box was cancelled, which leaves the remembered folder as it was.
    EXPECT_EQ(prompter.startFolder(), chosenIn.path());
}
