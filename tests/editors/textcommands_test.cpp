#include "editors/editortestsupport.h"
#include "commandids.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using edtest::EssayFixture;
using edtest::IdentFixture;

struct FormatCase {
    int command;
    QString before;
    int start;
    int end;
    QString after;
};

// When a character other than a blank stands before the selection, {!e!} goes in ahead of the
// opening code. So 1 to 3 in "abc def" gives a{!e!}{!i!}bc{!e!}, while 4 to 7 follows a blank and
// starts with {!b!} directly.
const FormatCase kFormatCases[] = {
    {qx::cmd::kBold, "abc def", 4, 7, "abc {!b!}def{!e!}"},
    {qx::cmd::kItalic, "abc def", 1, 3, "a{!e!}{!i!}bc{!e!} def"},
    {qx::cmd::kUnderline, "abc", 0, 2, "{!u!}ab{!e!}c"},
    {qx::cmd::kBold, "{!i!}x", 5, 6, "{!i!}{!e!}{!b!}x{!e!}"},
    {qx::cmd::kSubscript, "H2O", 0, 3, "{!s!}H2O{!e!}"},
    {qx::cmd::kSuperscript, "x2", 1, 2, "x{!e!}{!p!}2{!e!}"},
};

TEST_F(EssayFixture, FormatCodesWrapTheSelectionOfTheFocusedBox) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.before.toStdString());
        open({"first", c.before, "third"});
        view->FocusSlot(1);
        view->box(1)->setSelection(c.start, c.end);
        ASSERT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(view->box(1)->text(), c.after);
        EXPECT_TRUE(view->box(1)->isModified());
        EXPECT_TRUE(doc->IsModified()); // a replacement is an edit
        view->OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(texts()[1], c.after);
        EXPECT_TRUE(sink.empty());
    }
}

TEST_F(EssayFixture, FormatCodeWithoutASelectionOnlyComplains) {
    open({"abc"});
    view->FocusSlot(0);
    view->box(0)->setSelection(1, 1);
    view->OnCommand(qx::cmd::kBold);
    EXPECT_EQ(sink.texts(), QStringList{"You must select a text area before using this command"});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(view->box(0)->text(), "abc");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EssayFixture, NewLineGoesInAtTheCaretAndRefusesASelection) {
    open({"abc"});
    view->FocusSlot(0);
    view->box(0)->setSelection(3, 3);
    view->OnCommand(qx::cmd::kNewLine);
    // New Line also puts {!e!} first, here right after the c, but adds no closing code behind
    // {!n!}.
    EXPECT_EQ(view->box(0)->text(), "abc{!e!}{!n!}");
    view->box(0)->setSelection(0, 1);
    view->OnCommand(qx::cmd::kNewLine);
    EXPECT_EQ(sink.texts(), QStringList{"You must not select a text area."});
    EXPECT_EQ(view->box(0)->text(), "abc{!e!}{!n!}");
}

TEST_F(EssayFixture, TextCommandsGoToTheAnswerBoxWhenItHadTheFocusLast) {
    open({"question one", "question two"}, {"answer one", "answer two"});
    view->OnAnswers();
    CAnswerDlg& dlg = view->answerDlg();
    dlg.OnSetfocusAnswer(); // the answer box took the focus
    ASSERT_TRUE(view->answerFocus());
    dlg.answerBox()->setSelection(0, 6);
    view->OnCommand(qx::cmd::kBold);
    EXPECT_EQ(dlg.answerBox()->text(), "{!b!}answer{!e!} one");
    EXPECT_EQ(view->box(0)->text(), "question one");

    // New Line is refused in answers of an Essay section.
    view->OnCommand(qx::cmd::kNewLine);
    EXPECT_EQ(sink.texts(), QStringList{"New Line is not allowed in answers"});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::None);

    // Copy from the answer box.
    dlg.answerBox()->setSelection(0, 5);
    view->OnCommand(qx::cmd::kEditCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "{!b!}");

    // A question box taking the focus turns the routing back.
    view->FocusSlot(1);
    EXPECT_FALSE(view->answerFocus());
    view->box(1)->setSelection(0, 8);
    view->OnCommand(qx::cmd::kItalic);
    EXPECT_EQ(view->box(1)->text(), "{!i!}question{!e!} two");
}

TEST_F(IdentFixture, NewLineFromTheAnswerBoxGoesIntoTheQuestionBox) {
    open({"name it", "b"}, {"x", "y"});
    view->FocusSlot(0);
    // The caret is set before the answers open and must survive the change of focus, because New
    // Line goes in at position 7, the end of "name it".
    view->box(0)->setSelection(7, 7);
    view->OnAnswers();
    view->answerDlg().OnSetfocusAnswer();
    view->OnCommand(qx::cmd::kNewLine);
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(view->box(0)->text(), "name it{!e!}{!n!}");
    EXPECT_EQ(view->answerDlg().answerBox()->text(), "x");
}

TEST_F(EssayFixture, CutAndPasteWorkOnTheFocusedBox) {
    open({"alpha", "beta"});
    view->FocusSlot(0);
    view->box(0)->setSelection(0, 2);
    view->OnCommand(qx::cmd::kEditCut);
    EXPECT_EQ(view->box(0)->text(), "pha");
    view->FocusSlot(1);
    view->box(1)->setSelection(4, 4);
    view->OnCommand(qx::cmd::kEditPaste);
    // The cut took "al" out of "alpha", and position 4 is the end of "beta".
    EXPECT_EQ(view->box(1)->text(), "betaal");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts(), QStringList({"pha", "betaal"}));
}

TEST_F(EssayFixture, CommandsOnAnEmptyReadOnlyBoxChangeNothing) {
    openCount(1);
    view->FocusSlot(2);
    // With one question open, slot 2 has none. The clipboard is filled so that a paste would have
    // something to insert.
    QGuiApplication::clipboard()->setText("zzz");
    view->OnCommand(qx::cmd::kEditPaste);
    view->OnCommand(qx::cmd::kNewLine);
    EXPECT_EQ(view->box(2)->text(), "");
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
