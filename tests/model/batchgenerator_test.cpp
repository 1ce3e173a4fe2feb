#include "model/batchgenerator.h"

#include "model/batchfiles.h"
#include "model/modelfixtures.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "support/filesizelimit.h"

#include "fw/core/clock.h"
#include "fw/core/crandom.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace modelfixtures;

namespace {

QString Text(const char* s) {
    return QString::fromLatin1(s);
}

// Section file bytes written from the file layout: every line ended with CR LF.
QByteArray Lines(const std::vector<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

// An Essay record: the question and its answer.
QByteArray Essay(const QByteArray& name) {
    return Lines({name, "answer " + name});
}
QByteArray Essays(const std::vector<QByteArray>& names) {
    QByteArray out;
    for (const QByteArray& name : names)
        out += Essay(name);
    return out;
}

// A Multiple Choice or Group Answer record: text, choices A to E, answer index.
QByteArray Choice(const QByteArray& text, const std::vector<QByteArray>& choices, int answer) {
    std::vector<QByteArray> lines{text};
    for (int i = 0; i < 5; ++i)
        lines.push_back(i < int(choices.size()) ? choices[size_t(i)] : QByteArray());
    lines.push_back(QByteArray::number(answer));
    return Lines(lines);
}
// A Group Answer item: an answer group named by its choice A, or a question.
QByteArray Group(const QByteArray& name) {
    return Choice("[~ANSWER~]", {name + " A", name + " B"}, 0);
}
QByteArray Member(const QByteArray& name) {
    return Choice(name, {}, 1);
}
QByteArray Items(const std::vector<QByteArray>& items) {
    QByteArray out;
    for (const QByteArray& item : items)
        out += item.startsWith('G') ? Group(item) : Member(item);
    return out;
}

struct SectionFixture {
    qint16 type;
    qint16 count;
    QByteArray title;
    QByteArray ext;
    QByteArray file; // bytes of the section file; not written when null
};

using Outcome = CBatchGenerator::Outcome;

class BatchTest : public ::testing::Test {
protected:
    QString dir() const { return m_dir.path() + u'/'; }
    QString path(const QString& name) const { return dir() + name; }

    // Writes the test's index and section files, then opens it.
    std::unique_ptr<CQxIdxDoc> MakeTest(const QString& name,
                                        const std::vector<SectionFixture>& sections) {
        QByteArray records;
        const QString base = name.left(name.indexOf(u'.'));
        for (const SectionFixture& s : sections) {
            records += SectionRecord(s.type, s.count, s.title, s.ext);
            if (!s.file.isNull())
                WriteFile(path(base + QString::fromLatin1(s.ext)), s.file);
        }
        WriteFile(path(name), DefaultIndex(records));
        auto doc = std::make_unique<CQxIdxDoc>();
        if (!doc->OnOpenDocument(path(name)))
            return nullptr;
        doc->SetPathName(path(name), false);
        return doc;
    }

    Outcome Generate(CQxIdxDoc& doc, int tests, const std::vector<int>& counts,
                     bool randomize = false, bool scramble = false) {
        CBatchGenerator generator(doc);
        return generator.GenerateBatch(tests, counts, randomize, scramble);
    }

    QStringList Entries() const {
        QStringList names =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort(Qt::CaseSensitive);
        return names;
    }
    // Every file of the folder with its bytes, to show that a run changed nothing.
    std::vector<std::pair<QString, QByteArray>> Snapshot() const {
        std::vector<std::pair<QString, QByteArray>> out;
        for (const QString& name : Entries())
            out.emplace_back(name, ReadFile(path(name)));
        return out;
    }

    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_sinkScope{m_sink};
    fw::FakeClock m_clock{0};
    fw::ScopedClock m_clockScope{m_clock};
};

const QByteArray kFive = Essays({"Q1", "Q2", "Q3", "Q4", "Q5"});

// ---------------------------------------------------------------------------------------
// Names

TEST(BatchFilesTest, NamesOfTheFilesOfTestAndPlace) {
    EXPECT_EQ(CBatchFiles::TestName(1), QStringLiteral("batch01"));
    EXPECT_EQ(CBatchFiles::IndexName(7), QStringLiteral("batch07.idx"));
    EXPECT_EQ(CBatchFiles::IndexName(99), QStringLiteral("batch99.idx"));
    EXPECT_EQ(CBatchFiles::SectionName(3, 12), QStringLiteral("batch03.012"));
}

TEST(BatchFilesTest, OnlyTheStrictNamesAreBatchFiles) {
    struct Case {
        const char* name;
        bool file;  // index or section file
        bool index; // index only
    };
    const Case cases[] = {
        {"batch01.idx", true, true},      {"BATCH01.IDX", true, true},
        {"Batch42.Idx", true, true},      {"batch07.003", true, false},
        {"BATCH99.999", true, false},     {"batch1.idx", false, false},
        {"batch001.idx", false, false},   {"batch01.0001", false, false},
        {"batch01.00a", false, false},    {"batch01.01", false, false},
        {"batch01", false, false},        {"batch01.idx.bak", false, false},
        {"batchnotes.txt", false, false}, {"BATCHES.IDX", false, false},
        {"mybatch01.idx", false, false},  {"batch01.idx\n", false, false},
        {"batch ab.idx", false, false},   {"xbatch01.001", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CBatchFiles::IsBatchFileName(Text(c.name)), c.file) << c.name;
        EXPECT_EQ(CBatchFiles::IsBatchIndexName(Text(c.name)), c.index) << c.name;
    }
    // Digits other than ASCII ones never make a number the program wrote.
    EXPECT_FALSE(CBatchFiles::IsBatchFileName(QStringLiteral("batch\u0661\u0662.idx")));
    EXPECT_TRUE(CBatchFiles::IsBatchTestName(QStringLiteral("BATCH01")));
    EXPECT_FALSE(CBatchFiles::IsBatchTestName(QStringLiteral("BATCH01X")));
    EXPECT_FALSE(CBatchFiles::IsBatchTestName(QStringLiteral("MATH")));
}

TEST(BatchFilesTest, ListsRegularBatchFilesInNameOrderIgnoringCase) {
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u'/';
    for (const char* name : {"batch03.idx", "BATCH02.IDX", "batch01.idx", "batch01.001",
                             "batchnotes.txt", "Batch Chemistry.idx"})
        WriteFile(dir + Text(name), "x");
    ASSERT_TRUE(QDir(tmp.path()).mkdir("batch04.idx"));
    EXPECT_EQ(CBatchFiles::ListBatchIndexes(dir),
              (QStringList{"batch01.idx", "BATCH02.IDX", "batch03.idx"}));
    EXPECT_EQ(CBatchFiles::ListBatchFiles(dir),
              (QStringList{"batch01.001", "batch01.idx", "BATCH02.IDX", "batch03.idx"}));
}

// ---------------------------------------------------------------------------------------
// The shuffle and the answer scramble on the C library's generator

TEST(BatchShuffleTest, KnownSeedGivesThePermutationWorkedOutByHand) {
    // Clock 0, test 1: seed 1000. The generator then gives 3304, 8221, 26849, 14038, 1509;
    // with m = 5 each round swaps i with rand % 4 + 1:
    //   i=0 j=1: 2 1 3 4 5   i=1 j=2: 2 3 1 4 5   i=2 j=2: same   i=3 j=3: same
    //   i=4 j=2: 2 3 5 4 1
    fw::FakeClock clock(0);
    fw::ScopedClock scope(clock);
    std::vector<int> entries{1, 2, 3, 4, 5};
    CBatchGenerator::ShuffleQuestions(true, entries, 1);
    EXPECT_EQ(entries, (std::vector<int>{2, 3, 5, 4, 1}));

    // Test 2 at the same second: seed 2000 gives 6569, 8724, 32461, 25640, 26932:
    //   i=0 j=2: 3 2 1 4 5   i=1 j=1: same   i=2 j=2: same   i=3 j=1: 3 4 1 2 5
    //   i=4 j=1: 3 5 1 2 4
    entries = {1, 2, 3, 4, 5};
    CBatchGenerator::ShuffleQuestions(true, entries, 2);
    EXPECT_EQ(entries, (std::vector<int>{3, 5, 1, 2, 4}));
}

TEST(BatchShuffleTest, SeedsEvenWhenNotShuffling) {
    fw::FakeClock clock(5);
    fw::ScopedClock scope(clock);
    for (bool randomize : {false, true}) {
        fw::CRandom::global().srand(77);
        std::vector<int> one{9};
        CBatchGenerator::ShuffleQuestions(randomize, one, 3);
        EXPECT_EQ(one, std::vector<int>{9});
        fw::CRandom expected(3005);
        EXPECT_EQ(fw::CRandom::global().rand(), expected.rand()) << randomize;
    }
    fw::CRandom::global().srand(77);
    std::vector<int> kept{1, 2, 3};
    CBatchGenerator::ShuffleQuestions(false, kept, 3);
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fw::CRandom::global().rand(), fw::CRandom(3005).rand());
}

struct ScrambleCase {
    const char* name;
    std::vector<QString> choices;
    int answer;
    unsigned seed;
    std::vector<QString> expected;
    int expectedAnswer;
};

TEST(BatchScrambleTest, Table) {
    const ScrambleCase cases[] = {
        // Seed 1000: 3304, 8221, 26849, 14038, 1509; k = 5, j = rand % 4 + 1:
        //   i=0 j=1 swap; i=1 j=2 swap (London 2 -> 1); i=2 j=2 -> 1 swap (London -> 2);
        //   i=3 j=3 -> 2 swap (London -> 3); i=4 j=2 holds OF THE ABOVE: kept.
        {"all five",
         {"Paris", "Rome", "London", "Berlin", "None of the above"},
         2,
         1000,
         {"Rome", "Paris", "Berlin", "London", "None of the above"},
         3},
        // k = 3 with seed 1000, j = rand % 2 + 1: i=0 j=1: Green Red Blue (answer 0 -> 1);
        // i=1 j=2: Green Blue Red (1 -> 2); i=2 j=2 -> 1: Green Red Blue (2 -> 1).
        {"three", {"Red", "Green", "Blue", "", ""}, 0, 1000, {"Green", "Red", "Blue", "", ""}, 1},
        // "5" is short, so k = 2: the leading two swap and London stays third.
        {"Paris 5 London",
         {"Paris", "5", "London", "", ""},
         0,
         1,
         {"5", "Paris", "London", "", ""},
         1},
        // k = 2 is always the same swap, whatever the seed.
        {"two long", {"Alpha", "Beta", "", "", ""}, 1, 12345, {"Beta", "Alpha", "", "", ""}, 0},
        {"two long again", {"Alpha", "Beta", "", "", ""}, 1, 1, {"Beta", "Alpha", "", "", ""}, 0},
        // A blank choice among the leading k never moves and nothing lands on it.
        {"blank B",
         {"Paris", "", "London", "Rome", ""},
         0,
         1000,
         {"Paris", "", "London", "Rome", ""},
         0},
        {"blanks only spaces",
         {"Paris", "   ", "London", "", ""},
         2,
         7,
         {"Paris", "   ", "London", "", ""},
         2},
        // Fewer than two long choices: nothing changes (trailing blanks do not count).
        {"one long", {"Paris", "ab   ", "x", "", ""}, 0, 9, {"Paris", "ab   ", "x", "", ""}, 0},
        // "of the above" in any case and anywhere keeps both places of the round.
        {"all of the above",
         {"Cat", "All Of The Above", "", "", ""},
         0,
         3,
         {"Cat", "All Of The Above", "", "", ""},
         0},
    };
    for (const ScrambleCase& c : cases) {
        CChoiceQuestion::Choices choices;
        for (size_t i = 0; i < 5; ++i)
            choices[i] = c.choices[i];
        int answer = c.answer;
        fw::CRandom::global().srand(c.seed);
        CBatchGenerator::ScrambleChoices(choices, answer);
        EXPECT_EQ(std::vector<QString>(choices.begin(), choices.end()), c.expected) << c.name;
        EXPECT_EQ(answer, c.expectedAnswer) << c.name;
    }
}

TEST(BatchScrambleTest, OfTheAboveAndBlankChoicesInAnyText) {
    // Two long choices always swap, unless the second is blank or holds "OF THE ABOVE"
    // once upper-cased.
    const struct {
        const char* second;
        bool swaps;
    } cases[] = {
        {"xOF THE ABOVEx", false},
        {"of the abov", true},
        {"N\u00e9ither of the above", false},
        {"P\u00e2t\u00e9", true},
        {"\u00a0\u00a0\u00a0", false}, // long for the C library, blank all the same
        {"\tof\tthe above", true},
    };
    for (const auto& c : cases) {
        CChoiceQuestion::Choices choices = {"Cat", c.second, "", "", ""};
        int answer = 0;
        fw::CRandom::global().srand(3);
        CBatchGenerator::ScrambleChoices(choices, answer);
        EXPECT_EQ(choices[0], c.swaps ? QString(c.second) : QStringLiteral("Cat")) << c.second;
        EXPECT_EQ(choices[1], c.swaps ? QStringLiteral("Cat") : QString(c.second)) << c.second;
        EXPECT_EQ(answer, c.swaps ? 1 : 0) << c.second;
    }
}

TEST(BatchScrambleTest, AnswerFollowsItsChoiceAndFixedChoicesStayOverManySeeds) {
    struct Original {
        CChoiceQuestion::Choices choices;
        std::vector<size_t> fixed; // blank or "of the above" inside the leading k, or outside them
    };
    const Original originals[] = {
        {{"Paris", "Rome", "London", "None of the above", "Berlin"}, {3}},
        {{"Paris", "   ", "London", "Berlin", "Rome"}, {1, 4}},
    };
    for (const Original& original : originals) {
        std::set<std::vector<QString>> reached;
        for (unsigned seed = 1; seed < 400; ++seed) {
            for (int answer = 0; answer < 5; ++answer) {
                CChoiceQuestion::Choices choices = original.choices;
                int moved = answer;
                fw::CRandom::global().srand(seed);
                CBatchGenerator::ScrambleChoices(choices, moved);
                ASSERT_EQ(choices[size_t(moved)], original.choices[size_t(answer)]) << seed;
                for (size_t place : original.fixed)
                    ASSERT_EQ(choices[place], original.choices[place]) << seed;
                ASSERT_EQ(std::multiset<QString>(choices.begin(), choices.end()),
                          std::multiset<QString>(original.choices.begin(), original.choices.end()));
                reached.insert(std::vector<QString>(choices.begin(), choices.end()));
            }
        }
        // The others do move.
        EXPECT_GT(reached.size(), 1u);
    }
}

// ---------------------------------------------------------------------------------------
// Generation

TEST_F(BatchTest, RandomizeOffTakesTheFirstQuestionsInFileOrder) {
    auto doc =
        MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive},
                              {0, 2, "Unused", ".002", Essays({"U1", "U2"})},
                              {0, 5, "More", ".003", Essays({"M1", "M2", "M3", "M4", "M5"})}});
    ASSERT_TRUE(doc);
    const Outcome outcome = Generate(*doc, 2, {3, 0, 9});
    EXPECT_TRUE(outcome.Complete());
    EXPECT_EQ(outcome.written,
              (QStringList{path("batch01.001"), path("batch01.002"), path("batch01.idx"),
                           path("batch02.001"), path("batch02.002"), path("batch02.idx")}));
    // The second chosen section is .002 in the batch test; more wanted than held takes all.
    const QByteArray index =
        DefaultIndex(SectionRecord(0, 3, "Essays", ".001") + SectionRecord(0, 5, "More", ".002"));
    for (const char* t : {"01", "02"}) {
        const QString test = QStringLiteral("batch") + Text(t);
        EXPECT_EQ(ReadFile(path(test + ".idx")), index) << t;
        EXPECT_EQ(ReadFile(path(test + ".001")), Essays({"Q1", "Q2", "Q3"})) << t;
        EXPECT_EQ(ReadFile(path(test + ".002")), Essays({"M1", "M2", "M3", "M4", "M5"})) << t;
    }
    EXPECT_TRUE(m_sink.empty());
    CBatchGenerator::ReportOutcome(outcome);
    ASSERT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kGenerationComplete)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Information);
}

TEST_F(BatchTest, RandomizeOnGivesTheKnownOrderPerTest) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 2, {3}, true).Complete());
    // The permutations of seeds 1000 and 2000 worked out in BatchShuffleTest.
    EXPECT_EQ(ReadFile(path("batch01.001")), Essays({"Q2", "Q3", "Q5"}));
    EXPECT_EQ(ReadFile(path("batch02.001")), Essays({"Q3", "Q5", "Q1"}));
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(0, 3, "Essays", ".001")));
}

TEST_F(BatchTest, SameClockGivesTheSameTestsAndOtherSecondsOtherTests) {
    QByteArray many;
    std::vector<QByteArray> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back("Q" + QByteArray::number(i));
    auto doc = MakeTest("MATH.IDX", {{0, 12, "Essays", ".001", Essays(names)}});
    ASSERT_TRUE(doc);
    m_clock.setTime(1700000000);
    ASSERT_TRUE(Generate(*doc, 3, {12}, true).Complete());
    const auto first = Snapshot();
    ASSERT_TRUE(Generate(*doc, 3, {12}, true).Complete());
    EXPECT_EQ(Snapshot(), first);
    // Test t and t + 1 differ, and so does the next second.
    EXPECT_NE(ReadFile(path("batch01.001")), ReadFile(path("batch02.001")));
    m_clock.setTime(1700000001);
    ASSERT_TRUE(Generate(*doc, 3, {12}, true).Complete());
    EXPECT_NE(Snapshot(), first);
}

TEST_F(BatchTest, EmptySectionGivesAnEmptyFileAndARecordOfZero) {
    auto doc = MakeTest("MATH.IDX", {{0, 0, "Nothing yet", ".001", "dummy"},
                                     {0, 1, "Single", ".002", Essay("S1")}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {4, 2}, true).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), QByteArray(""));
    EXPECT_EQ(ReadFile(path("batch01.002")), Essay("S1"));
    EXPECT_EQ(ReadFile(path("batch01.idx")),
              DefaultIndex(SectionRecord(0, 0, "Nothing yet", ".001") +
                           SectionRecord(0, 1, "Single", ".002")));
}

// A count that is wrong never decides what a batch test takes: a negative one (nobody
// knows it) reads the whole file, one above what the file holds takes what it holds.
TEST_F(BatchTest, TheQuestionsReadCountNotTheRecordsCount) {
    auto doc = MakeTest("MATH.IDX", {{0, -1, "Unknown", ".001", kFive},
                                     {0, 9, "Short", ".002", Essays({"S1", "S2"})}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {3, 4}).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), Essays({"Q1", "Q2", "Q3"}));
    EXPECT_EQ(ReadFile(path("batch01.002")), Essays({"S1", "S2"}));
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(0, 3, "Unknown", ".001") +
                                                          SectionRecord(0, 2, "Short", ".002")));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(BatchTest, ScrambleContinuesTheSequenceOfTheSectionsSeed) {
    const QByteArray q1 =
        Choice("Capital?", {"Paris", "Rome", "London", "Berlin", "None of the above"}, 2);
    const QByteArray q2 = Choice("Colour?", {"Red", "Green", "Blue"}, 0);
    const QByteArray q3 = Choice("Blank B?", {"Paris", "", "London", "Rome"}, 0);
    auto doc = MakeTest("MATH.IDX", {{1, 3, "Choices", ".001", q1 + q2 + q3}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {3}, false, true).Complete());
    // Randomize off still seeds (1000) and draws nothing; the scramble then takes 3304, 8221,
    // 26849, 14038, 1509 for the first question (see the scramble table) and 6367, 7856,
    // 21362 for the second, k = 3, j = rand % 2 + 1:
    //   i=0 j=2: Blue Green Red (answer 0 -> 2); i=1 j=1 -> 0: Green Blue Red;
    //   i=2 j=1: Green Red Blue (answer 2 -> 1).
    // The third keeps its blank B and so everything (a blank choice takes part in no swap).
    EXPECT_EQ(ReadFile(path("batch01.001")),
              Choice("Capital?", {"Rome", "Paris", "Berlin", "London", "None of the above"}, 3) +
                  Choice("Colour?", {"Green", "Red", "Blue"}, 1) + q3);

    // Without the flag the answers stay.
    ASSERT_TRUE(Generate(*doc, 1, {3}, false, false).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), q1 + q2 + q3);
}

TEST_F(BatchTest, ShuffledQuestionsAreScrambledInTheirNewOrderEachByItsOwnChoices) {
    // Each question keeps other choices out of the swaps (a blank, an "of the above", a
    // short one), so a scramble that took another question's choices, or ran in file order,
    // or over questions left out, would write other bytes.
    struct Source {
        QByteArray text;
        std::vector<QByteArray> choices;
        int answer;
    };
    const std::vector<Source> sources{
        {"Q1", {"Alpha", "Beta", "Gamma", "Delta", "None of the above"}, 4},
        {"Q2", {"Red", "", "Blue", "Green"}, 2},
        {"Q3", {"One", "Two"}, 1},
        {"Q4", {"All of the above", "Cat", "Dog", "Emu"}, 0},
        {"Q5", {"ab", "cd", "efg", "hij", "klm"}, 3},
    };
    QByteArray file;
    for (const Source& q : sources)
        file += Choice(q.text, q.choices, q.answer);
    auto doc = MakeTest("MATH.IDX", {{1, 5, "Choices", ".001", file}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 2, {3}, true, true).Complete());
    for (int test = 1; test <= 2; ++test) {
        // The section's seed, its shuffle, then the scramble of the questions written, in
        // the order written, continuing the same sequence.
        std::vector<std::size_t> order{0, 1, 2, 3, 4};
        CBatchGenerator::ShuffleQuestions(true, order, test);
        QByteArray expected;
        for (std::size_t i = 0; i < 3; ++i) {
            const Source& q = sources[order[i]];
            CChoiceQuestion::Choices choices;
            for (std::size_t c = 0; c < q.choices.size(); ++c)
                choices[c] = QString::fromLatin1(q.choices[c]);
            int answer = q.answer;
            CBatchGenerator::ScrambleChoices(choices, answer);
            std::vector<QByteArray> bytes;
            for (const QString& choice : choices)
                bytes.push_back(choice.toLatin1());
            expected += Choice(q.text, bytes, answer);
        }
        EXPECT_EQ(ReadFile(path(CBatchFiles::SectionName(test, 1))), expected) << test;
    }
}

TEST_F(BatchTest, GroupAnswerShufflesWithinGroupsThenTheGroups) {
    auto doc = MakeTest(
        "MATH.IDX",
        {{5, 9, "Groups", ".001", Items({"G1", "a1", "a2", "a3", "G2", "b1", "b2", "G3", "c1"})}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {4}, true).Complete());
    // Seed 1000 before every shuffle. m = 3 (j = rand % 2 + 1 from 3304, 8221, 26849): i=0 j=1,
    // i=1 j=2, i=2 j=2: a1 a2 a3 -> a2 a3 a1, and the groups G1 G2 G3 -> G2 G3 G1. m = 2
    // always swaps: b2 b1. The file holds every group whole; the index counts 4 items.
    EXPECT_EQ(ReadFile(path("batch01.001")),
              Items({"G2", "b2", "b1", "G3", "c1", "G1", "a2", "a3", "a1"}));
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(5, 4, "Groups", ".001")));
}

TEST_F(BatchTest, GroupAnswerWithOneGroupShufflesOnlyItsMembers) {
    auto doc = MakeTest("MATH.IDX", {{5, 4, "Group", ".001", Items({"G1", "a1", "a2", "a3"})}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {9}, true).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), Items({"G1", "a2", "a3", "a1"}));
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(5, 4, "Group", ".001")));
}

TEST_F(BatchTest, QuestionsBeforeTheFirstGroupStayInFrontWithoutAHeader) {
    auto doc = MakeTest(
        "MATH.IDX", {{5, 7, "Groups", ".001", Items({"x1", "x2", "G1", "a1", "a2", "G2", "b1"})}});
    ASSERT_TRUE(doc);
    // Randomize off: file order exactly.
    ASSERT_TRUE(Generate(*doc, 1, {7}).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), Items({"x1", "x2", "G1", "a1", "a2", "G2", "b1"}));
    // On: the leading pair is shuffled (two always swap) but stays first; the two groups
    // swap, as do the members of G1.
    ASSERT_TRUE(Generate(*doc, 1, {7}, true).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), Items({"x2", "x1", "G2", "b1", "G1", "a2", "a1"}));

    // A section with no answer group at all is one leading group.
    auto plain = MakeTest("PLAIN.IDX", {{5, 3, "Loose", ".001", Items({"y1", "y2", "y3"})}});
    ASSERT_TRUE(plain);
    ASSERT_TRUE(Generate(*plain, 1, {2}, true).Complete());
    EXPECT_EQ(ReadFile(path("batch01.001")), Items({"y2", "y3", "y1"}));
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(5, 2, "Loose", ".001")));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(BatchTest, DeletesOnlyEarlierBatchFiles) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 10, {2}).Complete());
    for (const char* name : {"batchnotes.txt", "BATCHES.IDX", "mybatch01.idx", "batch01.0001",
                             "Batch Chemistry.idx", "batch07.bak"})
        WriteFile(path(Text(name)), "user file");
    WriteFile(path("BATCH12.IDX"), "an old run in capitals");
    WriteFile(path("Batch12.004"), "an old run in capitals");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch99"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch98.idx"));

    ASSERT_TRUE(Generate(*doc, 3, {2}).Complete());
    QStringList expected{
        "BATCHES.IDX",  "Batch Chemistry.idx", "MATH.001",    "MATH.IDX",    "batch01.001",
        "batch01.0001", "batch01.idx",         "batch02.001", "batch02.idx", "batch03.001",
        "batch03.idx",  "batch07.bak",         "batch98.idx", "batch99",     "batchnotes.txt",
        "mybatch01.idx"};
    expected.sort(Qt::CaseSensitive);
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadFile(path("batchnotes.txt")), QByteArray("user file"));
    EXPECT_EQ(ReadFile(path("BATCHES.IDX")), QByteArray("user file"));
}

TEST_F(BatchTest, NeverDeletesTheTestsOwnFiles) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    const QByteArray index = ReadFile(path("MATH.IDX"));
    // Links give the test's files batch names (as a case-folding mount could).
    ASSERT_TRUE(QFile::link(path("MATH.IDX"), path("batch05.idx")));
    ASSERT_TRUE(QFile::link(path("MATH.001"), path("batch05.001")));
    ASSERT_TRUE(Generate(*doc, 1, {2}).Complete());
    EXPECT_EQ(ReadFile(path("MATH.IDX")), index);
    EXPECT_EQ(ReadFile(path("MATH.001")), kFive);
    // Left where they are: they are the test, not an earlier run.
    EXPECT_TRUE(QFileInfo(path("batch05.idx")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("batch05.001")).isSymLink());
}

TEST_F(BatchTest, RefusesABatchTestAndAnEmptyChoice) {
    auto batch = MakeTest("BATCH01.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(batch);
    WriteFile(path("batch02.idx"), "earlier run");
    const auto before = Snapshot();
    Outcome outcome = Generate(*batch, 3, {2});
    EXPECT_EQ(outcome.status, Outcome::Status::Refused);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kBatchFromBatch)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    m_sink.clear();
    CBatchGenerator::ReportOutcome(outcome);
    EXPECT_TRUE(m_sink.empty());

    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    const auto before2 = Snapshot();
    for (const std::vector<int>& counts :
         {std::vector<int>{0}, std::vector<int>{-3}, std::vector<int>{}}) {
        m_sink.clear();
        EXPECT_EQ(Generate(*doc, 2, counts).status, Outcome::Status::Refused);
        EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kNoQuestionsSelected)});
    }
    // A number of tests outside 1..99 writes nothing.
    m_sink.clear();
    EXPECT_EQ(Generate(*doc, 0, {2}).status, Outcome::Status::Refused);
    EXPECT_EQ(Generate(*doc, 100, {2}).status, Outcome::Status::Refused);
    EXPECT_TRUE(m_sink.empty());
    EXPECT_EQ(Snapshot(), before2);
}

TEST_F(BatchTest, AnUnwritableSectionFileIsRecordedEmptyAndReported) {
    auto doc = MakeTest("MATH.IDX",
                        {{0, 5, "Essays", ".001", kFive}, {0, 1, "Single", ".002", Essay("S1")}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch01.001")); // a folder where the file should go
    const Outcome outcome = Generate(*doc, 2, {2, 1});
    EXPECT_EQ(outcome.status, Outcome::Status::Finished);
    EXPECT_FALSE(outcome.Complete());
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].kind, CBatchGenerator::Failure::Kind::Write);
    EXPECT_EQ(outcome.failures[0].path, path("batch01.001"));
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kSectionFile[0].save)});
    // The index claims no question the file lacks; test 2 is whole.
    EXPECT_EQ(ReadFile(path("batch01.idx")), DefaultIndex(SectionRecord(0, 0, "Essays", ".001") +
                                                          SectionRecord(0, 1, "Single", ".002")));
    EXPECT_EQ(ReadFile(path("batch02.idx")), DefaultIndex(SectionRecord(0, 2, "Essays", ".001") +
                                                          SectionRecord(0, 1, "Single", ".002")));
    EXPECT_FALSE(outcome.written.contains(path("batch01.001")));
    EXPECT_TRUE(outcome.written.contains(path("batch01.idx")));

    m_sink.clear();
    CBatchGenerator::ReportOutcome(outcome);
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(m_sink.texts()[0], Text(qx::msg::kGenerationIncomplete) + u'\n' +
                                     Text(qx::msg::kCouldNotWrite) + path("batch01.001"));
}

TEST_F(BatchTest, AnUnwritableIndexLeavesNoHalfTest) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("batch02.idx"));
    const Outcome outcome = Generate(*doc, 3, {2});
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].path, path("batch02.idx"));
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kErrorSavingIndex)});
    EXPECT_EQ(ReadFile(path("batch02.001")), QByteArray("<missing>"));
    EXPECT_EQ(outcome.written, (QStringList{path("batch01.001"), path("batch01.idx"),
                                            path("batch03.001"), path("batch03.idx")}));
}

TEST_F(BatchTest, AnUnreadableSectionIsReportedOnceAndRecordsWhatWasRead) {
    // .002 is missing; .003 holds two of the five questions its record counts.
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive},
                                     {0, 3, "Missing", ".002", QByteArray()},
                                     {0, 5, "Short", ".003", Essays({"H1", "H2"})}});
    ASSERT_TRUE(doc);
    const Outcome outcome = Generate(*doc, 3, {1, 2, 4});
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].kind, CBatchGenerator::Failure::Kind::Read);
    EXPECT_EQ(outcome.failures[0].path, path("MATH.002"));
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kSectionFile[0].open)});
    for (const char* t : {"01", "02", "03"}) {
        const QString test = QStringLiteral("batch") + Text(t);
        EXPECT_EQ(ReadFile(path(test + ".idx")),
                  DefaultIndex(SectionRecord(0, 1, "Essays", ".001") +
                               SectionRecord(0, 0, "Missing", ".002") +
                               SectionRecord(0, 2, "Short", ".003")))
            << t;
        EXPECT_EQ(ReadFile(path(test + ".002")), QByteArray("")) << t;
        EXPECT_EQ(ReadFile(path(test + ".003")), Essays({"H1", "H2"})) << t;
    }
    m_sink.clear();
    CBatchGenerator::ReportOutcome(outcome);
    EXPECT_EQ(m_sink.texts(), QStringList{Text(qx::msg::kGenerationIncomplete) + u'\n' +
                                          Text(qx::msg::kCouldNotRead) + path("MATH.002")});
}

TEST_F(BatchTest, AFullDiskLeavesNoBatchFilesAndNoSuccess) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    const QStringList before = Entries();
    Outcome outcome;
    {
        ScopedFileSizeLimit limit(16);
        outcome = Generate(*doc, 12, {3});
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(outcome.failures.size(), 24u);
    m_sink.clear();
    CBatchGenerator::ReportOutcome(outcome);
    ASSERT_EQ(m_sink.messages().size(), 1u);
    const QString text = m_sink.texts()[0];
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    // Ten files by name, then how many more.
    EXPECT_EQ(text.count(u'\n'), 11);
    EXPECT_TRUE(text.startsWith(Text(qx::msg::kGenerationIncomplete) + u'\n' +
                                Text(qx::msg::kCouldNotWrite) + path("batch01.001")));
    EXPECT_TRUE(text.endsWith(QString::fromLatin1(qx::msg::kAndMoreFiles).arg(14)));
}

TEST_F(BatchTest, ADiskFullInsideAnIndexShowsTheMessageOfTheFieldItStopped) {
    // The section files are short enough to be written whole; the index stops at the limit.
    struct Case {
        rlim_t sizeLimit;
        const char* message;
    };
    const Case cases[] = {
        {300, qx::msg::kErrorSavingHeading}, // inside the page settings block
        {760, qx::msg::kErrorSavingIndex},   // inside a section record
    };
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive},
                                     {0, 5, "More", ".002", kFive},
                                     {0, 5, "Last", ".003", kFive}});
    ASSERT_TRUE(doc);
    const QStringList before = Entries();
    for (const Case& c : cases) {
        m_sink.clear();
        Outcome outcome;
        {
            ScopedFileSizeLimit limit(c.sizeLimit);
            outcome = Generate(*doc, 2, {1, 1, 1});
        }
        EXPECT_EQ(m_sink.texts(), (QStringList{Text(c.message), Text(c.message)})) << c.sizeLimit;
        ASSERT_EQ(outcome.failures.size(), 2u) << c.sizeLimit;
        EXPECT_EQ(outcome.failures[0].path, path("batch01.idx")) << c.sizeLimit;
        EXPECT_EQ(outcome.failures[1].path, path("batch02.idx")) << c.sizeLimit;
        EXPECT_TRUE(outcome.written.isEmpty()) << c.sizeLimit;
        EXPECT_EQ(Entries(), before) << c.sizeLimit;
    }
}

// A file that cannot be removed, as a busy or immutable one would be.
class StuckFileGenerator : public CBatchGenerator {
public:
    StuckFileGenerator(CQxIdxDoc& test, QString stuck)
        : CBatchGenerator(test), m_stuck(std::move(stuck)) {}
    QStringList attempts;

protected:
    bool RemoveFile(const QString& path) override {
        attempts << path;
        return path == m_stuck ? false : CBatchGenerator::RemoveFile(path);
    }

private:
    QString m_stuck;
};

TEST_F(BatchTest, AFileThatCannotBeDeletedStopsBeforeAnythingIsWritten) {
    auto doc = MakeTest("MATH.IDX", {{0, 5, "Essays", ".001", kFive}});
    ASSERT_TRUE(doc);
    WriteFile(path("batch01.idx"), "old");
    WriteFile(path("batch02.idx"), "old");
    StuckFileGenerator generator(*doc, path("batch02.idx"));
    const Outcome outcome = generator.GenerateBatch(3, {2}, false, false);
    EXPECT_EQ(outcome.status, Outcome::Status::Stopped);
    EXPECT_EQ(generator.attempts, (QStringList{path("batch01.idx"), path("batch02.idx")}));
    EXPECT_EQ(m_sink.texts(),
              QStringList{Text(qx::msg::kUnableToDeleteFile) + u' ' + path("batch02.idx")});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(Entries(), (QStringList{"MATH.001", "MATH.IDX", "batch02.idx"}));
    m_sink.clear();
    CBatchGenerator::ReportOutcome(outcome);
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(BatchTest, BatchTestsReadBackThroughTheModel) {
    auto doc = MakeTest("MATH.IDX",
                        {{1, 2, "Choices", ".001",
                          Choice("One?", {"Aaa", "Bbb"}, 0) + Choice("Two?", {"Ccc", "Ddd"}, 1)},
                         {5, 3, "Groups", ".002", Items({"G1", "a1", "a2"})}});
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Generate(*doc, 1, {2, 3}, true, true).Complete());
    CQxIdxDoc batch;
    ASSERT_TRUE(batch.OnOpenDocument(path("batch01.idx")));
    EXPECT_EQ(PageSettingsOf(batch), PageSettingsOf(*doc));
    int place = 0;
    for (auto pos = batch.GetFirstSectionPosition(); pos;) {
        const CQxSection* section = batch.GetNextSection(pos);
        ++place;
        auto questions = CSectionDoc::Create(section->GetType(), batch.GetSectionPath(*section));
        ASSERT_TRUE(questions->LoadFile(section->GetCount()));
        EXPECT_EQ(questions->GetQuestionCount(), section->GetCount()) << place;
    }
    EXPECT_EQ(place, 2);
    EXPECT_TRUE(m_sink.empty());
}

} // namespace
