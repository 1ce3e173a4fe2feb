#include "fw/core/inifile.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/childframe.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/frameworkcommands.h"
#include "fw/ui/mainframe.h"
#include "fw/ui/mdidoctemplate.h"
#include "ui/uitestsupport.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <limits>

#include <gtest/gtest.h>

namespace {

using uitest::TestApp;
using uitest::TestDoc;
using uitest::TestView;

// Menu tables are flat: Popup opens a top-level menu, the items after it fall into that menu, and
// EndPopup closes it, so the two must stay paired.
constexpr fw::MenuEntry kMenu2[] = {
    fw::menu::Popup("&File"), fw::menu::Item(57600, "&New"),           fw::menu::EndPopup(),
    fw::menu::Popup("&View"), fw::menu::Item(32828, "&Large Buttons"), fw::menu::EndPopup(),
};
constexpr fw::MenuEntry kMenu3[] = {
    fw::menu::Popup("&File"),
    fw::menu::Item(57600, "&New"),
    fw::menu::Item(57602, "&Close"),
    fw::menu::EndPopup(),
    fw::menu::Popup("&Section"),
    fw::menu::Item(32790, "&Add"),
    fw::menu::EndPopup(),
    fw::menu::Popup("&Window"),
    fw::menu::Item(57650, "&Cascade"),
    fw::menu::Item(57651, "&Tile"),
    fw::menu::EndPopup(),
};
// The popups are empty because the tests read nothing but the titles of this menu bar.
constexpr fw::MenuEntry kMenu4[] = {
    fw::menu::Popup("&File"), fw::menu::EndPopup(),         fw::menu::Popup("&Edit"),
    fw::menu::EndPopup(),     fw::menu::Popup("&Question"), fw::menu::EndPopup(),
};
// The number ties a menu to its use: 2 is passed to setMenuResources() for the frame without child
// windows, while 3 and 4 are the resource numbers given to makeTemplate().
constexpr fw::MenuResource kMenus[] = {{2, kMenu2}, {3, kMenu3}, {4, kMenu4}};

// Texts come back with their ampersands, so the expected titles need them as well.
QStringList menuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    return titles;
}

// The registry and the application target are declared before the main frame, which is given both,
// so they outlive it. The documents report their destruction to docsDestroyed, which lets tests
// tell a closed window from a destroyed document.
class Frames : public ::testing::Test {
protected:
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink{sink};
    fw::CommandRegistry registry;
    TestApp app;
    std::unique_ptr<fw::MainFrame> main;
    std::unique_ptr<fw::MdiDocTemplate> tests;
    std::unique_ptr<fw::MdiDocTemplate> sections;
    int docsDestroyed = 0;

    // The document factory captures this to reach docsDestroyed, so a template must not outlive
    // the fixture. The view factory has no need of the document it is passed.
    std::unique_ptr<fw::MdiDocTemplate> makeTemplate(int resource) {
        return std::make_unique<fw::MdiDocTemplate>(
            resource, "TEST Files (*.idx)", ".idx",
            [this] {
                auto doc = std::make_unique<TestDoc>();
                doc->destroyed = &docsDestroyed;
                return doc;
            },
            [](fw::Document&) { return std::make_unique<TestView>(); });
    }

    // The frame gets raw pointers to the templates, while ownership stays with the fixture. Tests,
    // the first template, uses menu 3 and sections uses menu 4, which is how a test can tell from
    // the menu bar whose window is active.
    void SetUp() override {
        main = std::make_unique<fw::MainFrame>(registry);
        main->setApplicationTarget(&app);
        main->setMenuResources(kMenus, 2);
        tests = makeTemplate(3);
        sections = makeTemplate(4);
        main->addDocTemplate(tests.get());
        main->addDocTemplate(sections.get());
        main->resize(640, 480);
        main->show();
    }
    // The templates go first, while the frame and the counter still exist, then the frame. The
    // flush comes last so that pending deletions run inside this test and don't spill into the
    // next one.
    void TearDown() override {
        tests.reset();
        sections.reset();
        main.reset();
        uitest::flushDeletes();
    }

    // An empty path asks the template for a new document, with no file to read. The title is set
    // afterwards, so tests that compare window titles also show that the windows follow a later
    // change. A failed open is passed on as null.
    TestDoc* open(fw::MdiDocTemplate& t, const QString& title) {
        auto* doc = static_cast<TestDoc*>(t.OpenDocumentFile(QString()));
        if (doc)
            doc->SetTitle(title);
        return doc;
    }
    // doc must not be null. The result is null if the first view isn't a TestView.
    static TestView* viewOf(fw::Document* doc) {
        return dynamic_cast<TestView*>(doc->GetFirstView());
    }
    // front() needs at least one frame, so this must not be used once the document's last window
    // is closed.
    static fw::ChildFrame* frameOf(fw::Document* doc) {
        return dynamic_cast<fw::ChildFrame*>(doc->GetFrames().front());
    }
};

} // namespace

TEST_F(Frames, OpenDocumentGetsAnActiveWindowWithItsView) {
    TestDoc* doc = open(*tests, "MATH.IDX");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetFrames().size(), 1u);
    fw::ChildFrame* frame = frameOf(doc);
    EXPECT_EQ(main->activeChildFrame(), frame);
    EXPECT_EQ(main->activeDocument(), doc);
    EXPECT_EQ(frame->windowTitle(), "MATH.IDX");
    TestView* view = viewOf(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->viewWidget(), view);
    EXPECT_EQ(view->updates, 1) << "the first update comes once the document is read";
}

TEST_F(Frames, RouteRunsViewDocumentFrameMainApplication) {
    uitest::Log log;
    TestDoc* doc = open(*tests, "A.IDX");
    TestView* view = viewOf(doc);
    // The ids overlap on purpose. 100 is handled by view and document, and the view wins; 101 by
    // document and application, and the document wins; 102 falls through to the application. The
    // log therefore reads view, doc, app.
    view->commands.on(100, [&] { log.push_back("view"); });
    doc->commands.on(100, [&] { log.push_back("doc"); });
    doc->commands.on(101, [&] { log.push_back("doc"); });
    app.commands.on(101, [&] { log.push_back("app"); });
    app.commands.on(102, [&] { log.push_back("app"); });
    // The frame takes Save for its document unless the document does.
    app.commands.on(fw::cmd::kFileSave, [&] { log.push_back("app save"); });

    const std::vector<fw::CommandTarget*> route = main->commandRoute();
    ASSERT_EQ(route.size(), 5u);
    EXPECT_EQ(route[0], static_cast<fw::CommandTarget*>(view));
    EXPECT_EQ(route[1], static_cast<fw::CommandTarget*>(doc));
    EXPECT_EQ(route[2], static_cast<fw::CommandTarget*>(frameOf(doc)));
    EXPECT_EQ(route[3], static_cast<fw::CommandTarget*>(main.get()));
    EXPECT_EQ(route[4], &app);

    for (int id : {100, 101, 102})
        EXPECT_TRUE(registry.execute(id));
    EXPECT_EQ(log, (uitest::Log{"view", "doc", "app"}));

    doc->SetModifiedFlag(true);
    // execute() returning true means that some target took the command, not that the file was
    // saved.
    EXPECT_TRUE(registry.execute(fw::cmd::kFileSave)); // no path, no prompter: not saved
    EXPECT_EQ(log.size(), 3u) << "the frame took Save before the application";

    // A modified document would bring up a save prompt on closing, so the flag is cleared first.
    doc->SetModifiedFlag(false);
    frameOf(doc)->close();
    uitest::flushDeletes();
    // With the window gone, view, document and child frame leave the route; the main frame and the
    // application remain.
    EXPECT_EQ(main->commandRoute().size(), 2u);
    EXPECT_TRUE(registry.execute(fw::cmd::kFileSave));
    EXPECT_EQ(log.back(), "app save") << "with no window the application is asked";
}

TEST_F(Frames, ToolBarCommandsTheActiveWindowDoesNotHandleAreDisabled) {
    // Id 0 makes a separator, so four entries give four actions, and the one at index 1 has no
    // command.
    const int buttons[] = {57600, 0, 32787, 32816};
    // An empty handler is enough: a command is enabled because a target on the route handles it,
    // whatever the handler does.
    app.commands.on(57600, [] {});
    QToolBar* bar = main->createToolBar(buttons, QSize(16, 15), QPixmap());
    ASSERT_EQ(bar->actions().size(), 4);
    TestDoc* doc = open(*tests, "A.IDX");
    registry.updateAll();
    EXPECT_TRUE(registry.action(57600)->isEnabled());
    EXPECT_FALSE(registry.action(32787)->isEnabled()) << "the test window has no Insert Question";

    TestDoc* section = open(*sections, "A.001");
    viewOf(section)->commands.on(32787, [] {});
    // From here on updateAll() isn't called, so the changes in state have to come from the
    // activation itself.
    frameOf(doc)->ActivateFrame();
    EXPECT_FALSE(registry.action(32787)->isEnabled());
    frameOf(section)->ActivateFrame();
    EXPECT_TRUE(registry.action(32787)->isEnabled()) << "updated when the active window changed";
    EXPECT_TRUE(bar->actions()[1]->isSeparator());
}

TEST_F(Frames, MenuBarFollowsTheActiveWindowsResource) {
    EXPECT_EQ(main->menuResourceId(), 2);
    EXPECT_EQ(menuTitles(*main), (QStringList{"&File", "&View"}));

    TestDoc* test = open(*tests, "A.IDX");
    EXPECT_EQ(main->menuResourceId(), 3);
    EXPECT_EQ(menuTitles(*main), (QStringList{"&File", "&Section", "&Window"}));

    TestDoc* section = open(*sections, "A.001");
    EXPECT_EQ(main->menuResourceId(), 4);
    EXPECT_EQ(menuTitles(*main), (QStringList{"&File", "&Edit", "&Question"}));

    frameOf(test)->ActivateFrame();
    EXPECT_EQ(main->menuResourceId(), 3);

    // With the other window still open the menu would be 3 or 4. Closing both brings back resource
    // 2, the one named in SetUp().
    frameOf(section)->close();
    frameOf(test)->close();
    uitest::flushDeletes();
    EXPECT_EQ(main->menuResourceId(), 2);
    EXPECT_EQ(menuTitles(*main), (QStringList{"&File", "&View"}));
}

TEST_F(Frames, WindowMenuListsTheOpenWindows) {
    TestDoc* first = open(*tests, "ONE.IDX");
    open(*tests, "TWO.IDX");
    frameOf(first)->ActivateFrame();
    QMenu* window = nullptr;
    for (QAction* a : main->menuBar()->actions())
        if (a->text() == "&Window")
            window = a->menu();
    ASSERT_NE(window, nullptr);
    for (int pass = 0; pass < 2; ++pass) { // entries of an earlier opening never pile up
        // The window list is filled in when the menu is about to show. Emitting the signal by hand
        // triggers that without opening a popup.
        emit window->aboutToShow();
        const QList<QAction*> items = window->actions();
        // Cascade and Tile from the table, a separator, then one entry per open window makes five.
        // A list that wasn't cleared would be longer on the second pass.
        ASSERT_EQ(items.size(), 5);
        EXPECT_TRUE(items[2]->isSeparator());
        EXPECT_EQ(items[3]->text(), "&1 ONE.IDX");
        EXPECT_TRUE(items[3]->isChecked());
        EXPECT_EQ(items[4]->text(), "&2 TWO.IDX");
        EXPECT_FALSE(items[4]->isChecked());
    }
    // Choosing an entry activates its window; ONE.IDX was active until now.
    window->actions()[4]->trigger();
    EXPECT_EQ(main->activeChildFrame()->windowTitle(), "TWO.IDX");
    EXPECT_TRUE(registry.action(fw::cmd::kWindowCascade)->isEnabled());
}

TEST_F(Frames, StatusBarShowsThePromptOfTheHoveredButton) {
    // The prompt holds two texts split by a line break: the first part goes to the status bar and
    // the second becomes the tooltip.
    registry.add(32772, "Page Set&up", "Update titles, margins, output options\nPage Setup");
    const int buttons[] = {32772};
    QToolBar* bar = main->createToolBar(buttons, QSize(24, 23), QPixmap());
    EXPECT_EQ(bar->iconSize(), QSize(24, 23));
    QWidget* button = bar->widgetForAction(registry.action(32772));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Page Setup");
    QStatusTipEvent hover(button->statusTip());
    // Stands in for the mouse entering the button. Qt passes an unhandled status tip event up
    // through the parents until it reaches the main window, which shows it.
    QCoreApplication::sendEvent(button, &hover);
    EXPECT_EQ(main->statusBar()->currentMessage(), "Update titles, margins, output options");
}

TEST_F(Frames, ChildCloseAsksTheDocumentAndARefusalKeepsTheWindow) {
    TestDoc* doc = open(*tests, "A.IDX");
    doc->refuseClose = true;
    fw::ChildFrame* frame = frameOf(doc);
    EXPECT_FALSE(frame->close());
    // Flushed even though the close was refused: a deletion scheduled by mistake would run now and
    // show up in the counts below.
    uitest::flushDeletes();
    EXPECT_EQ(doc->canCloseAsked, 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(tests->documents().size(), 1u);
    EXPECT_EQ(docsDestroyed, 0);

    doc->refuseClose = false;
    EXPECT_TRUE(frame->close());
    uitest::flushDeletes();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(tests->documents().empty()) << "the last window took its document along";
    EXPECT_EQ(docsDestroyed, 1);
}

TEST_F(Frames, DocumentStaysOpenUntilItsLastWindowCloses) {
    TestDoc* doc = open(*tests, "A.IDX");
    fw::ChildFrame* first = frameOf(doc);
    // Opens a second window on the same document instead of a new document, which is why the
    // frames and views grow to two.
    EXPECT_TRUE(registry.execute(fw::cmd::kWindowNew));
    ASSERT_EQ(doc->GetFrames().size(), 2u);
    auto* second = dynamic_cast<fw::ChildFrame*>(doc->GetFrames()[1]);
    // Titles carry a number while a document has several windows. Once one window is left, the
    // number goes away again, as checked further down.
    EXPECT_EQ(first->windowTitle(), "A.IDX:1");
    EXPECT_EQ(second->windowTitle(), "A.IDX:2");
    EXPECT_EQ(doc->GetViews().size(), 2u);

    EXPECT_TRUE(first->close());
    uitest::flushDeletes();
    EXPECT_EQ(docsDestroyed, 0);
    EXPECT_EQ(doc->GetFrames().size(), 1u);
    EXPECT_EQ(doc->GetViews().size(), 1u) << "the closed window's view left the document";
    EXPECT_EQ(second->windowTitle(), "A.IDX");

    EXPECT_TRUE(second->close());
    uitest::flushDeletes();
    EXPECT_EQ(docsDestroyed, 1);
}

TEST_F(Frames, FileCloseAsksLikeTheWindowsCloseBox) {
    TestDoc* doc = open(*tests, "A.IDX");
    doc->refuseClose = true;
    // True here says that the command was handled, although the document refuses to close. The
    // document list tells the two outcomes apart.
    EXPECT_TRUE(registry.execute(fw::cmd::kFileClose));
    uitest::flushDeletes();
    EXPECT_EQ(tests->documents().size(), 1u);
    doc->refuseClose = false;
    EXPECT_TRUE(registry.execute(fw::cmd::kFileClose));
    uitest::flushDeletes();
    EXPECT_TRUE(tests->documents().empty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(Frames, MainCloseCancelledByASavePromptKeepsEverything) {
    TestDoc* a = open(*tests, "A.IDX");
    TestDoc* b = open(*sections, "A.001");
    a->SetModifiedFlag(true);
    b->SetModifiedFlag(true);
    // Answers are used in the order they are scripted: No for A.IDX, Cancel for A.001. A.IDX must
    // stay open in spite of its No, so no document may be closed until the prompts have been
    // answered.
    sink.script(fw::Answer::No);
    sink.script(fw::Answer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(sink.texts(), (QStringList{"Save changes to A.IDX?", "Save changes to A.001?"}));
    EXPECT_EQ(tests->documents().size(), 1u);
    EXPECT_EQ(sections->documents().size(), 1u);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
}

TEST_F(Frames, MainCloseSavesWhenAskedAndClosesEveryDocument) {
    QTemporaryDir dir;
    TestDoc* a = open(*tests, "A.IDX");
    TestDoc* b = open(*sections, "A.001");
    TestDoc* clean = open(*sections, "A.002");
    (void)clean;
    // With a path set, the Yes below can write the file without asking for a name.
    a->SetPathName(dir.filePath("A.IDX"), false);
    a->SetModifiedFlag(true);
    b->SetModifiedFlag(true);
    // Two answers for three documents: A.IDX is saved, A.001 is closed without saving, and the
    // unmodified A.002 brings up no prompt.
    sink.script(fw::Answer::Yes);
    sink.script(fw::Answer::No);
    EXPECT_TRUE(main->close());
    uitest::flushDeletes();
    EXPECT_EQ(sink.messages().size(), 2u) << "only modified documents are asked";
    EXPECT_TRUE(QFile::exists(dir.filePath("A.IDX")));
    EXPECT_TRUE(tests->documents().empty());
    EXPECT_TRUE(sections->documents().empty());
    EXPECT_EQ(docsDestroyed, 3);
}

TEST_F(Frames, DroppedFilesGoToTheHandler) {
    QStringList received;
    main->onFilesDropped = [&](const QStringList& paths) { received = paths; };
    QMimeData data;
    // One of the three URLs isn't a local file. It has to be left out while the other two keep
    // their order, and the upper-case extension is passed on unchanged.
    data.setUrls({QUrl::fromLocalFile("/tmp/one.idx"), QUrl("https://example.org/x.idx"),
                  QUrl::fromLocalFile("/tmp/two.IDX")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.get(), &drop);
    EXPECT_EQ(received, (QStringList{"/tmp/one.idx", "/tmp/two.IDX"}));
}

TEST_F(Frames, PlacementIsWrittenAndReadBack) {
    QTemporaryDir dir;
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    main->applyPlacementRect(QRect(30, 40, 500, 360));
    const QRect placed = main->placementRect();
    ASSERT_TRUE(main->savePlacement(ini, "WindowState"));
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Maximized", -1), 0);
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Left", -1), placed.x());
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Top", -1), placed.y());
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Right", -1), placed.x() + placed.width());
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Bottom", -1), placed.y() + placed.height());
    EXPECT_EQ(placed.size(), QSize(500, 360));

    fw::MainFrame again(registry);
    EXPECT_FALSE(again.restorePlacement(ini, "WindowState"));
    EXPECT_EQ(again.placementRect(), placed);

    main->showMaximized();
    ASSERT_TRUE(main->savePlacement(ini, "WindowState"));
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Maximized", -1), 1);
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Right", -1), placed.x() + placed.width())
        << "a maximised close keeps the last normal rectangle";
    fw::MainFrame maximised(registry);
    const QRect before = maximised.placementRect();
    EXPECT_TRUE(maximised.restorePlacement(ini, "WindowState"));
    EXPECT_EQ(maximised.placementRect(), before) << "the rectangle is not applied";
}

TEST_F(Frames, PlacementIsPulledOntoTheScreenAndNonsenseIgnored) {
    QTemporaryDir dir;
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Left", screen.right() + 500));
    ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Top", -300));
    ASSERT_TRUE(
        ini.WriteProfileInt("WindowState", "Right", screen.right() + 500 + screen.width() * 2));
    ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Bottom", 200));
    fw::MainFrame frame(registry);
    EXPECT_FALSE(frame.restorePlacement(ini, "WindowState"));
    const QRect r = frame.placementRect();
    EXPECT_TRUE(screen.contains(r))
        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(r.width(), screen.width());

    fw::MainFrame untouched(registry);
    const QRect before = untouched.placementRect();
    ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Bottom", 0));
    untouched.restorePlacement(ini, "WindowState");
    EXPECT_EQ(untouched.placementRect(), before) << "Bottom 0: no placement";
}

TEST_F(Frames, HostilePlacementValuesStayOnTheScreen) {
    // Values at the ends of the integer range: their differences and sums overflow unless
    // they are held first.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {kMin, kMin, kMax, kMax}, {kMax, kMax, kMax, kMax}, {kMin, 0, kMax, 200},
        {-5, kMin, 100, kMax},    {kMax, 10, kMin, 300},    {kMax - 1, kMax - 1, kMax, kMax},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTemporaryDir dir;
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Left", c.left));
        ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Top", c.top));
        ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Right", c.right));
        ASSERT_TRUE(ini.WriteProfileInt("WindowState", "Bottom", c.bottom));
        fw::MainFrame frame(registry);
        EXPECT_FALSE(frame.restorePlacement(ini, "WindowState"));
        const QRect r = frame.placementRect();
        EXPECT_TRUE(screen.contains(r))
            << c.left << " " << c.top << " " << c.right << " " << c.bottom << ": " << r.x() << ","
            << r.y() << " " << r.width() << "x" << r.height();
        ASSERT_TRUE(frame.savePlacement(ini, "WindowState").ok());
        EXPECT_EQ(ini.GetProfileInt("WindowState", "Right", 0), r.x() + r.width());
    }
}

TEST_F(Frames, ViewAndStatusBarTogglesShowTheirState) {
    const int buttons[] = {57600};
    main->createToolBar(buttons, QSize(16, 15), QPixmap());
    registry.updateAll();
    QAction* bar = registry.ensure(fw::cmd::kViewToolBar);
    // Runs again after ensure() so that the toolbar action has its check mark worked out before it
    // is read.
    registry.updateAll();
    EXPECT_TRUE(bar->isChecked());
    EXPECT_TRUE(registry.execute(fw::cmd::kViewToolBar));
    EXPECT_TRUE(main->toolBar()->isHidden());
    // Read without another updateAll(): executing the toggle has to refresh the check mark too.
    EXPECT_FALSE(bar->isChecked());
    EXPECT_TRUE(registry.execute(fw::cmd::kViewStatusBar));
    EXPECT_FALSE(registry.ensure(fw::cmd::kViewStatusBar)->isChecked());
    EXPECT_TRUE(main->statusBar()->isHidden());
}

TEST_F(Frames, BarArrangementIsSavedAndRestored) {
    QTemporaryDir dir;
    fw::IniFile ini(dir.filePath("quendrix.ini"));
    const int buttons[] = {57600};
    main->createToolBar(buttons, QSize(16, 15), QPixmap());
    main->toolBar()->hide();
    main->statusBar()->hide();
    ASSERT_TRUE(main->saveBarState(ini, "quendrix.ini"));
    EXPECT_FALSE(ini.GetProfileString("quendrix.ini-Summary", "Bars").isEmpty());

    fw::MainFrame again(registry);
    EXPECT_FALSE(again.loadBarState(fw::IniFile(dir.filePath("none.ini")), "quendrix.ini"));
    again.createToolBar(buttons, QSize(16, 15), QPixmap());
    ASSERT_TRUE(again.loadBarState(ini, "quendrix.ini"));
    EXPECT_TRUE(again.toolBar()->isHidden());
    EXPECT_TRUE(again.statusBar()->isHidden());
    ASSERT_TRUE(ini.WriteProfileString("quendrix.ini-Summary", "Bars", "not base64 at all!"));
    EXPECT_FALSE(again.loadBarState(ini, "quendrix.ini"));
}
