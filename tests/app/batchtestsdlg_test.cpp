/*
 * Tests the Batch Tests dialog, the command that runs it and the progress notice, against a real
 * three-section test saved in a temporary folder. BatchDialogTest builds that test and swaps in a
 * recording message sink, a wait cursor indicator and a fake clock; its tests drive the dialog's
 * controls directly without running it modally. BatchCommandTest adds a modal hook that fills in
 * the dialog, so the whole command runs unattended, and its results are judged by the files
 * written and the messages recorded. The sink also notes what was on screen at each message, which
 * lets the tests check the order of notice, wait cursor and message.
 */
#include "app/batchtestsdlg.h"

#include "app/generateprogressdlg.h"
#include "fw/ui/modalrunner.h"
#include "model/qxidxdoc.h"
#include "model/essaydoc.h"

#include "fw/core/clock.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/helpbook.h"
#include "fw/ui/helpcontext.h"
#include "fw/ui/waitcursorindicator.h"
#include "batchdialogs.h"
#include "messagecatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString Text(const char* s) {
    return QString::fromLatin1(s);
}

// What the program looked like while a message was up: whether the "Generating Tests"
// notice was showing and the wait cursor on.
struct Scene {
    QString text;
    bool noticeShown;
    int busyDepth;
};

// Takes its snapshot before passing the message on, so scenes[i] and messages()[i] describe the
// same message as long as the sink has not been cleared. The inherited clear() does not touch
// scenes, so tests that index scenes must not clear first.
class SceneRecordingSink : public fw::RecordingMessageSink {
public:
    explicit SceneRecordingSink(const fw::WaitCursorIndicator& busy) : m_busy(busy) {}
    fw::Answer show(const fw::Message& message) override {
        // The notice is searched for among all top-level widgets because the command creates it
        // itself and hands out no pointer to it.
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CGenerateProgressDlg*>(w) && w->isVisible())
                shown = true;
        scenes.push_back({message.text, shown, m_busy.depth()});
        return fw::RecordingMessageSink::show(message);
    }
    std::vector<Scene> scenes;

private:
    const fw::WaitCursorIndicator& m_busy;
};

class BatchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous indicator is kept so that TearDown can put it back before m_busy is
        // destroyed with the fixture.
        m_previousBusy = fw::BusyIndicator::install(&m_busy);
        m_doc = MakeTest("MATH.IDX");
        ASSERT_TRUE(m_doc);
    }
    void TearDown() override { fw::BusyIndicator::install(m_previousBusy); }

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    // A test of three Essay sections of 4, 2 and 3 questions, saved through the model.
    std::unique_ptr<CQxIdxDoc> MakeTest(const QString& name) {
        auto doc = std::make_unique<CQxIdxDoc>();
        // "MATH.IDX" gives the base "MATH", so the section files are MATH.001, MATH.002 and
        // MATH.003 beside the index.
        const QString base = name.left(name.indexOf(u'.'));
        doc->SetNameAndDir(base, m_dir.path() + u'/');
        doc->SetDefaultPageSettings();
        const int counts[] = {4, 2, 3};
        for (int s = 0; s < 3; ++s) {
            const QString ext = QStringLiteral(".00%1").arg(s + 1);
            // Each section file is written by its own document first; AddSection then only has to
            // name its extension and question count. A failed save returns null, which SetUp turns
            // into a fatal failure.
            CEssayDoc questions(path(base + ext));
            for (int q = 0; q < counts[s]; ++q)
                questions.AddQuestion(QStringLiteral("S%1 Q%2").arg(s + 1).arg(q + 1), "answer");
            if (!questions.SaveFile())
                return nullptr;
            doc->AddSection(0, qint16(counts[s]), QStringLiteral("Part %1").arg(s + 1), ext);
        }
        if (!doc->OnSaveDocument(path(name)))
            return nullptr;
        doc->SetPathName(path(name), false);
        return doc;
    }

    // A filled dialog as the command fills it, initialised as on its first show.
    std::unique_ptr<CBatchTestsDlg> MakeDialog() {
        // Resets the counts on each call, so a test can make several dialogs in a row without one
        // seeing the numbers of the last.
        m_counts.assign(3, 0);
        auto dialog = std::make_unique<CBatchTestsDlg>();
        dialog->m_nTests = 1;
        // The dialog writes its counts straight into the fixture's vector, which is how the tests
        // see them. These fields must be set before ensureInitialized, which fills the controls
        // from them.
        dialog->m_pCounts = &m_counts;
        dialog->m_pDoc = m_doc.get();
        dialog->ensureInitialized();
        return dialog;
    }

    static QLineEdit* Edit(CBatchTestsDlg& d, int id) { return d.control<QLineEdit>(id); }
    // Control 1 is the OK button.
    static void ClickOk(CBatchTestsDlg& d) { d.control<QPushButton>(1)->click(); }

    QTemporaryDir m_dir;
    fw::WaitCursorIndicator m_busy;
    fw::BusyIndicator* m_previousBusy = nullptr;
    // Member order matters here: m_sink holds a reference to m_busy, and m_sinkScope one to
    // m_sink, so each must be declared after the object it uses and is destroyed before it.
    SceneRecordingSink m_sink{m_busy};
    fw::ScopedMessageSink m_sinkScope{m_sink};
    fw::FakeClock m_clock{0};
    fw::ScopedClock m_clockScope{m_clock};
    std::unique_ptr<CQxIdxDoc> m_doc;
    std::vector<int> m_counts;
};

TEST_F(BatchDialogTest, StartsWithTheSectionsAndZeroCounts) {
    auto d = MakeDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Batch Tests"));
    QListWidget* list = d->control<QListWidget>(qx::res::kIdBatchSections);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Essay - Part 1 (4)"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Essay - Part 3 (3)"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Edit(*d, qx::res::kIdBatchCount)->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit(*d, qx::res::kIdBatchTotal)->text(), QStringLiteral("0"));
    EXPECT_TRUE(Edit(*d, qx::res::kIdBatchTotal)->isReadOnly());
    EXPECT_EQ(Edit(*d, qx::res::kIdBatchTests)->text(), QStringLiteral("1"));
    EXPECT_TRUE(d->control<QCheckBox>(qx::res::kIdBatchRandomize)->isChecked());
    EXPECT_FALSE(d->control<QCheckBox>(qx::res::kIdBatchScramble)->isChecked());
    // Selecting the first line while filling the list is no change by the user.
    EXPECT_EQ(m_counts, (std::vector<int>{0, 0, 0}));
}

// The count edit belongs to the row that was current before the selection moves. Each step types
// for that row, selects another, and expects the typed value stored, the new row's count shown and
// the total recalculated.
TEST_F(BatchDialogTest, SelectionStoresTheShownCountAndShowsTheTotal) {
    auto d = MakeDialog();
    QListWidget* list = d->control<QListWidget>(qx::res::kIdBatchSections);
    QLineEdit* count = Edit(*d, qx::res::kIdBatchCount);
    QLineEdit* total = Edit(*d, qx::res::kIdBatchTotal);
    struct Step {
        const char* typed;
        int select;
        std::vector<int> counts;
        const char* shown;
        const char* total;
    };
    // The steps build on one another, starting at row 0 with zero counts. The third types "12abc"
    // for row 2, which stores 12, then selects row 0, which shows its 5; the total is 5 - 2 + 12 =
    // 15. In the last, "x" stores 0 for row 0, leaving 0 - 2 + 12 = 10.
    const Step steps[] = {
        {"5", 1, {5, 0, 0}, "0", "5"},
        {"-2", 2, {5, -2, 0}, "0", "3"},      // any integer is stored as typed
        {"12abc", 0, {5, -2, 12}, "5", "15"}, // atoi: digits up to the first other character
        {"x", 2, {0, -2, 12}, "12", "10"},
    };
    for (const Step& s : steps) {
        // The check below works only because each step's total differs from the one before it: 0,
        // 5, 3, 15, 10. A new step must keep to that.
        count->setText(Text(s.typed));
        // Typing alone changes no total.
        EXPECT_NE(total->text(), Text(s.total)) << s.typed;
        list->setCurrentRow(s.select);
        EXPECT_EQ(m_counts, s.counts) << s.typed;
        EXPECT_EQ(count->text(), Text(s.shown)) << s.typed;
        EXPECT_EQ(total->text(), Text(s.total)) << s.typed;
        EXPECT_EQ(d->m_nCurSection, s.select);
    }
}

TEST_F(BatchDialogTest, OkStoresTheShownCountThenChecksTheNumberOfTests) {
    enum class Refusal { None, Range, NotANumber };
    struct Case {
        const char* tests;
        Refusal refusal;
    };
    const Case cases[] = {
        {"7", Refusal::None},  {"99", Refusal::None},   {"1", Refusal::None},
        {"0", Refusal::Range}, {"100", Refusal::Range}, {"seven", Refusal::NotANumber},
    };
    for (const Case& c : cases) {
        m_sink.clear();
        auto d = MakeDialog();
        d->control<QListWidget>(qx::res::kIdBatchSections)->setCurrentRow(2);
        // No other row is selected after this, so only OK itself can store the 3.
        Edit(*d, qx::res::kIdBatchCount)->setText("3");
        Edit(*d, qx::res::kIdBatchTests)->setText(Text(c.tests));
        d->control<QCheckBox>(qx::res::kIdBatchScramble)->setChecked(true);
        ClickOk(*d);
        // Expected in the refused cases too: the count is stored before the number of tests is
        // checked, and a refusal does not undo it.
        EXPECT_EQ(m_counts, (std::vector<int>{0, 0, 3})) << c.tests;
        switch (c.refusal) {
        case Refusal::None:
            EXPECT_EQ(d->result(), QDialog::Accepted) << c.tests;
            EXPECT_EQ(d->m_nTests, QString::fromLatin1(c.tests).toInt());
            EXPECT_TRUE(d->m_bScrambleMC);
            EXPECT_TRUE(d->m_bRandomize);
            EXPECT_TRUE(m_sink.empty());
            break;
        case Refusal::Range:
            EXPECT_NE(d->result(), QDialog::Accepted) << c.tests;
            EXPECT_EQ(m_sink.texts(),
                      QStringList{Text(fw::strings::kEnterIntegerBetween).arg(1).arg(99)});
            break;
        case Refusal::NotANumber:
            EXPECT_NE(d->result(), QDialog::Accepted) << c.tests;
            EXPECT_EQ(m_sink.texts(), QStringList{Text(fw::strings::kEnterInteger)});
            break;
        }
    }
}

// Compares the table entry by entry, so its order counts as well. It also checks that each listed
// control exists in the dialog and that the help book has a topic for it.
TEST_F(BatchDialogTest, HelpTableCoversEveryControl) {
    auto d = MakeDialog();
    // Controls 251, 250 and 249 share the topics of 201, 202 and 215. The other entries from 199
    // up have 0x20000 plus their own id, as 201 = 0xC9 gives 0x200C9.
    const std::vector<std::pair<int, quint32>> expected = {
        {201, 0x200C9}, {251, 0x200C9}, {202, 0x200CA}, {250, 0x200CA},
        {200, 0x200C8}, {199, 0x200C7}, {245, 0x200F5}, {215, 0x200D7},
        {249, 0x200D7}, {1, 0x11},      {2, 0x12}};
    const auto table = d->GetHelpIds();
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(int(table[i].controlId), expected[i].first);
        EXPECT_EQ(table[i].contextId, expected[i].second);
        EXPECT_NE(d->controlWidget(expected[i].first), nullptr) << expected[i].first;
        EXPECT_TRUE(fw::HelpBook().hasTopic(expected[i].second)) << expected[i].first;
    }
}

// The command with a scripted dialog: counts typed per section, a number of tests, OK.
class BatchCommandTest : public BatchDialogTest {
protected:
    // The returned hook stands in for the user when the command runs its dialog. It captures the
    // fixture by pointer, so it must not outlive the test. With ok false, everything is typed in
    // all the same and the dialog is then cancelled.
    ModalRunner::Hook Script(std::vector<int> counts, int tests, bool ok = true) {
        return [this, counts, tests, ok](QDialog& dialog) {
            ++m_dialogsRun;
            // An unchecked cast: the script fits only commands whose modal dialog is a
            // CBatchTestsDlg.
            auto& d = static_cast<CBatchTestsDlg&>(dialog);
            d.ensureInitialized();
            QListWidget* list = d.control<QListWidget>(qx::res::kIdBatchSections);
            for (size_t i = 0; i < counts.size(); ++i) {
                // Moving to the next row stores the count typed for the previous one; the last
                // count is stored by OK.
                list->setCurrentRow(int(i));
                Edit(d, qx::res::kIdBatchCount)->setText(QString::number(counts[i]));
            }
            Edit(d, qx::res::kIdBatchTests)->setText(QString::number(tests));
            d.control<QCheckBox>(qx::res::kIdBatchRandomize)->setChecked(false);
            if (ok)
                ClickOk(d);
            else
                d.reject();
            return d.result();
        };
    }
    QStringList BatchFiles() const {
        // AllEntries lists folders as well as files, and the pattern leaves out the MATH files of
        // the source test. Sorting by name gives the lists a fixed order to compare with.
        return QDir(m_dir.path()).entryList({"batch*"}, QDir::AllEntries, QDir::Name);
    }
    int m_dialogsRun = 0;
};

TEST_F(BatchCommandTest, GeneratesWhatTheDialogAsked) {
    // Asks for 2 of 4, none of 2 and 9 of 3 questions, in two tests. The empty section is left out
    // and the excess cut to what exists, so each test has two section files and an index.
    ModalRunner::Scoped run(Script({2, 0, 9}, 2));
    QWidget parent;
    RunBatchTestsCommand(*m_doc, &parent);
    EXPECT_EQ(BatchFiles(), (QStringList{"batch01.001", "batch01.002", "batch01.idx", "batch02.001",
                                         "batch02.002", "batch02.idx"}));
    // Reads a generated test back through the model. Part 3 now stands second, with its file
    // numbered .002 rather than .003, and has 3 questions instead of the 9 asked for.
    CQxIdxDoc batch;
    ASSERT_TRUE(batch.OnOpenDocument(path("batch02.idx")));
    QStringList lines;
    for (const auto& section : batch.Sections())
        lines << section->ListLine();
    EXPECT_EQ(lines, (QStringList{"Essay - Part 1 (2)", "Essay - Part 3 (3)"}));
    ASSERT_EQ(m_sink.scenes.size(), 1u);
    EXPECT_EQ(m_sink.scenes[0].text, Text(qx::msg::kGenerationComplete));
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Information);
    // The notice and the wait cursor are gone before the closing message.
    EXPECT_FALSE(m_sink.scenes[0].noticeShown);
    EXPECT_EQ(m_sink.scenes[0].busyDepth, 0);
}

TEST_F(BatchCommandTest, FailureShowsWhileBusyAndEndsCleanWithoutSuccess) {
    // A folder already bearing the name of the second section's file makes writing that file fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch01.002"));
    ModalRunner::Scoped run(Script({1, 1, 1}, 1));
    QWidget parent;
    RunBatchTestsCommand(*m_doc, &parent);
    ASSERT_EQ(m_sink.scenes.size(), 2u);
    // The section document's own message comes while the work goes on.
    EXPECT_EQ(m_sink.scenes[0].text, Text(qx::msg::kSectionFile[0].save));
    EXPECT_TRUE(m_sink.scenes[0].noticeShown);
    // A depth of 1 means the wait cursor is still on, set exactly once.
    EXPECT_EQ(m_sink.scenes[0].busyDepth, 1);
    EXPECT_EQ(m_sink.scenes[1].text, Text(qx::msg::kGenerationIncomplete) + u'\n' +
                                         Text(qx::msg::kCouldNotWrite) + path("batch01.002"));
    EXPECT_EQ(m_sink.messages()[1].icon, fw::Icon::Exclamation);
    EXPECT_FALSE(m_sink.scenes[1].noticeShown);
    EXPECT_EQ(m_sink.scenes[1].busyDepth, 0);
    // Stricter than the noticeShown check: the notice must be destroyed, as a hidden one would
    // still be listed here.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<CGenerateProgressDlg*>(w), nullptr);
}

TEST_F(BatchCommandTest, RefusalsTouchNothing) {
    // Nothing chosen.
    {
        // Only counts above zero choose questions, so -1 is refused just like 0, even though the
        // dialog itself accepts it. The braces end this script before the next one is installed.
        ModalRunner::Scoped run(Script({0, -1, 0}, 3));
        RunBatchTestsCommand(*m_doc, nullptr);
        EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kNoQuestionsSelected)});
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
        EXPECT_TRUE(BatchFiles().isEmpty());
    }
    // Cancel.
    m_sink.clear();
    {
        ModalRunner::Scoped run(Script({3, 3, 3}, 3, false));
        RunBatchTestsCommand(*m_doc, nullptr);
        EXPECT_TRUE(m_sink.empty());
        EXPECT_TRUE(BatchFiles().isEmpty());
    }
    // A batch test is refused before the dialog.
    m_sink.clear();
    ModalRunner::Scoped run(Script({3, 3, 3}, 3));
    // Saving under a batch name also writes the section files under that name, and is enough for
    // the command to treat the document as a batch test.
    ASSERT_TRUE(m_doc->OnSaveDocument(path("batch04.idx")));
    const QByteArray before = [&] {
        QFile f(path("batch04.001"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The counter has been running since the two refusals above, so it is compared with its value
    // here and not with zero.
    const int dialogsBefore = m_dialogsRun;
    RunBatchTestsCommand(*m_doc, nullptr);
    EXPECT_EQ(m_dialogsRun, dialogsBefore);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kBatchFromBatch)});
    EXPECT_EQ(BatchFiles(),
              (QStringList{"batch04.001", "batch04.002", "batch04.003", "batch04.idx"}));
    // The file list alone would not show a section file rewritten under the same name, so the
    // contents are compared too.
    QFile f(path("batch04.001"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(GenerateProgressDlgTest, ShowsItsNotice) {
    QWidget parent;
    CGenerateProgressDlg notice(&parent);
    // Create shows the notice by itself, with no call to show() and although the parent is not
    // visible.
    EXPECT_TRUE(notice.Create());
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), QStringLiteral("Generating Tests"));
}

} // namespace
