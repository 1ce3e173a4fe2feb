/*
 * Drives the section editor windows of a running program with simulated keys and menu commands,
 * then checks what reached the disk. Each test builds a two-section test in a temporary directory,
 * opens a section window and edits it. The results are judged by loading the section files and the
 * idx into fresh document objects, so the checks do not depend on what the open windows hold.
 * Messages go to a shared sink, which has to be cleared, and given its scripted answer, before the
 * step that raises them.
 */
#include "editors/answerdlg.h"
#include "editors/essayview.h"
#include "editors/identview.h"
#include "model/essaydoc.h"
#include "model/identdoc.h"
#include "fw/ui/questionedit.h"
#include "app/sectioneditortestsupport.h"
#include "support/filesizelimit.h"
#include "commandids.h"
#include "menus.h"
#include "messagecatalogue.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

namespace {

using apptest::SectionFixture;

// A test with an Essay and an Identification section, edited through their windows.
class SectionEditors : public apptest::SectionEditorFixture {
protected:
    // The order of the list gives the rows used later: row 0 is the Essay in .001, row 1 the
    // Identification in .002. The function returns void because ASSERT_NE needs that.
    void openTest() {
        apptest::makeTest(dir.path(), "BIO",
                          {{0, "Cells", ".001", {"What is a cell?", "Name two organelles."}},
                           {4, "Parts", ".002", {"Mitochondria", "Nucleus", "Ribosome"}}});
        start({path("BIO.idx")});
        ASSERT_NE(activeTestView(), nullptr);
    }
    // Moves the cursor to the end first, so the keys add to the stored answer instead of replacing
    // it: "2" typed after "1" gives "12".
    static void typeAnswer(CAnswerFormView* view, const QString& keys) {
        fw::QuestionEdit* box = view->answerDlg().answerBox();
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, keys);
    }
    // The caller supplies the number of questions to load, and the pairs come back as text and
    // answer in file order.
    template <class Doc>
    std::vector<std::pair<QString, QString>> readBack(const QString& ext, int count) {
        Doc doc(path("BIO") + ext);
        EXPECT_TRUE(doc.LoadFile(count));
        std::vector<std::pair<QString, QString>> out;
        auto pos = doc.GetFirstQuestionPosition();
        while (pos) {
            QString t, a;
            doc.GetNextQuestion(pos)->GetQuestion(t, a);
            out.emplace_back(t, a);
        }
        return out;
    }
    // Reads the question count from the idx on disk, not from the section file. Each
    // GetNextSection moves pos on, so index 1 takes two steps; -1 means no section was reached.
    int storedCount(int index) {
        CQxIdxDoc test;
        test.SetNameAndDir("BIO", dir.path() + u'/');
        EXPECT_TRUE(test.OnOpenDocument(path("BIO.idx")));
        CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition();
        CQxSection* s = nullptr;
        for (int i = 0; i <= index && pos; ++i)
            s = test.GetNextSection(pos);
        return s ? s->GetCount() : -1;
    }
};

TEST_F(SectionEditors, TypedQuestionsAndAnswersReachTheFilesAndComeBack) {
    openTest();

    // Essay: edit a question, add one with its answer, save, close.
    CEssayView* essay = openSection<CEssayView>(0);
    ASSERT_NE(essay, nullptr);
    EXPECT_EQ(essay->box(0)->text(), "What is a cell?");
    typeInto(essay, 0, " Explain.");
    // The new question goes in after the focused one, so focus on slot 1 puts it in slot 2.
    essay->FocusSlot(1);
    ASSERT_TRUE(run(qx::cmd::kInsertQuestion));
    ASSERT_EQ(essay->focusSlot(), 2);
    typeInto(essay, 2, "Define osmosis.");
    ASSERT_TRUE(run(qx::cmd::kAnswers));
    ASSERT_TRUE(essay->answersOpen());
    // The new question has no answer yet, so the leading space is kept as the first character.
    typeAnswer(essay, " Water moves");
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_FALSE(essay->GetSectionDoc()->IsModified());
    EXPECT_EQ(storedCount(0), 3);
    activeFrame()->close();
    apptest::flushEvents();

    // Identification: an edit left unsaved is offered for saving when the program ends.
    auto* ident = openSection<CIdentView>(1);
    ASSERT_NE(ident, nullptr);
    ident->OnPageDown();
    // first() counts from 1, while slots count from 0.
    EXPECT_EQ(ident->first(), 1); // three questions: one page
    typeInto(ident, 2, " (protein factory)");
    // Deleting slot 0 removes "Mitochondria" and moves "Nucleus" into its place, so the answer
    // typed next belongs to "Nucleus" and turns its "1" into "12".
    ident->FocusSlot(0);
    ASSERT_TRUE(run(qx::cmd::kDeleteQuestion));
    ASSERT_TRUE(run(qx::cmd::kAnswers));
    typeAnswer(ident, "2");
    sink.clear();
    // The answer must be queued before stop(), which raises the question.
    sink.script(fw::Answer::Yes); // "Save changes to ...?"
    stop();
    ASSERT_FALSE(sink.messages().empty());
    EXPECT_TRUE(sink.messages()[0].text.startsWith("Save changes to"));

    // From disk again.
    EXPECT_EQ(storedCount(0), 3);
    EXPECT_EQ(storedCount(1), 2);
    using Pair = std::pair<QString, QString>;
    EXPECT_EQ(readBack<CEssayDoc>(".001", 3),
              (std::vector<Pair>{{"What is a cell? Explain.", "1"},
                                 {"Name two organelles.", "1"},
                                 {"Define osmosis.", " Water moves"}}));
    EXPECT_EQ(readBack<CIdentDoc>(".002", 2),
              (std::vector<Pair>{{"Nucleus", "12"}, {"Ribosome (protein factory)", "1"}}));

    // And the program shows them so.
    CEssayView* again = reopenSection<CEssayView>("BIO.idx", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->box(2)->text(), "Define osmosis.");
    // Labels are numbered from 1, so slot 2 shows "3.".
    EXPECT_EQ(again->label(2)->text(), "3.");
}

TEST_F(SectionEditors, AFullDiskKeepsTheOldFileAndTheEditUntilASaveSucceeds) {
    openTest();
    const QByteArray before = apptest::readBytes(path("BIO.001"));
    CEssayView* essay = openSection<CEssayView>(0);
    ASSERT_NE(essay, nullptr);
    // A long edit, so the new file cannot fit under the limit that the old one fits.
    typeInto(essay, 1, QString(200, u'x'));
    sink.clear();
    {
        // The old size plus 16 bytes leaves room for the old content but not for 200 more
        // characters. The limit ends with this block, which lets the second save succeed.
        ScopedFileSizeLimit limit(before.size() + 16);
        run(qx::cmd::kFileSave);
    }
    ASSERT_FALSE(sink.empty()); // the failure is told, with the section's own message
    EXPECT_EQ(sink.texts().front(), QString::fromLatin1(qx::msg::kSectionFile[0].save));
    EXPECT_EQ(apptest::readBytes(path("BIO.001")), before);
    EXPECT_TRUE(essay->GetSectionDoc()->IsModified());
    // The idx must still agree with the untouched section file.
    EXPECT_EQ(storedCount(0), 2);

    sink.clear();
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_FALSE(essay->GetSectionDoc()->IsModified());
    EXPECT_TRUE(apptest::readBytes(path("BIO.001")).contains(QByteArray(200, 'x')));
}

TEST_F(SectionEditors, AnAnswerTypedAndNotYetStoredIsOfferedWhenTheWindowCloses) {
    openTest();
    CEssayView* essay = openSection<CEssayView>(0);
    ASSERT_NE(essay, nullptr);
    ASSERT_TRUE(run(qx::cmd::kAnswers));
    // No command runs between typing and closing, so the close itself has to notice the pending
    // answer.
    typeAnswer(essay, "Cells are the units of life. ");
    EXPECT_TRUE(closeSavingWhenAsked());
    using Pair = std::pair<QString, QString>;
    EXPECT_EQ(readBack<CEssayDoc>(".001", 2),
              (std::vector<Pair>{{"What is a cell?", "1Cells are the units of life. "},
                                 {"Name two organelles.", "1"}}));
}

} // namespace
