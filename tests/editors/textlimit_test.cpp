#include "editors/editortestsupport.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"
#include "model/sectiontextfile.h"
#include "fw/core/inputlimits.h"

#include "commandids.h"
#include "messagecatalogue.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using edtest::EssayFixture;
using edtest::text;

constexpr int kLimit = int(fw::limits::kTextLine);

QString cutMessage() {
    return text(qx::msg::kTextCut).arg(kLimit);
}

TEST_F(EssayFixture, ABoxHoldsNoMoreThanTheFileReadsBack) {
    struct Case {
        const char* how;
        std::function<void(fw::QuestionEdit&)> put;
    };
    const QString huge(kLimit + 100, u'x');
    const Case cases[] = {
        {"paste",
         [&](fw::QuestionEdit& box) {
             QGuiApplication::clipboard()->setText(huge);
             box.paste();
         }},
        {"replaceSelection", [&](fw::QuestionEdit& box) { box.replaceSelection(huge); }},
        {"a key at the limit",
         [&](fw::QuestionEdit& box) {
             box.replaceSelection(QString(kLimit - 2, u'x'));
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
             QCoreApplication::sendEvent(&box, &key);
         }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        open({"ab", "q2"});
        view->box(0)->setSelection(1, 1);
        sink.clear();
        c.put(*view->box(0));
        EXPECT_EQ(view->box(0)->text().size(), kLimit) << c.how;
        EXPECT_TRUE(view->box(0)->text().startsWith('a')) << c.how;
        EXPECT_TRUE(view->box(0)->text().endsWith('b')) << c.how;
        EXPECT_EQ(sink.texts(), QStringList{cutMessage()}) << c.how;
        // Stored, written and read back whole.
        view->OnUpdate(nullptr, 0, nullptr);
        doc->SetFilePath(dir.filePath("S.001"));
        ASSERT_TRUE(doc->SaveFile()) << c.how;
        CEssayDoc again(dir.filePath("S.001"));
        ASSERT_TRUE(again.LoadFile(2)) << c.how;
        QString t, a;
        again.GetQuestionAt(again.GetFirstQuestionPosition())->GetQuestion(t, a);
        EXPECT_EQ(t, view->box(0)->text()) << c.how;
    }
}

TEST(SectionWriter, NeverWritesALineItsReaderRefuses) {
    QTemporaryDir dir;
    const QString path = dir.filePath("S.001");
    ASSERT_TRUE(SectionTextFile::Write(path, {{"kept", "answer"}}).ok());
    EXPECT_FALSE(SectionTextFile::Write(path, {{QString(kLimit + 1, u'x'), "answer"}}).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept\r\nanswer\r\n") << "the old file is whole";
    file.close();
    // The longest line the boxes make is written and read back.
    ASSERT_TRUE(SectionTextFile::Write(path, {{QString(kLimit, u'x'), "answer"}}).ok());
    const SectionTextFile::ReadResult read = SectionTextFile::Read(path, 2, 1);
    ASSERT_TRUE(read.status.ok());
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0][0].size(), kLimit);
}

// A five-question Essay section whose second question is longer than the reader takes.
class ReadOnlySection : public ::testing::Test, protected edtest::RecordedRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        bytes = "q1\r\na1\r\n" + QByteArray(kLimit + 1, 'x') + "\r\na2\r\n";
        for (int q = 3; q <= 5; ++q)
            bytes += QByteArray("q") + QByteArray::number(q) + "\r\na\r\n";
        file.write(bytes);
        file.close();
        test.SetNameAndDir("TEST", dir.path() + u'/');
        test.AddSection(kEssay, 5, "Unit", ".001");
        doc = std::make_unique<CEssayDoc>(path());
        doc->SetIdxDoc(&test);
        doc->SetTitle("TEST.001");
        view = std::make_unique<CEssayView>();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        loaded = doc->LoadFile(5);
        doc->UpdateAllViews(nullptr);
    }
    void TearDown() override {
        view.reset();
        edtest::flushEvents();
    }
    QString path() const { return dir.filePath("TEST.001"); }
    QByteArray onDisk() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray bytes;
    CQxIdxDoc test;
    std::unique_ptr<CEssayDoc> doc;
    std::unique_ptr<CEssayView> view;
    bool loaded = true;
};

TEST_F(ReadOnlySection, OpensReadOnlyWithTheMessageAndNeverWritesItsFile) {
    EXPECT_FALSE(loaded);
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kSectionFile[kEssay].open)});
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_EQ(doc->GetTitle(), "TEST.001(Essay) [read-only]");
    EXPECT_EQ(view->box(0)->text(), "q1");
    EXPECT_TRUE(view->box(0)->isReadOnly());
    // Nothing that changes the section is offered; reading it still is.
    for (const int id : {qx::cmd::kInsertQuestion, qx::cmd::kDeleteQuestion, qx::cmd::kEditPaste,
                         qx::cmd::kEditCut, qx::cmd::kGetQuestions, qx::cmd::kFileSave,
                         qx::cmd::kScrambleQuestions, qx::cmd::kBold, qx::cmd::kCheckSpelling})
        EXPECT_FALSE(edtest::commandEnabled(*view, id)) << id;
    EXPECT_TRUE(edtest::commandEnabled(*view, qx::cmd::kEditCopy));
    view->OnCommand(qx::cmd::kInsertQuestion);
    EXPECT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_FALSE(doc->IsModified());
    // The answer window is for reading too: what is typed there is never offered for saving.
    view->OnAnswers();
    EXPECT_TRUE(view->answerDlg().answerBox()->isReadOnly());
    EXPECT_EQ(view->answerDlg().answerBox()->text(), "a1");
    QTest::keyClicks(view->answerDlg().answerBox(), "x");
    EXPECT_EQ(view->answerDlg().answerBox()->text(), "a1");
    view->OnAnswers();
    EXPECT_FALSE(doc->IsModified());

    // Save, closing and Exit write nothing, and the index keeps its count.
    sink.clear();
    EXPECT_FALSE(doc->OnSaveDocument(path()));
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kReadOnlySectionNotSaved)});
    doc->SetModifiedFlag(true); // whatever marked it
    sink.clear();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(sink.empty()) << "no save prompt";
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(test.FindSection(".001")->GetCount(), 5);
}

} // namespace
