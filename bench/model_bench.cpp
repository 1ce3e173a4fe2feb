// Open and save of a large test, and copying a section file against a plain file copy.
// Run by hand: ./build/bench/model_bench
#include "fw/core/recordingmessagesink.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/sectionfilecopy.h"
#include "model/tfdoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace {

constexpr int kQuestions = 1000;

QString text(int i) {
    return QStringLiteral("Question %1: {!b!}which{!e!} of these holds for the case given above?").arg(i);
}

// A test of six sections, one of each type, of kQuestions questions each.
QString makeTest(const QTemporaryDir& dir) {
    const QString base = dir.filePath("BIG");
    const std::array<QString, 5> choices = {"first", "second", "third", "fourth", "fifth"};
    CEssayDoc essay(base + ".001");
    CMultDoc mult(base + ".002");
    CMatchDoc match(base + ".003");
    CTfDoc tf(base + ".004");
    CIdentDoc ident(base + ".005");
    CGroupDoc group(base + ".006");
    for (int i = 0; i < kQuestions; ++i) {
        essay.AddQuestion(text(i), "An answer");
        mult.AddQuestion(text(i), choices, i % 5);
        match.AddQuestion(text(i), "match", 851400000 + i);
        tf.AddQuestion(text(i), i % 2 ? "1" : "0");
        ident.AddQuestion(text(i), "thing");
        if (i % 10 == 0)
            group.AddQuestion("[~ANSWER~]", choices, 0);
        else
            group.AddQuestion(text(i), choices, i % 5);
    }
    CSectionDoc* docs[] = {&essay, &mult, &match, &tf, &ident, &group};
    CQxIdxDoc test;
    test.SetNameAndDir("BIG", dir.path() + '/');
    test.SetDefaultPageSettings();
    for (int t = 0; t < 6; ++t) {
        docs[t]->SaveFile();
        test.AddSection(qint16(t), kQuestions, QStringLiteral("Section %1").arg(t + 1),
                        QStringLiteral(".00%1").arg(t + 1));
    }
    test.OnSaveDocument(base + ".idx");
    return base + ".idx";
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
    QCoreApplication app(argc, argv);
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink guard(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
