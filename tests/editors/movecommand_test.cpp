/*
 * Runs the Move command on section documents from the opening of its dialog to the reordered list.
 * Run() installs a hook that hands the modal dialog to a MoveScript, which records the lines
 * shown, carries out the moves and ends with OK or Cancel; on OK the command applies the dialog's
 * order to the document. The results are compared both as texts and as item addresses, because the
 * command has to move the existing objects. MoveLineTexts, which supplies the text of the lines,
 * is also checked directly for the different section types.
 */
#include "editors/movecommand.h"
#include "editors/movedlg.h"
#include "editordialogs.h"
#include "messagecatalogue.h"
#include "model/visitsection.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/modalrunner.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives the Move dialog: selects rows (0-based), runs the steps, then OK or Cancel.
struct MoveScript {
    using Steps = std::function<void(CMoveDlg&, QListWidget&)>;
    // Without steps the dialog is opened and closed with nothing moved.
    explicit MoveScript(Steps s = {}, bool pressOk = true) : steps(std::move(s)), ok(pressOk) {}

    Steps steps;
    bool ok;
    int asked = 0;
    QStringList shown; // the lines the dialog opened with

    int operator()(QDialog& d) {
        ++asked;
        auto* dlg = qobject_cast<CMoveDlg*>(&d);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a dialog result. The check below therefore has to leave by itself.
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return QDialog::Rejected;
        // Has to come before the list is read. The lines are recorded ahead of the steps, so shown
        // keeps the opening order.
        dlg->ensureInitialized();
        auto* list = dlg->control<QListWidget>(qx::res::kIdMoveList);
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Calling an empty std::function would throw, so a script without steps skips the call.
        if (steps)
            steps(*dlg, *list);
        if (ok)
            dlg->accept();
        else
            dlg->reject();
        return dlg->result();
    }
};

// Rows are positions at the time of the call, not question numbers: after a move, the same row can
// hold another question.
void Select(QListWidget& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (const int row : rows)
        list.item(row)->setSelected(true);
}

// Addresses identify the items whatever their type, and const void* gives the same result type for
// every kind of document, so one test can compare them all.
template <class Doc> std::vector<const void*> Items(Doc& doc) {
    std::vector<const void*> items;
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        items.push_back(doc.GetNextQuestion(pos));
    return items;
}

// Adding questions leaves the document unmodified, as the cancel test confirms, so a mark found
// later comes from the command.
std::unique_ptr<CEssayDoc> EssayOf(int count) {
    auto doc = std::make_unique<CEssayDoc>();
    for (int i = 1; i <= count; ++i)
        doc->AddQuestion(QStringLiteral("Q%1").arg(i), QStringLiteral("A%1").arg(i));
    return doc;
}

QStringList EssayTexts(CEssayDoc& doc) {
    QStringList texts;
    for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
        const CEssayQuestion* q = doc.GetNextQuestion(pos);
        texts << q->m_strText + u'/' + q->m_strAnswer;
    }
    return texts;
}

class MoveCommandTest : public ::testing::Test {
protected:
    MoveCommandTest() : m_guard(m_sink) {}

    // Runs the command on doc with script answering the dialog.
    bool Run(CSectionDoc& doc, MoveScript& script) {
        // The script is captured by reference, so that asked and shown are updated in the caller's
        // object and not in a copy. The hook lasts only for this one command.
        ModalRunner::Scoped run([&script](QDialog& d) { return script(d); });
        return RunMoveCommand(doc, nullptr);
    }

    // Declared before m_guard, which refers to it: members are built in this order and destroyed
    // in reverse, so the sink outlives the guard.
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_guard;
};

TEST_F(MoveCommandTest, OkReappendsTheSameObjectsInTheNewOrder) {
    auto doc = EssayOf(6);
    const std::vector<const void*> before = Items(*doc);
    MoveScript script([](CMoveDlg& dlg, QListWidget& list) {
        Select(list, {2, 4}); // lines 3 and 5
        dlg.OnMoveTop();      // 3 5 1 2 4 6
        // Row 5 still holds question 6, because the move to the top only shifted rows above it.
        Select(list, {5});    // line 6
        dlg.OnMoveUp();       // 3 5 1 2 6 4
    });
    EXPECT_TRUE(Run(*doc, script));
    EXPECT_EQ(script.asked, 1);
    EXPECT_EQ(EssayTexts(*doc),
              (QStringList{"Q3/A3", "Q5/A5", "Q1/A1", "Q2/A2", "Q6/A6", "Q4/A4"}));
    // Equal texts could also come from copies; equal addresses show that the objects themselves
    // were moved.
    const std::vector<const void*> after = Items(*doc);
    EXPECT_EQ(after, (std::vector<const void*>{before[2], before[4], before[0], before[1],
                                               before[5], before[3]}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(m_sink.empty());
}

// A selected line at the edge stays, but the next selected line still changes places with it:
// moving rows 0 and 1 up gives Q2, Q1. Top and bottom keep the order within the selection instead:
// rows 0 and 1 sent to the bottom give Q3, Q4, Q1, Q2.
TEST_F(MoveCommandTest, BoundaryLinesThroughTheCommand) {
    const struct {
        const char* name;
        std::function<void(CMoveDlg&, QListWidget&)> steps;
        QStringList expected;
    } cases[] = {
        {"up on the first two",
         [](CMoveDlg& d, QListWidget& l) {
             Select(l, {0, 1}), d.OnMoveUp();
         },
         {"Q2/A2", "Q1/A1", "Q3/A3", "Q4/A4"}},
        {"down on the last two",
         [](CMoveDlg& d, QListWidget& l) {
             Select(l, {2, 3}), d.OnMoveDown();
         },
         {"Q1/A1", "Q2/A2", "Q4/A4", "Q3/A3"}},
        {"bottom on the last line",
         [](CMoveDlg& d, QListWidget& l) { Select(l, {3}), d.OnMoveBottom(); },
         {"Q1/A1", "Q2/A2", "Q3/A3", "Q4/A4"}},
        {"top on the first line",
         [](CMoveDlg& d, QListWidget& l) { Select(l, {0}), d.OnMoveTop(); },
         {"Q1/A1", "Q2/A2", "Q3/A3", "Q4/A4"}},
        {"bottom on the first two",
         [](CMoveDlg& d, QListWidget& l) {
             Select(l, {0, 1}), d.OnMoveBottom();
         },
         {"Q3/A3", "Q4/A4", "Q1/A1", "Q2/A2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = EssayOf(4);
        MoveScript script(c.steps);
        EXPECT_TRUE(Run(*doc, script));
        EXPECT_EQ(EssayTexts(*doc), c.expected);
        // Holds for the two cases that leave the order as it was, too, since OK alone sets the
        // mark.
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(MoveCommandTest, OkWithNothingMovedStillMarksTheSectionModified) {
    auto doc = EssayOf(3);
    const std::vector<const void*> before = Items(*doc);
    MoveScript script;
    EXPECT_TRUE(Run(*doc, script));
    EXPECT_EQ(Items(*doc), before);
    EXPECT_TRUE(doc->IsModified());

    // An empty section: an empty list, and OK still marks it.
    CMultDoc empty;
    // On an empty list Move Up does nothing and shows no message, as the sink check at the end
    // confirms.
    MoveScript emptyScript([](CMoveDlg& d, QListWidget& l) {
        EXPECT_EQ(l.count(), 0);
        d.OnMoveUp();
    });
    EXPECT_TRUE(Run(empty, emptyScript));
    EXPECT_EQ(empty.GetQuestionCount(), 0);
    EXPECT_TRUE(empty.IsModified());
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(MoveCommandTest, CancelAfterMovesLeavesTheOrder) {
    auto doc = EssayOf(4);
    const std::vector<const void*> before = Items(*doc);
    MoveScript script(
        [](CMoveDlg& d, QListWidget& l) {
            Select(l, {3});
            d.OnMoveTop();
            EXPECT_EQ(d.m_order, (std::vector<int>{3, 0, 1, 2}));
        },
        false);
    EXPECT_FALSE(Run(*doc, script));
    EXPECT_EQ(Items(*doc), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MoveCommandTest, TheTwoHundredLimitAndTheEmptySelection) {
    auto doc = EssayOf(201);
    MoveScript script([](CMoveDlg& d, QListWidget& l) {
        d.OnMoveDown(); // nothing selected
        l.selectAll();
        d.OnMoveTop();
        d.OnMoveBottom();
        l.item(0)->setSelected(false); // 200 left
        d.OnMoveDown();                // lines 2..201 selected; the last stays, the rest follow
    });
    EXPECT_TRUE(Run(*doc, script));
    // Four move calls follow the opening of the dialog, but only three messages: one for the empty
    // selection and two for 201 selected lines. The last call, with exactly 200, gives none, so
    // 200 is still allowed.
    EXPECT_EQ(m_sink.texts(),
              (QStringList{qx::msg::kSelectOneQuestion, qx::msg::kMoveLimit, qx::msg::kMoveLimit}));
    for (const fw::Message& m : m_sink.messages())
        EXPECT_EQ(m.icon, fw::Icon::Exclamation);
    // Moving 2..201 down: the selected last line cannot move, and each selected line above
    // it, from the bottom up, changes place with the line below, so line 201 climbs to the
    // top of the block and line 1 stays first.
    const QStringList texts = EssayTexts(*doc);
    ASSERT_EQ(texts.size(), 201);
    EXPECT_EQ(texts.at(0), "Q1/A1");
    EXPECT_EQ(texts.at(1), "Q201/A201");
    EXPECT_EQ(texts.at(2), "Q2/A2");
    EXPECT_EQ(texts.at(200), "Q200/A200");
}

TEST_F(MoveCommandTest, LineTextsOfEverySectionType) {
    CEssayDoc essay;
    essay.AddQuestion("Explain.", "Because.");
    EXPECT_EQ(MoveLineTexts(essay), QStringList{"Explain."});

    CMultDoc mult;
    mult.AddQuestion("Capital of France?", {"Paris", "Rome", "", "", ""}, 0);
    EXPECT_EQ(MoveLineTexts(mult), QStringList{"Capital of France?"});

    CMatchDoc match;
    match.AddQuestion("Dog", "Bark", 17);
    EXPECT_EQ(MoveLineTexts(match), QStringList{"Dog"});

    CTfDoc tf;
    tf.AddQuestion("The sky is blue.", "T");
    EXPECT_EQ(MoveLineTexts(tf), QStringList{"The sky is blue."});

    CIdentDoc ident;
    ident.AddQuestion("H2O", "Water");
    EXPECT_EQ(MoveLineTexts(ident), QStringList{"H2O"});

    CGroupDoc group;
    // A text starting with "[~ANSWER~]", in capitals, makes an answer group. Its line leaves out
    // choices of fewer than two characters, and the others keep the letter of their place: "B" and
    // the empty third choice are dropped, so "Green" is still D.
    group.AddQuestion("[~ANSWER~]", {"Red", "B", "", "Green", "xy"}, 0);
    group.AddQuestion("Grass?", {"", "", "", "", ""}, 3);
    group.AddQuestion("[~ANSWER~]", {"a", "", "b", "", ""}, 0);
    group.AddQuestion("Sky?", {"", "", "", "", ""}, 0);
    group.AddQuestion("[~ANSWER~]corrected", {"Up", "Down", "", "", ""}, 0);
    group.AddQuestion("[~answer~]", {"Up", "Down", "", "", ""}, 0);
    EXPECT_EQ(MoveLineTexts(group),
              (QStringList{"ANSWERS:    A) Red    D) Green    E) xy", "Grass?", "ANSWERS:", "Sky?",
                           "ANSWERS:    A) Up    B) Down", "[~answer~]"}));

    // Numbered as the dialog shows them: questions 1, 2, 3 across the list; a group with
    // no choice to show is numbered like a question.
    MoveScript script;
    EXPECT_TRUE(Run(group, script));
    // The group without a visible choice takes number 2, so "Sky?" becomes 3. The groups that list
    // choices get no number and do not advance the count.
    EXPECT_EQ(script.shown, (QStringList{"ANSWERS:    A) Red    D) Green    E) xy", "  1. Grass?",
                                         "  2. ANSWERS:", "  3. Sky?",
                                         "ANSWERS:    A) Up    B) Down", "  4. [~answer~]"}));
}

TEST_F(MoveCommandTest, LongTextsAreCutInTheListOnly) {
    // The limit is 300 UTF-16 units, so this text keeps its "y" at unit 300 and loses the "z". The
    // emoji in the next text takes units 300 and 301; cutting between them would split the pair,
    // so that line ends after 299.
    const QString longText = QString(299, u'x') + QStringLiteral("yz") + QString(50, u'w');
    const QString surrogate = QString(299, u'a') + QString::fromUtf8("\U0001F600") + "tail";
    CIdentDoc doc;
    doc.AddQuestion(longText, "a1");
    doc.AddQuestion(QString(300, u'e'), "a2");
    doc.AddQuestion(surrogate, "a3");
    const QStringList lines = MoveLineTexts(doc);
    EXPECT_EQ(lines.at(0), QString(299, u'x') + u'y');
    EXPECT_EQ(lines.at(1), QString(300, u'e'));
    EXPECT_EQ(lines.at(2), QString(299, u'a')); // never half a character
    MoveScript script([](CMoveDlg& d, QListWidget& l) { Select(l, {0}), d.OnMoveBottom(); });
    EXPECT_TRUE(Run(doc, script));
    // The number is put in front after the cut and does not count towards the 300.
    EXPECT_EQ(script.shown.at(0), QStringLiteral("  1. ") + QString(299, u'x') + u'y');
    // The long question was moved to the end, so two items are skipped to reach it; its stored
    // text is still whole.
    auto pos = doc.GetFirstQuestionPosition();
    doc.GetNextQuestion(pos);
    doc.GetNextQuestion(pos);
    EXPECT_EQ(doc.GetNextQuestion(pos)->m_strQuestion, longText);
}

TEST_F(MoveCommandTest, EveryTypeReordersItsOwnItems) {
    CMatchDoc match;
    match.AddQuestion("Q1", "A1", 5);
    match.AddQuestion("Q2", "A2", 6);
    match.AddQuestion("Q3", "A3", 7);
    CGroupDoc group;
    group.AddQuestion("[~ANSWER~]", {"Red", "Blue", "", "", ""}, 0);
    group.AddQuestion("Sea?", {"", "", "", "", ""}, 1);
    group.AddQuestion("Rose?", {"", "", "", "", ""}, 0);
    // The element type is spelled out because the two pointers have different types and a plain
    // braced list could not deduce one.
    for (CSectionDoc* doc : std::initializer_list<CSectionDoc*>{&match, &group}) {
        const std::vector<const void*> before =
            VisitSection(*doc, [](auto& d) { return Items(d); });
        // Row 2 is the third line, counting group lines as well. In the group section, "Rose?"
        // therefore lands above the answer line itself.
        MoveScript script([](CMoveDlg& d, QListWidget& l) { Select(l, {2}), d.OnMoveTop(); });
        EXPECT_TRUE(Run(*doc, script));
        const std::vector<const void*> after = VisitSection(*doc, [](auto& d) { return Items(d); });
        EXPECT_EQ(after, (std::vector<const void*>{before[2], before[0], before[1]}));
    }
    // The answer and the number travel with the question, so the pair now in front is the complete
    // third one.
    auto pos = match.GetFirstQuestionPosition();
    const CMatchQuestion* first = match.GetNextQuestion(pos);
    EXPECT_EQ(first->m_strAnswer, "A3");
    EXPECT_EQ(first->m_nNumber, 7);
}

} // namespace
