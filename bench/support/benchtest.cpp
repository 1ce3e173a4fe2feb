/*
 * Builds the sample test and runs the benchmarks for the benchmark programs. The test is made in
 * two passes: six section documents are filled in memory, then each is saved and recorded in the
 * caller's index under the same type number and extension. The runner creates an application
 * object and hands over to the variant that works inside an existing one.
 */
#include "support/benchtest.h"

#include "fw/core/recordingmessagesink.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/tfdoc.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace benchtest {

namespace {

// Long enough to wrap, with format codes as teachers type them.
QString text(int i) {
    return QStringLiteral("Question %1: which {!b!}one{!e!} of the following statements about "
                          "H{!e!}{!s!}2{!e!}O holds for the case described above, and why?")
        .arg(i);
}

} // namespace

void MakeSixSectionTest(const QString& folder, const QString& base,
                        const std::array<int, 6>& counts, CQxIdxDoc& test) {
    // No separator is added, so folder must end with one: "/tmp/x/" and "BIG" give
    // "/tmp/x/BIG.001".
    const QString stem = folder + base;
    const CMultQuestion::Choices choices = {"first choice", "a second, longer choice", "third",
                                            "the fourth choice of five", "none of the above"};
    CEssayDoc essay(stem + ".001");
    CMultDoc mult(stem + ".002");
    CMatchDoc match(stem + ".003");
    CTfDoc tf(stem + ".004");
    CIdentDoc ident(stem + ".005");
    CGroupDoc group(stem + ".006");
    for (int i = 0; i < counts[0]; ++i)
        essay.AddQuestion(text(i), "An answer of a few words.");
    for (int i = 0; i < counts[1]; ++i)
        mult.AddQuestion(text(i), choices, i % 5);
    for (int i = 0; i < counts[2]; ++i)
        match.AddQuestion(QStringLiteral("Term %1").arg(i), QStringLiteral("Meaning %1").arg(i),
                          851400000 + i);
    for (int i = 0; i < counts[3]; ++i)
        tf.AddQuestion(text(i), i % 2 ? "1" : "0");
    for (int i = 0; i < counts[4]; ++i)
        ident.AddQuestion(text(i), "A thing");
    // The answer groups count towards counts[5]: 166 gives 17 groups (i = 0, 10 ... 160) and 149
    // questions.
    for (int i = 0; i < counts[5]; ++i) {
        if (i % 10 == 0)
            group.AddQuestion("[~ANSWER~]", choices, 0);
        else
            group.AddQuestion(text(i), choices, i % 5);
    }
    // The position here is the type number stored in the index, and position + 1 is the extension,
    // so the order must match the file names above: match is type 2 in ".003".
    CSectionDoc* docs[] = {&essay, &mult, &match, &tf, &ident, &group};
    test.SetNameAndDir(base, folder);
    test.SetDefaultPageSettings();
    for (int t = 0; t < 6; ++t) {
        docs[t]->SaveFile();
        test.AddSection(qint16(t), qint16(counts[size_t(t)]),
                        QStringLiteral("Section %1").arg(t + 1),
                        QStringLiteral(".00%1").arg(t + 1));
    }
}

int RunBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunBenchmarksInApp(argc, argv);
}

int RunBenchmarksInApp(int& argc, char** argv) {
    // Declared before the guard, so the sink outlives it.
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink guard(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchtest
