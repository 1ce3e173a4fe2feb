/*
 * Checks what the text boxes of a section accept and which keys they give up to the window around
 * them. The first tests call the box's text filters directly, the next ones send pastes and keys
 * through a view, where the filters and the storing work together. The last ones put the view into
 * a shown window with shortcuts, since focus and shortcuts need an active window, and read the
 * context menu of a view without a document.
 */
#include "editors/editortestsupport.h"
#include "commandids.h"
#include "commands.h"
#include "messagecatalogue.h"
#include "fw/ui/commandregistry.h"

#include <QMenu>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

using edtest::EssayFixture;

// "\r\n" counts as one break, so "a\n\nb\r\n" gets two blanks in the middle and one at its end.
TEST(QuestionEditText, EveryLineBreakBecomesOneBlank) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"a\r\nb", "a b"},
        {"a\rb", "a b"},
        {"a\nb", "a b"},
        {QString("a") + QChar(0x2028) + "b", "a b"},
        {QString("a") + QChar(0x2029) + "b", "a b"},
        {"a\n\nb\r\n", "a  b "},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::QuestionEdit::flattenLineBreaks(c.in), c.out) << c.in.toStdString();
}

TEST(QuestionEditText, OnlyCharactersTheFilesCanHoldAreKept) {
    // Starts at -1 so that the 0 below proves the function writes the count even when nothing is
    // removed.
    int removed = -1;
    EXPECT_EQ(fw::QuestionEdit::encodableOnly(QString::fromUtf8("caf\u00e9 \u20ac ?"), &removed),
              QString::fromUtf8("caf\u00e9 \u20ac ?"));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(
        fw::QuestionEdit::encodableOnly(QString::fromUtf8("a\u4e2db\U0001F600c\u0151"), &removed),
        "abc");
    EXPECT_EQ(removed, 3); // the pair of the emoji counts once
}

TEST(QuestionEditText, TheSelectionStaysVisibleWithoutTheFocus) {
    // An application palette whose inactive selection would not show.
    const QPalette old = QApplication::palette();
    QPalette dim = old;
    // Paints the inactive selection in the background colour, which would make it vanish when the
    // box loses the focus.
    dim.setColor(QPalette::Inactive, QPalette::Highlight,
                 dim.color(QPalette::Active, QPalette::Base));
    QApplication::setPalette(dim);
    // Built while the dim palette is in force, so the box has to set its own inactive colours; the
    // application's palette is put back right after.
    fw::QuestionEdit box;
    QApplication::setPalette(old);
    const QPalette& p = box.palette();
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight),
              p.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::HighlightedText),
              p.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(EssayFixture, APasteIsFlattenedPlainTextAndStoredAsOneLine) {
    open({"start ", "b"});
    view->FocusSlot(0);
    // An empty selection after the six characters of "start ", so the paste goes to the end and
    // replaces nothing.
    view->box(0)->setSelection(6, 6);
    // Offers HTML as well, with less text than the plain version, so taking the wrong format would
    // show. The clipboard takes ownership of the object.
    auto* mime = new QMimeData;
    mime->setText("line one\r\nline two\nthree");
    mime->setHtml("<b>line one</b><br>line two");
    QGuiApplication::clipboard()->setMimeData(mime);
    view->OnEditPaste();
    EXPECT_EQ(view->box(0)->text(), "start line one line two three");
    EXPECT_TRUE(doc->IsModified());
    view->OnPageDown();
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts()[0], "start line one line two three");
    EXPECT_TRUE(sink.empty());
}

TEST_F(EssayFixture, CharactersOutsideTheFilesSetAreLeftOutWithOneMessage) {
    open({"x"});
    view->FocusSlot(0);
    view->box(0)->setSelection(1, 1);
    // Three characters are left out of this paste, yet one message covers them; the blanks around
    // "and" stay.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u4e2d\u6587 and \u0151"));
    view->OnEditPaste();
    EXPECT_EQ(view->box(0)->text(), "x and ");
    EXPECT_EQ(sink.texts(), QStringList{edtest::text(qx::msg::kCharactersLeftOut)});

    // Typed: the key is refused, the text stays.
    sink.clear();
    // Carries its character as text with no key code, so the box must judge the text and not the
    // key.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u4e2d"));
    QCoreApplication::sendEvent(view->box(0), &typed);
    EXPECT_EQ(view->box(0)->text(), "x and ");
    EXPECT_EQ(sink.texts(), QStringList{edtest::text(qx::msg::kCharactersLeftOut)});
    // Not plain ASCII, but within the set the files can hold, so it is taken without a message.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QCoreApplication::sendEvent(view->box(0), &accented);
    QTest::keyClicks(view->box(0), "!");
    EXPECT_EQ(view->box(0)->text(), QString::fromUtf8("x and \u00e9!"));
}

TEST_F(EssayFixture, ReturnAndEnterNeverBreakTheLine) {
    open({"abc"});
    view->box(0)->setSelection(3, 3);
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyClick(view->box(0), Qt::Key_Return, mods);
        QTest::keyClick(view->box(0), Qt::Key_Enter, mods | Qt::KeypadModifier);
    }
    EXPECT_EQ(view->box(0)->text(), "abc");
    // Counts the blocks as well, so a line break would be noticed even if text() did not show it.
    EXPECT_EQ(view->box(0)->document()->blockCount(), 1);
}

// The view in a window whose actions carry the section window's keys, as the main window's do.
class KeysInAWindow : public EssayFixture {
protected:
    // The actions send their commands to the view like a main window would. Focus is given last,
    // once the window is shown and active.
    void SetUp() override {
        openCount(10);
        window.setLayout(new QVBoxLayout);
        window.layout()->addWidget(view.get());
        add(qx::cmd::kAnswers, "Ctrl+A");
        add(qx::cmd::kPageDown, "PgDown");
        add(qx::cmd::kInsertQuestion, "Ctrl+I");
        window.show();
        QApplication::setActiveWindow(&window);
        view->FocusSlot(0);
        view->box(0)->setFocus();
    }
    // The layout made the view a child of the window, which is destroyed before the base class's
    // pointer to the view. Without the detaching, the view would be deleted twice.
    void TearDown() override {
        window.layout()->removeWidget(view.get());
        view->setParent(nullptr);
    }
    void add(int id, const char* key) {
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        // The view is the context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, view.get(),
                         [this, id] { view->OnCommand(id); });
        window.addAction(action);
    }
    QWidget window;
};

TEST_F(KeysInAWindow, TheWindowsKeysWinOverTheBoxsOwn) {
    ASSERT_TRUE(view->box(0)->hasFocus());
    view->box(0)->setSelection(0, 0);
    QTest::keyClick(view->box(0), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(view->answersOpen()); // not select-all
    view->OnAnswers();
    // The answer window may have taken the activation, and shortcuts of this window need it back.
    QApplication::setActiveWindow(&window);
    view->box(0)->setFocus();
    QTest::keyClick(view->box(0), Qt::Key_PageDown);
    EXPECT_EQ(view->first(), 4); // the questions page, not the caret
    view->box(0)->setFocus();
    view->FocusSlot(0);
    QTest::keyClick(view->box(0), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(doc->GetQuestionCount(), 11);
    // The page starts at 4, so slot 0 is question 4, element 3; the empty question went in right
    // after it.
    EXPECT_EQ(texts()[4], "");
    // Keys the window does not bind still work in the box.
    view->FocusSlot(0);
    view->box(0)->setFocus();
    QTest::keyClicks(view->box(0), "z");
    EXPECT_TRUE(view->box(0)->text().contains('z'));
}

TEST_F(KeysInAWindow, TheAnswerBoxKeepsItsOwnKeys) {
    view->OnAnswers();
    fw::QuestionEdit* answer = view->answerDlg().answerBox();
    // The answer window is a window of its own without the shortcuts added above, so Ctrl+A
    // reaches its box and selects the text instead of closing the window.
    QApplication::setActiveWindow(&view->answerDlg());
    answer->setFocus();
    answer->setSelection(0, 0);
    QTest::keyClick(answer, Qt::Key_A, Qt::ControlModifier);
    int start = 0, end = 0;
    answer->selection(start, end);
    EXPECT_EQ(end - start, 2); // select-all of "a1"
    EXPECT_TRUE(view->answersOpen());
}

} // namespace

namespace {

TEST_F(KeysInAWindow, ARightClickTakesTheFocusBeforeAnyMenu) {
    ASSERT_EQ(view->focusSlot(), 0);
    // Sends the press without a release, as the focus has to move before a menu could open, and
    // sends it to the viewport, which is where a scrolling box gets its mouse events.
    QTest::mousePress(view->box(2)->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(view->box(2)->hasFocus());
    EXPECT_EQ(view->focusSlot(), 2);
    EXPECT_EQ(view->prevFocusSlot(), 0);
}

TEST(QuestionBoxMenu, OffersTheQuestionAndTextCommandsOfTheSection) {
    fw::CommandRegistry registry;
    registry.add(qx::res::kCommands);
    CEssayView view(&registry);
    // The caller owns the menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(view.makeContextMenu(nullptr));
    ASSERT_NE(menu, nullptr);
    // Writes a menu as a list of label=id entries with "-" for a separator and submenus in
    // brackets. It is a std::function because it calls itself for submenus.
    std::function<QStringList(QMenu*)> describe = [&](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                out << "-";
            else if (a->menu())
                out << a->text() + "[" + describe(a->menu()).join(',') + "]";
            else
                out << QStringLiteral("%1=%2").arg(a->text()).arg(a->property("commandId").toInt());
        }
        return out;
    };
    EXPECT_EQ(describe(menu.get()),
              QStringList({"&Insert Question=32787", "&Delete Question=32788",
                           "&Edit[Cu&t =57635,&Copy =57634,&Paste=57637]", "-",
                           "C&haracter[&Bold=32816,&Italic=32817,&Underline=32818,"
                           "&Subscript=32819,Su&perscript=32820]",
                           "&New Line=32822", "-", "&Spell Check=32836", "&Answer=32784"}));
}

} // namespace
