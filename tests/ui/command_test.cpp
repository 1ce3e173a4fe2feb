/*
 * Follows commands from a QAction or a direct execute call to the object that handles them, and
 * turns menu tables into menus whose actions live in one registry. The routing tests give the
 * registry a route, an ordered list of targets, and read a shared log to see who answered. State
 * is refreshed by updateAll or by a menu's aboutToShow signal, which the tests emit by hand
 * instead of opening a menu. The registry tests look at texts, shortcuts and icons, the builder
 * tests at the nesting of popups.
 */
#include "fw/core/commandmap.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/menubuilder.h"
#include "ui/uitestsupport.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using uitest::TestApp;

// A target that logs what it takes.
class LoggingTarget : public fw::CommandTarget {
public:
    // The log is held by reference and shared, so it must outlive the targets. The order of its
    // entries is then the order of handling across all of them.
    LoggingTarget(std::string name, uitest::Log& log) : m_name(std::move(name)), m_log(log) {}
    fw::CommandMap commands;
    // Registers a handler that logs the target's name and the id: handle(10) on view gives
    // "view:10". The lambda captures this, so a target must stay where it is after the call; a
    // copy would carry a handler that points at the old object.
    void handle(int id) {
        commands.on(id, [this, id] { m_log.push_back(m_name + ":" + std::to_string(id)); });
    }
    bool OnCommand(int id) override { return commands.dispatch(id); }
    bool OnUpdateCommand(fw::CommandState& s) override { return commands.update(s); }

private:
    std::string m_name;
    uitest::Log& m_log;
};

class Routing : public ::testing::Test {
protected:
    uitest::Log log;
    // Declared after log because each target binds to it while being constructed, and members are
    // built in order of declaration.
    LoggingTarget view{"view", log}, doc{"doc", log}, frame{"frame", log}, app{"app", log};
    fw::CommandRegistry registry;
    void SetUp() override {
        // The innermost target comes first, and this order decides who gets a command that several
        // could take. The pointers stay good because the targets are declared before the registry
        // and so are destroyed after it.
        registry.setRoute([this] {
            return std::vector<fw::CommandTarget*>{&view, &doc, &frame, &app};
        });
    }
};

} // namespace

TEST_F(Routing, EachCommandGoesToTheFirstTargetThatHandlesIt) {
    // Ids 10, 11 and 12 each have a nearer and a farther handler; 13 is known to the last target
    // only. One log entry per id shows that the farther handler was not called as well.
    view.handle(10);
    doc.handle(10);
    doc.handle(11);
    frame.handle(11);
    frame.handle(12);
    app.handle(12);
    app.handle(13);
    for (int id : {10, 11, 12, 13})
        EXPECT_TRUE(registry.execute(id));
    EXPECT_EQ(log, (uitest::Log{"view:10", "doc:11", "frame:12", "app:13"}));
}

TEST_F(Routing, CommandNobodyHandlesIsDisabledAndGoesNowhere) {
    app.handle(20);
    // ensure makes the action when the id has none yet, so both ids get one here although no
    // command table was added.
    QAction* handled = registry.ensure(20);
    QAction* orphan = registry.ensure(21);
    registry.updateAll();
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(orphan->isEnabled());
    EXPECT_FALSE(registry.execute(21));
    orphan->trigger(); // disabled actions do not fire, but a stale one must not reach anyone
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, DisabledByAnUpdateHandlerIsNotExecuted) {
    bool allowed = false;
    doc.handle(30);
    doc.commands.onUpdate(30, [&](fw::CommandState& s) { s.enabled = allowed; });
    app.handle(30); // further out: never asked while the document answers
    // Nothing has called updateAll, so execute has to ask the update handler by itself.
    EXPECT_FALSE(registry.execute(30));
    EXPECT_TRUE(log.empty());
    allowed = true;
    EXPECT_TRUE(registry.execute(30));
    EXPECT_EQ(log, (uitest::Log{"doc:30"}));
}

TEST_F(Routing, UpdateHandlerSetsTheCheckMarkBeforeTheMenuShows) {
    bool large = false;
    // The flag is the only truth: one handler flips it, the other reports it, and the check mark
    // is just a copy taken at each refresh.
    app.commands.on(32828, [&] { large = !large; });
    app.commands.onUpdate(32828, [&](fw::CommandState& s) { s.checked = large; });
    fw::MenuEntry table[] = {fw::menu::Popup("&View"), fw::menu::Item(32828, "&Large Buttons"),
                             fw::menu::EndPopup()};
    QWidget owner;
    QMenu* menu = fw::MenuBuilder(registry).build(table, &owner).front();
    // Looking an id up does not create an action; building the menu did that for this one.
    QAction* action = registry.action(32828);
    emit menu->aboutToShow();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());

    action->trigger(); // through the registry to the handler
    EXPECT_TRUE(large);
    // No aboutToShow comes between the trigger and this check, so the mark has to follow the
    // command by itself.
    EXPECT_TRUE(action->isChecked());
    large = false; // changed behind the menu's back: the next opening shows it
    emit menu->aboutToShow();
    EXPECT_FALSE(action->isChecked());
}

TEST(CommandRegistry, PromptGivesStatusTipAndToolTip) {
    fw::CommandRegistry registry;
    // A prompt splits at its newline: the part before it becomes the status tip, the part after it
    // the tool tip. The second row has no newline, so its whole prompt is the status tip.
    const fw::CommandEntry table[] = {
        {32772, "Page Set&up\tCtrl+U",
         "Update titles, margins, output options and font selection\nPage Setup", "Ctrl+U"},
        {57600, "&New\tCtrl+N", "Create a new test", "Ctrl+N"},
    };
    registry.add(table);
    QAction* setup = registry.action(32772);
    ASSERT_NE(setup, nullptr);
    // The text keeps its & and its tab part even though the shortcut is also set on the action.
    EXPECT_EQ(setup->text(), "Page Set&up\tCtrl+U");
    EXPECT_EQ(setup->statusTip(), "Update titles, margins, output options and font selection");
    EXPECT_EQ(setup->toolTip(), "Page Setup");
    EXPECT_EQ(setup->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_EQ(fw::CommandRegistry::commandId(setup), 32772);

    QAction* newTest = registry.action(57600);
    EXPECT_EQ(newTest->statusTip(), "Create a new test");
    EXPECT_EQ(newTest->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(registry.ensure(57600), newTest) << "one action per id";
    EXPECT_EQ(registry.actions().size(), 2u);
}

TEST(CommandRegistry, IconsAreCutFromTheStripInSlotOrderSkippingSeparators) {
    QImage strip(48, 15, QImage::Format_RGB32);
    QPainter p(&strip);
    p.fillRect(0, 0, 16, 15, Qt::red);
    p.fillRect(16, 0, 16, 15, Qt::green);
    p.fillRect(32, 0, 16, 15, Qt::blue);
    p.end();
    fw::CommandRegistry registry;
    // The 0 is a separator and uses up no picture: ids 1, 2 and 3 take those at x 0, 16 and 32.
    // The strip is then used up, so 4 gets nothing.
    const int buttonIds[] = {1, 0, 2, 3, 4};
    registry.setIconsFromStrip(QPixmap::fromImage(strip), QSize(16, 15), buttonIds);
    // Samples the middle pixel, so a picture from the wrong slot shows as another colour. Use it
    // only for ids that have an action, as the lookup result is not checked for null.
    auto colour = [&](int id) {
        return registry.action(id)->icon().pixmap(QSize(16, 15)).toImage().pixelColor(8, 7);
    };
    EXPECT_EQ(colour(1), QColor(Qt::red));
    EXPECT_EQ(colour(2), QColor(Qt::green));
    EXPECT_EQ(colour(3), QColor(Qt::blue));
    EXPECT_EQ(registry.action(4), nullptr) << "no image left for it";
}

// A disabled button is drawn faint and grey, however dark its picture: black line art
// (bold, italic, save) must not look the same enabled and disabled.
TEST(CommandRegistry, DisabledButtonsAreDrawnFaint) {
    QImage strip(32, 15, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    // Inside a 16 by 15 button the shape covers x 2 to 13 and y 2 to 12, so pixel (8, 7) is in it
    // and (0, 0) is clear ground.
    p.fillRect(2, 2, 12, 11, Qt::black);
    // The red shape gives the grey check its meaning, since black has equal channels to begin
    // with.
    p.fillRect(18, 2, 12, 11, QColor(200, 30, 30));
    p.end();
    fw::CommandRegistry registry;
    const int buttonIds[] = {1, 2};
    registry.setIconsFromStrip(QPixmap::fromImage(strip), QSize(16, 15), buttonIds);
    for (int id : buttonIds) {
        SCOPED_TRACE(id);
        const QIcon icon = registry.action(id)->icon();
        const QImage normal = icon.pixmap(QSize(16, 15), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 15), QIcon::Disabled).toImage();
        ASSERT_EQ(disabled.size(), QSize(16, 15));
        const QColor n = normal.pixelColor(8, 7);
        const QColor d = disabled.pixelColor(8, 7);
        EXPECT_EQ(n.alpha(), 255);
        // Grey, light and half see-through.
        EXPECT_EQ(d.red(), d.green());
        EXPECT_EQ(d.green(), d.blue());
        // Black that was only made more transparent would still have red 0, so lightness is
        // checked apart from alpha.
        EXPECT_GE(d.red(), 128);
        EXPECT_LE(d.alpha(), 128);
        EXPECT_EQ(disabled.pixelColor(0, 0).alpha(), 0) << "the background stays clear";
    }
}

TEST(MenuBuilder, BuildsNestedPopupsFromTheTable) {
    fw::CommandRegistry registry;
    registry.add(57601, "&Open...\tCtrl+O");
    const fw::MenuEntry table[] = {
        fw::menu::Item(1, "outside any popup"),
        fw::menu::Popup("&File"),
        fw::menu::Item(57600, "&New\tCtrl+N"),
        fw::menu::Item(57601, "ignored: the action has its text"),
        fw::menu::Separator(),
        fw::menu::Popup("&Recent"),
        fw::menu::Item(57616, "&1 file"),
        fw::menu::EndPopup(),
        fw::menu::EndPopup(),
        fw::menu::EndPopup(), // one too many: ignored
        fw::menu::Popup("&Help"),
        fw::menu::Item(57664, "&About Quendrix"), // left open at the end
    };
    QWidget owner;
    const std::vector<QMenu*> menus = fw::MenuBuilder(registry).build(table, &owner);
    // The surplus EndPopup closes nothing and Help counts although it is never closed.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]->title(), "&File");
    const QList<QAction*> file = menus[0]->actions();
    // New, Open, the separator and Recent: a nested popup is one entry of its parent.
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[0], registry.action(57600));
    EXPECT_EQ(file[0]->text(), "&New\tCtrl+N");
    EXPECT_EQ(file[1]->text(), "&Open...\tCtrl+O");
    EXPECT_TRUE(file[2]->isSeparator());
    ASSERT_NE(file[3]->menu(), nullptr);
    EXPECT_EQ(file[3]->menu()->actions().front(), registry.action(57616));
    EXPECT_EQ(menus[1]->actions().front(), registry.action(57664));
    EXPECT_EQ(registry.action(1), nullptr);

    // The index counts top level popups only. Recent is nested and skipped, so 0 is File, 1 is
    // Help, and 2 is past the end and gives null.
    QMenu* help = fw::MenuBuilder(registry).buildPopup(table, 1, &owner);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    EXPECT_EQ(fw::MenuBuilder(registry).buildPopup(table, 2, &owner), nullptr);
}

TEST(MenuBuilder, ContextMenuUpdatesItsCommandsBeforeShowing) {
    fw::CommandRegistry registry;
    TestApp app;
    bool canPaste = false;
    // An empty handler is enough to make Paste a command somebody handles. Copy gets none here and
    // must come out disabled.
    app.commands.on(57637, [] {});
    app.commands.onUpdate(57637, [&](fw::CommandState& s) { s.enabled = canPaste; });
    registry.setRoute([&] { return std::vector<fw::CommandTarget*>{&app}; });
    const fw::MenuEntry table[] = {fw::menu::Popup("context"), fw::menu::Item(57637, "&Paste"),
                                   fw::menu::Item(57634, "&Copy"), fw::menu::EndPopup()};
    QWidget owner;
    QMenu* menu = fw::MenuBuilder(registry).buildPopup(table, 0, &owner);
    ASSERT_NE(menu, nullptr);
    // Changed after the build, so a state taken while building would be stale by now.
    canPaste = true;
    emit menu->aboutToShow();
    EXPECT_TRUE(registry.action(57637)->isEnabled());
    EXPECT_FALSE(registry.action(57634)->isEnabled());
}
