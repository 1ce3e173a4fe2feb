// Layout of a 1,000-question test (six sections, every type) on the fixed-metric device,
// in each output type; and of one long text (100 KB and 1 MB) of plain words, of words with
// format codes, of one word without a blank and of one word of codes, where the time must
// grow with the text's length and no faster. Run by hand: ./build/bench/layout_bench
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
        items = size_t(layout.ItemList().size());
        pages = layout.PageCount();
    }
    state.counters["items"] = double(items);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutTest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A text of about `bytes` characters: plain words (kind 0), words of which every eighth
// starts a bold run up to the next end code (1), one word without a blank (2), or one word
// of format codes only with a letter after every hundredth (3).
QString LongText(qsizetype bytes, int kind) {
    const QString word = QStringLiteral("lorem ");
    const QString bold = QStringLiteral("{!b!}ipsum dolor{!e!} ");
    QString text;
    text.reserve(bytes + bold.size());
    for (int i = 0; text.size() < bytes; ++i) {
        if (kind == 2)
            text += QStringLiteral("abcdefghij");
        else if (kind == 3)
            text += i % 100 == 99 ? QStringLiteral("x") : QStringLiteral("{!b!}");
        else
            text += kind == 1 && i % 8 == 0 ? bold : word;
    }
    return text;
}

void BM_LayoutLongText(benchmark::State& state) {
    CPageSettings settings;
    settings.SetDefaults();
    settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Times New Roman");
    settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -50;
    const QString text = LongText(state.range(0), int(state.range(1)));
    size_t items = 0;
    for (auto _ : state) {
        FakePrintDevice dc;
        CPrintLayout layout;
        layout.StartRun(dc, settings);
        benchmark::DoNotOptimize(layout.print_text(text, 0, 0));
        items = size_t(layout.ItemList().size());
    }
    state.counters["items"] = double(items);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LayoutLongText)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 3}})
    ->ArgNames({"chars", "kind"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchtest::RunBenchmarks(argc, argv);
}
