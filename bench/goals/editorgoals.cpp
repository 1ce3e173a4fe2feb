// The editors' goals of goals_bench: each section opened from its file into its editor,
// which is shown, and the user's commands run on it as a teacher gives them.
//   Goal/Scramble        Scramble questions of 100,000 vs 10 x the 10,000 case      <= 2
//   Goal/GroupPaging     PgDn in Group Answer at the end of 100,000 vs at the start  1 +- 0.2
//   Goal/EditorSave      save of an edited 100,000-question section from its editor
//                        vs write + fsync + rename of the same bytes, every type     <= 2
//   Goal/QuestionsDialog the time of a Ctrl+click pick among 100,000 rows with 10,000
//                        chosen vs with 1,000 chosen                                 <= 1.2
//   Goal/Spelling        Check Spelling of a 1,000-question section through its shown
//                        editor (no word to ask about) vs Hunspell asked the same
//                        words in a plain loop, every type                           <= 3
// with the growth series scramble, paging_end, editor_save, questions_dialog and spelling
// (Group Answer). The spelling rows use the system's en_US Hunspell dictionary.
#include "goals/growth.h"
#include "support/benchtest.h"

#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/questionsdlg.h"
#include "editors/sectionspelling.h"
#include "editors/tfview.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/sectiondoc.h"
#include "model/tfdoc.h"
#include "spell/dictionarylocator.h"
#include "spell/hunspelldictionary.h"
#include "spell/spellprompt.h"
#include "spell/spellwords.h"
#include "spell/vspell.h"
#include "fw/core/messagesink.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/questionedit.h"

#include "getquestionsdialogs.h"

#include <QApplication>
#include <QFile>
#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

const char* const kTypeNames[6] = {"essay", "mult", "match", "tf", "ident", "group"};

std::unique_ptr<CSectionFormView> MakeView(int type) {
    switch (type) {
    case kEssay:
        return std::make_unique<CEssayView>();
    case kMultipleChoice:
        return std::make_unique<CMultView>();
    case kMatching:
        return std::make_unique<CMatchView>();
    case kTrueFalse:
        return std::make_unique<CTfView>();
    case kIdentification:
        return std::make_unique<CIdentView>();
    default:
        return std::make_unique<CGroupView>();
    }
}

// A section of one type in its file, read from it and shown in its editor.
struct Editor {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSectionDoc> doc;
    std::unique_ptr<CSectionFormView> view;

    void Settle() { QApplication::processEvents(); }
};

std::unique_ptr<Editor> OpenEditor(int type, int questions) {
    auto e = std::make_unique<Editor>();
    std::array<int, 6> counts{};
    counts[size_t(type)] = questions;
    CQxIdxDoc test;
    benchtest::MakeSixSectionTest(e->dir.path() + u'/', "BIG", counts, test);
    e->path = e->dir.filePath(QStringLiteral("BIG.00%1").arg(type + 1));
    e->doc = CSectionDoc::Create(type, e->path);
    e->doc->LoadFile(questions);
    e->view = MakeView(type);
    e->view->SetDocument(e->doc.get());
    e->view->OnInitialUpdate();
    e->view->resize(800, 600);
    e->view->show();
    e->Settle();
    return e;
}

// ---------------------------------------------------------------------------------------
// Scramble

double TimeScramble(int questions) {
    const std::unique_ptr<Editor> e = OpenEditor(kMultipleChoice, questions);
    fw::RecordingMessageSink yes;
    fw::ScopedMessageSink scoped(yes);
    yes.script(fw::Answer::Yes);
    const auto t0 = Clock::now();
    e->view->OnScrambleQuestions();
    e->Settle();
    return Seconds(t0, Clock::now());
}

void BM_GoalScramble(benchmark::State& state) {
    double small = 0, large = 0;
    for (auto _ : state) {
        const double s = TimeScramble(10000);
        const double l = TimeScramble(100000);
        small += s;
        large += l;
        state.SetIterationTime(l);
    }
    state.counters["ratio_to_10x_10000"] = large / (10 * small);
}
BENCHMARK(BM_GoalScramble)
    ->Name("Goal/Scramble")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// ---------------------------------------------------------------------------------------
// Paging

constexpr int kPageMoves = 60;

// Seconds a PgDn (the page shown and painted) from question `from` on.
double TimePaging(Editor& e, int from) {
    e.view->OnVScroll(fw::ScrollCode::ThumbPosition, from);
    e.view->OnVScroll(fw::ScrollCode::EndScroll, 0);
    e.Settle();
    const auto t0 = Clock::now();
    for (int i = 0; i < kPageMoves; ++i) {
        e.view->OnPageDown();
        e.Settle();
    }
    return Seconds(t0, Clock::now()) / kPageMoves;
}

int PagingFromEnd(int questions) {
    return questions - 3 * kPageMoves - 10;
}

void BM_GoalGroupPaging(benchmark::State& state) {
    const int questions = 100000;
    const std::unique_ptr<Editor> e = OpenEditor(kGroupAnswer, questions);
    double start = 0, end = 0;
    for (auto _ : state) {
        const double s = TimePaging(*e, 1);
        const double t = TimePaging(*e, PagingFromEnd(questions));
        start += s;
        end += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio_end_to_start"] = end / start;
    state.counters["us_per_move_start"] = start / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_GoalGroupPaging)
    ->Name("Goal/GroupPaging")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

// ---------------------------------------------------------------------------------------
// Save from the editor

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A careful writer's floor: a temporary file, written, flushed, renamed over the file.
void WriteSyncRename(const QString& path, const QByteArray& bytes) {
    const QByteArray to = QFile::encodeName(path);
    const QByteArray temp = to + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w <= 0)
            break;
        done += w;
    }
    ::fdatasync(fd);
    ::close(fd);
    ::rename(temp.constData(), to.constData());
}

// Seconds of an edit's save through the editor.
double TimeEditorSave(Editor& e) {
    e.view->box(0)->textCursor().insertText(QStringLiteral("x"));
    const auto t0 = Clock::now();
    e.doc->OnSaveDocument(e.path);
    return Seconds(t0, Clock::now());
}

// Seconds of the floor writing the bytes of the editor's file as last saved (one edit
// either side of the save timed with it) over a file of its own.
double TimeFloorSave(Editor& e) {
    const QByteArray bytes = ReadAll(e.path);
    const QString plain = e.dir.filePath(QStringLiteral("PLAIN"));
    const auto t0 = Clock::now();
    WriteSyncRename(plain, bytes);
    return Seconds(t0, Clock::now());
}

void BM_GoalEditorSave(benchmark::State& state) {
    std::array<double, 6> ours{}, floor{};
    std::array<std::unique_ptr<Editor>, 6> editors;
    for (int type = 0; type < 6; ++type) {
        editors[size_t(type)] = OpenEditor(type, 100000);
        // Like the save, the floor replaces a file of the same size from the first time on.
        TimeFloorSave(*editors[size_t(type)]);
    }
    ::sync();
    int turn = 0;
    for (auto _ : state) {
        // Each side goes first every other time, so neither pays for what the other left
        // to the disk.
        const bool floorFirst = turn++ % 2 == 1;
        double total = 0;
        for (int type = 0; type < 6; ++type) {
            Editor& e = *editors[size_t(type)];
            if (floorFirst)
                floor[size_t(type)] += TimeFloorSave(e);
            const double o = TimeEditorSave(e);
            if (!floorFirst)
                floor[size_t(type)] += TimeFloorSave(e);
            ours[size_t(type)] += o;
            total += o;
        }
        state.SetIterationTime(total);
    }
    for (int type = 0; type < 6; ++type)
        state.counters[std::string("ratio_") + kTypeNames[type]] =
            ours[size_t(type)] / floor[size_t(type)];
}
BENCHMARK(BM_GoalEditorSave)
    ->Name("Goal/EditorSave")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// ---------------------------------------------------------------------------------------
// The Questions dialog of Get Questions

// A dialog listing `rows` lines, shown.
std::unique_ptr<CQuestionsDlg> QuestionsDialog(const QStringList& lines) {
    auto dlg = std::make_unique<CQuestionsDlg>();
    dlg->m_pList = &lines;
    dlg->m_strTypeName = QStringLiteral("Essay");
    dlg->ensureInitialized();
    dlg->show();
    QApplication::processEvents();
    return dlg;
}

QStringList Lines(int rows) {
    QStringList lines;
    lines.reserve(rows);
    for (int i = 0; i < rows; ++i)
        lines << QStringLiteral("Question %1: explain the idea in a few sentences.").arg(i);
    return lines;
}

// Seconds of each of `picks` Ctrl+clicks on rows spread over the list, as the teacher
// makes them: the row scrolled into sight (not timed), then Ctrl+clicked on the list and
// what the click changed painted.
double TimePicks(QAbstractItemView& list, int picks, int offset) {
    const int rows = list.model()->rowCount();
    QWidget* viewport = list.viewport();
    Clock::duration spent{};
    for (int i = 0; i < picks; ++i) {
        const QModelIndex row = list.model()->index(int(qint64(i) * rows / picks) + offset, 0);
        list.scrollTo(row);
        QApplication::processEvents();
        const QPoint at = list.visualRect(row).center();
        const auto t0 = Clock::now();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at);
        QApplication::processEvents();
        spent += Clock::now() - t0;
    }
    return std::chrono::duration<double>(spent).count() / picks;
}

void BM_GoalQuestionsDialog(benchmark::State& state) {
    const QStringList lines = Lines(100000);
    double few = 0, many = 0;
    for (auto _ : state) {
        const std::unique_ptr<CQuestionsDlg> dlg = QuestionsDialog(lines);
        auto* list = dlg->control<QAbstractItemView>(qx::res::kIdQuestionsList);
        // 1,000 picks timed with 1,000 chosen; then 9,000 more; then 1,000 timed again.
        TimePicks(*list, 1000, 0);
        const double f = TimePicks(*list, 1000, 1);
        TimePicks(*list, 8000, 2);
        const double m = TimePicks(*list, 1000, 3);
        few += f;
        many += m;
        state.SetIterationTime(m * 1000);
    }
    state.counters["ratio_10000_to_1000_chosen"] = many / few;
    state.counters["us_per_pick"] = many / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_GoalQuestionsDialog)
    ->Name("Goal/QuestionsDialog")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// ---------------------------------------------------------------------------------------
// Check Spelling of a whole section through its editor

// The system's en_US dictionary, opened once for the run; null when it is missing.
std::shared_ptr<HunspellDictionary> SystemDictionary() {
    static const std::shared_ptr<HunspellDictionary> dictionary =
        []() -> std::shared_ptr<HunspellDictionary> {
        const auto paths = DictionaryLocator::Find();
        if (!paths)
            return nullptr;
        auto opened = HunspellDictionary::Open(paths->aff, paths->dic);
        return opened ? std::shared_ptr<HunspellDictionary>(std::move(opened).value()) : nullptr;
    }();
    return dictionary;
}

// The sections hold no misspelled word: a question asked ends the check and is counted.
class NeverAsked : public SpellPrompt {
public:
    SpellReply Ask(const SpellQuery&) override {
        ++asked;
        return {SpellAction::Cancel, {}};
    }
    int asked = 0;
};

template <class Doc, class Each> void EachItem(CSectionDoc& doc, Each each) {
    auto& typed = static_cast<Doc&>(doc);
    for (auto pos = typed.GetFirstQuestionPosition(); pos;)
        each(*typed.GetNextQuestion(pos));
}

// The texts the whole check reads, question by question: the text and the answer, the
// choices of a Multiple Choice question, an answer group's choices (not its mark).
QStringList CheckedTexts(CSectionDoc& doc, int type) {
    QStringList out;
    const auto textAndAnswer = [&out](const auto& q) {
        QString text, answer;
        q.GetQuestion(text, answer);
        out << text << answer;
    };
    switch (type) {
    case kEssay:
        EachItem<CEssayDoc>(doc, textAndAnswer);
        break;
    case kIdentification:
        EachItem<CIdentDoc>(doc, textAndAnswer);
        break;
    case kTrueFalse:
        EachItem<CTfDoc>(doc, [&out](const CTfQuestion& q) { out << q.m_strText; });
        break;
    case kMatching:
        EachItem<CMatchDoc>(
            doc, [&out](const CMatchQuestion& q) { out << q.m_strQuestion << q.m_strAnswer; });
        break;
    case kMultipleChoice:
        EachItem<CMultDoc>(doc, [&out](const CMultQuestion& q) {
            out << q.m_strText;
            for (const QString& c : q.m_strChoices)
                out << c;
        });
        break;
    default:
        EachItem<CGroupDoc>(doc, [&out](const CGroupQuestion& q) {
            if (!q.IsAnswerGroup()) {
                out << q.m_strText;
                return;
            }
            for (const QString& c : q.m_strChoices)
                out << c;
        });
        break;
    }
    return out;
}

QStringList WordsOf(const QStringList& texts) {
    QStringList words;
    for (const QString& text : texts)
        for (const SpellWord& w : SpellWords::Split(text))
            words << text.mid(w.position, w.length);
    return words;
}

// An editor whose spelling check asks the system's dictionary and a prompt never answered.
struct SpellingEditor {
    std::unique_ptr<Editor> editor;
    NeverAsked prompt;
    QStringList words;
};

std::unique_ptr<SpellingEditor> OpenSpellingEditor(int type, int questions) {
    auto s = std::make_unique<SpellingEditor>();
    s->editor = OpenEditor(type, questions);
    CVSpell& spell = s->editor->view->spelling().spell();
    spell.SetDictionary(SystemDictionary());
    spell.SetPrompt(&s->prompt);
    s->words = WordsOf(CheckedTexts(*s->editor->doc, type));
    return s;
}

// Seconds of Check Spelling of the whole section, up to the last page painted.
double TimeSpelling(SpellingEditor& s) {
    const auto t0 = Clock::now();
    s.editor->view->OnCheckSpelling();
    s.editor->Settle();
    return Seconds(t0, Clock::now());
}

// Seconds of Hunspell asked every word in a plain loop; known counts the words it knows.
double TimePlainSpelling(const QStringList& words, int& known) {
    HunspellDictionary& dictionary = *SystemDictionary();
    known = 0;
    const auto t0 = Clock::now();
    for (const QString& word : words)
        known += dictionary.Check(word) ? 1 : 0;
    return Seconds(t0, Clock::now());
}

// The check neither asked nor changed anything, and the plain loop knew every word.
bool SpelledClean(const SpellingEditor& s, int known) {
    return s.prompt.asked == 0 && !s.editor->doc->IsModified() && known == s.words.size();
}

void BM_GoalSpelling(benchmark::State& state) {
    if (!SystemDictionary()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    std::array<double, 6> ours{}, floor{};
    std::array<std::unique_ptr<SpellingEditor>, 6> editors;
    for (int type = 0; type < 6; ++type)
        editors[size_t(type)] = OpenSpellingEditor(type, 1000);
    bool clean = true;
    for (auto _ : state) {
        double total = 0;
        for (int type = 0; type < 6; ++type) {
            SpellingEditor& s = *editors[size_t(type)];
            const double o = TimeSpelling(s);
            int known = 0;
            floor[size_t(type)] += TimePlainSpelling(s.words, known);
            ours[size_t(type)] += o;
            total += o;
            clean = clean && SpelledClean(s, known);
        }
        state.SetIterationTime(total);
    }
    if (!clean) {
        state.SkipWithError("a section holds a word the dictionary does not know");
        return;
    }
    for (int type = 0; type < 6; ++type)
        state.counters[std::string("ratio_") + kTypeNames[type]] =
            ours[size_t(type)] / floor[size_t(type)];
}
BENCHMARK(BM_GoalSpelling)
    ->Name("Goal/Spelling")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ---------------------------------------------------------------------------------------
// Growth

template <class Run> void TimeGrowth(benchmark::State& state, const char* name, Run run) {
    const int questions = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        const double s = run(questions);
        total += s;
        state.SetIterationTime(s);
    }
    goals::Growth()[name][questions] = total / double(state.iterations());
}

void BM_GrowthScramble(benchmark::State& state) {
    TimeGrowth(state, "scramble", [](int n) { return TimeScramble(n); });
}

void BM_GrowthPagingEnd(benchmark::State& state) {
    const std::unique_ptr<Editor> e = OpenEditor(kGroupAnswer, int(state.range(0)));
    TimeGrowth(state, "paging_end", [&](int n) { return TimePaging(*e, PagingFromEnd(n)); });
}

void BM_GrowthEditorSave(benchmark::State& state) {
    const std::unique_ptr<Editor> e = OpenEditor(kGroupAnswer, int(state.range(0)));
    TimeGrowth(state, "editor_save", [&](int) { return TimeEditorSave(*e); });
}

// Picks of a tenth of the rows, one after another, in a list of n.
void BM_GrowthQuestionsDialog(benchmark::State& state) {
    const QStringList lines = Lines(int(state.range(0)));
    TimeGrowth(state, "questions_dialog", [&](int n) {
        const std::unique_ptr<CQuestionsDlg> dlg = QuestionsDialog(lines);
        auto* list = dlg->control<QAbstractItemView>(qx::res::kIdQuestionsList);
        return TimePicks(*list, n / 10, 0) * (n / 10);
    });
}

void BM_GrowthSpelling(benchmark::State& state) {
    if (!SystemDictionary()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    const std::unique_ptr<SpellingEditor> s = OpenSpellingEditor(kGroupAnswer, int(state.range(0)));
    TimeGrowth(state, "spelling", [&](int) { return TimeSpelling(*s); });
    int known = 0;
    TimePlainSpelling(s->words, known);
    if (!SpelledClean(*s, known))
        state.SkipWithError("the section holds a word the dictionary does not know");
}

void EditorSizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        b->Arg(n);
    b->ArgName("questions")->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_GrowthScramble)->Name("Growth/Scramble")->Apply(EditorSizes)->Iterations(2);
BENCHMARK(BM_GrowthPagingEnd)->Name("Growth/PagingEnd")->Apply(EditorSizes)->Iterations(3);
BENCHMARK(BM_GrowthEditorSave)->Name("Growth/EditorSave")->Apply(EditorSizes)->Iterations(3);
BENCHMARK(BM_GrowthQuestionsDialog)
    ->Name("Growth/QuestionsDialog")
    ->Apply(EditorSizes)
    ->Iterations(1);
BENCHMARK(BM_GrowthSpelling)->Name("Growth/Spelling")->Apply(EditorSizes)->Iterations(3);

} // namespace
