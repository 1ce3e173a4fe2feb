/*
 * Tests the Group Choices and Character Choices dialogs, both directly and through
 * RunGroupChoices. The choices are put in m_choice, ensureInitialized fills the five boxes from
 * them, and accept writes the boxes back, so the member must be set before the dialog is
 * initialised. A format code goes to the box that last had the focus, either by InsertStyleCode or
 * by the Character button, whose nested dialog is answered by a script installed with ModalRunner.
 * A recording sink keeps the messages for the tests to compare.
 */
#include "editors/characterdlg.h"
#include "editors/groupchoicesdlg.h"
#include "editordialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/modalrunner.h"
#include "fw/ui/questionedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Several rounds are run because handling one posted event can post another, as with a queued
// click that then closes a dialog.
void FlushPosted() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The anchor is put at start and the cursor at end. An end before start gives a backwards
// selection, and equal values give none. textCursor returns a copy, so the box changes only when
// the cursor is set back.
void Select(QPlainTextEdit* box, int start, int end) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Answers Character Choices by picking a line (none when name is empty) and pressing OK,
// or by a double-click on it; passes every other dialog to next.
struct CharacterScript {
    // A double-click needs a name that is in the list, since the script then uses the line found
    // without checking for one.
    explicit CharacterScript(QString n, bool dbl = false, bool c = false)
        : name(std::move(n)), doubleClick(dbl), cancel(c) {}

    QString name;
    bool doubleClick;
    bool cancel;
    // Counts the calls, so a test can tell that the dialog was really asked for.
    int asked = 0;

    // Plays the user for one run of the dialog; what it returns is what the code that opened the
    // dialog sees as its result.
    int operator()(CCharacterDlg& dlg) {
        ++asked;
        // The dialog is never shown here, so the step that its first show would do must be run by
        // hand before the list is read.
        dlg.ensureInitialized();
        auto* list = dlg.control<QListWidget>(qx::res::kIdCharacterList);
        EXPECT_NE(list, nullptr);
        if (!list)
            return QDialog::Rejected;
        EXPECT_EQ(list->selectedItems().size(), 0); // nothing chosen at first
        if (cancel)
            return QDialog::Rejected;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        if (!name.isEmpty()) {
            EXPECT_EQ(found.size(), 1);
            if (found.size() != 1)
                return QDialog::Rejected;
            found.front()->setSelected(true);
        }
        if (doubleClick) {
            emit list->itemDoubleClicked(found.front());
            // A result of 0 means that the dialog has not been accepted yet. Closing waits for the
            // event loop, which is why posted events are run before the result is read.
            EXPECT_EQ(dlg.result(), 0); // closes only once the click is handled
            FlushPosted();
            return dlg.result();
        }
        // With an empty name this accepts without a selected line, which must lead to no
        // insertion.
        dlg.accept();
        return dlg.result();
    }
};

class GroupChoicesTest : public ::testing::Test {
protected:
    // The sink is declared before the guard that installs it, so it exists first and is destroyed
    // after the guard.
    GroupChoicesTest() : m_guard(m_sink) {}

    // A dialog on choices, initialised as its first show would.
    void Open(const CGroupQuestion::Choices& choices) {
        // The order matters: initialising copies m_choice into the boxes, so choices set later
        // would not appear in them.
        m_dlg.m_choice = choices;
        m_dlg.ensureInitialized();
    }
    QString Box(int i) const { return m_dlg.ChoiceBox(i)->toPlainText(); }

    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_guard;
    CGroupChoicesDlg m_dlg;
};

TEST_F(GroupChoicesTest, BoxesShowTheChoicesAndOkHandsThemBack) {
    Open({"Paris", "London", "", "x", "Rome"});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Box(i), m_dlg.m_choice[size_t(i)]) << i;
    // Setting the box does not touch m_choice; the new text is there only after accept.
    m_dlg.ChoiceBox(2)->setPlainText("Berlin");
    m_dlg.accept();
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_dlg.m_choice, (CGroupQuestion::Choices{"Paris", "London", "Berlin", "x", "Rome"}));
}

TEST_F(GroupChoicesTest, FormatCodesActOnTheLastFocusedBox) {
    Open({"abc def", "abc def", "abc", "x", "q"});
    // Before any box is focused the code goes to choice A.
    EXPECT_EQ(m_dlg.FocusChoice(), 0);
    // Positions 4 to 7 are "def". It follows a blank, so the style code alone goes before it and
    // the end code after it.
    Select(m_dlg.ChoiceBox(0), 4, 7);
    m_dlg.InsertStyleCode("{!b!}");
    EXPECT_EQ(Box(0), "abc {!b!}def{!e!}");

    m_dlg.OnSetFocusChoice(1);
    // Positions 1 to 3 are "bc", right after the letter a. Here an end code also goes before the
    // style code, giving "a{!e!}{!i!}bc{!e!} def".
    Select(m_dlg.ChoiceBox(1), 1, 3);
    m_dlg.InsertStyleCode("{!i!}");
    EXPECT_EQ(Box(1), "a{!e!}{!i!}bc{!e!} def");
    EXPECT_EQ(Box(0), "abc {!b!}def{!e!}");

    // An index outside the five boxes is ignored.
    m_dlg.OnSetFocusChoice(5);
    EXPECT_EQ(m_dlg.FocusChoice(), 1);
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(GroupChoicesTest, FocusingABoxMakesItTheTarget) {
    Open({"a", "b", "c", "d", "e"});
    m_dlg.show();
    m_dlg.activateWindow();
    // Choice 0 is the target from the start, so the run begins with 3; going back to 0 then shows
    // a real change.
    for (const int i : {3, 0, 4}) {
        m_dlg.ChoiceBox(i)->setFocus(Qt::TabFocusReason);
        FlushPosted();
        // Focus depends on the platform the tests run on. Without it the check would say nothing
        // about the dialog, so the test is skipped.
        if (!m_dlg.ChoiceBox(i)->hasFocus())
            GTEST_SKIP() << "the platform gives no focus";
        EXPECT_EQ(m_dlg.FocusChoice(), i);
    }
    // The button taking the focus leaves the box the target.
    m_dlg.control<QPushButton>(qx::res::kIdGroupCharacter)->setFocus(Qt::TabFocusReason);
    FlushPosted();
    EXPECT_EQ(m_dlg.FocusChoice(), 4);
}

TEST_F(GroupChoicesTest, NoSelectionShowsTheMessageAndChangesNothing) {
    Open({"abc", "", "", "", ""});
    // Equal positions leave a caret and no selection.
    Select(m_dlg.ChoiceBox(0), 2, 2);
    m_dlg.InsertStyleCode("{!u!}");
    EXPECT_EQ(Box(0), "abc");
    ASSERT_EQ(m_sink.texts(), QStringList{qx::msg::kSelectTextArea});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(m_sink.messages()[0].buttons, fw::Buttons::Ok);
    EXPECT_EQ(m_dlg.result(), 0); // the dialog stays open
}

TEST_F(GroupChoicesTest, CharacterButtonInsertsTheChosenFormat) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {"Bold", "one {!b!}two{!e!}"},        {"Italic", "one {!i!}two{!e!}"},
        {"Underline", "one {!u!}two{!e!}"},   {"Subscript", "one {!s!}two{!e!}"},
        {"Superscript", "one {!p!}two{!e!}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Each case gets a dialog of its own, so codes inserted for one format are not in the text
        // of the next.
        CGroupChoicesDlg dlg;
        dlg.m_choice = {"", "", "one two", "", ""};
        dlg.ensureInitialized();
        dlg.OnSetFocusChoice(2);
        Select(dlg.ChoiceBox(2), 4, 7);
        CharacterScript script(c.name);
        // The script is captured by reference so that its count can be read afterwards. The hook
        // lasts until the end of the loop body and must be in place before the click, which runs
        // the nested dialog.
        ModalRunner::Scoped run([&script](QDialog& d) {
            auto* character = qobject_cast<CCharacterDlg*>(&d);
            EXPECT_NE(character, nullptr);
            return character ? script(*character) : int(QDialog::Rejected);
        });
        // Clicking checks the connection from the button as well; the tests below call OnCharacter
        // directly.
        dlg.control<QPushButton>(qx::res::kIdGroupCharacter)->click();
        EXPECT_EQ(script.asked, 1);
        EXPECT_EQ(dlg.ChoiceBox(2)->toPlainText(), c.expected);
    }
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(GroupChoicesTest, DoubleClickOnSuperscriptChoosesAndClosesAtOnce) {
    Open({"x2", "", "", "", ""});
    // The selected "2" follows the letter x, so the expected text has an end code before the
    // superscript code.
    Select(m_dlg.ChoiceBox(0), 1, 2);
    CharacterScript script("Superscript", true);
    ModalRunner::Scoped run(
        [&script](QDialog& d) { return script(static_cast<CCharacterDlg&>(d)); });
    m_dlg.OnCharacter();
    EXPECT_EQ(Box(0), "x{!e!}{!p!}2{!e!}");
}

TEST_F(GroupChoicesTest, CharacterWithoutALineOrCancelledInsertsNothing) {
    Open({"abc", "", "", "", ""});
    // There is a selection, so a missing one cannot be the reason why nothing is inserted or why
    // no message comes.
    Select(m_dlg.ChoiceBox(0), 0, 3);
    for (const bool cancel : {false, true}) {
        CharacterScript script(QString(), false, cancel);
        ModalRunner::Scoped run(
            [&script](QDialog& d) { return script(static_cast<CCharacterDlg&>(d)); });
        m_dlg.OnCharacter();
        EXPECT_EQ(script.asked, 1);
        EXPECT_EQ(Box(0), "abc");
    }
    EXPECT_TRUE(m_sink.empty());
}

TEST(GroupChoicesCommand, OkReplacesTheChoicesAndKeepsTextAndAnswer) {
    // The answer is given as text and held as a number: "3" is expected back as 3.
    CGroupQuestion item(QStringLiteral("[~ANSWER~]"), {"a", "b", "c", "d", "e"}, u"3");
    ModalRunner::Scoped run([](QDialog& d) {
        auto& dlg = static_cast<CGroupChoicesDlg&>(d);
        dlg.ensureInitialized();
        EXPECT_EQ(dlg.ChoiceBox(4)->toPlainText(), "e");
        dlg.ChoiceBox(0)->setPlainText("Mercury");
        dlg.ChoiceBox(4)->clear();
        dlg.accept();
        return dlg.result();
    });
    // The new choices replace all five at once, including the one emptied in the dialog.
    EXPECT_TRUE(RunGroupChoices(item, nullptr));
    EXPECT_EQ(item.m_strText, "[~ANSWER~]");
    EXPECT_EQ(item.m_nAnswer, 3);
    EXPECT_EQ(item.m_strChoices, (CGroupQuestion::Choices{"Mercury", "b", "c", "d", ""}));
}

TEST(GroupChoicesCommand, CancelDiscardsEditsAndInsertedCodes) {
    const CGroupQuestion::Choices before{"one two", "b", "", "", ""};
    CGroupQuestion item(QStringLiteral("[~ANSWER~]"), before, u"0");
    ModalRunner::Scoped run([](QDialog& d) {
        auto& dlg = static_cast<CGroupChoicesDlg&>(d);
        dlg.ensureInitialized();
        Select(dlg.ChoiceBox(0), 4, 7);
        // The code reaches the box but not the item, since only an accepted dialog hands its
        // choices back.
        dlg.InsertStyleCode("{!b!}");
        EXPECT_EQ(dlg.ChoiceBox(0)->toPlainText(), "one {!b!}two{!e!}");
        dlg.ChoiceBox(1)->setPlainText("changed");
        dlg.reject();
        return dlg.result();
    });
    EXPECT_FALSE(RunGroupChoices(item, nullptr));
    EXPECT_EQ(item.m_strChoices, before);
}

TEST_F(GroupChoicesTest, PastedAndTypedTextStaysOneLineTheFileCanHold) {
    Open({"", "", "", "", ""});
    m_dlg.show();
    QPlainTextEdit* box = m_dlg.ChoiceBox(1);
    // The Windows line end, the single line feed and U+2028 each become one blank. The Chinese
    // character is dropped with a message, while the euro sign is kept.
    QApplication::clipboard()->setText(
        QString::fromUtf8("first\r\nsecond\nthird\u2028\u4e2d\u20ac"));
    box->paste();
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("first second third \u20ac"));
    ASSERT_EQ(m_sink.texts(), QStringList{qx::msg::kCharactersLeftOut});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);

    // A typed character the file cannot hold does not appear, and is said once.
    QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u03a9"));
    // The event is sent straight to the box, so this part does not depend on keyboard focus.
    QCoreApplication::sendEvent(box, &omega);
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("first second third \u20ac"));
    EXPECT_EQ(m_sink.texts().size(), 2);

    // Enter does not enter the box: it is the dialog's OK.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_dlg.m_choice[1], QString::fromUtf8("first second third \u20ac"));
}

TEST_F(GroupChoicesTest, AChoiceGivenWithALineBreakGoesBackAsOneLine) {
    // Nothing is typed here: the line break is already in the given choice, and a plain OK turns
    // the pair of characters into one blank.
    Open({"two\r\nlines", "", "", "", ""});
    m_dlg.accept();
    EXPECT_EQ(m_dlg.m_choice[0], "two lines");
}

// A row of the table: start is the anchor and end the cursor, both counted in characters of text,
// and expected is the whole box afterwards.
struct StyleCase {
    const char* name;
    QString text;
    int start;
    int end;
    QString code;
    QString expected;
};

TEST_F(GroupChoicesTest, InsertStyleCodeAsATable) {
    // An end code goes before the style code unless the selection begins the text or follows a
    // blank. In "{!i!}x" the x is at 5, after a brace, so it gets the end code; so does the b
    // after a tab. A backwards selection from 7 to 4 gives the same as 4 to 7.
    const StyleCase cases[] = {
        {"word after a blank", "abc def", 4, 7, "{!b!}", "abc {!b!}def{!e!}"},
        {"first word", "abc def", 0, 3, "{!b!}", "{!b!}abc{!e!} def"},
        {"letters after a letter", "abc def", 1, 3, "{!i!}", "a{!e!}{!i!}bc{!e!} def"},
        {"start of the text", "abc", 0, 2, "{!u!}", "{!u!}ab{!e!}c"},
        {"right after a code", "{!i!}x", 5, 6, "{!b!}", "{!i!}{!e!}{!b!}x{!e!}"},
        {"whole text", "abc", 0, 3, "{!s!}", "{!s!}abc{!e!}"},
        {"selected backwards", "abc def", 7, 4, "{!p!}", "abc {!p!}def{!e!}"},
        {"after a tab, which is no blank", "a\tb", 2, 3, "{!p!}", "a\t{!e!}{!p!}b{!e!}"},
        {"an inner blank", "a b", 1, 2, "{!b!}", "a{!e!}{!b!} {!e!}b"},
    };
    for (int box = 0; box < 5; ++box) {
        for (const StyleCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in box " + std::to_string(box));
            CGroupChoicesDlg dlg;
            dlg.m_choice[size_t(box)] = c.text;
            // The neighbour wraps round, so for box 4 it is box 0.
            dlg.m_choice[size_t((box + 1) % 5)] = c.text;
            dlg.ensureInitialized();
            dlg.OnSetFocusChoice(box);
            Select(dlg.ChoiceBox(box), c.start, c.end);
            // The other box has the same text and selection: only the focused one changes.
            Select(dlg.ChoiceBox((box + 1) % 5), c.start, c.end);
            dlg.InsertStyleCode(c.code);
            EXPECT_EQ(dlg.ChoiceBox(box)->toPlainText(), c.expected);
            EXPECT_EQ(dlg.ChoiceBox((box + 1) % 5)->toPlainText(), c.text);
        }
    }
    EXPECT_TRUE(m_sink.empty());
}

TEST(GroupChoicesDialogs, TemplatesAndHelp) {
    CGroupChoicesDlg choices;
    EXPECT_EQ(choices.templateId(), 1059);
    EXPECT_EQ(choices.windowTitle(), "Group Choices");
    EXPECT_TRUE(choices.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The data pointers are compared, so the dialog must use this very table and not another with
    // equal contents.
    EXPECT_EQ(choices.GetHelpIds().data(), std::data(qx::res::kGroupChoicesHelpIds));
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(choices.ChoiceBox(i), nullptr);
        EXPECT_FALSE(choices.ChoiceBox(i)->isReadOnly());
    }
    EXPECT_EQ(choices.control<QPushButton>(qx::res::kIdGroupCharacter)->text(), "Character");

    CCharacterDlg character;
    EXPECT_EQ(character.templateId(), 1073);
    EXPECT_EQ(character.windowTitle(), "Character Choices");
    EXPECT_TRUE(character.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(character.GetHelpIds().data(), std::data(qx::res::kCharacterHelpIds));
    // The list is looked up and read after initialisation, whereas the choice boxes above are
    // expected to exist without it.
    character.ensureInitialized();
    auto* list = character.control<QListWidget>(qx::res::kIdCharacterList);
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    // The order counts too, since the names are compared as a list.
    EXPECT_EQ(names, (QStringList{"Bold", "Italic", "Underline", "Subscript", "Superscript"}));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(character.m_strChoice.isEmpty());
}

} // namespace
