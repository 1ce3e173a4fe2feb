#include "editors/groupchoicesdlg.h"
#include "editors/groupview.h"
#include "editors/movedlg.h"
#include "editors/editortestsupport.h"
#include "model/groupdoc.h"
#include "fw/ui/modalrunner.h"
#include "commandids.h"
#include "editordialogs.h"
#include "messagecatalogue.h"

#include <QClipboard>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QtTest/QTest>

#include <functional>

namespace {

using edtest::text;
using Choices = CGroupQuestion::Choices;

// The view tells a group from a question by this beginning of the text alone; there is no separate
// kind in the item.
const QString kGroup = QStringLiteral("[~ANSWER~]");

// One item of a fixture: an answer group (text "[~ANSWER~]") or a question.
struct Item {
    // The defaults describe a plain question: five empty choices and answer 0, which is the letter
    // A.
    QString text;
    Choices choices{};
    int answer = 0;
};

Item Group(Choices choices) {
    return {kGroup, std::move(choices), 0};
}
Item Question(QString text, int answer) {
    return {std::move(text), {}, answer};
}

// A Group Answer section with its view.
class GroupViewTest : public ::testing::Test, protected edtest::RecordedRun {
protected:
    // Replaces document and view together. The view goes first because it works on the old
    // document.
    void open(const std::vector<Item>& items) {
        view.reset();
        doc = std::make_unique<CGroupDoc>(QStringLiteral("/nonexistent/TEST.006"));
        for (const Item& i : items)
            doc->AddQuestion(i.text, i.choices, i.answer);
        doc->SetTitle(QStringLiteral("TEST.006"));
        view = std::make_unique<CGroupView>();
        // The view needs its document before the initial update, which fills the first page from
        // it.
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    // G, Q, Q, G, Q: two groups, three questions.
    void openMixed() {
        open({Group({"Mammal", "Bird", "", "", ""}), Question("Whale", 0), Question("Owl", 1),
              Group({"Solid", "Gas", "Liquid", "", ""}), Question("Steam", 1)});
    }
    // The view is destroyed before the pending events run, and the document is still there while
    // they do.
    ~GroupViewTest() override {
        view.reset();
        edtest::flushEvents();
    }
    // Each item as "text/answer", in list order.
    QStringList items() const {
        QStringList out;
        // GetNextQuestion returns the item at pos and moves pos on; the loop ends when pos becomes
        // null, at once for an empty document.
        for (auto pos = doc->GetFirstQuestionPosition(); pos;) {
            const CGroupQuestion* q = doc->GetNextQuestion(pos);
            out << QStringLiteral("%1/%2").arg(q->m_strText).arg(q->m_nAnswer);
        }
        return out;
    }
    // Counts from 1. A number past the end gives the last item, and zero or an empty document
    // gives null. The document keeps ownership, so the pointer is of no use once the item is
    // deleted.
    CGroupQuestion* item(int n) const {
        auto pos = doc->GetFirstQuestionPosition();
        CGroupQuestion* q = nullptr;
        for (int i = 1; i <= n && pos; ++i)
            q = doc->GetNextQuestion(pos);
        return q;
    }
    QStringList labels() const {
        QStringList out;
        for (int s = 0; s < 3; ++s)
            out << view->label(s)->text();
        return out;
    }
    // The letter each list shows ("-" for none, "hidden" when it is not shown).
    QStringList letters() const {
        QStringList out;
        for (int s = 0; s < 3; ++s) {
            const QComboBox* list = view->letterList(s);
            // isHidden tells whether the list itself was hidden. isVisible would be false for all
            // of them here, because the view is never shown.
            out << (list->isHidden()           ? QStringLiteral("hidden")
                    : list->currentIndex() < 0 ? QStringLiteral("-")
                                               : list->currentText());
        }
        return out;
    }
    void type(int slot, const QString& more) { edtest::typeAtEnd(view->box(slot), more); }
    bool enabled(int id) const { return edtest::commandEnabled(*view, id); }

    std::unique_ptr<CGroupDoc> doc;
    std::unique_ptr<CGroupView> view;
};

// Answers Group Choices: records what it opened with, types choices, OK or Cancel.
struct ChoicesScript {
    // The texts put in the boxes before closing, also when the dialog is cancelled, so that a
    // cancel has something to discard.
    Choices typed;
    bool ok = true;
    int asked = 0;
    Choices shown{};

    // Counts the call, then copies each box into shown before overwriting it, so shown is what the
    // dialog opened with.
    int operator()(QDialog& d) {
        ++asked;
        auto* dlg = qobject_cast<CGroupChoicesDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return QDialog::Rejected;
        dlg->ensureInitialized();
        for (int i = 0; i < 5; ++i) {
            shown[size_t(i)] = dlg->ChoiceBox(i)->toPlainText();
            dlg->ChoiceBox(i)->setPlainText(typed[size_t(i)]);
        }
        if (ok)
            dlg->accept();
        else
            dlg->reject();
        return dlg->result();
    }
};

TEST_F(GroupViewTest, QuestionsAloneAreNumberedAndGroupsShowTheirChoices) {
    openMixed();
    EXPECT_EQ(labels(), QStringList({"", "1.", "2."}));
    EXPECT_EQ(view->box(0)->text(), "    A) Mammal    B) Bird");
    EXPECT_TRUE(view->box(0)->isReadOnly());
    EXPECT_FALSE(view->box(1)->isReadOnly());
    EXPECT_EQ(letters(), QStringList({"hidden", "A", "B"}));
    // Zero marks a group. Numbering does not restart at the second group, so the fifth item is
    // question 3.
    const int numbers[] = {0, 1, 2, 0, 3};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(view->QuestionNumber(n), numbers[n - 1]) << n;

    // The page now holds items 3 to 5: Owl, the second group and Steam. The numbers go on from the
    // questions before the page.
    view->OnVScroll(fw::ScrollCode::ThumbPosition, 3);
    EXPECT_EQ(labels(), QStringList({"2.", "", "3."}));
    view->OnVScroll(fw::ScrollCode::Bottom, 0);
    EXPECT_EQ(view->first(), 3);
    view->OnVScroll(fw::ScrollCode::ThumbPosition, 4); // held at n - 2
    EXPECT_EQ(view->first(), 3);
    // A page from the fourth item, as Find leaves it.
    view->FocusSlot(0);
    view->OnFind();
    // A found item is put at the top even beyond the scroll limit. Item 5 is first here though
    // scrolling stops at 3, and the two slots after it are empty.
    view->OnFindNext("Steam", true);
    EXPECT_EQ(view->first(), 5);
    EXPECT_EQ(labels(), QStringList({"3.", "", ""}));
    EXPECT_EQ(letters(), QStringList({"B", "hidden", "hidden"}));
}

// The numbers asked for in any order, and after the items changed, are the count of the
// questions up to each item.
TEST_F(GroupViewTest, NumbersAskedAnywhereAreTheQuestionsCountedUpToThere) {
    std::vector<Item> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(i % 7 == 0 || i % 11 == 3 ? Group({"a", "b", "", "", ""})
                                                  : Question(QStringLiteral("q%1").arg(i), 0));
    open(items);
    const auto expected = [this](int n) {
        int number = 0;
        for (int k = 1; k <= n; ++k)
            number += item(k)->IsAnswerGroup() ? 0 : 1;
        return item(n)->IsAnswerGroup() ? 0 : number;
    };
    const auto checkAll = [&](const char* when) {
        for (int n : {39, 38, 2, 20, 21, 19, 3, 37, 1, 30, 31, 32, 5}) {
            EXPECT_EQ(view->QuestionNumber(n), expected(n)) << when << " " << n;
        }
    };
    checkAll("as read");
    // A question typed into a group: counted as one from then on.
    view->OnVScroll(fw::ScrollCode::ThumbPosition, 20);
    ASSERT_FALSE(item(21)->IsAnswerGroup());
    view->box(1)->selectAll();
    view->box(1)->textCursor().insertText(kGroup);
    view->OnUpdate(nullptr, 0, nullptr);
    ASSERT_TRUE(item(21)->IsAnswerGroup());
    checkAll("after a question became a group");
    view->FocusSlot(0);
    view->OnDeleteQuestion();
    checkAll("after a delete");
    view->OnInsertQuestion();
    checkAll("after an insert");
    EXPECT_EQ(view->QuestionNumber(0), 0);
    EXPECT_EQ(view->QuestionNumber(doc->GetQuestionCount() + 1), 0);
}

TEST_F(GroupViewTest, AGroupShowsOnlyChoicesLongerThanOneCharacter) {
    struct Case {
        Choices choices;
        QString shown;
    };
    // Choices of one character or none are left out, but the others keep the letter of their
    // position: the third stays C and the fifth E. Blanks within a choice are kept, so "  two"
    // follows "C) " with its own two.
    const Case cases[] = {
        {{"word", "b", "", "", ""}, "    A) word"},
        {{"", "x", "", "y", ""}, ""},
        {{"", "", "  two  blanks", "", "end"}, "    C)   two  blanks    E) end"},
    };
    for (const Case& c : cases) {
        open({Group(c.choices), Question("q", 0)});
        EXPECT_EQ(view->box(0)->text(), c.shown);
        EXPECT_EQ(view->label(0)->text(), "");
        EXPECT_TRUE(view->box(0)->isReadOnly());
    }
}

TEST_F(GroupViewTest, TheTextAndThePickedLetterAreStoredAndAGroupNever) {
    openMixed();
    // Building the document may have marked it as modified, so the flag is cleared before checking
    // that a refresh alone does not set it.
    doc->SetModifiedFlag(false);
    view->OnUpdate(nullptr, 0, nullptr);
    // Letters the program shows are no change.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->answerChanged(1));

    QComboBox* list = view->letterList(2);
    list->setFocus();
    // A real key press is used because a letter set by the program does not count as picked.
    QTest::keyClick(list, Qt::Key_Up); // B to A, as the user picks it
    EXPECT_TRUE(view->answerChanged(2));
    EXPECT_TRUE(doc->IsModified());
    type(1, " (blue)");
    // Leaving the page stores it: both the typed text and the picked letter reach the document,
    // and the picked state is reset.
    view->OnVScroll(fw::ScrollCode::PageDown, 0);
    EXPECT_EQ(items(),
              QStringList({kGroup + "/0", "Whale (blue)/0", "Owl/0", kGroup + "/0", "Steam/1"}));
    EXPECT_FALSE(view->answerChanged(2));
    // The choices of the items stay as they were.
    EXPECT_EQ(item(1)->m_strChoices, (Choices{"Mammal", "Bird", "", "", ""}));
    EXPECT_EQ(item(2)->m_strChoices, Choices{});
}

TEST_F(GroupViewTest, AnAnswerOutsideAToEShowsNoLetterAndStaysUntilOneIsPicked) {
    // Letters stand for answers 0 to 4, so 7 and -1 have none and their lists show nothing
    // selected.
    open({Group({"yes", "no", "", "", ""}), Question("odd", 7), Question("neg", -1)});
    EXPECT_EQ(letters(), QStringList({"hidden", "-", "-"}));
    // Only the text of this question is changed, so storing the page must write the text and leave
    // the 7 alone.
    type(1, "!");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(items(), QStringList({kGroup + "/0", "odd!/7", "neg/-1"}));
    QComboBox* list = view->letterList(2);
    list->setFocus();
    // From an empty selection, Down picks the first letter, so -1 becomes 0.
    QTest::keyClick(list, Qt::Key_Down);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(items(), QStringList({kGroup + "/0", "odd!/7", "neg/0"}));
}

TEST_F(GroupViewTest, AnyTextBeginningWithTheMarkIsAGroupEverywhere) {
    open({Group({"one", "two", "", "", ""}), Question("q", 1)});
    // Extra text after the mark must not turn the item into a question; it is still shown by its
    // choices and skipped in the numbering.
    item(1)->m_strText = kGroup + "old notes";
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view->label(0)->text(), "");
    EXPECT_TRUE(view->box(0)->isReadOnly());
    EXPECT_EQ(view->box(0)->text(), "    A) one    B) two");
    EXPECT_EQ(view->QuestionNumber(2), 1);
    view->FocusSlot(0);
    EXPECT_TRUE(enabled(qx::cmd::kGroupChoices));
    // Even a box somehow edited is never read back into a group.
    view->box(0)->setModified(true);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(item(1)->m_strText, kGroup + "old notes");
    EXPECT_EQ(item(1)->m_strChoices, (Choices{"one", "two", "", "", ""}));
}

TEST_F(GroupViewTest, InsertQuestionNeedsAGroupFirst) {
    // In an empty document there is no group for a question to belong to, so the command ends with
    // a message and inserts nothing.
    open({});
    view->OnInsertQuestion();
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kFirstItemAnswerGroup)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_FALSE(doc->IsModified());

    openMixed();
    sink.clear();
    // The new question goes right after the focused item, here between the first group and Whale.
    // It is blank with answer 0 and takes number 1, so Whale becomes 2.
    view->FocusSlot(0);
    EXPECT_TRUE(view->OnCommand(qx::cmd::kInsertQuestion));
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(items(),
              QStringList({kGroup + "/0", "/0", "Whale/0", "Owl/1", kGroup + "/0", "Steam/1"}));
    EXPECT_EQ(item(2)->m_strChoices, Choices{});
    EXPECT_EQ(view->focusSlot(), 1);
    EXPECT_EQ(labels(), QStringList({"", "1.", "2."}));
    EXPECT_EQ(letters(), QStringList({"hidden", "A", "A"}));
}

TEST_F(GroupViewTest, InsertGroupAnswerOpensGroupChoicesOnTheNewGroup) {
    open({});
    ChoicesScript script{{"Red", "Blue", "", "", ""}};
    // The script is passed by reference; a copy would keep the count and the recorded texts to
    // itself.
    ModalRunner::Scoped hook(std::ref(script));
    view->OnInsertGroupAnswer();
    EXPECT_EQ(script.asked, 1);
    EXPECT_EQ(script.shown, Choices{});
    // The group is inserted with blank choices first, and the dialog then opens on it, which is
    // why the script sees five empty boxes.
    EXPECT_EQ(items(), QStringList{kGroup + "/0"});
    EXPECT_EQ(item(1)->m_strChoices, (Choices{"Red", "Blue", "", "", ""}));
    EXPECT_EQ(view->box(0)->text(), "    A) Red    B) Blue");
    EXPECT_EQ(view->focusSlot(), 0);
    EXPECT_TRUE(doc->IsModified());

    // After the question in slot 2 of a full page: the page moves on; Cancel keeps it blank.
    openMixed();
    // The second member is ok, so false makes the script press Cancel after typing.
    ChoicesScript cancel{{"x", "y", "z", "", ""}, false};
    ModalRunner::Scoped cancelHook(std::ref(cancel));
    // Slot 2 is item 3, so the new group becomes item 4, just below a page of items 1 to 3. The
    // page moves on by one and the group takes slot 2.
    view->FocusSlot(2);
    EXPECT_TRUE(view->OnCommand(qx::cmd::kInsertGroupAnswer));
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_EQ(items(), QStringList({kGroup + "/0", "Whale/0", "Owl/1", kGroup + "/0", kGroup + "/0",
                                    "Steam/1"}));
    // Cancelling drops the typed choices but not the item: the group stays in the list with blank
    // ones.
    EXPECT_EQ(item(4)->m_strChoices, Choices{});
    EXPECT_EQ(view->first(), 2);
    EXPECT_EQ(view->focusSlot(), 2);
    EXPECT_EQ(labels(), QStringList({"1.", "2.", ""}));
}

TEST_F(GroupViewTest, GroupChoicesEditsTheTargetItemWhenItIsAGroup) {
    struct Case {
        std::vector<Item> items;
        int focus;
        int target; // the item edited, 0 for none (the command disabled)
    };
    const std::vector<Item> mixed = {Group({"Mammal", "Bird", "", "", ""}), Question("Whale", 0),
                                     Question("Owl", 1)};
    // Two items leave slot 2 empty. An empty slot stands for the last item, so the command is
    // enabled there because that item is a group.
    const std::vector<Item> endsInGroup = {Question("stray", 0), Group({"ab", "cd", "", "", ""})};
    const Case cases[] = {
        {mixed, 0, 1},       {mixed, 1, 0},       {mixed, 2, 0},
        {endsInGroup, 2, 2}, {endsInGroup, 0, 0}, // an empty box: the last item
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items.size() << " items, focus " << c.focus);
        open(c.items);
        view->FocusSlot(c.focus);
        EXPECT_EQ(enabled(qx::cmd::kGroupChoices), c.target != 0);
        ChoicesScript script{{"new", "", "", "", "five"}};
        ModalRunner::Scoped hook(std::ref(script));
        doc->SetModifiedFlag(false);
        // The handler is called even when the command is disabled, and must then neither open the
        // dialog nor mark the document.
        view->OnGroupChoices();
        EXPECT_EQ(script.asked, c.target != 0 ? 1 : 0);
        EXPECT_EQ(doc->IsModified(), c.target != 0);
        if (c.target) {
            // The dialog must open with the choices of the target and not with those of another
            // item.
            EXPECT_EQ(script.shown, c.items[size_t(c.target - 1)].choices);
            EXPECT_EQ(item(c.target)->m_strChoices, (Choices{"new", "", "", "", "five"}));
            EXPECT_EQ(item(c.target)->m_strText, kGroup);
        }
    }
}

TEST_F(GroupViewTest, DeleteTakesAnyItemAndTheLastOneLeftShowsFirst) {
    openMixed();
    // The page shows Owl, the second group and Steam, so slot 1 below is item 4.
    view->OnVScroll(fw::ScrollCode::ThumbPosition, 3);
    view->FocusSlot(1); // the second group: its questions stay under the first
    view->OnDeleteQuestion();
    EXPECT_EQ(items(), QStringList({kGroup + "/0", "Whale/0", "Owl/1", "Steam/1"}));
    EXPECT_EQ(labels(), QStringList({"2.", "3.", ""}));
    // From the end of the page: the page stays where it is until one item is left.
    view->FocusSlot(1);
    view->OnDeleteQuestion(); // Steam
    EXPECT_EQ(view->first(), 3);
    EXPECT_EQ(labels(), QStringList({"2.", "", ""}));
    // From the top, slot 1 is Whale and then Owl, so two deletions leave the first group alone.
    view->OnVScroll(fw::ScrollCode::Top, 0);
    for (int i = 0; i < 2; ++i) {
        view->FocusSlot(1);
        view->OnDeleteQuestion();
    }
    EXPECT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_EQ(view->first(), 1);
    EXPECT_EQ(view->box(0)->text(), "    A) Mammal    B) Bird");
}

TEST_F(GroupViewTest, FindSearchesTextsThenChoicesCaseSensitively) {
    openMixed();
    // OnFind starts a search and OnFindNext runs it on. The first two hits are the marks in the
    // texts of items 1 and 4; "answer" in small letters occurs nowhere.
    view->OnFind();
    view->OnFindNext("ANSWER", true);
    EXPECT_EQ(view->first(), 1);
    view->OnFindNext("ANSWER", true);
    EXPECT_EQ(view->first(), 4);
    view->OnFindNext("answer", true);
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kStringNotFound)});
    view->OnFind();
    // The word is in no text, only in the third choice of item 4, so finding it proves that
    // choices are searched too.
    view->OnFindNext("Liquid", true);
    EXPECT_EQ(view->first(), 4);
}

TEST_F(GroupViewTest, ScrambleAndNewLineAreNeverOffered) {
    openMixed();
    EXPECT_FALSE(enabled(qx::cmd::kScrambleQuestions));
    EXPECT_FALSE(view->OnCommand(qx::cmd::kScrambleQuestions));
    for (const int id :
         {qx::cmd::kNewLine, qx::cmd::kAnswers, qx::cmd::kScrambleQuestionsAnswers}) {
        // Disabled is not enough: OnCommand must also refuse the command when it is sent
        // regardless.
        EXPECT_FALSE(enabled(id)) << id;
        EXPECT_FALSE(view->OnCommand(id)) << id;
    }
    for (const int id : {qx::cmd::kInsertGroupAnswer, qx::cmd::kMove, qx::cmd::kBold})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_EQ(items().size(), 5);
    EXPECT_TRUE(sink.empty());
}

TEST_F(GroupViewTest, FormatCodesDoNothingOnAGroupsBox) {
    openMixed();
    view->FocusSlot(0);
    // Characters 4 to 10 cover "A) Mam". With a real selection in place, the box being a group's
    // is what keeps the code out.
    view->box(0)->setSelection(4, 10);
    view->OnFormatCode("{!b!}");
    EXPECT_EQ(view->box(0)->text(), "    A) Mammal    B) Bird");
    EXPECT_TRUE(sink.empty());
    // A start of -1 removes the selection, the state in which a question's box would bring up the
    // message.
    view->box(0)->setSelection(-1, 0);
    view->OnFormatCode("{!i!}");
    EXPECT_TRUE(sink.empty()); // not even the selection message
    // A question's box takes them.
    view->FocusSlot(1);
    view->box(1)->setSelection(0, 5);
    view->OnFormatCode("{!u!}");
    EXPECT_EQ(view->box(1)->text(), "{!u!}Whale{!e!}");
    // Storing the page carries the codes into the document as part of the text.
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(item(2)->m_strText, "{!u!}Whale{!e!}");
}

TEST_F(GroupViewTest, AQuestionsBoxFollowsThePasteAndCharacterRules) {
    openMixed();
    view->FocusSlot(1);
    // Equal positions put the caret after "Whale", so the paste is added at the end.
    view->box(1)->setSelection(5, 5);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(" two\r\nlines\u4e2d"));
    // The line end becomes one blank and the Chinese character is left out with a message.
    view->OnEditPaste();
    EXPECT_EQ(view->box(1)->text(), "Whale two lines");
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kCharactersLeftOut)});
    // Nothing enters a group's box.
    view->FocusSlot(0);
    view->OnEditPaste();
    EXPECT_EQ(view->box(0)->text(), "    A) Mammal    B) Bird");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(item(2)->m_strText, "Whale two lines");
    EXPECT_EQ(item(1)->m_strText, kGroup);
}

TEST_F(GroupViewTest, ABrokenPictureReferenceIsPutBack) {
    open({Group({"ab", "cd", "", "", ""}), Question("{~pic.bmp:;1~} text", 1)});
    view->box(1)->setSelection(13, 15); // "~}"
    view->box(1)->replaceSelection("");
    // Text and letter are changed on the same slot, so storing has to treat them apart: the
    // damaged text is refused with one message, while Down moves answer 1 to 2 and that is kept.
    QComboBox* list = view->letterList(1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(sink.texts().size(), 1);
    EXPECT_EQ(item(2)->m_strText, "{~pic.bmp:;1~} text");
    EXPECT_EQ(item(2)->m_nAnswer, 2); // the letter is kept
}

TEST_F(GroupViewTest, MoveListsGroupsUnnumberedAndKeepsTheItems) {
    openMixed();
    QStringList shown;
    // The hook notes the lines as the dialog lists them before it moves anything, then selects the
    // last line, Steam, and sends it to the top.
    ModalRunner::Scoped hook([&shown](QDialog& d) {
        return edtest::moveAndAccept(d, [&shown](CMoveDlg& dlg, QListWidget& list) {
            for (int i = 0; i < list.count(); ++i)
                shown << list.item(i)->text();
            list.item(4)->setSelected(true);
            dlg.OnMoveTop();
        });
    });
    // The pointer is taken before the move, so comparing it later shows that the item itself was
    // moved and not rebuilt.
    const CGroupQuestion* steam = item(5);
    view->OnMove();
    EXPECT_EQ(shown, QStringList({"ANSWERS:    A) Mammal    B) Bird", "  1. Whale", "  2. Owl",
                                  "ANSWERS:    A) Solid    B) Gas    C) Liquid", "  3. Steam"}));
    EXPECT_EQ(item(1), steam);
    // Numbers follow the new order: Steam comes before any group and is 1, and Whale becomes 2.
    EXPECT_EQ(labels(), QStringList({"1.", "", "2."}));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(GroupViewTest, EveryLetterFitsItsListAndTheListsStayLeftOfTheBoxes) {
    openMixed();
    for (int slot = 0; slot < 3; ++slot) {
        QComboBox* list = view->letterList(slot);
        EXPECT_EQ(list->count(), 5);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.rect = list->rect();
        // The edit field is the part of the list left for text beside its arrow and frame, so a
        // letter wider than it would be cut.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemText(i), QString(QChar(u'A' + i)));
            EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(list->itemText(i)))
                << slot;
        }
        EXPECT_LT(list->geometry().right(), view->box(slot)->geometry().left()) << slot;
    }
}

} // namespace
