/*
 * Drives the section windows for multiple-choice and true/false questions as a user would, then
 * checks what reached the disk. Each test writes an index and two section files, starts the
 * application on them, types and clicks in one window, and saves either by command or by answering
 * the prompt at exit. The section file is then read by a separate document object, and the
 * application is started again to see that the window shows the same. A view is fetched anew after
 * each start, since stopping ends the earlier session.
 */
#include "editors/multview.h"
#include "editors/tfview.h"
#include "model/multdoc.h"
#include "model/tfdoc.h"
#include "fw/ui/questionedit.h"
#include "app/apptestsupport.h"
#include "commandids.h"
#include "menus.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

// A test with a Multiple Choice and a True/False section, edited through their windows.
class ChoiceEditors : public apptest::AppFixture {
protected:
    // The lists of empty strings have one entry per question, 2 and 3, matching the records
    // written to the section files; keep both in step when adding a record. A multiple-choice
    // record is seven lines: the text, five choices with unused ones left empty, and the
    // zero-based index of the right one.
    void openTest() {
        apptest::makeTest(dir.path(), "GEO",
                          {{1, "Capitals", ".001", {"", ""}}, {3, "Facts", ".002", {"", "", ""}}});
        // The records as a section file holds them.
        apptest::writeBytes(path("GEO.001"), "Capital of France?\r\nParis\r\nRome\r\n"
                                             "Oslo\r\n\r\n\r\n0\r\n"
                                             "Capital of Peru?\r\nLima\r\nQuito\r\n\r\n"
                                             "\r\n\r\n9\r\n");
        apptest::writeBytes(path("GEO.002"),
                            "The Nile is long.\r\n1\r\nIce is hot.\r\n0\r\nFish swim.\r\n1\r\n");
        start({path("GEO.idx")});
        ASSERT_NE(activeTestView(), nullptr);
    }
    // Keys typed at the end of box as the user types them.
    static void typeAtEnd(fw::QuestionEdit* box, const QString& keys) {
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, keys);
    }
    // Clicks near the left edge, on the indicator: a radio button reacts only over its indicator
    // and label, so the centre of a wide one can miss.
    static void clickOn(QRadioButton* radio) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    }
};

TEST_F(ChoiceEditors, MultipleChoiceTypedThroughTheFormReachesTheFileAndComesBack) {
    openTest();
    CMultView* view = openSectionWindow<CMultView>(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->box(0)->text(), "Capital of France?");
    EXPECT_EQ(view->choiceBox(1)->text(), "Rome");
    EXPECT_TRUE(view->correctRadio(0)->isChecked());

    typeAtEnd(view->choiceBox(2), " (Norway)");
    clickOn(view->correctRadio(2));
    ASSERT_TRUE(run(qx::cmd::kPageDown));
    EXPECT_EQ(view->label(0)->text(), "2.");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(view->correctRadio(i)->isChecked()) << i; // index 9 names no choice
    // The new question goes after the one on show, so with two questions present it becomes number
    // 3.
    ASSERT_TRUE(run(qx::cmd::kInsertQuestion));
    EXPECT_EQ(view->label(0)->text(), "3.");
    typeAtEnd(view->box(0), "Capital of Chile?");
    typeAtEnd(view->choiceBox(0), "Lima");
    typeAtEnd(view->choiceBox(1), "Santiago");
    clickOn(view->correctRadio(1));
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_FALSE(view->GetSectionDoc()->IsModified());
    activeFrame()->close();
    apptest::flushEvents();
    stop();

    CMultDoc saved(path("GEO.001"));
    ASSERT_TRUE(saved.LoadFile(3));
    struct Expect {
        QString text;
        CChoiceQuestion::Choices choices;
        int answer;
    };
    // Peru keeps its 9 although no button was checked for it: showing a question and leaving it
    // must not rewrite its answer.
    const Expect expected[] = {
        {"Capital of France?", {"Paris", "Rome", "Oslo (Norway)", "", ""}, 2},
        {"Capital of Peru?", {"Lima", "Quito", "", "", ""}, 9},
        {"Capital of Chile?", {"Lima", "Santiago", "", "", ""}, 1},
    };
    int i = 0;
    for (auto pos = saved.GetFirstQuestionPosition(); pos; ++i) {
        const CMultQuestion* q = saved.GetNextQuestion(pos);
        // Stops before expected is read past its end if the file holds too many questions; the
        // count after the loop catches too few.
        ASSERT_LT(i, 3);
        EXPECT_EQ(q->m_strText, expected[i].text);
        EXPECT_EQ(q->m_strChoices, expected[i].choices);
        EXPECT_EQ(q->m_nAnswer, expected[i].answer);
    }
    EXPECT_EQ(i, 3);

    start({path("GEO.idx")});
    CMultView* again = openSectionWindow<CMultView>(0);
    ASSERT_NE(again, nullptr);
    again->OnVScroll(fw::ScrollCode::Bottom, 0);
    EXPECT_EQ(again->box(0)->text(), "Capital of Chile?");
    EXPECT_TRUE(again->correctRadio(1)->isChecked());
}

TEST_F(ChoiceEditors, TrueFalseClicksAndTypingAreOfferedAtExitAndComeBack) {
    openTest();
    CTfView* view = openSectionWindow<CTfView>(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->box(1)->text(), "Ice is hot.");
    EXPECT_TRUE(view->falseRadio(1)->isChecked());
    clickOn(view->falseRadio(2)); // "Fish swim." is not touched otherwise
    typeAtEnd(view->box(0), " Very.");
    // The insert goes below the focused slot, so the new statement lands after the third one.
    view->FocusSlot(2);
    ASSERT_TRUE(run(qx::cmd::kInsertQuestion));
    typeAtEnd(view->box(2), "Water is wet.");
    // Drops earlier messages so that the first one recorded is the question asked at exit.
    sink.clear();
    sink.script(fw::Answer::Yes); // "Save changes to ...?"
    stop();
    ASSERT_FALSE(sink.messages().empty());
    EXPECT_TRUE(sink.messages()[0].text.startsWith("Save changes to"));

    CTfDoc saved(path("GEO.002"));
    ASSERT_TRUE(saved.LoadFile(4));
    QStringList lines;
    for (auto pos = saved.GetFirstQuestionPosition(); pos;)
        lines << saved.GetNextQuestion(pos)->ToLines().join(u'|');
    // The inserted statement ends in 1 without a click, so a new one starts out as true.
    EXPECT_EQ(lines, QStringList({"The Nile is long. Very.|1", "Ice is hot.|0", "Fish swim.|0",
                                  "Water is wet.|1"}));

    start({path("GEO.idx")});
    CTfView* again = openSectionWindow<CTfView>(1);
    ASSERT_NE(again, nullptr);
    // The last page starts at the second question, so slot 2 is the fourth and slot 1 is "Fish
    // swim.", set to false above.
    again->OnPageDown();
    EXPECT_EQ(again->box(2)->text(), "Water is wet.");
    EXPECT_EQ(again->label(2)->text(), "4.");
    EXPECT_TRUE(again->trueRadio(2)->isChecked());
    EXPECT_TRUE(again->falseRadio(1)->isChecked());
}

} // namespace
