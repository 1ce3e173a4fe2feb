// Generating 99 batch tests from a six-section test of 1,200 questions, against writing the
// same output bytes plainly (the "ratio_to_plain_copy" counter; 1.0 = as fast as the writes
// alone). Run by hand: ./build/bench/batch_bench
#include "support/benchtest.h"

#include "fw/core/clock.h"
#include "fw/core/filehelpers.h"
#include "fw/core/wholefilewrite.h"
#include "model/batchfiles.h"
#include "model/batchgenerator.h"
#include "model/qxidxdoc.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

constexpr int kPerSection = 200; // six sections: 1,200 questions
constexpr int kTests = 99;

// Each file replaced whole through a temporary file, as the generator writes them.
void writePlainly(const std::vector<std::pair<QString, QByteArray>>& files) {
    for (const auto& [path, bytes] : files) {
        fw::WriteWholeFile(path, bytes);
    }
}

void BM_GenerateBatch99(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    CQxIdxDoc test;
    benchtest::MakeSixSectionTest(
        folder, "BIG",
        {kPerSection, kPerSection, kPerSection, kPerSection, kPerSection, kPerSection}, test);
    fw::FakeClock clock(1700000000);
    fw::ScopedClock clockScope(clock);
    const std::vector<int> counts(6, 150);

    // The output once, to have the bytes a plain writer would write.
    CBatchGenerator generator(test);
    const CBatchGenerator::Outcome first = generator.GenerateBatch(kTests, counts, true, true);
    if (!first.Complete()) {
        state.SkipWithError("generation failed");
        return;
    }
    std::vector<std::pair<QString, QByteArray>> files;
    qint64 bytes = 0;
    for (const QString& path : first.written) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.emplace_back(dir.path() + QStringLiteral("/plain-") + fw::FileNamePart(path),
                           f.readAll());
        bytes += files.back().second.size();
    }

    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(generator.GenerateBatch(kTests, counts, true, true));
        const auto t1 = Clock::now();
        writePlainly(files);
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio_to_plain_copy"] = plain > 0 ? ours / plain : 0;
    state.counters["files"] = double(files.size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_GenerateBatch99)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchtest::RunBenchmarks(argc, argv);
}
