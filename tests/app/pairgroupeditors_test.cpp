#include "editors/groupchoicesdlg.h"
#include "editors/groupview.h"
#include "editors/matchview.h"
#include "model/groupdoc.h"
#include "model/matchdoc.h"
#include "fw/ui/questionedit.h"
#include "app/sectioneditortestsupport.h"
#include "commandids.h"
#include "menus.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest/QTest>

namespace {

// Matching and Group Answer sections of one test, edited through their windows.
class PairAndGroupEditors : public apptest::SectionEditorFixture {
protected:
    // A test whose section 0 is Matching (".001") and section 1 Group Answer (".002"),
    // with the section files' records as given.
    void openTest(const QByteArray& matching, int pairs, const QByteArray& group = {},
                  int items = 0) {
        apptest::makeTest(dir.path(), "GEO",
                          {{2, "Capitals", ".001", QStringList(pairs, QStringLiteral("x"))},
                           {5, "Animals", ".002", QStringList(items, QStringLiteral("x"))}});
        apptest::writeBytes(path("GEO.001"), matching);
        apptest::writeBytes(path("GEO.002"), group);
        start({path("GEO.idx")});
        ASSERT_NE(activeTestView(), nullptr);
    }
    // Each item of the Group Answer file as "text/A/B/C/D/E/answer".
    QStringList groupItems(int count) {
        CGroupDoc doc(path("GEO.002"));
        EXPECT_TRUE(doc.LoadFile(count));
        QStringList out;
        for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
            const CGroupQuestion* q = doc.GetNextQuestion(pos);
            QStringList fields{q->m_strText};
            for (const QString& c : q->m_strChoices)
                fields << c;
            fields << QString::number(q->m_nAnswer);
            out << fields.join(u'/');
        }
        return out;
    }
    // Picks the next letter in slot's list, as the arrow key does.
    static void pickNextLetter(CGroupView* view, int slot) {
        QComboBox* list = view->letterList(slot);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
    }
    QStringList matchPairs(int count) {
        CMatchDoc doc(path("GEO.001"));
        EXPECT_TRUE(doc.LoadFile(count));
        QStringList out;
        for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
            QString q, a;
            int n = 0;
            doc.GetNextQuestion(pos)->GetQuestion(q, a, n);
            out << QStringLiteral("%1/%2/%3").arg(q, a).arg(n);
        }
        return out;
    }
};

TEST_F(PairAndGroupEditors, MatchingPairsTypedInTheWindowReachTheFileAndComeBack) {
    openTest("France\r\nParis\r\n1000\r\nItaly\r\nRome\r\n1001\r\n", 2);
    auto* view = openSection<CMatchView>(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->questionBox(1)->text(), "Italy");
    EXPECT_EQ(view->answerBox(1)->text(), "Rome");
    // What the window offers: no answer window, no line breaks, nothing of answer groups;
    // File New and Open stay available.
    for (const int id : {qx::cmd::kNewLine, qx::cmd::kAnswers, qx::cmd::kInsertGroupAnswer,
                         qx::cmd::kGroupChoices, qx::cmd::kScrambleQuestionsAnswers})
        EXPECT_FALSE(app->registry().query(id).enabled) << id;
    for (const int id :
         {qx::cmd::kFileNew, qx::cmd::kFileOpen, qx::cmd::kInsertQuestion, qx::cmd::kDeleteQuestion,
          qx::cmd::kMove, qx::cmd::kScrambleQuestions, qx::cmd::kEditPaste})
        EXPECT_TRUE(app->registry().query(id).enabled) << id;

    typeInto(view, 3, " (Seine)");
    clock.setTime(1234567);
    view->FocusSlot(4); // the answer box of Italy: the new pair follows it
    ASSERT_TRUE(run(qx::cmd::kInsertQuestion));
    ASSERT_EQ(view->focusSlot(), 2);
    typeInto(view, 2, "Spain");
    typeInto(view, 5, "Madrid");
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_FALSE(view->GetSectionDoc()->IsModified());
    EXPECT_EQ(matchPairs(3), QStringList({"France/Paris (Seine)/1000", "Italy/Rome/1001",
                                          "Spain/Madrid/1234567"}));

    // An edit left unsaved is offered when the program ends.
    typeInto(view, 1, "!");
    sink.clear();
    sink.script(fw::Answer::Yes);
    stop();
    ASSERT_FALSE(sink.messages().empty());
    EXPECT_TRUE(sink.messages()[0].text.startsWith("Save changes to"));
    EXPECT_EQ(matchPairs(3), QStringList({"France/Paris (Seine)/1000", "Italy!/Rome/1001",
                                          "Spain/Madrid/1234567"}));

    // And the window shows them so.
    auto* again = reopenSection<CMatchView>("GEO.idx", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->label(2)->text(), "3.");
    EXPECT_EQ(again->questionBox(2)->text(), "Spain");
    EXPECT_EQ(again->answerBox(2)->text(), "Madrid");
}

TEST_F(PairAndGroupEditors, GroupAnswerItemsMadeInTheWindowReachTheFileAndComeBack) {
    openTest({}, 0,
             "[~ANSWER~]\r\nMammal\r\nBird\r\n\r\n\r\n\r\n0\r\n"
             "Whale\r\n\r\n\r\n\r\n\r\n\r\n0\r\n",
             2);
    auto* view = openSection<CGroupView>(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->box(0)->text(), "    A) Mammal    B) Bird");
    EXPECT_EQ(view->label(1)->text(), "1.");
    view->FocusSlot(0);
    EXPECT_TRUE(app->registry().query(qx::cmd::kGroupChoices).enabled);
    for (const int id : {qx::cmd::kScrambleQuestions, qx::cmd::kNewLine, qx::cmd::kAnswers,
                         qx::cmd::kScrambleQuestionsAnswers, qx::cmd::kFileNew})
        EXPECT_FALSE(app->registry().query(id).enabled) << id;
    EXPECT_FALSE(run(qx::cmd::kScrambleQuestions));
    EXPECT_EQ(app->registry().action(qx::cmd::kInsertGroupAnswer)->statusTip(),
              "Insert a new answer group below the current question");
    EXPECT_EQ(app->registry().action(qx::cmd::kGroupChoices)->statusTip(),
              "Toggle group choice view on or off");

    typeInto(view, 1, " (blue)");
    pickNextLetter(view, 1);
    // A new group after the whale, its choices typed at once.
    ModalRunner::Scoped hook([](QDialog& d) {
        auto* dlg = qobject_cast<CGroupChoicesDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->ensureInitialized();
        QTest::keyClicks(dlg->ChoiceBox(0), "Fish");
        QTest::keyClicks(dlg->ChoiceBox(1), "Reptile");
        dlg->accept();
        return dlg->result();
    });
    view->FocusSlot(1);
    ASSERT_TRUE(run(qx::cmd::kInsertGroupAnswer));
    EXPECT_EQ(view->box(2)->text(), "    A) Fish    B) Reptile");
    view->FocusSlot(2); // the page shown again after Group Choices has the focus on top
    ASSERT_TRUE(run(qx::cmd::kInsertQuestion));
    ASSERT_EQ(view->first(), 2);
    typeInto(view, 2, "Shark");
    EXPECT_EQ(view->label(2)->text(), "2.");
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_FALSE(view->GetSectionDoc()->IsModified());
    EXPECT_EQ(groupItems(4), QStringList({"[~ANSWER~]/Mammal/Bird////0", "Whale (blue)//////1",
                                          "[~ANSWER~]/Fish/Reptile////0", "Shark//////0"}));

    // A letter picked and the window closed at once: the section asks, and saves it.
    pickNextLetter(view, 2);
    EXPECT_TRUE(closeSavingWhenAsked());
    EXPECT_EQ(groupItems(4).last(), "Shark//////1");

    sink.clear();
    auto* again = openSection<CGroupView>(1);
    ASSERT_NE(again, nullptr);
    again->OnVScroll(fw::ScrollCode::Bottom, 0);
    EXPECT_EQ(again->label(0)->text(), "1.");
    EXPECT_EQ(again->box(0)->text(), "Whale (blue)");
    EXPECT_EQ(again->letterList(0)->currentText(), "B");
    EXPECT_EQ(again->label(1)->text(), "");
    EXPECT_EQ(again->letterList(2)->currentText(), "B");
}

} // namespace
