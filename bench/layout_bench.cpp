// Layout of a 1,000-question test (six sections, every type) on the fixed-metric device,
// in each output type. Run by hand: ./build/bench/layout_bench
#include "print/fakeprintdevice.h"
#include "print/printlayout.h"

#include "fw/core/recordingmessagesink.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/tfdoc.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kQuestions = 1000;
constexpr int kSections = 6;

QString Text(int i) {
    return QStringLiteral("Question %1: which {!b!}one{!e!} of the following statements about "
                          "H{!e!}{!s!}2{!e!}O holds for the case described above, and why?")
        .arg(i);
}

// A test of one section of each type sharing the questions, in the folder.
std::unique_ptr<CQxIdxDoc> MakeTest(const QTemporaryDir& dir) {
    const QString base = dir.filePath("BIG");
    const CMultQuestion::Choices choices = {"first choice", "a second, longer choice",
                                            "third", "the fourth choice of five", "fifth"};
    CEssayDoc essay(base + ".001");
    CMultDoc mult(base + ".002");
    CMatchDoc match(base + ".003");
    CTfDoc tf(base + ".004");
    CIdentDoc ident(base + ".005");
    CGroupDoc group(base + ".006");
    const std::array<int, kSections> counts = {167, 167, 166, 167, 167, 166};
    for (int i = 0; i < counts[0]; ++i)
        essay.AddQuestion(Text(i), "An answer of a few words.");
    for (int i = 0; i < counts[1]; ++i)
        mult.AddQuestion(Text(i), choices, i % 5);
    for (int i = 0; i < counts[2]; ++i)
        match.AddQuestion(QStringLiteral("Term %1").arg(i), QStringLiteral("Meaning %1").arg(i),
                          851400000 + i);
    for (int i = 0; i < counts[3]; ++i)
        tf.AddQuestion(Text(i), i % 2 ? "1" : "0");
    for (int i = 0; i < counts[4]; ++i)
        ident.AddQuestion(Text(i), "A thing");
    for (int i = 0; i < counts[5]; ++i) {
        if (i % 10 == 0)
            group.AddQuestion("[~ANSWER~]", choices, 0);
        else
            group.AddQuestion(Text(i), choices, i % 5);
    }
    CSectionDoc* docs[kSections] = {&essay, &mult, &match, &tf, &ident, &group};
    auto test = std::make_unique<CQxIdxDoc>();
    test->SetNameAndDir("BIG", dir.path() + '/');
    test->SetDefaultPageSettings();
    CPageSettings settings;
    test->GetPageSettings(settings);
    settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Times New Roman");
    settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -50;
    settings.m_strTitle = "Benchmark";
    for (int t = 0; t < kSections; ++t) {
        docs[t]->SaveFile();
        test->AddSection(qint16(t), qint16(counts[size_t(t)]), QStringLiteral("Section %1").arg(t + 1),
                         QStringLiteral(".00%1").arg(t + 1));
    }
    settings.m_nOutputType = 0;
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
        items = layout.m_printItems.size();
        pages = layout.m_nPageCount;
    }
    state.counters["items"] = double(items);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutTest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink guard(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
