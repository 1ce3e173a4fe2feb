#include "model/sectiondoc.h"

#include "model/qxidxdoc.h"
#include "model/sectiontextfile.h"

#include "sectiontesthelpers.h"
#include "support/filesizelimit.h"
#include "fw/core/busyindicator.h"
#include "fw/core/clock.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/core/view.h"

#include "commandids.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace sectiontest;

namespace {

using SectionDocTest = SectionFixture;

// A section view: on OnUpdate it stores its pending edit into the first question, as the
// real views store their boxes; it records the calls it saw.
class EditingView : public fw::View {
public:
    // The cast is unchecked, so attach this view only to a CEssayDoc, and give that document a
    // question before setting pendingText, because the edit goes to the first position. Clearing
    // the text afterwards makes the edit happen once, however many updates follow.
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override {
        // An update with other arguments is logged as "update?", so comparing the call list also
        // checks that the save sent the plain null, 0, null form.
        calls.push_back(sender == nullptr && hint == 0 && hintObject == nullptr ? "update"
                                                                                : "update?");
        auto* doc = static_cast<CEssayDoc*>(GetDocument());
        if (!pendingText.isEmpty()) {
            auto pos = doc->GetFirstQuestionPosition();
            doc->GetQuestionAt(pos)->m_strText = pendingText;
            pendingText.clear();
        }
    }
    void OnDocumentSaved() override { calls.push_back("saved"); }
    QString pendingText;
    std::vector<std::string> calls;
};

// Begin and end are counted apart so that a begin without its end shows up as unequal numbers.
class CountingBusy : public fw::BusyIndicator {
public:
    void begin() override { ++begun; }
    void end() override { ++ended; }
    int begun = 0;
    int ended = 0;
};

// The pointers are borrowed: the document still owns the questions, and a pointer dangles once its
// question is deleted. Comparing two such lists checks object identity and order, which comparing
// texts could not do.
template <class Doc> std::vector<typename Doc::Question*> Objects(Doc& doc) {
    std::vector<typename Doc::Question*> out;
    // The loop has no step of its own because GetNextQuestion returns the question at pos and
    // moves pos on, leaving it empty after the last one.
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        out.push_back(doc.GetNextQuestion(pos));
    return out;
}

template <class Doc> std::vector<typename Doc::Position> Positions(Doc& doc) {
    std::vector<typename Doc::Position> out;
    // The step runs after the body, so pos is stored before GetNextQuestion moves it. The object
    // it returns is not needed here.
    for (auto pos = doc.GetFirstQuestionPosition(); pos; doc.GetNextQuestion(pos))
        out.push_back(pos);
    return out;
}

} // namespace

// Types run from 0 to 5. A fresh document has its path but no index document and no questions,
// whatever its type.
TEST(SectionDoc, CreateMakesTheDocumentOfEachType) {
    for (int type = 0; type < kSectionTypeCount; ++type) {
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, QStringLiteral("/t/A.001"));
        ASSERT_TRUE(doc) << type;
        EXPECT_EQ(doc->SectionType(), type);
        EXPECT_EQ(doc->GetFilePath(), "/t/A.001");
        EXPECT_EQ(doc->GetIdxDoc(), nullptr);
        EXPECT_EQ(doc->GetQuestionCount(), 0);
    }
    // The values just outside the range, -1 and 6, give a null pointer, so a caller has to test
    // the result before using it.
    EXPECT_FALSE(CSectionDoc::Create(-1, QStringLiteral("/t/A.001")));
    EXPECT_FALSE(CSectionDoc::Create(6, QStringLiteral("/t/A.001")));
}

TEST(SectionDoc, TitleIsTheNameWithTheTypesSuffix) {
    // Indexed by type number, so the order of these strings must follow the order of the section
    // type constants.
    const char* titles[] = {"MATH.001(Essay)",          "MATH.001(Multiple Choice)",
                            "MATH.001(Matching)",       "MATH.001(True/False)",
                            "MATH.001(Identification)", "MATH.001(Group Answer)"};
    for (int type = 0; type < kSectionTypeCount; ++type) {
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, QString());
        // The folder has a dot of its own. The title still comes from the last path component
        // alone, giving MATH.001 plus the suffix.
        doc->SetPathName(QStringLiteral("/x/my.tests/MATH.001"), false);
        EXPECT_EQ(doc->GetTitle(), titles[type]);
        // A title set by hand gets the suffix too: for type 0, "B" reads back as "B(Essay)".
        doc->SetTitle(QStringLiteral("B"));
        EXPECT_EQ(doc->GetTitle(), QString::fromLatin1(titles[type]).replace("MATH.001", "B"));
    }
}

TEST(SectionDoc, CommandStatesOfTheSectionWindows) {
    const struct {
        int id;
        bool enabled;
    } table[] = {{qx::cmd::kEditCopy, true},       {qx::cmd::kEditCut, true},
                 {qx::cmd::kEditPaste, true},      {qx::cmd::kInsertQuestion, true},
                 {qx::cmd::kDeleteQuestion, true}, {qx::cmd::kEditFind, true},
                 {qx::cmd::kFileNew, false},       {qx::cmd::kFileOpen, false}};
    for (int type = 0; type < kSectionTypeCount; ++type) {
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, QString());
        for (const auto& row : table) {
            // The state starts as the opposite of what is expected, so a handler that claims the
            // command without setting it fails. For Matching the same start value must come back
            // untouched.
            fw::CommandState state{row.id, !row.enabled, false};
            const bool handled = doc->OnUpdateCommand(state);
            // The Matching document leaves every command to its view.
            EXPECT_EQ(handled, type != kMatching) << type << " " << row.id;
            EXPECT_EQ(state.enabled, type == kMatching ? !row.enabled : row.enabled);
        }
        // Saving is not among the commands these documents answer, so each type returns false for
        // it, not just Matching.
        fw::CommandState other{qx::cmd::kFileSave, false, false};
        EXPECT_FALSE(doc->OnUpdateCommand(other));
    }
}

TEST(SectionDoc, InsertQuestionAfterNoneAppends) {
    CEssayDoc doc;
    // An empty position means "at the end", which on an empty document makes the new question the
    // first one.
    doc.InsertQuestionAfter({});
    ASSERT_EQ(doc.GetQuestionCount(), 1);
    EXPECT_EQ(Values(doc), (std::vector<QStringList>{{"", ""}}));

    doc.AddQuestion(QStringLiteral("q1"), QStringLiteral("a1"));
    doc.AddQuestion(QStringLiteral("q2"), QStringLiteral("a2"));
    doc.InsertQuestionAfter({});
    EXPECT_EQ(Values(doc),
              (std::vector<QStringList>{{"", ""}, {"q1", "a1"}, {"q2", "a2"}, {"", ""}}));

    // The list is now blank, q1, q2, blank. One step from the start puts pos on q1 at index 1, so
    // the new question lands at index 2 and q2 moves to index 3.
    auto pos = doc.GetFirstQuestionPosition();
    doc.GetNextQuestion(pos); // at q1
    auto inserted = doc.InsertQuestionAfter(pos);
    doc.GetQuestionAt(inserted)->m_strText = QStringLiteral("new");
    EXPECT_EQ(Values(doc)[2], (QStringList{"new", ""}));
    EXPECT_EQ(Values(doc)[3], (QStringList{"q2", "a2"}));
}

TEST(SectionDoc, BlankQuestionsOfEachType) {
    fw::FakeClock clock(1700000123);
    // The fake clock has to be in place before any question is inserted, since a blank Matching
    // question takes its number from the current time.
    fw::ScopedClock useClock(clock);
    // One row per type, in type order. The third row carries the fake time, and the True/False row
    // shows "T", the form in which Values gives an answer stored as "1 ".
    const std::vector<QStringList> blanks[] = {
        {{"", ""}}, {{"", "", "", "", "", "", "0"}}, {{"", "", "1700000123"}}, {{"", "T"}},
        {{"", ""}}, {{"", "", "", "", "", "", "0"}},
    };
    for (int type = 0; type < kSectionTypeCount; ++type) {
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, QString());
        // InsertQuestionAfter is called on the concrete class, so the visitor hands the generic
        // lambda the document as its real type.
        VisitSection(*doc, [](auto& typed) { typed.InsertQuestionAfter({}); });
        EXPECT_EQ(Values(*doc), blanks[type]) << type;
    }
    CTfDoc tf;
    EXPECT_EQ(tf.GetQuestionAt(tf.InsertQuestionAfter({}))->m_strAnswer, "1 ");
    // The time is read at each insertion and not kept from an earlier one: after the change to 5
    // the next blank question is numbered 5.
    clock.setTime(5);
    CMatchDoc match;
    EXPECT_EQ(match.GetQuestionAt(match.InsertQuestionAfter({}))->m_nNumber, 5);
}

TEST(SectionDoc, WalkingOffEitherEndGivesNoPosition) {
    CIdentDoc doc;
    EXPECT_FALSE(doc.GetFirstQuestionPosition());
    doc.AddQuestion(QStringLiteral("first"), QString());
    doc.AddQuestion(QStringLiteral("last"), QString());
    // Stepping back works like stepping forward: the call returns the question at pos, then moves.
    // From the first question it therefore still returns "first" and leaves pos empty.
    auto pos = doc.GetFirstQuestionPosition();
    EXPECT_EQ(doc.GetPrevQuestion(pos)->m_strQuestion, "first");
    EXPECT_FALSE(pos);
    pos = doc.GetFirstQuestionPosition();
    doc.GetNextQuestion(pos);
    EXPECT_EQ(doc.GetNextQuestion(pos)->m_strQuestion, "last");
    EXPECT_FALSE(pos);
}

// Scramble and Move reorder the same objects: none is lost, copied or freed twice.
TEST(SectionDoc, SwapSetAndDetachKeepEveryObjectOnce) {
    CEssayDoc doc;
    for (const char* t : {"a", "b", "c"})
        doc.AddQuestion(QString::fromLatin1(t), QString());
    // These pointers are the reference for the whole test: a, b and c are before[0], before[1] and
    // before[2].
    const std::vector<CEssayQuestion*> before = Objects(doc);

    auto first = doc.GetFirstQuestionPosition();
    auto last = first;
    doc.GetNextQuestion(last);
    doc.GetNextQuestion(last); // at c
    // The swap moves the objects and leaves the positions alone. Afterwards first still names the
    // first place, now holding c, and last names the third, now holding a.
    doc.SwapQuestions(first, last);
    EXPECT_EQ(Objects(doc), (std::vector<CEssayQuestion*>{before[2], before[1], before[0]}));

    // The same exchange through GetQuestionAt and SetQuestionAt.
    std::unique_ptr<CEssayQuestion> taken =
        doc.SetQuestionAt(first, std::make_unique<CEssayQuestion>());
    // SetQuestionAt hands back ownership of the question it replaced. Here that is c, while a
    // placeholder sits in the first place.
    EXPECT_EQ(taken.get(), before[2]);
    // c goes to the last place and a comes out, so for the moment a belongs to the local pointer
    // and not to the document. Dropping it here would destroy the question.
    std::unique_ptr<CEssayQuestion> other = doc.SetQuestionAt(last, std::move(taken));
    EXPECT_EQ(other.get(), before[0]);
    doc.SetQuestionAt(first, std::move(other)); // the placeholder is freed here
    EXPECT_EQ(Objects(doc), before);

    // Detaching passes ownership of all questions to the caller in list order and leaves the
    // document empty, so they can be put back in a new order without copying.
    std::vector<std::unique_ptr<CEssayQuestion>> detached = doc.DetachAllQuestions();
    EXPECT_EQ(doc.GetQuestionCount(), 0);
    ASSERT_EQ(detached.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(detached[i].get(), before[i]);
    // Adding from the back turns a, b, c into c, b, a. Each pointer is moved out of the vector, so
    // afterwards the vector holds only nulls and frees nothing.
    for (auto it = detached.rbegin(); it != detached.rend(); ++it)
        doc.AddQuestionObject(std::move(*it));
    EXPECT_EQ(Objects(doc), (std::vector<CEssayQuestion*>{before[2], before[1], before[0]}));
    // A set drops duplicates, so a size of 3 shows that the reference list names three different
    // objects.
    const std::set<CEssayQuestion*> unique(before.begin(), before.end());
    EXPECT_EQ(unique.size(), 3u);

    // This frees c, so before[2] dangles from here on, and the comparison below uses only the
    // other two.
    doc.DeleteQuestion(doc.GetFirstQuestionPosition());
    EXPECT_EQ(Objects(doc), (std::vector<CEssayQuestion*>{before[1], before[0]}));
    doc.DeleteContents();
    EXPECT_EQ(doc.GetQuestionCount(), 0);
}

TEST(SectionDoc, CopyQuestionsCarriesEachTypesValues) {
    CMultDoc mult;
    mult.AddQuestion(QStringLiteral("m0"), {"A", "B", "C", "D", "E"}, 3);
    mult.AddQuestion(QStringLiteral("m1"), {}, 4);
    mult.AddQuestion(QStringLiteral("m2"), {}, 1);
    const auto mp = Positions(mult);
    CMultDoc multCopy;
    multCopy.CopyQuestions({mp[1], mp[0], mp[2]}, 2, mult);
    EXPECT_EQ(Values(multCopy), (std::vector<QStringList>{{"m1", "", "", "", "", "", "4"},
                                                          {"m0", "A", "B", "C", "D", "E", "3"}}));
    EXPECT_NE(multCopy.GetQuestionAt(multCopy.GetFirstQuestionPosition()),
              mult.GetQuestionAt(mp[1]));

    CTfDoc tf;
    tf.AddQuestion(QStringLiteral("t0"), QStringLiteral("1 "));
    tf.AddQuestion(QStringLiteral("t1"), QStringLiteral("0 "));
    tf.AddQuestion(QStringLiteral("t2"), QString());
    CTfDoc tfCopy;
    const auto tp = Positions(tf);
    tfCopy.CopyQuestions(tp, 3, tf);
    std::vector<QString> codes;
    for (CTfQuestion* q : Objects(tfCopy))
        codes.push_back(q->m_strAnswer);
    EXPECT_EQ(codes, (std::vector<QString>{"1", "0", "0"}));

    CMatchDoc match;
    match.AddQuestion(QStringLiteral("q0"), QStringLiteral("a0"), 123456789);
    match.AddQuestion(QStringLiteral("q1"), QStringLiteral("a1"), -4);
    CMatchDoc matchCopy;
    matchCopy.CopyQuestions(Positions(match), 2, match);
    EXPECT_EQ(Values(matchCopy),
              (std::vector<QStringList>{{"q0", "a0", "123456789"}, {"q1", "a1", "-4"}}));

    CEssayDoc essay;
    essay.AddQuestion(QStringLiteral("e"), QStringLiteral("x"));
    CEssayDoc essayCopy;
    essayCopy.CopyQuestions(Positions(essay), 0, essay);
    essayCopy.CopyQuestions(Positions(essay), -1, essay);
    EXPECT_EQ(essayCopy.GetQuestionCount(), 0);
    essayCopy.CopyQuestions(Positions(essay), 5, essay); // never past the positions given
    EXPECT_EQ(Values(essayCopy), (std::vector<QStringList>{{"e", "x"}}));
}

// Group Answer copies by whole groups; n counts for the index, not for the copy.
TEST(SectionDoc, GroupCopyTakesWholeGroups) {
    // The source ends up as loose, group 1, g1 q1, g1 q2, group 2, g2 q1, which are positions p[0]
    // to p[5]. A group is itself an entry in the list, and the questions after it belong to it.
    CGroupDoc source;
    source.AddQuestion(QStringLiteral("loose"), {}, 2);
    source.InsertAnswerGroupAfter({});
    source.AddQuestion(QStringLiteral("g1 q1"), {}, 0);
    source.AddQuestion(QStringLiteral("g1 q2"), {}, 1);
    const auto g2 = source.InsertAnswerGroupAfter({});
    // Only the second group gets choices, so the copy can be checked for carrying the choices of a
    // group entry along with its members.
    source.GetQuestionAt(g2)->m_strChoices = {"R", "S", "T", "U", "V"};
    source.AddQuestion(QStringLiteral("g2 q1"), {}, 4);
    const auto p = Positions(source);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_TRUE(source.GetQuestionAt(p[1])->IsAnswerGroup());
    EXPECT_EQ(Values(source)[1], (QStringList{"[~ANSWER~]", "", "", "", "", "", "0"}));

    // Each item pairs a group's position with those of its members. The order given here, group 2
    // before group 1 and q2 before q1, is the order expected in the copy.
    const std::vector<CGroupBatchItem> groups = {
        {{}, {p[0]}}, // the questions before the first group: members only
        {p[4], {p[5]}},
        {p[1], {p[3], p[2]}},
    };
    CGroupDoc copy;
    // Although the number is 2, all three items are copied, which makes six entries.
    copy.CopyQuestions(groups, 2, source);
    std::vector<QString> texts;
    for (CGroupQuestion* q : Objects(copy))
        texts.push_back(q->m_strText);
    EXPECT_EQ(texts, (std::vector<QString>{"loose", "[~ANSWER~]", "g2 q1", "[~ANSWER~]", "g1 q2",
                                           "g1 q1"}));
    EXPECT_EQ(Values(copy)[1], (QStringList{"[~ANSWER~]", "R", "S", "T", "U", "V", "0"}));
    EXPECT_EQ(Values(copy)[2].last(), "4");
    EXPECT_EQ(Values(copy)[0].last(), "2");

    // InsertAnswerGroupAfter a position puts the group right after it.
    source.InsertAnswerGroupAfter(p[0]);
    EXPECT_TRUE(source.GetQuestionAt(Positions(source)[1])->IsAnswerGroup());
    EXPECT_EQ(source.GetQuestionCount(), 7);
}

TEST(SectionDoc, MatchDocFindsItsPairs) {
    CMatchDoc doc;
    doc.AddQuestion(QStringLiteral("q0"), QStringLiteral("a0"), 1);
    const auto second = doc.AddQuestion(QStringLiteral("q1"), QStringLiteral("a1"), 2);
    // The pointer refers to the document's own question, which is why FindQuestion can lead from
    // it back to the same position.
    CMatchQuestion* pair = doc.GetMatchQuestion(second);
    EXPECT_EQ(pair->m_strQuestion, "q1");
    EXPECT_TRUE(doc.FindQuestion(pair) == second);
    // A question that is not in the document gives an empty position, so a caller can tell a
    // missing one from a found one.
    const CMatchQuestion stranger;
    EXPECT_FALSE(doc.FindQuestion(&stranger));
}

// Saving stores the views' edits first, writes the file and marks the document clean.
TEST_F(SectionDocTest, SaveFlushesTheViewsAndWritesTheFile) {
    CountingBusy busy;
    // install returns the indicator it replaces. It is put back after the save because the
    // counting one lives on this test's stack and must not stay installed beyond it.
    fw::BusyIndicator* previous = fw::BusyIndicator::install(&busy);
    CEssayDoc doc;
    doc.SetFilePath(path());
    doc.AddQuestion(QStringLiteral("old"), QStringLiteral("a"));
    EditingView first, second;
    first.SetDocument(&doc);
    second.SetDocument(&doc);
    // Only the first view has a pending edit. It replaces "old" during the update round, and since
    // that round precedes the writing, "edited" is what reaches the file.
    first.pendingText = QStringLiteral("edited");
    doc.SetModifiedFlag(true);

    // The path argument has no effect: the document writes to the path set by SetFilePath.
    EXPECT_TRUE(doc.OnSaveDocument(QStringLiteral("/ignored/elsewhere.001")));
    fw::BusyIndicator::install(previous);

    EXPECT_EQ(ReadFile(path()), "edited\r\na\r\n");
    EXPECT_FALSE(QFile::exists(QStringLiteral("/ignored/elsewhere.001")));
    EXPECT_FALSE(doc.IsModified());
    // Each view is asked for its edits once before the write and told of the save once after it.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"update", "saved"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"update", "saved"}));
    EXPECT_EQ(busy.begun, 1);
    EXPECT_EQ(busy.ended, 1);
    EXPECT_TRUE(m_sink.empty());
}

// A write that fails leaves the old file whole and the document modified.
TEST_F(SectionDocTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    WriteFile(path(), "old\r\nanswer\r\n");
    CEssayDoc doc(path());
    doc.AddQuestion(QString(4096, u'x'), QStringLiteral("long"));
    doc.SetModifiedFlag(true);
    bool saved;
    {
        // The limit sits in a block of its own so that it is lifted before the checks read files
        // and report results. The 4096-character question cannot fit into 1024 bytes.
        ScopedFileSizeLimit limit(1024);
        saved = doc.OnSaveDocument(path());
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(path()), "old\r\nanswer\r\n");
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, "Unable to Save Essay file");
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop);
    // The folder holds the old file and nothing else, so a failed save leaves no partial or
    // temporary file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"MATH.001"});
}

namespace {

// A test with sections .001 (Essay) and .003 (True/False) in a dotted folder, saved once.
class OwnedSectionTest : public SectionDocTest {
protected:
    // The index is saved with counts 0 for .001 and 7 for .003, without any section files on disk.
    // Tests that need a section file write it themselves. The saved bytes are kept so that later
    // checks can tell whether the index file changed at all.
    void SetUp() override {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("my.tests")));
        m_folder = m_dir.filePath(QStringLiteral("my.tests/"));
        m_test.SetNameAndDir(QStringLiteral("MATH"), m_folder);
        m_test.AddSection(kEssay, 0, QStringLiteral("Words"), QStringLiteral(".001"));
        m_test.AddSection(kTrueFalse, 7, QStringLiteral("Facts"), QStringLiteral(".003"));
        m_test.SetPathName(m_folder + QStringLiteral("MATH.idx"), false);
        ASSERT_TRUE(m_test.OnSaveDocument(m_test.GetPathName()));
        m_indexBytes = ReadFile(m_test.GetPathName());
    }
    // Finds a record by its place, counting from 0. The first call already returns record 0, so i
    // further steps reach record i. There is no range check: i must be below the number of
    // sections.
    CQxSection* section(int i) {
        auto pos = m_test.GetFirstSectionPosition();
        CQxSection* s = m_test.GetNextSection(pos);
        while (i-- > 0)
            s = m_test.GetNextSection(pos);
        return s;
    }
    QString m_folder;
    CQxIdxDoc m_test;
    QByteArray m_indexBytes;
};

class RecordingView : public fw::View {
public:
    void OnUpdate(fw::View*, long, void*) override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(OwnedSectionTest, SaveReportsTheCountAndTheIndexIsSaved) {
    RecordingView testView;
    // Attached after SetUp has saved the index, so the counter sees only the updates caused by the
    // section's save.
    testView.SetDocument(&m_test);
    CEssayDoc doc;
    doc.SetFilePath(m_folder + QStringLiteral("MATH.001"));
    doc.SetIdxDoc(&m_test);
    doc.AddQuestion(QStringLiteral("q1"), QStringLiteral("a1"));
    doc.AddQuestion(QStringLiteral("q2"), QString());
    doc.SetModifiedFlag(true);

    EXPECT_TRUE(doc.OnSaveDocument(QString()));
    // The empty answer of q2 still takes a line. Every essay question fills two lines, and leaving
    // one out would shift all the questions after it.
    EXPECT_EQ(ReadFile(doc.GetFilePath()), "q1\r\na1\r\nq2\r\n\r\n");
    EXPECT_EQ(section(0)->GetCount(), 2);
    EXPECT_EQ(section(1)->GetCount(), 7);
    EXPECT_EQ(testView.updates, 1);

    // Opening the index again from disk shows that the new count was written and not merely
    // changed in memory.
    CQxIdxDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(m_test.GetPathName()));
    auto pos = reread.GetFirstSectionPosition();
    EXPECT_EQ(reread.GetNextSection(pos)->GetCount(), 2);
    EXPECT_TRUE(m_sink.empty()) << m_sink.texts().join(u'|').toStdString();
}

TEST_F(OwnedSectionTest, FailedSaveReportsNoCount) {
    const QString file = m_folder + QStringLiteral("MATH.003");
    WriteFile(file, "old\r\n1\r\n");
    CTfDoc doc(file);
    doc.SetIdxDoc(&m_test);
    // Three questions against a recorded 7 make this a shrinking section, whose file is written
    // before its index. When the file fails at 512 bytes, neither the count nor the index has been
    // touched.
    for (int i = 0; i < 3; ++i)
        doc.AddQuestion(QString(1000, u'x'), QStringLiteral("1"));
    doc.SetModifiedFlag(true);
    bool saved;
    {
        ScopedFileSizeLimit limit(512);
        saved = doc.OnSaveDocument(file);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(file), "old\r\n1\r\n");
    EXPECT_EQ(section(1)->GetCount(), 7);
    EXPECT_EQ(ReadFile(m_test.GetPathName()), m_indexBytes);
    EXPECT_EQ(m_sink.texts(), QStringList{"Unable to Save Tf file"});
}

// Only the file name's extension counts, so the dotted folder does not hide the record.
TEST_F(OwnedSectionTest, ClosingClearsTheOpenFlagOfItsRecord) {
    // Now two records share the extension .003, at places 1 and 2, to show which of them the
    // closing document picks.
    m_test.AddSection(kTrueFalse, 1, QStringLiteral("Again"), QStringLiteral(".003"));
    for (int i = 0; i < 3; ++i)
        section(i)->SetOpen(true);
    CTfDoc doc(m_folder + QStringLiteral("MATH.003"));
    doc.SetIdxDoc(&m_test);
    EXPECT_TRUE(doc.CanCloseFrame(nullptr));
    EXPECT_TRUE(section(0)->IsOpen());
    EXPECT_FALSE(section(1)->IsOpen());
    EXPECT_TRUE(section(2)->IsOpen()); // the first match only

    // No record has the extension .007. Closing still succeeds and leaves the flags of the other
    // sections as they were.
    CTfDoc stranger(m_folder + QStringLiteral("MATH.007"));
    stranger.SetIdxDoc(&m_test);
    EXPECT_TRUE(stranger.CanCloseFrame(nullptr));
    EXPECT_TRUE(section(0)->IsOpen());
    EXPECT_TRUE(section(2)->IsOpen());
    EXPECT_TRUE(m_sink.empty());
}

// The save prompt comes first: Cancel keeps the window and its flag, No closes it.
TEST_F(OwnedSectionTest, CloseFollowsTheSavePrompt) {
    section(0)->SetOpen(true);
    CEssayDoc doc(m_folder + QStringLiteral("MATH.001"));
    doc.SetPathName(m_folder + QStringLiteral("MATH.001"), false);
    doc.SetIdxDoc(&m_test);
    doc.SetModifiedFlag(true);
    // The answer has to be queued before the call that raises the prompt. The document stays
    // modified after Cancel, so the second attempt asks again, which gives two messages in total.
    m_sink.script(fw::Answer::Cancel);
    EXPECT_FALSE(doc.CanCloseFrame(nullptr));
    EXPECT_TRUE(section(0)->IsOpen());
    m_sink.script(fw::Answer::No);
    EXPECT_TRUE(doc.CanCloseFrame(nullptr));
    EXPECT_FALSE(section(0)->IsOpen());
    EXPECT_EQ(m_sink.messages().size(), 2u);
    EXPECT_FALSE(QFile::exists(doc.GetFilePath())); // No discards: nothing was written
}

namespace {

// What the section at ext gives when the test on disk is read again: the questions read
// with its record's count, and every complete question its file holds.
struct ReadBack {
    qint16 count = 0;
    int read = 0;
    int whole = 0;
};

// Works from the files alone through a fresh index document, so nothing held in memory can hide
// what was really written. linesPerRecord must suit the section's type. An extension without a
// record gives zeros throughout.
ReadBack ReadFromDisk(const QString& indexPath, const QString& ext, int linesPerRecord) {
    CQxIdxDoc test;
    EXPECT_TRUE(test.OnOpenDocument(indexPath));
    const CQxSection* record = test.FindSection(ext);
    if (!record)
        return {};
    const QString file = test.GetSectionPath(*record);
    // The first read stops at the recorded count or the end of the file, whichever comes first.
    // The second uses INT_MAX as a count no file here reaches. If the two differ, the record hides
    // questions.
    return {record->GetCount(),
            int(SectionTextFile::Read(file, linesPerRecord, record->GetCount()).records.size()),
            int(SectionTextFile::Read(file, linesPerRecord, INT_MAX).records.size())};
}

} // namespace

// A save that stops after one of its two writes (here: the index cannot be written) leaves
// a section that reads back whole: a growing section keeps its old file, a shrinking one
// has its new file read to its end.
TEST_F(OwnedSectionTest, ASaveCutShortBetweenItsWritesHidesNoQuestion) {
    const QString tf = m_folder + QStringLiteral("MATH.003");
    // Seven questions of two lines each, matching the count of 7 that the index already holds.
    WriteFile(tf, QByteArray("t\r\n1\r\n").repeated(7));
    const QString indexPath = m_test.GetPathName();
    // The limit used below is 200 bytes, so the index must be larger than that or its write would
    // succeed and the case would not arise.
    ASSERT_GT(m_indexBytes.size(), 200);

    // Growing from 0 to 2 questions: the index goes first, so its failure stops the save before
    // the section file is written, and the document stays modified.
    CEssayDoc growing(m_folder + QStringLiteral("MATH.001"));
    growing.SetIdxDoc(&m_test);
    growing.AddQuestion(QStringLiteral("q1"), QStringLiteral("a1"));
    growing.AddQuestion(QStringLiteral("q2"), QStringLiteral("a2"));
    growing.SetModifiedFlag(true);
    // Shrinking from 7 to 1: the file goes first and is already complete when the index fails, so
    // the save still counts as a success.
    CTfDoc shrinking(tf);
    shrinking.SetIdxDoc(&m_test);
    shrinking.AddQuestion(QStringLiteral("kept"), QStringLiteral("1"));
    shrinking.SetModifiedFlag(true);
    bool grew;
    bool shrank;
    {
        ScopedFileSizeLimit limit(200); // the section files fit, the index does not
        grew = growing.OnSaveDocument(QString());
        shrank = shrinking.OnSaveDocument(QString());
    }
    EXPECT_EQ(ReadFile(indexPath), m_indexBytes);

    EXPECT_FALSE(grew);
    EXPECT_TRUE(growing.IsModified());
    EXPECT_EQ(section(0)->GetCount(), 0);
    const ReadBack essay = ReadFromDisk(indexPath, QStringLiteral(".001"), 2);
    EXPECT_EQ(essay.read, essay.whole);

    EXPECT_TRUE(shrank);
    EXPECT_EQ(ReadFile(tf), "kept\r\n1\r\n");
    const ReadBack facts = ReadFromDisk(indexPath, QStringLiteral(".003"), 2);
    // The record on disk still says 7, but reading ends with the file after one question. A count
    // that is too high hides nothing, while one that is too low would.
    EXPECT_EQ(facts.count, 7);
    EXPECT_EQ(facts.read, 1);
    EXPECT_EQ(facts.whole, 1);
    EXPECT_FALSE(m_sink.texts().contains(QStringLiteral("Unable to Save Essay file")));
}

// A growing section whose file cannot be written gets its old count back, on disk too.
TEST_F(OwnedSectionTest, FailedFileOfAGrowingSectionRestoresTheCount) {
    CEssayDoc doc(m_folder + QStringLiteral("MATH.001"));
    doc.SetIdxDoc(&m_test);
    doc.AddQuestion(QString(4096, u'x'), QStringLiteral("long"));
    doc.SetModifiedFlag(true);
    bool saved;
    {
        // The order for a growing section puts a count of 1 into the index before the file is
        // tried. Once the file fails, the index must be written again with 0, which is why its
        // bytes can be compared with the saved ones.
        ScopedFileSizeLimit limit(2048); // the index fits, the section file does not
        saved = doc.OnSaveDocument(QString());
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(section(0)->GetCount(), 0);
    EXPECT_EQ(ReadFile(m_test.GetPathName()), m_indexBytes);
    EXPECT_FALSE(QFile::exists(doc.GetFilePath()));
    EXPECT_EQ(m_sink.texts(), QStringList{"Unable to Save Essay file"});
}

// More questions than a record can count are recorded as a count nobody knows, so the
// whole file is read back rather than the first 32767.
TEST_F(OwnedSectionTest, MoreQuestionsThanARecordCountsAreAllReadBack) {
    // 32767 is the largest value a qint16 holds. One more gives -1, the unknown count, instead of
    // wrapping round, and a negative input such as -4 becomes 0.
    const struct {
        int count;
        qint16 stored;
    } cases[] = {{0, 0}, {5, 5}, {32767, 32767}, {32768, -1}, {100000, -1}, {-4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CQxIdxDoc::RecordCount(c.count), c.stored) << c.count;

    CEssayDoc doc(m_folder + QStringLiteral("MATH.001"));
    doc.SetIdxDoc(&m_test);
    // 32768 questions are one more than a record can count, the smallest number that takes the
    // unknown count.
    for (int i = 0; i < 32768; ++i)
        doc.AddQuestion(QStringLiteral("q"), QString());
    ASSERT_TRUE(doc.OnSaveDocument(QString()));
    EXPECT_EQ(section(0)->GetCount(), -1);

    CQxIdxDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(m_test.GetPathName()));
    CEssayDoc again(reread.GetSectionPath(*reread.FindSection(QStringLiteral(".001"))));
    // The count passed on here is -1, which makes LoadFile read up to the end of the file.
    ASSERT_TRUE(again.LoadFile(reread.FindSection(QStringLiteral(".001"))->GetCount()));
    EXPECT_EQ(again.GetQuestionCount(), 32768);
    EXPECT_TRUE(m_sink.empty());
}

// Once read, a record that counted otherwise shows what the file held; nothing changes
// (and nothing is refreshed) when it counted right.
TEST_F(OwnedSectionTest, ReadingASectionCorrectsItsRecordsCount) {
    RecordingView testView;
    testView.SetDocument(&m_test);
    // The update is decided by the count as it would be stored: 40000 questions read against a
    // recorded 0 store -1 and refresh once, while 4 against 4 refreshes nothing.
    const struct {
        qint16 recorded;
        int read;
        int updates;
    } cases[] = {{7, 3, 1}, {-1, 12, 1}, {-5, 0, 1}, {4, 4, 0}, {0, 40000, 1}};
    for (const auto& c : cases) {
        testView.updates = 0;
        // Sets the record up afresh for each row, since the row before has left its own corrected
        // count in it.
        section(1)->Set(kTrueFalse, c.recorded, QStringLiteral("Facts"), QStringLiteral(".003"));
        m_test.SetModifiedFlag(false);
        m_test.SectionRead(*section(1), c.read);
        EXPECT_EQ(section(1)->GetCount(), CQxIdxDoc::RecordCount(c.read)) << c.recorded;
        EXPECT_EQ(testView.updates, c.updates) << c.recorded;
        // The neighbouring record keeps its 0, so the correction reaches only the section that was
        // read.
        EXPECT_EQ(section(0)->GetCount(), 0);
    }
}
