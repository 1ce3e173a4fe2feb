#pragma once

#include "model/choicequestion.h"
#include "model/groupbatchitem.h"

#include "fw/core/clock.h"
#include "fw/core/crandom.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class CQxIdxDoc;
class CQxSection;

// Makes a series of batch tests from a test, in the test's folder: for test t (1..N) the
// index "batch%02d.idx" with the test's page settings and one record per chosen section, and
// for the k-th chosen section the file "batch%02d.%03d" with that many of its questions,
// shuffled when asked, Multiple Choice answers scrambled when asked.
//
// The order comes from the shared C library generator, seeded from the clock and the test
// number before every shuffle, so a test printed again later and its answer key agree, and
// a run within the same second gives the same tests. No widgets: the command around it
// shows the busy cursor and the progress notice.
class CBatchGenerator {
public:
    // A file the run could not read (a source section) or write (a batch file).
    struct Failure {
        enum class Kind { Read, Write };
        Kind kind;
        QString path;
    };

    struct Outcome {
        enum class Status {
            Refused,  // nothing touched; the reason has been shown
            Stopped,  // an earlier batch file could not be deleted (shown); nothing written
            Finished, // every test was attempted
        };
        Status status = Status::Refused;
        QStringList written; // paths of the files written, in the order written
        std::vector<Failure> failures;

        // Finished and every file read and written.
        bool Complete() const { return status == Status::Finished && failures.empty(); }
    };

    // The test is read, never changed; it must outlive the generator.
    explicit CBatchGenerator(CQxIdxDoc& test);
    virtual ~CBatchGenerator() = default;
    CBatchGenerator(const CBatchGenerator&) = delete;
    CBatchGenerator& operator=(const CBatchGenerator&) = delete;

    // False, after showing why, when the test is itself a batch test ("Batch tests cannot
    // be generated from a batch test"): its own files would be deleted before they are read.
    static bool CheckSource(const CQxIdxDoc& test);
    // CheckSource, then false, after "No questions were selected", when no wanted count is
    // above zero. counts[i] is the wanted count of the i-th section; missing ones are 0.
    static bool CanGenerate(const CQxIdxDoc& test, const std::vector<int>& counts);

    // Writes tests 1..tests (1 to 99; anything else is refused without a message). First
    // deletes the earlier batch files of the folder (strict names only, regular files only,
    // never the test's own files); a file that cannot be deleted is shown ("Unable to delete
    // file" and its path) and stops the run before anything is written. Every section file
    // is written before its index, and the index records what the file really holds, so a
    // section that could not be read or written never claims questions it lacks; a test
    // whose index cannot be written leaves none of its files behind. Failures are shown by
    // the section documents and the index writer as they happen and collected in the outcome.
    Outcome GenerateBatch(int tests, const std::vector<int>& counts, bool randomize,
                          bool scrambleAnswers);

    // The message that ends a finished run: "Test generation is complete" (information) when
    // every file was written, otherwise an exclamation message naming the files that failed.
    // Nothing for a refused or stopped run, whose reason has been shown already.
    static void ReportOutcome(const Outcome& outcome);
    // The text of the failure message (the first lines of it when many files failed).
    static QString FailureText(const std::vector<Failure>& failures);

    // Seeds the shared generator with the clock's seconds + 1000 x test, then, when
    // randomize is set and there are two entries or more, swaps each entry i (from the
    // first) with entry rand() % (m - 1) + 1. The same for question positions and groups.
    template <class Position>
    static void ShuffleQuestions(bool randomize, std::vector<Position>& positions, int test) {
        ShuffleEntries(randomize, positions, test);
    }
    static void ShuffleGroups(bool randomize, std::vector<CGroupBatchItem>& groups, int test);

    // One question's scramble, continuing the shared generator's sequence (it is not seeded
    // here). k = the number of choices longer than two characters once trailing blanks are
    // cut; with k >= 2 the leading k choices take part, each round i drawing
    // j = rand() % (k - 1) + 1 (i - 1 instead when j == i and k > 2), swapping i and j and
    // moving the answer index with its choice; k == 2 stops after the first round. A choice
    // holding "OF THE ABOVE" (in capitals) or blank once trimmed is never swapped, so no
    // choice takes its place either.
    static void ScrambleChoices(CChoiceQuestion::Choices& choices, int& answer);

    // What the scramble asks of a question's choices, which every test of a run shares:
    // k, and which choices may be swapped.
    struct ChoiceShape {
        explicit ChoiceShape(const CChoiceQuestion::Choices& choices);
        int taking;
        std::array<bool, CChoiceQuestion::kChoiceCount> swappable{};
    };
    // The scramble of the choices of that shape, as ScrambleChoices makes it, applied to
    // order (choice order[i] stands at i) and answer instead of the texts.
    static void ScrambleOrder(const ChoiceShape& shape, CChoiceQuestion::ChoiceOrder& order,
                              int& answer);

protected:
    // Removes an earlier batch file; true when it is gone. Replaceable for tests.
    virtual bool RemoveFile(const QString& path);

private:
    struct Source; // a chosen section with its questions, read once for the whole run

    bool DeleteEarlierBatchFiles();
    std::vector<Source> ReadChosenSections(const std::vector<int>& counts, Outcome& outcome);
    void GenerateTest(int test, std::vector<Source>& sources, bool randomize, bool scrambleAnswers,
                      Outcome& outcome);
    // Writes the section file at place of test; the number of questions (items) it gives
    // the index's reader, or none when it could not be written.
    std::optional<int> GenerateBatchSection(Source& source, int test, bool randomize, int place,
                                            bool scrambleAnswers);

    static void SeedForTest(int test) {
        fw::CRandom::global().srand(
            static_cast<unsigned>(fw::Clock::current().time() + qint64(test) * 1000));
    }
    template <class T>
    static void ShuffleEntries(bool randomize, std::vector<T>& entries, int test) {
        SeedForTest(test);
        if (randomize)
            fw::CRandom::global().Shuffle(entries);
    }

    CQxIdxDoc& m_test;
};
