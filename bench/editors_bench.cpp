// The Essay view on a section of 10,000 questions: opening it from its file into a shown
// window, paging the shown window from the first page to the last with PgDn (each page
// painted), and saving the section after an edit, with a plain write of the same bytes as
// the "ratio" counter (1.0 = as fast as the plain write).
// Run by hand: QT_QPA_PLATFORM=offscreen ./build/bench/editors_bench
#include "support/benchtest.h"

#include "editors/essayview.h"
#include "model/essaydoc.h"
#include "fw/ui/questionedit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kQuestions = 10000;

std::unique_ptr<CEssayDoc> makeSection(const QString& path, int count = kQuestions) {
    auto doc = std::make_unique<CEssayDoc>(path);
    for (int i = 1; i <= count; ++i)
        doc->AddQuestion(QStringLiteral("Question %1: explain the idea in a few sentences.").arg(i),
                         QStringLiteral("Answer %1").arg(i));
    doc->SetTitle(QStringLiteral("BIG.001"));
    return doc;
}

void BM_OpenEssayView(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BIG.001");
    makeSection(path)->SaveFile();
    for (auto _ : state) {
        CEssayDoc doc(path);
        doc.LoadFile(kQuestions);
        CEssayView view;
        view.SetDocument(&doc);
        view.OnInitialUpdate();
        view.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.first());
    }
}
BENCHMARK(BM_OpenEssayView)->Unit(benchmark::kMicrosecond);

// One iteration is one PgDn; at the last page the view goes back to the first by Top. Run
// on two section sizes: the time per move must not grow with the size.
void BM_PageDownThroughSection(benchmark::State& state) {
    QTemporaryDir dir;
    const int count = int(state.range(0));
    auto doc = makeSection(dir.filePath("BIG.001"), count);
    CEssayView view;
    view.SetDocument(doc.get());
    view.OnInitialUpdate();
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (view.first() >= count - 2)
            view.OnVScroll(fw::ScrollCode::Top, 0);
        view.OnPageDown();
        QApplication::processEvents(); // the page painted, as a shown window paints it
        benchmark::DoNotOptimize(view.first());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PageDownThroughSection)->Arg(100)->Arg(kQuestions)->Unit(benchmark::kMicrosecond);

void BM_StoreEditAndSave(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BIG.001");
    auto doc = makeSection(path);
    CEssayView view;
    view.SetDocument(doc.get());
    view.OnInitialUpdate();
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        view.box(1)->textCursor().insertText(QStringLiteral("x"));
        const auto t0 = Clock::now();
        doc->OnSaveDocument(path);
        const auto t1 = Clock::now();
        QFile saved(path);
        saved.open(QIODevice::ReadOnly);
        const QByteArray bytes = saved.readAll();
        saved.close();
        const auto t2 = Clock::now();
        QFile plainFile(dir.filePath("PLAIN.001"));
        plainFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        plainFile.write(bytes);
        plainFile.close();
        const auto t3 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["ratio_to_plain_write"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_StoreEditAndSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchtest::RunBenchmarksInApp(argc, argv);
}
