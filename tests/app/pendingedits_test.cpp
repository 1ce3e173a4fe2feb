#include "editors/answerdlg.h"
#include "editors/essayview.h"
#include "editors/multview.h"
#include "model/essaydoc.h"
#include "model/multdoc.h"
#include "fw/ui/questionedit.h"
#include "app/sectioneditortestsupport.h"
#include "commandids.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest/QTest>

#include <functional>

namespace {

// An answer typed into the Answers window and not yet stored (the window still on its
// question) reaches the section before every command that saves, closes, prints or reads.
class PendingEdits : public apptest::SectionEditorFixture {
protected:
    void SetUp() override {
        apptest::makeTest(dir.path(), "BIO",
                          {{0, "Cells", ".001", {"What is a cell?", "Name two organelles."}}});
        start({path("BIO.idx")});
        essay = openSection<CEssayView>(0);
        ASSERT_NE(essay, nullptr);
        essay->FocusSlot(1);
        ASSERT_TRUE(run(qx::cmd::kAnswers));
        ASSERT_TRUE(essay->answersOpen());
        ASSERT_EQ(essay->answerQuestion(), 2);
        fw::QuestionEdit* box = answerBox();
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, " Nucleus and ribosome");
        sink.clear();
    }

    fw::QuestionEdit* answerBox() const { return essay->answerDlg().answerBox(); }
    // Question 2's answer as the section document holds it now.
    QString documentAnswer() const {
        auto* doc = dynamic_cast<CEssayDoc*>(essay->GetSectionDoc());
        if (!doc)
            return {};
        auto pos = doc->GetFirstQuestionPosition();
        doc->GetNextQuestion(pos);
        QString text;
        QString answer;
        if (pos)
            doc->GetNextQuestion(pos)->GetQuestion(text, answer);
        return answer;
    }
    void activateTestWindow(const QString& title = "BIO.idx") {
        QMdiArea* mdi = app->mainFrame()->mdiArea();
        for (QMdiSubWindow* w : mdi->subWindowList())
            if (w->windowTitle() == title)
                mdi->setActiveSubWindow(w);
        apptest::flushEvents();
        ASSERT_NE(activeTestView(), nullptr);
    }

    CEssayView* essay = nullptr;
};

const QByteArray kSaved =
    "What is a cell?\r\n1\r\nName two organelles.\r\n1 Nucleus and ribosome\r\n";
const QString kTyped = "1 Nucleus and ribosome";

TEST_F(PendingEdits, EveryCommandThatSavesOrClosesSavesTheTypedAnswer) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Ctrl+S typed in the Answers window",
         [this] {
             essay->answerDlg().activateWindow();
             QTest::keyClick(answerBox(), Qt::Key_S, Qt::ControlModifier);
             apptest::flushEvents();
         }},
        {"Save", [this] { EXPECT_TRUE(run(qx::cmd::kFileSave)); }},
        {"Save As",
         [this] {
             prompter.answers = {path("OTHER.001")};
             EXPECT_TRUE(run(qx::cmd::kFileSaveAs));
         }},
        {"Close",
         [this] {
             sink.script(fw::Answer::Yes);
             EXPECT_TRUE(run(qx::cmd::kFileClose));
         }},
        {"the window's close box",
         [this] {
             sink.script(fw::Answer::Yes);
             activeFrame()->close();
             apptest::flushEvents();
         }},
        {"Exit",
         [this] {
             sink.script(fw::Answer::Yes);
             EXPECT_TRUE(run(qx::cmd::kAppExit));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        SetUp();
        c.act();
        EXPECT_EQ(apptest::readBytes(path("BIO.001")), kSaved);
        for (const auto& m : sink.messages())
            EXPECT_TRUE(m.text.startsWith("Save changes to")) << qPrintable(m.text);
        stop();
    }
}

TEST_F(PendingEdits, CommandsThatReadTheTestStoreTheTypedAnswerFirst) {
    struct Case {
        const char* name;
        int command;
        bool fromTestWindow;
    };
    const Case cases[] = {
        {"Print", qx::cmd::kFilePrint, true},
        {"Print Preview", qx::cmd::kFilePrintPreview, true},
        {"Batch Tests", qx::cmd::kBatchTests, true},
        {"Print Batch", qx::cmd::kPrintBatch, true},
        {"Get Questions", qx::cmd::kGetQuestions, false},
    };
    // Every dialog the commands open is cancelled; the file box too (no answers).
    ModalRunner::Scoped cancel([](QDialog&) { return int(QDialog::Rejected); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        SetUp();
        if (c.fromTestWindow)
            activateTestWindow();
        ASSERT_EQ(documentAnswer(), "1");
        EXPECT_TRUE(run(c.command));
        EXPECT_EQ(documentAnswer(), kTyped);
        EXPECT_TRUE(essay->GetSectionDoc()->IsModified());
        // The section window is not touched: its Answers window stays on its question.
        if (c.fromTestWindow) {
            EXPECT_EQ(essay->answerQuestion(), 2);
            EXPECT_EQ(answerBox()->text(), kTyped);
        }
        stop();
    }
}

// The Multiple Choice window keeps its choices and its Correct mark in boxes and radios of
// its own: they are stored too.
TEST_F(PendingEdits, AChoiceAndTheCorrectMarkTypedAreStoredBeforePrinting) {
    stop();
    apptest::makeTest(dir.path(), "GEO", {{1, "Capitals", ".001", {"Capital of Peru?"}}});
    start({path("GEO.idx")});
    auto* mult = openSection<CMultView>(0);
    ASSERT_NE(mult, nullptr);
    mult->FocusSlot(2);
    QTextCursor all = mult->choiceBox(1)->textCursor();
    all.select(QTextCursor::Document);
    mult->choiceBox(1)->setTextCursor(all);
    QTest::keyClicks(mult->choiceBox(1), "Lima");
    QRadioButton* radio = mult->correctRadio(1);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    activateTestWindow("GEO.idx");
    ModalRunner::Scoped cancel([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(run(qx::cmd::kFilePrintPreview));
    auto* doc = dynamic_cast<CMultDoc*>(mult->GetSectionDoc());
    ASSERT_NE(doc, nullptr);
    auto pos = doc->GetFirstQuestionPosition();
    QString text;
    CChoiceQuestion::Choices choices;
    int answer = -1;
    doc->GetNextQuestion(pos)->GetQuestion(text, choices, answer);
    EXPECT_EQ(choices[1], "Lima");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(mult->choiceBox(1)->text(), "Lima");
}

} // namespace
