#include "editors/getquestionstestsupport.h"
#include "editors/getquestions.h"
#include "editors/questionsdlg.h"
#include "editors/sectionlistdlg.h"
#include "model/qxidxdoc.h"
#include "model/visitsection.h"
#include "fw/core/fileprompter.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/modalrunner.h"

#include "getquestionsdialogs.h"
#include "messagecatalogue.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace gqtest;

// The rows are clicked as 4, 1, 8 but appended as 1, 4, 8, which gives "second 2", "second 5" and
// "second 9" after the target's own question.
TEST_F(GetQuestionsTest, AppendsTheChosenQuestionsInListOrderWhateverTheOrderOfClicking) {
    // A section of another type comes first, so a row in the section list differs from the
    // section's index in the test: row 1 is "Unit 2", while index 1 in the test is "Unit 1".
    AddSection(std::make_unique<CMultDoc>(QString()), "Other type");
    AddSection(Essays(Numbered("first", 3)), "Unit 1");
    AddSection(Essays(Numbered("second", 10)), "Unit 2");
    SaveTest();

    CEssayDoc target(m_dir.path() + "/TARGET.001");
    target.AddQuestion("own", "own answer");
    User user;
    user.section = 1;      // "Unit 2": the second Essay section
    user.rows = {4, 1, 8}; // lines 5, 2 and 9, clicked in that order
    user.screenshots = true;
    ASSERT_TRUE(Run(target, user));

    EXPECT_EQ(user.sectionLines,
              (QStringList{"Essay - Unit 1(3)", "Essay - Unit 2(10)"})); // no blank before "("
    EXPECT_EQ(user.caption, QStringLiteral("Essay Questions"));
    // The number is padded to three places, so "  1." and " 10." line up.
    EXPECT_EQ(user.listedLines.value(0), QStringLiteral("  1. second 1"));
    EXPECT_EQ(user.listedLines.value(9), QStringLiteral(" 10. second 10"));
    EXPECT_EQ(user.total, QStringLiteral("3"));
    EXPECT_EQ(TextsOf(target), (QStringList{"own", "second 2", "second 5", "second 9"}));
    // The answers come along.
    QString text, answer;
    target.GetQuestionAt(target.GetFirstQuestionPosition())->GetQuestion(text, answer);
    // GetNextQuestion moves pos on, so after one call pos stands at the second question, the first
    // of the appended ones.
    auto pos = target.GetFirstQuestionPosition();
    target.GetNextQuestion(pos);
    target.GetQuestionAt(pos)->GetQuestion(text, answer);
    EXPECT_EQ(answer, QStringLiteral("answer to second 2"));
    EXPECT_TRUE(target.IsModified());
    // The callback comes once for the whole batch, not once for each of the three questions.
    EXPECT_EQ(m_appendedCalls, 1);
    EXPECT_TRUE(m_messages.empty());
}

// With checking on, row 0 matches the target's own question and row 2 matches row 1 of the same
// pick, so three of the five are added and the target ends with four. With checking off all five
// are added, making six.
TEST_F(GetQuestionsTest, DuplicatesDifferingOnlyInCaseAreSkippedAlsoWithinOnePick) {
    AddSection(Essays({"WHAT IS x?", "Capital of France", "capital of FRANCE", "Café", "CAFÉ"}),
               "Unit");
    SaveTest();
    struct Case {
        bool check;
        QStringList expected;
        bool message;
    };
    const Case cases[] = {
        // "Café" and "CAFÉ" differ in a letter beyond ASCII: not the same text.
        {true, {"What is X?", "Capital of France", "Café", "CAFÉ"}, true},
        {false,
         {"What is X?", "WHAT IS x?", "Capital of France", "capital of FRANCE", "Café", "CAFÉ"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        m_messages.clear();
        // Each case needs a fresh target, or the questions added by the first case would count as
        // duplicates in the next.
        CEssayDoc target(m_dir.path() + "/TARGET.001");
        target.AddQuestion("What is X?", "");
        User user;
        user.rows = {0, 1, 2, 3, 4};
        user.checkDuplicates = c.check;
        ASSERT_TRUE(Run(target, user));
        EXPECT_EQ(TextsOf(target), c.expected);
        if (c.message) {
            // This must be an ASSERT, because the next check indexes the first message and would
            // read past the end of an empty list.
            ASSERT_EQ(m_messages.texts(),
                      QStringList{"One or more duplicate questions were selected. The duplicates "
                                  "were not added."});
            EXPECT_EQ(m_messages.messages()[0].icon, fw::Icon::Information);
            // Run's callback stores how many messages existed when it was called, so zero here
            // means the duplicate message came after it.
            EXPECT_EQ(m_messagesBeforeRefresh, 0); // the view refreshed before the message
        } else {
            EXPECT_TRUE(m_messages.empty());
        }
    }
}

TEST_F(GetQuestionsTest, ALongLineIsCutInTheListButAppendedWhole) {
    // The text has 353 characters and ends in a marker, so an append that took the shortened list
    // line would lose "END" and fail. The limit of 300 applies to the text alone; the "  1. "
    // before it is not counted.
    const QString longText = QString(350, u'x') + QStringLiteral("END");
    AddSection(Essays({longText, "short"}), "Unit");
    SaveTest();
    CEssayDoc target(m_dir.path() + "/TARGET.001");
    User user;
    user.rows = {0};
    ASSERT_TRUE(Run(target, user));
    EXPECT_EQ(user.listedLines.value(0), QStringLiteral("  1. ") + QString(300, u'x'));
    EXPECT_EQ(TextsOf(target), QStringList{longText});
}

TEST_F(GetQuestionsTest, WhatABoxWouldNotTakeIsLeftOutWithTheMessage) {
    // Another program's file may hold controls a box never takes: NUL and 0x1A end a
    // text for the Windows program, a tab is a blank.
    AddSection(Essays({QStringLiteral("a\x1a") + QChar(0) + QStringLiteral("b\tc\x7f"), "short"}),
               "Unit");
    SaveTest();
    CEssayDoc target(m_dir.path() + "/TARGET.001");
    User user;
    user.rows = {0, 1};
    ASSERT_TRUE(Run(target, user));
    EXPECT_EQ(TextsOf(target), (QStringList{"ab c", "short"}));
    EXPECT_EQ(m_messages.texts(), QStringList{QString::fromLatin1(qx::msg::kCharactersLeftOut)});
}

// The source has 260 questions and 250 are picked, so the last one appended is "q 250", not the
// last of the section. The range ends at 248, which is 250 - 2.
TEST_F(GetQuestionsTest, NoCapOnHowManyAreAppended) {
    AddSection(Essays(Numbered("q", 260)), "Big");
    SaveTest();
    CEssayDoc target(m_dir.path() + "/TARGET.001");
    User user;
    for (int i = 0; i < 250; ++i)
        user.rows.push_back(i);
    ASSERT_TRUE(Run(target, user));
    EXPECT_EQ(user.total, QStringLiteral("250"));
    ASSERT_EQ(target.GetQuestionCount(), 250);
    EXPECT_EQ(TextsOf(target).last(), QStringLiteral("q 250"));
    ASSERT_TRUE(m_range.has_value());
    EXPECT_EQ(*m_range, (CGetQuestions::Range{1, 248}));
}

TEST_F(GetQuestionsTest, TrueFalseAnswersGoAsOneOrZero) {
    auto tf = std::make_unique<CTfDoc>(QString());
    tf->AddQuestion("true one", "1");
    tf->AddQuestion("false one", "0");
    // A stored answer with a trailing blank still counts as true and reaches the target as a plain
    // "1".
    tf->AddQuestion("true with blank", "1 ");
    AddSection(std::move(tf), "TF");
    SaveTest();
    CTfDoc target(m_dir.path() + "/TARGET.001");
    User user;
    user.rows = {0, 1, 2};
    ASSERT_TRUE(Run(target, user));
    EXPECT_EQ(user.caption, QStringLiteral("Tf Questions"));
    QStringList codes;
    // The loop header has no step, because GetNextQuestion moves pos on and clears it after the
    // last question.
    for (auto pos = target.GetFirstQuestionPosition(); pos;)
        codes << target.GetNextQuestion(pos)->m_strAnswer;
    EXPECT_EQ(codes, (QStringList{"1", "0", "1"}));
    ASSERT_TRUE(m_range.has_value());
    EXPECT_EQ(*m_range, (CGetQuestions::Range{1, 3}));
}

TEST_F(GetQuestionsTest, ChoicesAnswersAndMatchingNumbersComeAlong) {
    auto mult = std::make_unique<CMultDoc>(QString());
    // The answer is a zero-based index into the choices, so 3 means "d".
    mult->AddQuestion("pick", {"a", "b", "c", "d", "e"}, 3);
    AddSection(std::move(mult), "MC");
    auto match = std::make_unique<CMatchDoc>(QString());
    // The number does not fit in 16 bits, so a narrowing on the way through the file or the copy
    // would show.
    match->AddQuestion("left", "right", 123456789);
    AddSection(std::move(match), "Match");
    SaveTest();

    CMultDoc multTarget(m_dir.path() + "/TARGET.001");
    User user;
    user.rows = {0};
    ASSERT_TRUE(Run(multTarget, user));
    const CMultQuestion* q = multTarget.GetQuestionAt(multTarget.GetFirstQuestionPosition());
    EXPECT_EQ(q->m_strChoices[3], QStringLiteral("d"));
    EXPECT_EQ(q->m_nAnswer, 3);
    EXPECT_EQ(user.caption, QStringLiteral("Multiple Choice Questions"));

    // The same source test serves both targets. The list holds just the sections of the target's
    // type, so User's default row 0 picks the Match section although it is second in the test.
    CMatchDoc matchTarget(m_dir.path() + "/TARGET.002");
    User matchUser;
    matchUser.rows = {0};
    ASSERT_TRUE(Run(matchTarget, matchUser));
    const CMatchQuestion* m = matchTarget.GetQuestionAt(matchTarget.GetFirstQuestionPosition());
    EXPECT_EQ(m->m_strQuestion, QStringLiteral("left"));
    EXPECT_EQ(m->m_strAnswer, QStringLiteral("right"));
    EXPECT_EQ(m->m_nNumber, 123456789);
    EXPECT_EQ(matchUser.sectionLines, QStringList{"Matching - Match(1)"});
}

// A group line shows the choices longer than one character under their own letters: the empty C
// and the one-letter D drop out, and Green stays E. When no choice is long enough the line is a
// bare "ANSWERS:", which the dialog numbers like a question, hence "  2. ANSWERS:".
TEST_F(GetQuestionsTest, GroupLinesAndGroupsThatAreNeverDuplicates) {
    auto group = std::make_unique<CGroupDoc>(QString());
    group->AddQuestion("[~ANSWER~]", {"Red", "Blue", "", "X", "Green"}, 0);
    group->AddQuestion("sky?", {"", "", "", "", ""}, 1);
    group->AddQuestion("[~ANSWER~]", {"a", "b", "", "", ""}, 0); // every choice short
    group->AddQuestion("grass?", {"", "", "", "", ""}, 4);
    AddSection(std::move(group), "Groups");
    SaveTest();
    CGroupDoc target(m_dir.path() + "/TARGET.001");
    // The target already holds a group with the same "[~ANSWER~]" text, and duplicate checking is
    // on by default. Both source groups must still be added, with no message.
    target.InsertAnswerGroupAfter({});
    User user;
    user.rows = {0, 1, 2, 3};
    ASSERT_TRUE(Run(target, user));
    EXPECT_EQ(user.listedLines, (QStringList{"ANSWERS:    A) Red    B) Blue    E) Green",
                                             "  1. sky?", "  2. ANSWERS:", "  3. grass?"}));
    EXPECT_EQ(user.caption, QStringLiteral("Group Answer Questions"));
    EXPECT_EQ(TextsOf(target),
              (QStringList{"[~ANSWER~]", "[~ANSWER~]", "sky?", "[~ANSWER~]", "grass?"}));
    EXPECT_TRUE(m_messages.empty());
}

// An empty section is found after the user has chosen it, so one dialog has run. A missing type is
// found before that, so none has.
TEST_F(GetQuestionsTest, EmptySectionOrNoSectionOfTheTypeChangesNothing) {
    AddSection(Essays({}), "Empty");
    AddSection(std::make_unique<CIdentDoc>(QString()), "Ident");
    SaveTest();

    CEssayDoc essay(m_dir.path() + "/TARGET.001");
    User user;
    EXPECT_FALSE(Run(essay, user));
    EXPECT_EQ(m_messages.texts(), QStringList{"Empty section"});
    EXPECT_EQ(m_messages.messages()[0].icon, fw::Icon::Information);
    EXPECT_EQ(user.dialogsRun, 1); // the Questions dialog never ran

    // The first run's message must go, or the checks below would see it in front of the new one.
    m_messages.clear();
    CTfDoc tf(m_dir.path() + "/TARGET.002");
    User tfUser;
    EXPECT_FALSE(Run(tf, tfUser));
    EXPECT_EQ(m_messages.texts(), QStringList{"Test does not contain any sections of this type"});
    EXPECT_EQ(m_messages.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(tfUser.dialogsRun, 0);
    EXPECT_FALSE(essay.IsModified());
    EXPECT_FALSE(tf.IsModified());
    EXPECT_EQ(m_appendedCalls, 0);
}

TEST_F(GetQuestionsTest, CancelAnywhereChangesNothing) {
    AddSection(Essays({"one"}), "Unit");
    SaveTest();
    // The step says where the user cancels: 0 at the file box, 1 at the section list, 2 at the
    // questions. The file box is not counted as a dialog, so dialogsRun equals the step.
    for (int step = 0; step < 3; ++step) {
        CEssayDoc target(m_dir.path() + "/TARGET.001");
        User user;
        user.rows = {0};
        user.cancelSections = step == 1;
        user.cancelQuestions = step == 2;
        // Step 0: an empty answer from the file box is Cancel.
        const bool chosen = step == 0 ? Run(target, user, QString()) : Run(target, user);
        EXPECT_FALSE(chosen);
        EXPECT_EQ(target.GetQuestionCount(), 0);
        EXPECT_FALSE(target.IsModified());
        EXPECT_EQ(user.dialogsRun, step);
        EXPECT_TRUE(m_messages.empty());
    }
}

// Hostile or broken source tests: nothing changes in the open section, and no path is ever
// built from a record that failed the checks.
TEST_F(GetQuestionsTest, AnUnreadableOrHostileIndexChangesNothing) {
    QFile outside(m_dir.path() + "/SECRET.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret line\r\nanswer\r\n");
    outside.close();

    auto record = [](qint16 type, qint16 count, const QByteArray& ext) {
        QByteArray r(60, '\0');
        qToLittleEndian<qint16>(type, r.data());
        qToLittleEndian<qint16>(count, r.data() + 2);
        r.replace(4, 5, "Title");
        r.replace(55, qMin<qsizetype>(5, ext.size()), ext.left(5));
        return r;
    };
    // A good index of the standard settings to splice records onto.
    CQxIdxDoc blank;
    blank.SetDefaultPageSettings();
    blank.SetNameAndDir("BLANK", m_dir.path() + u'/');
    ASSERT_TRUE(blank.OnSaveDocument(m_dir.path() + "/BLANK.idx"));
    QFile blankFile(m_dir.path() + "/BLANK.idx");
    ASSERT_TRUE(blankFile.open(QIODevice::ReadOnly));
    const QByteArray header = blankFile.readAll();

    struct Case {
        const char* name;
        QByteArray bytes; // empty: the case makes its own file
        QString expected;
    };
    const Case cases[] = {
        {"garbage", QByteArray("\x02\x00garbage that ends inside the settings", 40),
         "Error reading test *.idx from disk"},
        {"cut settings", header.left(300), "Error reading test *.idx from disk"},
        // A last record cut short is damage too, not a test with one section fewer.
        {"record cut after its type", header + record(0, 1, ".001").left(2),
         "Error reading test *.idx from disk"},
        {"record cut in its extension", header + record(0, 1, ".001").left(59),
         "Error reading test *.idx from disk"},
        {"extension leading out", header + record(0, 1, "/../S"),
         "Test does not contain any sections of this type"},
        {"extension not digits", header + record(0, 1, ".txt"),
         "Test does not contain any sections of this type"},
        {"type out of range", header + record(9, 1, ".001"),
         "Test does not contain any sections of this type"},
        // A count nobody knows: the file is read to its end, and here there is none.
        {"negative count", header + record(0, -5, ".001"), "Unable to open Essay file"},
        {"missing section file", header + record(0, 3, ".007"), "Unable to open Essay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.path() + "/HOSTILE.idx";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        m_messages.clear();
        CEssayDoc target(m_dir.path() + "/TARGET.001");
        target.AddQuestion("kept", "");
        target.SetModifiedFlag(false);
        User user;
        user.rows = {0};
        Run(target, user, path);
        EXPECT_EQ(m_messages.texts().value(0), c.expected);
        EXPECT_EQ(TextsOf(target), QStringList{"kept"});
        EXPECT_FALSE(target.IsModified());
    }

    // Not a regular file: a folder and a FIFO (which would block a plain open).
    QDir().mkpath(m_dir.path() + "/FOLDER.idx");
    const QString fifo = m_dir.path() + "/PIPE.idx";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {m_dir.path() + "/FOLDER.idx", fifo, m_dir.path() + "/NONE.idx"}) {
        SCOPED_TRACE(qPrintable(path));
        m_messages.clear();
        CEssayDoc target(m_dir.path() + "/TARGET.001");
        User user;
        EXPECT_FALSE(Run(target, user, path));
        EXPECT_EQ(m_messages.texts(), QStringList{"Error reading test *.idx from disk"});
        EXPECT_EQ(target.GetQuestionCount(), 0);
        EXPECT_EQ(user.dialogsRun, 0);
    }
}

TEST_F(GetQuestionsTest, ASectionFileThatIsAFifoIsNotOpened) {
    AddSection(Essays({"one"}), "Unit");
    SaveTest();
    // The regular file written by AddSection has to go first, since mkfifo fails on a path that
    // exists.
    QFile::remove(m_dir.path() + "/SOURCE.001");
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.path() + "/SOURCE.001").constData(), 0600), 0);
    CEssayDoc target(m_dir.path() + "/TARGET.001");
    User user;
    EXPECT_FALSE(Run(target, user)); // the empty list confirmed with OK appends nothing
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open Essay file"});
    EXPECT_TRUE(user.listedLines.isEmpty());
    EXPECT_EQ(target.GetQuestionCount(), 0);
}

TEST(GetQuestionsRange, TheViewsScrollRangeAfterAppending) {
    struct Case {
        int type;
        int n;
        std::optional<CGetQuestions::Range> range;
    };
    // Essay, matching and identification give 1 to n - 2 once there are more than three questions,
    // as 10 gives 8. Multiple choice gives 1 to n even for a single question. True/false is the
    // odd one: three questions give 1 to 3, but four give 1 to 2.
    const Case cases[] = {
        {kEssay, 3, std::nullopt},
        {kEssay, 4, CGetQuestions::Range{1, 2}},
        {kMultipleChoice, 7, CGetQuestions::Range{1, 7}},
        {kMultipleChoice, 1, CGetQuestions::Range{1, 1}},
        {kMatching, 2, std::nullopt},
        {kMatching, 10, CGetQuestions::Range{1, 8}},
        {kTrueFalse, 3, CGetQuestions::Range{1, 3}},
        {kTrueFalse, 4, CGetQuestions::Range{1, 2}},
        {kIdentification, 5, CGetQuestions::Range{1, 3}},
        {kGroupAnswer, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGetQuestions::ScrollRange(c.type, c.n), c.range) << c.type << " " << c.n;
}

// A line goes unnumbered when "ANSWERS:" in capitals is followed by more text. The bare word and
// the lower-case form are numbered, and a skipped line uses up no number, so "b" is 4 and not 5.
TEST(QuestionsDialog, NumbersOnlyLinesThatAreNoAnswerGroups) {
    EXPECT_EQ(
        CQuestionsDlg::ListedLines({"a", "ANSWERS:   x", "ANSWERS:", "answers:   y", "b"}),
        (QStringList{"  1. a", "ANSWERS:   x", "  2. ANSWERS:", "  3. answers:   y", "  4. b"}));
}

// Clicks row of the shown dialog's list where it is shown (below the last row for -1).
void ClickRow(CQuestionsDlg& dlg, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    auto* list = dlg.control<QAbstractItemView>(qx::res::kIdQuestionsList);
    ASSERT_NE(list, nullptr);
    QPoint at;
    if (row < 0) {
        const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
        at = QPoint(last.center().x(), last.bottom() + 10);
    } else {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        at = list->visualRect(index).center();
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

TEST(QuestionsDialog, OkWithoutASelectionIsRefusedAnEmptyListIsNot) {
    fw::RecordingMessageSink messages;
    fw::ScopedMessageSink sink(messages);
    const QStringList lines = {"one", "two"};
    CQuestionsDlg dlg;
    dlg.m_pList = &lines;
    dlg.m_strTypeName = "Ident";
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ident Questions"));
    EXPECT_EQ(dlg.control<QLineEdit>(qx::res::kIdQuestionsTotal)->text(), QStringLiteral("0"));
    dlg.accept();
    EXPECT_EQ(messages.texts(), QStringList{"You must select at least one question"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ClickRow(dlg, 1);
    EXPECT_EQ(dlg.control<QLineEdit>(qx::res::kIdQuestionsTotal)->text(), QStringLiteral("1"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nSelection, std::vector<int>{1});

    const QStringList none;
    CQuestionsDlg empty;
    empty.m_pList = &none;
    empty.ensureInitialized();
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.m_nSelCount, 0);
}

// What the list's selection gestures do to "Total:" and the chosen lines: Ctrl+click adds
// and takes away single lines, Ctrl+Shift+click a run, Ctrl+A, a click and a click below
// the lines.
TEST(QuestionsDialog, TotalAndChosenLinesFollowEveryKindOfSelectionChange) {
    const QStringList lines = {"a", "b", "c", "d", "e", "f", "g", "h"};
    CQuestionsDlg dlg;
    dlg.m_pList = &lines;
    dlg.show();
    auto* list = dlg.control<QAbstractItemView>(qx::res::kIdQuestionsList);
    const auto total = [&] { return dlg.control<QLineEdit>(qx::res::kIdQuestionsTotal)->text(); };
    const auto toggle = [&](int row) { ClickRow(dlg, row, Qt::ControlModifier); };
    for (int row : {6, 1, 3})
        toggle(row);
    EXPECT_EQ(total(), "3");
    toggle(1);
    EXPECT_EQ(total(), "2");
    toggle(2);
    ClickRow(dlg, 5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(total(), "5"); // 2..6, the 3 and 6 already chosen counted once
    toggle(4);
    EXPECT_EQ(total(), "4");
    dlg.accept();
    EXPECT_EQ(dlg.m_nSelection, (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(dlg.m_nSelCount, 4);
    dlg.show();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(total(), "8");
    ClickRow(dlg, 0);
    EXPECT_EQ(total(), "1");
    ClickRow(dlg, -1);
    EXPECT_EQ(total(), "0");
}

TEST(SectionListDialog, OkWithoutASelectionIsRefused) {
    fw::RecordingMessageSink messages;
    fw::ScopedMessageSink sink(messages);
    CQxIdxDoc test;
    // The section exists in the index alone; the dialog lists it without needing its file.
    test.AddSection(kEssay, 2, "One", ".001");
    CSectionListDlg dlg;
    dlg.m_pIdxDoc = &test;
    dlg.m_nType = kEssay;
    dlg.ensureInitialized();
    dlg.accept();
    EXPECT_EQ(messages.texts(), QStringList{"You must select a section"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // No row is chosen when the dialog starts, which is why the first OK was refused; this choice
    // makes the second one pass with row 0.
    dlg.control<QListWidget>(qx::res::kIdSectionListSections)->setCurrentRow(0);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nSelected, 0);
}

} // namespace
