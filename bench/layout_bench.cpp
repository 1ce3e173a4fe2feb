// Layout of a 1,000-question test (six sections, every type) on the fixed-metric device,
// in each output type. Run by hand: ./build/bench/layout_bench
#include "support/benchtest.h"

#include "print/fakeprintdevice.h"
#include "print/printlayout.h"

#include "model/qxidxdoc.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A test of one section of each type, with a normal print font, in the folder.
std::unique_ptr<CQxIdxDoc> MakeTest(const QTemporaryDir& dir) {
    auto test = std::make_unique<CQxIdxDoc>();
    benchtest::MakeSixSectionTest(dir.path() + u'/', "BIG", {167, 167, 166, 167, 167, 166}, *test);
    CPageSettings settings;
    test->GetPageSettings(settings);
    settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Times New Roman");
    settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -50;
    settings.m_strTitle = "Benchmark";
    test->SetPageSettings(settings);
    return test;
}

void BM_LayoutTest(benchmark::State& state) {
    QTemporaryDir dir;
    const std::unique_ptr<CQxIdxDoc> test = MakeTest(dir);
    CPageSettings settings;
    test->GetPageSettings(settings);
    settings.m_nOutputType = qint16(state.range(0));
    test->SetPageSettings(settings);
    size_t items = 0;
    int pages = 0;
    for (auto _ : state) {
        FakePrintDevice dc;
        CPrintLayout layout;
        benchmark::DoNotOptimize(layout.print_test(dc, *test));
        items = layout.Items().size();
        pages = layout.PageCount();
    }
    state.counters["items"] = double(items);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutTest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchtest::RunBenchmarks(argc, argv);
}
