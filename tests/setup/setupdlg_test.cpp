#include "setuptestsupport.h"

#include "setupdialogs.h"
#include "setupmessages.h"
#include "setup/progressdlg.h"
#include "setup/setupdlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

using namespace setuptest;
namespace res = qx::setupres;

namespace {

// Looks at the progress window while the menu is being written.
class WatchingMenuWriter : public qx::setup::RecordingMenuWriter {
public:
    // Called in the middle of a run, the moment at which the progress window exists. The window
    // belongs to the run and is not handed out, so it is searched for among the top level widgets.
    // The call is then passed on, so that the recording goes on as usual.
    bool open() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<CProgressDlg*>(w)) {
                seenVisible = p->isVisible();
                seenCaption = p->windowTitle();
                if (auto* label = p->control<QLabel>(res::kIdStatus))
                    seenStatus = label->text();
                seenPosition = p->progressBar()->value();
                seenMaximum = p->progressBar()->maximum();
            }
        return RecordingMenuWriter::open();
    }
    bool seenVisible = false;
    QString seenCaption, seenStatus;
    // Starts at values the test does not expect, so a window that was never found fails the
    // checks; a position of 0 could otherwise pass unnoticed.
    int seenPosition = -1, seenMaximum = -1;
};

class SetupDlgTest : public SetupFixture {
protected:
    std::unique_ptr<CSetupDlg> makeDialog(qx::setup::MenuWriter& writer) {
        auto dialog = std::make_unique<CSetupDlg>(env(), writer, spelling, runtime, check);
        dialog->ensureInitialized();
        return dialog;
    }
    std::unique_ptr<CSetupDlg> makeDialog() { return makeDialog(menu); }
    static void click(CSetupDlg& dialog, int id) {
        auto* button = dialog.control<QPushButton>(id);
        ASSERT_NE(button, nullptr);
        button->click();
    }
};

TEST_F(SetupDlgTest, WindowOfTheTable) {
    const auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quendrix for Windows 2.0 - Setup"));
    EXPECT_EQ(dialog->templateId(), 102);
    ASSERT_NE(dialog->folderEdit(), nullptr);
    EXPECT_EQ(dialog->folderEdit()->text(), QDir::homePath() + QStringLiteral("/Qxwin95"));
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {res::kIdBrowse, "Browse"}, {res::kIdInstall, "Install"}, {res::kIdExit, "Exit"}};
    for (const auto& b : buttons) {
        auto* button = dialog->control<QPushButton>(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), QString::fromLatin1(b.text));
        // Exactly one of the three buttons is the default, so Enter in the window means Install.
        EXPECT_EQ(button->isDefault(), b.id == res::kIdInstall);
    }
    auto* picture = dialog->control<QLabel>(res::kIdPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_FALSE(dialog->windowIcon().isNull());
    QStringList names;
    for (const qx::setup::InstallFile& file : qx::setup::InstallFiles())
        names << QString::fromLatin1(file.name);
    // The comparison includes the order, which is also the order of copying.
    EXPECT_EQ(dialog->files(), names);
    EXPECT_EQ(dialog->sourceDir(), src);
}

TEST_F(SetupDlgTest, BlanksOnlyAskForAFolderAndWriteNothing) {
    const auto dialog = makeDialog();
    for (const char* text : {"", "   ", " \t "}) {
        sink.clear();
        dialog->folderEdit()->setText(QString::fromLatin1(text));
        click(*dialog, res::kIdInstall);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::setupmsg::kSelectDirectory)});
        EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
        // A run writes its ini entry before it judges the folder, so a missing ini file shows that
        // no run was started at all.
        EXPECT_FALSE(QFileInfo::exists(env().iniPath));
    }
}

TEST_F(SetupDlgTest, TrimmedFolderIsInstalledAndTheWindowStaysOpen) {
    const auto dialog = makeDialog();
    dialog->show();
    // The blanks on both sides must be gone before the folder is used; the ini entry below holds
    // the bare path.
    dialog->folderEdit()->setText(QStringLiteral("  ") + target() + QStringLiteral("  "));
    click(*dialog, res::kIdInstall);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::setupmsg::kInstalled)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Information);
    EXPECT_TRUE(iniText().contains(QStringLiteral("InstallPath=%1\n").arg(target())));
    EXPECT_TRUE(QFileInfo(target() + QStringLiteral("/quendrix")).isFile());
    EXPECT_TRUE(dialog->isVisible());
    // The progress window has to be destroyed and not just hidden, or each press of Install would
    // leave one more behind.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<CProgressDlg*>(w), nullptr)
            << "the progress window outlives its run";

    // A second press runs it all again: the folder now exists.
    sink.clear();
    // Answering No makes the run fail, and the window then adds its own message that setup was
    // canceled.
    sink.script(fw::Answer::No);
    click(*dialog, res::kIdInstall);
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("Directory %1 already exists. Continue?").arg(target()),
                           QString::fromLatin1(qx::setupmsg::kCanceled)}));
    EXPECT_EQ(sink.messages()[1].icon, fw::Icon::Stop);
}

// Two levels are missing below the home folder, which the run refuses with a message of its own.
// The second message comes from the window, since install called without it gives only the first.
TEST_F(SetupDlgTest, FailedStepIsFollowedByCanceled) {
    const auto dialog = makeDialog();
    dialog->folderEdit()->setText(home + QStringLiteral("/no/such"));
    click(*dialog, res::kIdInstall);
    EXPECT_EQ(sink.texts(), (QStringList{QString::fromLatin1(qx::setupmsg::kSingleLevel),
                                         QString::fromLatin1(qx::setupmsg::kCanceled)}));
}

// When the menu is opened, the status and the range of the menu part are already set: position 0
// of 5, no longer the counts of the copying before it.
TEST_F(SetupDlgTest, ProgressWindowShowsEachStepDuringTheRun) {
    WatchingMenuWriter watcher;
    const auto dialog = makeDialog(watcher);
    dialog->show();
    dialog->folderEdit()->setText(target());
    click(*dialog, res::kIdInstall);
    EXPECT_TRUE(watcher.seenVisible);
    EXPECT_EQ(watcher.seenCaption, QStringLiteral("Installing Quendrix for Windows 2.0"));
    EXPECT_EQ(watcher.seenStatus, QStringLiteral("Creating Menu"));
    EXPECT_EQ(watcher.seenPosition, 0);
    EXPECT_EQ(watcher.seenMaximum, 5);
}

TEST_F(SetupDlgTest, BrowsePutsTheChosenFolderIntoTheEdit) {
    const auto dialog = makeDialog();
    QString asked;
    QString answer = QStringLiteral("/media/stick/Quendrix");
    // Stands in for the folder dialog, which would wait for a user. Both strings are captured by
    // reference, so changing answer between the clicks changes what the next click is given.
    dialog->setFolderChooser([&](QWidget* parent, const QString& start) {
        EXPECT_EQ(parent, dialog.get());
        asked = start;
        return answer;
    });
    dialog->folderEdit()->setText(QStringLiteral(" /media "));
    click(*dialog, res::kIdBrowse);
    // The chooser starts at the text of the edit without its blanks.
    EXPECT_EQ(asked, QStringLiteral("/media"));
    EXPECT_EQ(dialog->folderEdit()->text(), QStringLiteral("/media/stick/Quendrix"));
    // An empty answer means nothing was chosen, so the edit must keep its text.
    answer.clear(); // Cancel
    click(*dialog, res::kIdBrowse);
    EXPECT_EQ(dialog->folderEdit()->text(), QStringLiteral("/media/stick/Quendrix"));
    // The root is an answer like any other and keeps its single slash.
    answer = QStringLiteral("/");
    click(*dialog, res::kIdBrowse);
    EXPECT_EQ(dialog->folderEdit()->text(), QStringLiteral("/"));
    EXPECT_TRUE(sink.empty());
}

// Both ways close the window but leave different results. Calling reject stands for Escape, which
// QDialog handles with that same call.
TEST_F(SetupDlgTest, ExitAndEscapeEndTheWindow) {
    for (const bool escape : {false, true}) {
        const auto dialog = makeDialog();
        dialog->show();
        if (escape)
            dialog->reject();
        else
            click(*dialog, res::kIdExit);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), escape ? QDialog::Rejected : QDialog::Accepted);
    }
    EXPECT_FALSE(QFileInfo::exists(env().iniPath)) << "leaving installs nothing";
}

TEST(ProgressDlg, StepAndBarAreDrawnAsTheyChange) {
    CProgressDlg dialog;
    EXPECT_FALSE(dialog.isVisible()) << "not visible when created";
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Installing Quendrix for Windows 2.0"));
    // Without these two flags the title bar offers no way to close the window during a run.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    // Set before the window is started, so the text must still be there once it is shown.
    dialog.setStatus(QStringLiteral("Copying files"));
    ASSERT_TRUE(dialog.start());
    EXPECT_TRUE(dialog.isVisible());
    auto* label = dialog.control<QLabel>(res::kIdStatus);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Copying files"));
    // The label pointer is the one found before, so the change has to reach the existing control.
    dialog.setStatus(QStringLiteral("Adding Menu Items"));
    EXPECT_EQ(label->text(), QStringLiteral("Adding Menu Items"));
    EXPECT_EQ(dialog.status(), QStringLiteral("Adding Menu Items"));
    dialog.setRange(12);
    dialog.setPosition(7);
    EXPECT_EQ(dialog.progressBar()->maximum(), 12);
    EXPECT_EQ(dialog.progressBar()->value(), 7);
    dialog.finish();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
