// Open and save of a large test, and copying a section file against a plain file copy.
// Run by hand: ./build/bench/model_bench
#include "support/benchtest.h"

#include "model/qxidxdoc.h"
#include "model/sectiondoc.h"
#include "model/sectionfilecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kQuestions = 1000;

// A test of six sections, one of each type, of kQuestions questions each, saved.
QString makeTest(const QTemporaryDir& dir) {
    CQxIdxDoc test;
    benchtest::MakeSixSectionTest(
        dir.path() + u'/', "BIG",
        {kQuestions, kQuestions, kQuestions, kQuestions, kQuestions, kQuestions}, test);
    test.OnSaveDocument(dir.filePath("BIG.idx"));
    return dir.filePath("BIG.idx");
}

void BM_OpenTestAndSections(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = makeTest(dir);
    for (auto _ : state) {
        CQxIdxDoc test;
        test.OnOpenDocument(path);
        int total = 0;
        for (const auto& section : test.Sections()) {
            auto doc = CSectionDoc::Create(section->GetType(), test.GetSectionPath(*section));
            doc->LoadFile(section->GetCount());
            total += doc->GetQuestionCount();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_OpenTestAndSections)->Unit(benchmark::kMillisecond);

void BM_SaveTestAndSections(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = makeTest(dir);
    CQxIdxDoc test;
    test.OnOpenDocument(path);
    std::vector<std::unique_ptr<CSectionDoc>> docs;
    for (const auto& section : test.Sections()) {
        docs.push_back(CSectionDoc::Create(section->GetType(), test.GetSectionPath(*section)));
        docs.back()->LoadFile(section->GetCount());
    }
    for (auto _ : state) {
        for (auto& doc : docs)
            doc->SaveFile();
        test.OnSaveDocument(path);
    }
}
BENCHMARK(BM_SaveTestAndSections)->Unit(benchmark::kMillisecond);

// CopySectionFile on 10 MB, with the time of a plain file copy of the same bytes as the
// "ratio" counter (1.0 = as fast as a plain copy).
void BM_CopySectionFile10MB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString src = dir.filePath("SRC.001");
    {
        QFile f(src);
        f.open(QIODevice::WriteOnly);
        const QByteArray line = QByteArray("a line of a large section file\r\n").repeated(1000);
        for (qint64 n = 0; n < 10 * 1024 * 1024; n += line.size())
            f.write(line);
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        CopySectionFile(src, dir.filePath("DST.001"));
        auto t1 = Clock::now();
        QFile::remove(dir.filePath("CP.001"));
        QFile::copy(src, dir.filePath("CP.001"));
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio_to_plain_copy"] = plain > 0 ? ours / plain : 0;
    state.SetBytesProcessed(state.iterations() * QFileInfo(src).size());
}
BENCHMARK(BM_CopySectionFile10MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchtest::RunBenchmarks(argc, argv);
}
