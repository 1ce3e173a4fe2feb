#include "model/batchgenerator.h"

#include "model/visitsection.h"

#include "model/batchfiles.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"
#include "model/sectiondoc.h"
#include "model/sectionlinewriter.h"
#include "model/tfdoc.h"
#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"
#include "fw/core/messagesink.h"
#include "fw/core/wholefilewrite.h"

#include "messagecatalogue.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <type_traits>

namespace {

// Failures listed one a line; more would make a box taller than the screen.
constexpr int kListedFailures = 10;

// Length after cutting the blanks the C library's isspace knows from the end.
qsizetype LengthWithoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && fw::CIsSpace(text.at(n - 1)))
        --n;
    return n;
}

// A blank choice would land on a used letter and print as an empty answer; an "of the
// above" choice only makes sense where it stands.
bool TakesPartInSwap(const QString& choice) {
    // Asked on every round of every scramble: plain ASCII text, which choices nearly always
    // are, is searched in place; only other text pays for the full upper-casing (which can
    // turn one character into letters of the phrase).
    if (std::all_of(choice.begin(), choice.end(), [](QChar c) { return c.isSpace(); }))
        return false;
    static const QLatin1StringView phrase("OF THE ABOVE");
    if (std::all_of(choice.begin(), choice.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const auto upper = [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
        };
        const auto found = std::search(choice.begin(), choice.end(), phrase.begin(), phrase.end(),
                                       [&](QChar c, char p) { return upper(c) == char16_t(p); });
        return found == choice.end();
    }
    return !choice.toUpper().contains(phrase);
}

// The positions of the document's questions in file order.
template <class Doc> std::vector<typename Doc::Position> PositionsOf(Doc& doc) {
    std::vector<typename Doc::Position> positions;
    positions.reserve(std::size_t(doc.GetQuestionCount()));
    for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
        positions.push_back(pos);
        doc.GetNextQuestion(pos);
    }
    return positions;
}

// Questions before a section's first answer group belong to no group: they form a leading
// group without a header that keeps its place in front.
std::vector<CGroupBatchItem> GroupsOf(CGroupDoc& doc, bool randomize, int test,
                                      std::optional<CGroupBatchItem>& leading) {
    std::vector<CGroupBatchItem> groups;
    CGroupBatchItem open;
    bool isOpen = false; // a group (or the leading questions) is being collected
    auto close = [&] {
        if (!isOpen)
            return;
        CBatchGenerator::ShuffleQuestions(randomize, open.m_pMembers, test);
        if (open.m_posHeader)
            groups.push_back(std::move(open));
        else
            leading = std::move(open);
        open = CGroupBatchItem();
        isOpen = false;
    };
    for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
        const auto here = pos;
        if (doc.GetNextQuestion(pos)->IsAnswerGroup()) {
            close();
            open = CGroupBatchItem(here, {});
        } else {
            open.m_pMembers.push_back(here);
        }
        isOpen = true;
    }
    close();
    return groups;
}

std::vector<CBatchGenerator::ChoiceShape> ShapesOf(CMultDoc& doc) {
    std::vector<CBatchGenerator::ChoiceShape> shapes;
    shapes.reserve(std::size_t(doc.GetQuestionCount()));
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        shapes.emplace_back(doc.GetNextQuestion(pos)->m_strChoices);
    return shapes;
}

} // namespace

CBatchGenerator::CBatchGenerator(CQxIdxDoc& test) : m_test(test) {}

bool CBatchGenerator::CheckSource(const CQxIdxDoc& test) {
    // Generating would delete the very files it reads its questions from.
    if (CBatchFiles::IsBatchTestName(fw::FileNamePart(test.GetTestPath()))) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kBatchFromBatch), fw::Icon::Exclamation);
        return false;
    }
    return true;
}

bool CBatchGenerator::CanGenerate(const CQxIdxDoc& test, const std::vector<int>& counts) {
    if (!CheckSource(test))
        return false;
    if (std::none_of(counts.begin(), counts.end(), [](int wanted) { return wanted > 0; })) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kNoQuestionsSelected), fw::Icon::Exclamation);
        return false;
    }
    return true;
}

struct CBatchGenerator::Source {
    const CQxSection* section;
    int wanted;
    std::unique_ptr<CSectionDoc> questions;
    // Multiple Choice: each question's choice shape, in file order.
    std::vector<ChoiceShape> shapes;
};

CBatchGenerator::Outcome CBatchGenerator::GenerateBatch(int tests, const std::vector<int>& counts,
                                                        bool randomize, bool scrambleAnswers) {
    Outcome outcome;
    if (tests < 1 || tests > CBatchFiles::kMaxTests || !CanGenerate(m_test, counts))
        return outcome;
    outcome.status = Outcome::Status::Stopped;
    if (!DeleteEarlierBatchFiles())
        return outcome;
    std::vector<Source> sources = ReadChosenSections(counts, outcome);
    {
        // Every file of the run is new (the earlier ones are gone) and the run says it is
        // done only after this flush, so one flush for all of them loses nothing that a
        // flush per file would keep: each file is still renamed into place only when whole.
        fw::DeferredSync sync;
        for (int t = 1; t <= tests; ++t)
            GenerateTest(t, sources, randomize, scrambleAnswers, outcome);
        if (!sync.Finish())
            outcome.failures.push_back({Failure::Kind::Write, m_test.GetDir()});
    }
    outcome.status = Outcome::Status::Finished;
    return outcome;
}

bool CBatchGenerator::DeleteEarlierBatchFiles() {
    const QString dir = m_test.GetDir();
    QStringList ownPaths{m_test.GetPathName(),
                         fw::FindFileIgnoringCase(m_test.GetTestPath() + QStringLiteral(".idx"))};
    for (const auto& section : m_test.Sections())
        if (section->IsValid())
            ownPaths << m_test.GetSectionPath(*section);
    // Looked up once: a folder of old batch files would otherwise look up every own file
    // again for each of them.
    std::vector<fw::FileId> own;
    for (const QString& mine : ownPaths)
        if (const std::optional<fw::FileId> id = fw::FileIdOf(mine))
            own.push_back(*id);

    for (const QString& name : CBatchFiles::ListBatchFiles(dir)) {
        const QString path = dir + name;
        // A link or a case-folding mount can make a batch name one of the test's own files.
        const std::optional<fw::FileId> id = fw::FileIdOf(path);
        if (id && std::find(own.begin(), own.end(), *id) != own.end())
            continue;
        if (!RemoveFile(path)) {
            fw::ShowMessage(QString::fromLatin1(qx::msg::kUnableToDeleteFile) + u' ' + path,
                            fw::Icon::Exclamation);
            return false;
        }
    }
    return true;
}

bool CBatchGenerator::RemoveFile(const QString& path) {
    // A file that vanished meanwhile is as good as deleted.
    return QFile::remove(path) || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

std::vector<CBatchGenerator::Source>
CBatchGenerator::ReadChosenSections(const std::vector<int>& counts, Outcome& outcome) {
    // Every test takes its questions from the same files, so each is read once: a section
    // that fails is reported once, not once per test. The index numbers only the sections
    // it can write a record for, so the files must be numbered the same way.
    std::vector<Source> sources;
    std::size_t i = 0;
    for (const auto& section : m_test.Sections()) {
        const int wanted = i < counts.size() ? counts[i] : 0;
        ++i;
        if (wanted <= 0 || !section->IsValid())
            continue;
        // The file on disk counts, not the unsaved edits of a window that may show it.
        const QString path = m_test.GetSectionPath(*section);
        std::unique_ptr<CSectionDoc> questions = CSectionDoc::Create(section->GetType(), path);
        if (!questions->LoadFile(section->GetCount()))
            outcome.failures.push_back({Failure::Kind::Read, path});
        sources.push_back({section.get(), wanted, std::move(questions), {}});
        if (auto* mult = dynamic_cast<CMultDoc*>(sources.back().questions.get()))
            sources.back().shapes = ShapesOf(*mult);
    }
    return sources;
}

void CBatchGenerator::GenerateTest(int test, std::vector<Source>& sources, bool randomize,
                                   bool scrambleAnswers, Outcome& outcome) {
    const QString dir = m_test.GetDir();
    // The index is made from records that hold what each file really got; with a wanted
    // count as large as any count, the subset keeps those counts as they are.
    CQxIdxDoc records;
    records.SetNameAndDir(fw::FileNamePart(m_test.GetTestPath()), dir);
    CPageSettings settings;
    m_test.GetPageSettings(settings);
    records.SetPageSettings(settings);

    QStringList sectionFiles;
    int place = 0;
    for (Source& source : sources) {
        ++place;
        const QString path = dir + CBatchFiles::SectionName(test, place);
        const std::optional<int> held =
            GenerateBatchSection(source, test, randomize, place, scrambleAnswers);
        if (held)
            sectionFiles << path;
        else
            outcome.failures.push_back({Failure::Kind::Write, path});
        records.AddSection(source.section->GetType(), static_cast<qint16>(held.value_or(0)),
                           source.section->GetTitle(),
                           QStringLiteral(".%1").arg(place, 3, 10, QLatin1Char('0')));
    }

    const QString indexPath = dir + CBatchFiles::IndexName(test);
    const std::vector<int> keepCounts(sources.size(), std::numeric_limits<qint16>::max());
    if (records.MakeSubsetTest(CBatchFiles::TestName(test), keepCounts)) {
        outcome.written << sectionFiles << indexPath;
        return;
    }
    outcome.failures.push_back({Failure::Kind::Write, indexPath});
    // Section files without their index are no test; leave no half test behind.
    for (const QString& path : sectionFiles)
        QFile::remove(path);
}

namespace {

// Types 0 to 4: the first n of all the questions in shuffled order, written from the
// source's own questions; Multiple Choice answers scrambled when asked.
template <class Doc>
std::optional<int> WriteShuffled(Doc& source, Doc& destination, int n, int test, bool randomize,
                                 bool scrambleAnswers,
                                 const std::vector<CBatchGenerator::ChoiceShape>& shapes) {
    const std::vector<typename Doc::Position> positions = PositionsOf(source);
    // Indices of the positions, shuffled as the positions themselves would be.
    std::vector<std::size_t> picks(positions.size());
    std::iota(picks.begin(), picks.end(), std::size_t(0));
    CBatchGenerator::ShuffleQuestions(randomize, picks, test);
    picks.resize(std::min(picks.size(), std::size_t(n)));
    const auto question = [&](std::size_t i) { return source.GetQuestionAt(positions[picks[i]]); };
    // Multiple Choice: each written question's choice order and answer, drawn before the
    // file is written, whose lines may be asked for more than once.
    std::vector<std::pair<CChoiceQuestion::ChoiceOrder, int>> scrambled;
    if constexpr (std::is_same_v<Doc, CMultDoc>) {
        if (scrambleAnswers) {
            scrambled.reserve(picks.size());
            for (std::size_t i = 0; i < picks.size(); ++i) {
                scrambled.emplace_back(CChoiceQuestion::kChoicesInPlace, question(i)->m_nAnswer);
                CBatchGenerator::ScrambleOrder(shapes[picks[i]], scrambled.back().first,
                                               scrambled.back().second);
            }
        }
    } else {
        (void)scrambleAnswers;
        (void)shapes;
    }
    const bool written = destination.WriteLines([&](SectionLineWriter& out) {
        for (std::size_t i = 0; i < picks.size(); ++i) {
            if constexpr (std::is_same_v<Doc, CMultDoc>) {
                if (!scrambled.empty()) {
                    question(i)->WriteRecord(out, scrambled[i].first, scrambled[i].second);
                    continue;
                }
            }
            question(i)->WriteRecord(out);
        }
    });
    if (!written)
        return std::nullopt;
    return int(picks.size());
}

// Group Answer: members shuffled within their groups, then the groups; every group whole.
std::optional<int> WriteShuffled(CGroupDoc& source, CGroupDoc& destination, int n, int test,
                                 bool randomize, bool /*scrambleAnswers*/,
                                 const std::vector<CBatchGenerator::ChoiceShape>& /*shapes*/) {
    std::optional<CGroupBatchItem> leading;
    std::vector<CGroupBatchItem> groups = GroupsOf(source, randomize, test, leading);
    CBatchGenerator::ShuffleGroups(randomize, groups, test);
    if (leading)
        groups.insert(groups.begin(), std::move(*leading));
    int items = 0;
    CGroupDoc::VisitItems(groups, source, [&items](const CGroupQuestion&) { ++items; });
    if (!destination.WriteLines([&](SectionLineWriter& out) {
            CGroupDoc::VisitItems(groups, source,
                                  [&out](const CGroupQuestion& item) { item.WriteRecord(out); });
        }))
        return std::nullopt;
    // The file holds its groups whole; its reader takes the first n items.
    return std::min(n, items);
}

} // namespace

std::optional<int> CBatchGenerator::GenerateBatchSection(Source& source, int test, bool randomize,
                                                         int place, bool scrambleAnswers) {
    const QString path = m_test.GetDir() + CBatchFiles::SectionName(test, place);
    // What was read, not the record's count: a negative count reads the whole file.
    const int n = std::max(0, std::min(source.questions->GetQuestionCount(), source.wanted));
    return VisitSection(*source.questions, [&](auto& questions) -> std::optional<int> {
        // Only its path and type count: the records come from the source's questions.
        std::remove_reference_t<decltype(questions)> destination(path);
        return WriteShuffled(questions, destination, n, test, randomize, scrambleAnswers,
                             source.shapes);
    });
}

void CBatchGenerator::ShuffleGroups(bool randomize, std::vector<CGroupBatchItem>& groups,
                                    int test) {
    ShuffleEntries(randomize, groups, test);
}

CBatchGenerator::ChoiceShape::ChoiceShape(const CChoiceQuestion::Choices& choices)
    : taking(int(std::count_if(choices.begin(), choices.end(), [](const QString& choice) {
          return LengthWithoutTrailingBlanks(choice) > 2;
      }))) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        swappable[i] = TakesPartInSwap(choices[i]);
}

void CBatchGenerator::ScrambleChoices(CChoiceQuestion::Choices& choices, int& answer) {
    CChoiceQuestion::ChoiceOrder order = CChoiceQuestion::kChoicesInPlace;
    ScrambleOrder(ChoiceShape(choices), order, answer);
    const CChoiceQuestion::Choices before = choices;
    for (std::size_t i = 0; i < choices.size(); ++i)
        choices[i] = before[std::size_t(order[i])];
}

void CBatchGenerator::ScrambleOrder(const ChoiceShape& shape, CChoiceQuestion::ChoiceOrder& order,
                                    int& answer) {
    const int k = shape.taking;
    if (k < 2)
        return;
    const auto swappable = [&](int at) {
        return shape.swappable[std::size_t(order[std::size_t(at)])];
    };
    fw::CRandom& random = fw::CRandom::global();
    for (int i = 0; i < k; ++i) {
        int j = random.rand() % (k - 1) + 1;
        if (j == i && k > 2)
            j = i - 1;
        if (swappable(i) && swappable(j)) {
            std::swap(order[std::size_t(i)], order[std::size_t(j)]);
            // else-if: with two separate tests the second would undo the first.
            if (answer == i)
                answer = j;
            else if (answer == j)
                answer = i;
        }
        if (k == 2)
            break;
    }
}

QString CBatchGenerator::FailureText(const std::vector<Failure>& failures) {
    QString text = QString::fromLatin1(qx::msg::kGenerationIncomplete);
    const int listed = std::min<int>(kListedFailures, int(failures.size()));
    for (int i = 0; i < listed; ++i) {
        const Failure& failure = failures[std::size_t(i)];
        text += u'\n';
        text += QString::fromLatin1(failure.kind == Failure::Kind::Read ? qx::msg::kCouldNotRead
                                                                        : qx::msg::kCouldNotWrite);
        text += failure.path;
    }
    if (int(failures.size()) > listed)
        text +=
            u'\n' + QString::fromLatin1(qx::msg::kAndMoreFiles).arg(int(failures.size()) - listed);
    return text;
}

void CBatchGenerator::ReportOutcome(const Outcome& outcome) {
    if (outcome.status != Outcome::Status::Finished)
        return;
    if (outcome.failures.empty())
        fw::ShowMessage(QString::fromLatin1(qx::msg::kGenerationComplete), fw::Icon::Information);
    else
        fw::ShowMessage(FailureText(outcome.failures), fw::Icon::Exclamation);
}
