// Start-up of the program against a minimal Qt program's empty main window (emptywindow,
// which links nothing of the program), each a process of its own from its start to its
// first idle moment after its main window painted, its closing not counted (the
// "ratio_to_empty_window" counter; goal <= 1.5). The program's run is the program's own
// start, CQxApp::Run. Run by hand, best under a display:
// DISPLAY=:N QT_QPA_PLATFORM=xcb ./build/bench/startup_bench
#include "app/qxapp.h"

#include "support/startmark.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "--start=program";

// The child's part: the program's start with the command line a user gives (none), ended
// at its first idle moment once its window painted.
int RunChild(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], kProgram) != 0)
            arguments.push_back(argv[i]);
    const int count = int(arguments.size());
    arguments.push_back(nullptr);
    qAddPreRoutine(benchtest::EndAtFirstIdleAfterPaint);
    return CQxApp::Run(count, arguments.data());
}

double TimeChild(const QString& program, const QStringList& arguments) {
    const auto t0 = Clock::now();
    QProcess child;
    child.start(program, arguments);
    child.waitForFinished(60000);
    return benchtest::SecondsToIdle(child, t0);
}

void BM_StartUp(benchmark::State& state) {
    const QString program = QCoreApplication::applicationFilePath();
    // The first start ever registers the file types with the desktop; the ones timed are
    // the starts a teacher makes every week.
    TimeChild(program, {QString::fromLatin1(kProgram)});
    double ours = 0;
    double empty = 0;
    for (auto _ : state) {
        const double seconds = TimeChild(program, {QString::fromLatin1(kProgram)});
        ours += seconds;
        empty += TimeChild(QCoreApplication::applicationDirPath() + "/emptywindow", {});
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_empty_window"] = ours / empty;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kProgram) == 0)
            return RunChild(argc, argv);
    // Settings, desktop files and the single-instance socket of its own.
    QTemporaryDir config;
    QTemporaryDir data;
    qputenv("QUENDRIX_CONFIG_DIR", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
