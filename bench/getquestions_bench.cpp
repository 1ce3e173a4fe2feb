// Get Questions on large sections: picking 1,000 and more questions from a section of
// 10,000 with the duplicate check on (a tenth of the source repeats other questions in
// other letters' case, so the check has work to do), the pick from sections of 1,000 and
// 10,000 into a section already as large, reading and listing the source, and filling the
// Questions dialog's list. Run by hand:
//   QT_QPA_PLATFORM=offscreen ./build/bench/getquestions_bench
// The time per picked question must stay flat as the sizes grow tenfold (no quadratic
// duplicate test).
#include "editors/getquestions.h"
#include "editors/questionsdlg.h"
#include "model/essaydoc.h"
#include "model/qxidxdoc.h"
#include "fw/core/messagesink.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

QString Text(int i) {
    // Every tenth question repeats the one before it, upper-cased: a duplicate by case.
    if (i % 10 == 0 && i > 0)
        return Text(i - 1).toUpper();
    return QStringLiteral("Question %1: explain why the sky looks blue at noon and red at dusk.")
        .arg(i);
}

std::unique_ptr<CEssayDoc> Section(int count, int offset = 0) {
    auto doc = std::make_unique<CEssayDoc>(QString());
    for (int i = 0; i < count; ++i)
        doc->AddQuestion(Text(i + offset), QStringLiteral("Answer %1").arg(i));
    return doc;
}

// picks indexes spread evenly over count questions, ascending.
std::vector<int> Pick(int count, int picks) {
    std::vector<int> indexes;
    indexes.reserve(size_t(picks));
    for (int i = 0; i < picks; ++i)
        indexes.push_back(int(qint64(i) * count / picks));
    return indexes;
}

// range(0) questions picked from a section of 10,000 into an empty section.
void BM_PickFromTenThousand(benchmark::State& state) {
    const int picks = int(state.range(0));
    const auto source = Section(10000);
    const std::vector<int> indexes = Pick(10000, picks);
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<CEssayDoc>(QString());
        state.ResumeTiming();
        added = CGetQuestions::AppendQuestions(*target, *source, indexes, true).added;
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * picks);
    state.counters["added"] = added;
}
BENCHMARK(BM_PickFromTenThousand)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// 1,000 questions picked from a section of range(0) into a section that already holds
// range(0) other questions, all compared.
void BM_PickThousandIntoLargeSection(benchmark::State& state) {
    const int size = int(state.range(0));
    const auto source = Section(size);
    const std::vector<int> indexes = Pick(size, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        auto target = Section(size, 1000000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CGetQuestions::AppendQuestions(*target, *source, indexes, true));
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PickThousandIntoLargeSection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The source read from its file through the model and turned into the dialog's lines.
void BM_ReadAndListSource(benchmark::State& state) {
    const int size = int(state.range(0));
    QTemporaryDir dir;
    auto section = Section(size);
    section->SetFilePath(dir.filePath("SOURCE.001"));
    section->SaveFile();
    CQxIdxDoc test;
    test.SetNameAndDir(QStringLiteral("SOURCE"), dir.path() + u'/');
    test.AddSection(kEssay, qint16(size), QStringLiteral("Big"), QStringLiteral(".001"));
    for (auto _ : state) {
        auto source = CGetQuestions::ReadSection(test, kEssay, 0);
        benchmark::DoNotOptimize(CQuestionsDlg::ListedLines(CGetQuestions::QuestionLines(*source)));
    }
    state.SetItemsProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadAndListSource)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The Questions dialog made and filled with range(0) lines.
void BM_FillQuestionsDialog(benchmark::State& state) {
    const int size = int(state.range(0));
    const auto source = Section(size);
    const QStringList lines = CGetQuestions::QuestionLines(*source);
    for (auto _ : state) {
        CQuestionsDlg dlg;
        dlg.m_pList = &lines;
        dlg.m_strTypeName = QStringLiteral("Essay");
        dlg.ensureInitialized();
    }
    state.SetItemsProcessed(state.iterations() * size);
}
BENCHMARK(BM_FillQuestionsDialog)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

class SilentSink : public fw::MessageSink {
public:
    fw::Answer show(const fw::Message& message) override { return fw::SafeAnswer(message.buttons); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentSink sink;
    fw::ScopedMessageSink scoped(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
