// Start-up of the program against a minimal Qt program's empty main window (emptywindow,
// which links nothing of the program), each a process of its own from its start to its
// first idle moment, its closing not counted (the "ratio_to_empty_window" counter; goal <= 1.5).
// The program's run is what CQxApp::Run does up to its event loop. Run by hand, best under a
// display: DISPLAY=:N QT_QPA_PLATFORM=xcb ./build/bench/startup_bench
#include "app/qxapp.h"

#include "fw/core/recordingmessagesink.h"
#include "fw/ui/helpservice.h"
#include "fw/ui/ondemandhelpwindow.h"

#include "support/idlemark.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "--start=program";

// The child's part: start, then end at the first moment nothing is left to do.
int RunChild(int argc, char** argv) {
    QApplication qapp(argc, argv);
    // Posted once the start is done: a start may wait in an event loop of its own.
    const auto endWhenIdle = [&qapp] {
        QTimer::singleShot(0, &qapp, [] {
            benchtest::PrintIdleMark();
            QCoreApplication::exit(0);
        });
        return qapp.exec();
    };
    fw::RecordingMessageSink quiet;
    fw::ScopedMessageSink scoped(quiet);
    fw::OnDemandHelpWindow help(QStringLiteral(":/help"));
    fw::ScopedHelpService scopedHelp(help);
    CQxApp app;
    if (!app.InitInstance())
        return 1;
    return endWhenIdle();
}

double TimeChild(const QString& program, const QStringList& arguments) {
    const auto t0 = Clock::now();
    QProcess child;
    child.start(program, arguments);
    child.waitForFinished(60000);
    return benchtest::SecondsToIdle(child, t0);
}

void BM_StartUp(benchmark::State& state) {
    double ours = 0;
    double empty = 0;
    for (auto _ : state) {
        const double program =
            TimeChild(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kProgram)});
        ours += program;
        empty += TimeChild(QCoreApplication::applicationDirPath() + "/emptywindow", {});
        state.SetIterationTime(program);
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
    QTemporaryDir config;
    qputenv("QUENDRIX_CONFIG_DIR", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
