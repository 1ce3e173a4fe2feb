/*
 * Follows a help request from the widget that is asked to the service that receives it, and then
 * checks the book and windows that display topics. The dialog tests send key, context-menu and
 * What's This events straight to controls and read what a recording service noted, so no help
 * window opens. Requests go to whichever service is installed at that moment, so the recorder has
 * to be in place before an event is sent. The book and window tests read a small help book from
 * the Qt resources under :/testhelp.
 */
#include "fw/ui/helpbook.h"
#include "fw/ui/helpcontext.h"
#include "fw/ui/helpwindow.h"
#include "fw/ui/ondemandhelpwindow.h"
#include "fw/ui/propertysheet.h"
#include "fw/ui/recordinghelpservice.h"
#include "fw/ui/resourcedialog.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QWhatsThis>

#include <gtest/gtest.h>

namespace {

using fw::ControlKind;
using Kind = fw::RecordingHelpService::Request::Kind;

// The mix matters to the tests: 202 contains an inner line edit, 199 receives mouse events on a
// viewport, 201 keeps its own context menu, and 300 has no usable help entry.
constexpr fw::ControlTemplate kControls[] = {
    {ControlKind::Static, 251, "Number of Tests:", 10, 10, 60, 8},
    {ControlKind::Edit, 201, "", 75, 8, 30, 12},
    {ControlKind::ListBox, 199, "", 10, 26, 90, 40},
    {ControlKind::Spin, 202, "", 110, 26, 40, 12},
    {ControlKind::CheckBox, 300, "Not in the table", 110, 44, 60, 10},
    {ControlKind::DefaultPushButton, 1, "OK", 20, 74, 40, 14},
    {ControlKind::PushButton, 2, "Cancel", 80, 74, 40, 14},
};
// The F1 test expects kContextHelp to appear as the window's context help button hint.
constexpr fw::DialogTemplate kDialog{
    1062, "Batch Tests", 180, 94, nullptr, 8, kControls, fw::dialogstyle::kContextHelp};
// Pairs a control id with a topic, up to the {0, 0} mark. Label 251 shares the topic of its edit
// field 201. For 201, 202 and 199 the topic is 0x20000 plus the id: 201 is 0xC9, which gives
// 0x200C9. The pair for 300 sits behind the mark so that a lookup running too far would be
// noticed.
constexpr fw::HelpIdPair kHelp[] = {
    {201, 0x200C9}, {251, 0x200C9}, {202, 0x200CA}, {199, 0x200C7},
    {1, 0x11},      {2, 0x12},      {0, 0},         {300, 0x999}, // after the end mark
};

// Hands its table to the framework through the virtual helpIds(). kHelp has static storage, so the
// returned span stays valid for as long as any dialog uses it.
class HelpDialog : public fw::ResourceDialog {
public:
    HelpDialog() : fw::ResourceDialog(kDialog) {}

protected:
    std::span<const fw::HelpIdPair> helpIds() const override { return kHelp; }
};

// Member order counts here: the recorder is built and installed before the dialog, and in the
// reverse order the dialog goes first, then the installation, then the recorder.
class ContextHelp : public ::testing::Test {
protected:
    fw::RecordingHelpService help;
    fw::ScopedHelpService scoped{help};
    HelpDialog dialog;
    void SetUp() override {
        dialog.show();
        // Lets the events that show() queued run now, so they don't mix with the ones a test
        // sends.
        QCoreApplication::processEvents();
    }
    // sendEvent() delivers directly to w, whatever has the focus, and returns after handling, so a
    // test can read the recorder on the next line.
    void pressF1(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, mods);
        QCoreApplication::sendEvent(w, &key);
    }
    void rightClick(QWidget* w) {
        // The local and the global position name the same point, as they would in a real click.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                               w->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(w, &menu);
    }
};

} // namespace

TEST(HelpTable, LookupStopsAtTheEndMark) {
    EXPECT_EQ(fw::HelpContext::lookup(kHelp, 251), 0x200C9u);
    EXPECT_EQ(fw::HelpContext::lookup(kHelp, 1), 17u);
    EXPECT_EQ(fw::HelpContext::lookup(kHelp, 2), 18u);
    EXPECT_FALSE(fw::HelpContext::lookup(kHelp, 300).has_value());
    EXPECT_FALSE(fw::HelpContext::lookup(kHelp, -1).has_value());
    // 0 is the id of the end mark itself; it has to count as not found, not as topic 0.
    EXPECT_FALSE(fw::HelpContext::lookup(kHelp, 0).has_value());
}

TEST_F(ContextHelp, F1OnAControlShowsItsTopic) {
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    struct Case {
        int id;
        quint32 topic;
    } cases[] = {{201, 0x200C9}, {199, 0x200C7}, {1, 17}, {2, 18}};
    for (const Case& c : cases) {
        // Clearing before each press makes the size check below mean one request for this press.
        help.clear();
        pressF1(dialog.controlWidget(c.id));
        ASSERT_EQ(help.requests().size(), 1u) << c.id;
        EXPECT_EQ(help.last().kind, Kind::Popup);
        EXPECT_EQ(help.last().contextId, c.topic) << c.id;
        EXPECT_EQ(help.last().widget, dialog.controlWidget(c.id));
    }
    help.clear();
    // The table does hold 0x999 for 300, but behind the end mark, so a request here would mean the
    // mark was passed.
    pressF1(dialog.controlWidget(300));
    EXPECT_TRUE(help.empty()) << "a control the table does not list has no help";
}

TEST_F(ContextHelp, InnerWidgetAnswersForItsControl) {
    auto* spin = dialog.control<QSpinBox>(202);
    // The line edit inside a spin box is made by Qt and has no control id of its own. Help has to
    // climb from it to spin box 202 and report that as the widget.
    auto* inner = spin->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    pressF1(inner);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.last().contextId, 0x200CAu);
    EXPECT_EQ(help.last().widget, spin);
}

TEST_F(ContextHelp, WhatsThisModeReachesTheClickedControl) {
    pressF1(dialog.controlWidget(201), Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // What's This mode belongs to the whole application, so it must be left here or the following
    // events and tests would run inside it.
    QWhatsThis::leaveWhatsThisMode();

    QWidget* list = dialog.controlWidget(199);
    QHelpEvent query(QEvent::QueryWhatsThis, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
    // Qt events start out accepted. Without ignore() the check below would pass even if nobody had
    // answered the query.
    query.ignore();
    QCoreApplication::sendEvent(list, &query);
    EXPECT_TRUE(query.isAccepted()) << "the list has a topic to offer";
    QHelpEvent unlisted(QEvent::QueryWhatsThis, QPoint(1, 1), QPoint(1, 1));
    unlisted.ignore();
    QCoreApplication::sendEvent(dialog.controlWidget(300), &unlisted);
    EXPECT_FALSE(unlisted.isAccepted());

    // This is the event a click produces in What's This mode; unlike the query above, it must lead
    // to a request.
    QHelpEvent click(QEvent::WhatsThis, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(list, &click);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.last().contextId, 0x200C7u);
}

TEST_F(ContextHelp, RightClickOffersWhatsThisExceptOnEdits) {
    auto* helpContext = dialog.findChild<fw::HelpContext*>();
    ASSERT_NE(helpContext, nullptr);
    rightClick(dialog.controlWidget(1));
    // The menu is still open when rightClick() returns, so it can be inspected, and the item is
    // triggered in place of a user's choice.
    QMenu* menu = helpContext->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "What's This?");
    EXPECT_TRUE(help.empty()) << "nothing until the item is chosen";
    menu->actions()[0]->trigger();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.last().contextId, 17u) << "OK";
    menu->close();

    // The list box gets the event on its viewport; the list answers.
    auto* list = dialog.control<QListWidget>(199);
    rightClick(list->viewport());
    ASSERT_NE(helpContext->contextMenu(), nullptr);
    helpContext->contextMenu()->actions()[0]->trigger();
    EXPECT_EQ(help.last().contextId, 0x200C7u);
    helpContext->contextMenu()->close();
    QCoreApplication::processEvents();

    // Forgets the requests of the button and the list, so the final check speaks for the edit
    // alone.
    help.clear();
    rightClick(dialog.controlWidget(201));
    QMenu* editMenu = helpContext->contextMenu();
    if (editMenu) { // an edit keeps its own menu: ours never opens for it
        EXPECT_FALSE(editMenu->isVisible());
    }
    EXPECT_TRUE(help.empty());
}

TEST(ContextHelpSheet, SheetButtonsUseTheActivePagesTable) {
    static constexpr fw::ControlTemplate controls[] = {{ControlKind::Edit, 219, "", 5, 5, 30, 12}};
    static constexpr fw::DialogTemplate page{1079, "Layout", 100, 50, nullptr, 8, controls};
    static constexpr fw::HelpIdPair table[] = {{219, 0x200DC}, {1, 0x11}, {2, 0x12}, {0, 0}};
    // A local class can't use automatic variables of the enclosing function, which is why page and
    // table are static.
    class LayoutPage : public fw::PropertyPage {
    public:
        LayoutPage() : fw::PropertyPage(page) {}
        std::span<const fw::HelpIdPair> helpIds() const override { return table; }
    };
    fw::RecordingHelpService help;
    fw::ScopedHelpService scoped(help);
    fw::PropertySheet sheet("Page Setup");
    // The sheet receives the unique_ptr, so layout is a borrowed pointer that is good for as long
    // as the sheet keeps the page.
    auto* layout = sheet.AddPage(std::make_unique<LayoutPage>());
    sheet.ensureInitialized();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Cancel belongs to the sheet, which has no table here. Its id 2 is looked up in the active
    // page's table and gives 0x12, that is 18.
    QCoreApplication::sendEvent(sheet.cancelButton(), &f1);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.last().contextId, 18u);
    QCoreApplication::sendEvent(layout->controlWidget(219), &f1);
    EXPECT_EQ(help.last().contextId, 0x200DCu);
}

TEST(HelpBook, TopicsAreFoundByTheirContextId) {
    const fw::HelpBook book(":/testhelp");
    // The file name is the id in lower-case hex, without prefix or padding: 0x200D4 becomes
    // 200d4.html and 0x12 becomes 12.html.
    EXPECT_EQ(fw::HelpBook::topicFileName(0x200D4), "topics/200d4.html");
    EXPECT_TRUE(book.hasTopic(0x11));
    EXPECT_TRUE(book.hasTopic(0x200D4));
    EXPECT_FALSE(book.hasTopic(0x200D5));
    EXPECT_TRUE(book.topicHtml(0x11).contains("OK topic"));
    // An unknown id yields a page with a message instead of empty text, so a help window has
    // something to show.
    EXPECT_TRUE(book.topicHtml(0x200D5).contains("No Help topic is associated with this item."));
    EXPECT_EQ(book.topicUrl(0x12), QUrl("qrc:/testhelp/topics/12.html"));
    EXPECT_EQ(book.contentsUrl(), QUrl("qrc:/testhelp/contents.html"));
    EXPECT_EQ(book.topicIds(), (std::vector<quint32>{0x11, 0x12, 0x200D4}));
    EXPECT_TRUE(fw::HelpBook(":/no-such-book").topicIds().empty());
}

TEST(HelpWindow, ShowsTopicsContentsAndUsingHelp) {
    fw::HelpWindow window(fw::HelpBook(":/testhelp"));
    // Calls go through the interface, as they would from code that knows just a service. Nothing
    // calls show(): the first request has to make the window visible.
    fw::HelpService& service = window;
    service.showTopic(0x200D4);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.source(), QUrl("qrc:/testhelp/topics/200d4.html"));
    EXPECT_TRUE(window.toPlainText().contains("Control 212 topic"));
    service.showContents();
    EXPECT_TRUE(window.toPlainText().contains("Contents"));
    service.showUsingHelp();
    EXPECT_TRUE(window.toPlainText().contains("Using Help"));
    service.showTopic(0x7777);
    EXPECT_TRUE(window.toPlainText().contains("No Help topic"));
    window.close();
}

TEST(HelpWindow, OnDemandIsBuiltAtTheFirstRequestAndKeptForTheNext) {
    fw::OnDemandHelpWindow help(":/testhelp");
    EXPECT_EQ(help.window(), nullptr);
    const auto helpWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<fw::HelpWindow*>(w) != nullptr;
        return n;
    };
    // Other tests may have left help windows behind, so the check compares with this count and not
    // with zero.
    const int before = helpWindows();
    fw::HelpService& service = help;
    service.showTopic(0x200D4);
    fw::HelpWindow* window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(helpWindows(), before + 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->source(), QUrl("qrc:/testhelp/topics/200d4.html"));
    service.showUsingHelp();
    EXPECT_EQ(help.window(), window);
    EXPECT_TRUE(window->toPlainText().contains("Using Help"));
    service.showContents();
    EXPECT_TRUE(window->toPlainText().contains("Contents"));
    window->close();
}

TEST(HelpService, RequestsGoToTheInstalledServiceOnly) {
    fw::ShowHelpContents(); // none installed: nothing happens
    fw::RecordingHelpService help;
    {
        fw::ScopedHelpService scoped(help);
        fw::ShowHelpTopic(0x20085);
        fw::ShowHelpUsing();
        fw::ShowHelpContents();
    }
    // The scope above has ended, so this call reaches no service. Of five calls in this test, the
    // three made inside the scope are recorded.
    fw::ShowHelpContents();
    ASSERT_EQ(help.requests().size(), 3u);
    EXPECT_EQ(help.requests()[0].kind, Kind::Topic);
    EXPECT_EQ(help.requests()[0].contextId, 0x20085u);
    EXPECT_EQ(help.requests()[1].kind, Kind::UsingHelp);
    EXPECT_EQ(help.requests()[2].kind, Kind::Contents);
    EXPECT_EQ(fw::HelpService::current(), nullptr);
}
