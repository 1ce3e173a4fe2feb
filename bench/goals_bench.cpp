// The program's speed and memory goals in one run, each as a ratio to its floor measured in
// turn in the same process (absolute times vary between runs far more than ratios):
//   Goal/Batch          99 batch tests of a 6 x 200 test over the last run's files
//                       vs rm of those files + a plain copy of the output + one sync  <= 1.2
//   Goal/LayoutOnQt     layout of 1,000 questions on the Qt (PDF) device
//                       vs the same layout on a fixed-metric device that records nothing
//   Goal/PrintPdf       print of a test to PDF vs QPainter drawing its items ratio <= 2
//   Goal/Save           save of 6 x 1,000 questions vs write + fsync + rename of the bytes <= 3
//   Goal/PeakMemory     peak memory of opening and printing to PDF 100,000 questions on the
//                       Qt device, in a freshly started process, above the same program
//                       started idle, / their files                                     <= 4
//   Goal/StartUp        the program's start to its main window shown, painted and idle
//                       vs a minimal Qt program's empty main window, each a new process
//                       timed to that moment (closing is no part of a start)         <= 1.5;
//                       beside it, skeletonwindow (the parts of the first screen from Qt
//                       alone) against the same floor and the program against it
// and the editors' goals (goals/editorgoals.cpp); then the time of open, save, layout,
// print, batch and the editors' commands from 100 (1,000) to 100,000 questions, with the
// exponent of a log-log fit of time against questions printed at the end (<= 1.1).
// Run by hand: ./build/bench/goals_bench (several minutes; --benchmark_filter to pick).
// Goal/StartUp runs under X: the display in DISPLAY, else an Xvfb of its own, else offscreen
// (its label says which); a QT_QPA_PLATFORM given is used as it stands.
#include "goals/growth.h"
#include "support/benchtest.h"
#include "support/idlemark.h"

#include "fw/core/clock.h"
#include "fw/core/filehelpers.h"
#include "model/batchgenerator.h"
#include "model/qxidxdoc.h"
#include "model/sectiondoc.h"
#include "print/fakeprintdevice.h"
#include "print/printjob.h"
#include "print/printlayout.h"
#include "print/qtprintdevice.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A saved test of six sections holding `questions` questions in all, with a normal font,
// made once per size for the whole run.
struct Fixture {
    // Owns the folder on disk. The fixtures sit in a static map, so the folder outlives the
    // benchmarks that open files in it and goes when the program exits normally.
    QTemporaryDir dir;
    QString index;
    // Total size of the files in the folder when the fixture was made; later saves do not update
    // it. The memory goal divides by it.
    qint64 fileBytes = 0;
};

// The reference stays valid for the rest of the run, because the map holds the fixture by pointer
// and nothing erases it. Benchmarks of the same size share one folder, so what one of them writes
// there is what the next one opens.
Fixture& FixtureOf(int questions) {
    static std::map<int, std::unique_ptr<Fixture>> made;
    // Indexing adds a null pointer for a size not seen before. Since f refers to the map's own
    // slot, the assignment below also fills the cache.
    std::unique_ptr<Fixture>& f = made[questions];
    if (f)
        return *f;
    f = std::make_unique<Fixture>();
    std::array<int, 6> counts{};
    // The remainder goes one by one to the first sections. For 1,000 questions, 1000 / 6 is 166
    // with 4 over, so four sections get 167 and two get 166, which adds up to 1,000 again.
    for (int t = 0; t < 6; ++t)
        counts[size_t(t)] = questions / 6 + (t < questions % 6 ? 1 : 0);
    CQxIdxDoc test;
    benchtest::MakeSixSectionTest(f->dir.path() + u'/', "BIG", counts, test);
    CPageSettings settings;
    test.GetPageSettings(settings);
    settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Liberation Serif");
    // QuietDevice takes the absolute value, so there this font is 50 units high and each character
    // 25 wide.
    settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -50;
    settings.m_strTitle = "Benchmark";
    test.SetPageSettings(settings);
    f->index = f->dir.filePath("BIG.idx");
    // Must come before the sizes are summed, so that the index with these page settings is on disk
    // and counted.
    test.OnSaveDocument(f->index);
    for (const QFileInfo& info : QDir(f->dir.path()).entryInfoList(QDir::Files))
        f->fileBytes += info.size();
    return *f;
}

std::unique_ptr<CQxIdxDoc> OpenTest(const Fixture& f) {
    auto test = std::make_unique<CQxIdxDoc>();
    test->OnOpenDocument(f.index);
    return test;
}

// Loads the sections in the order the index lists them. The question count comes from the index,
// so the test must be open before this is called.
std::vector<std::unique_ptr<CSectionDoc>> OpenSections(const CQxIdxDoc& test) {
    std::vector<std::unique_ptr<CSectionDoc>> docs;
    for (const auto& section : test.Sections()) {
        docs.push_back(CSectionDoc::Create(section->GetType(), test.GetSectionPath(*section)));
        docs.back()->LoadFile(section->GetCount());
    }
    return docs;
}

// Letter less a quarter inch on each side leaves 8.0 x 10.5 inches, which is 4800 x 6300 units at
// 600 per inch: the same area the fixed-metric devices report. Change the two together, or the
// layouts compared no longer fill the same page.
void SetPdfPage(QPdfWriter& writer) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

// A page like the printed one whose bytes go nowhere: what the layout measures on.
class StandInPage {
public:
    StandInPage() {
        // The buffer is opened before the writer gets it, since the writer needs a device it can
        // write to.
        m_discard.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_discard);
        SetPdfPage(*m_writer);
    }
    QPdfWriter& writer() { return *m_writer; }

private:
    // Declared before the writer so that it is destroyed after it: the writer keeps a pointer to
    // this buffer and may still write while closing.
    QBuffer m_discard;
    std::unique_ptr<QPdfWriter> m_writer;
};

// ---------------------------------------------------------------------------------------
// Floors

QByteArray ReadAll(const QString& path) {
    // A file that can't be opened gives the same empty result as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// write may take fewer bytes than asked, hence the loop: if 60 of 100 bytes go out, the next call
// starts at offset 60 and asks for 40. A zero or negative result ends the loop without a report to
// the caller.
void WriteFd(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w <= 0)
            return;
        done += w;
    }
}

// What cp does without cloning: read each file, write it anew.
void PlainCopy(const QStringList& sources, const QString& folder) {
    // Reading the source is part of this floor, unlike in WriteSyncRename, which gets its bytes
    // already in memory.
    for (const QString& src : sources) {
        const QByteArray bytes = ReadAll(src);
        const QByteArray to = QFile::encodeName(folder + u'/' + fw::FileNamePart(src));
        // O_TRUNC lets each iteration write over the copies left by the one before.
        const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        WriteFd(fd, bytes);
        ::close(fd);
    }
}

// Each file as a careful writer replaces it: a temporary file, written, flushed, renamed.
void WriteSyncRename(const std::vector<std::pair<QString, QByteArray>>& files) {
    // The flush stands between write and rename, so the final name is not switched to the new file
    // before its data has been flushed.
    for (const auto& [path, bytes] : files) {
        const QByteArray to = QFile::encodeName(path);
        // The temporary file lies beside its target because rename can't move a file to another
        // file system.
        const QByteArray temp = to + ".tmp";
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        WriteFd(fd, bytes);
        ::fdatasync(fd);
        ::close(fd);
        ::rename(temp.constData(), to.constData());
    }
}

// What rm does to a folder's files.
void RemoveFiles(const QString& folder) {
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        ::unlink(QFile::encodeName(info.filePath()).constData());
}

// Pairs each file's contents with a path of the same name in another folder. Callers do this
// before their timed loop, so the reads stay out of the floor.
std::vector<std::pair<QString, QByteArray>> FilesIn(const QStringList& paths,
                                                    const QString& folder) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& path : paths)
        files.emplace_back(folder + u'/' + fw::FileNamePart(path), ReadAll(path));
    return files;
}

// The items of a laid-out job drawn straight with QPainter: each style's font, the
// baseline under the given top, a new page at each page break.
void DrawItems(const std::vector<CPrintItem>& items, const std::map<int, QFont>& fonts,
               const QString& pdf) {
    // The items come from a layout made beforehand, so this floor holds the cost of fonts, drawing
    // and writing the PDF but none of the layout.
    QPdfWriter writer(pdf);
    SetPdfPage(writer);
    // Item positions are in units of this resolution. It is set before the painter starts and
    // before the ascents are measured, as both depend on it.
    writer.setResolution(QtPrintDevice::kResolution);
    QPainter painter(&writer);
    // drawText places the baseline at the given point, while an item stores the top of its text.
    // With a top of 300 and an ascent of 40 the text is drawn at 340. Measuring once per style
    // keeps that work out of the item loop.
    std::map<int, int> ascents;
    for (const auto& [style, font] : fonts)
        ascents[style] = QFontMetrics(font, &writer).ascent();
    // The first item drawn must have a style other than this value, or it would be drawn before a
    // font was set.
    int style = -100;
    // A new PDF already has its first page, so items on page 1 ask for no new one.
    int page = 1;
    for (const CPrintItem& item : items) {
        // The page changes when the item's page number does. This is tested before the skip below,
        // so an item that draws nothing can still start a page.
        if (item.m_nPage != page) {
            writer.newPage();
            page = item.m_nPage;
        }
        if (item.IsPageBreak() || item.m_nStyle == kStyleBitmap)
            continue;
        if (item.m_nStyle != style) {
            style = item.m_nStyle;
            const auto font = fonts.find(style);
            // A style without an entry falls back to the normal font. The map must hold
            // kStyleNormal, because at throws when the key is absent.
            painter.setFont(font != fonts.end() ? font->second : fonts.at(kStyleNormal));
        }
        painter.drawText(QPoint(item.m_x, item.m_y + ascents[style]), item.m_strText);
    }
    painter.end();
}

// The fake device serves just to have the print fonts created from the page settings; their
// descriptions are then turned into Qt fonts for the given device at the print resolution.
std::map<int, QFont> FontsOfStyles(const CQxIdxDoc& test, const QPaintDevice& device) {
    CPageSettings settings;
    test.GetPageSettings(settings);
    FakePrintDevice dc;
    CPrintFonts fonts;
    create_print_fonts(dc, fonts, settings);
    std::map<int, QFont> out;
    for (int style : {kStyleNormal, kStyleUnderline, kStyleBold, kStyleItalic, kStyleInstructions,
                      kStyleSubscript, kStyleSuperscript, kStyleHeading})
        out[style] = QtPrintDevice::FontFromLogFont(fonts.Font(CPrintFonts::SlotForStyle(style)),
                                                    &device, QtPrintDevice::kResolution);
    return out;
}

// ---------------------------------------------------------------------------------------
// What the program does

// Print as the program prints: laid out on a stand-in of the page, drawn into the PDF.
int PrintToPdf(const CQxIdxDoc& test, const QString& pdf) {
    PrintJob job(test);
    StandInPage standIn;
    QtPrintDevice measuring(standIn.writer());
    // On failure this returns 0 pages before the writer for the output file has been made.
    if (!job.Begin(measuring))
        return 0;
    QPdfWriter writer(pdf);
    SetPdfPage(writer);
    QtPrintDevice device(writer);
    job.Print(device, 1, job.PageCount());
    // Read before End, while the job is still open.
    const int pages = job.PageCount();
    job.End(device);
    device.Finish();
    return pages;
}

size_t LayOutOnQt(const CQxIdxDoc& test) {
    StandInPage standIn;
    QtPrintDevice dc(standIn.writer());
    CPrintLayout layout;
    layout.print_test(dc, test);
    return size_t(layout.ItemList().size());
}

// The fixed metrics of the fake device without its record of every call, so the memory
// measured is the layout's own.
class QuietDevice : public PrintDevice {
public:
    int HorzRes() const override { return 4800; }
    int VertRes() const override { return 6300; }
    int Resolution() const override { return 600; }
    bool CreateFont(FontSlot slot, const LogFont& font) override {
        // Font heights may be negative, so the sign is dropped: -50 is stored as 50. A height of 0
        // becomes 50 too, which keeps lines and characters from having no size.
        m_heights[size_t(slot)] = font.lfHeight == 0 ? 50 : std::abs(font.lfHeight);
        return true;
    }
    bool SelectFont(FontSlot slot) override {
        m_height = m_heights[size_t(slot)];
        return true;
    }
    // Resets just the selected height. The heights stored per slot stay until CreateFont replaces
    // them.
    void DeleteFonts() override { m_height = 50; }
    // Derived from the selected height in whole units: 50 gives 50, 0, 25 and 40.
    TextMetrics Metrics() const override { return {m_height, 0, m_height / 2, m_height * 4 / 5}; }
    // Each character is half the font height wide, whatever it is: 10 characters at height 50
    // measure 250. No font is consulted, so no glyph data adds to the memory measured.
    int TextExtent(QStringView text) const override { return int(text.size()) * (m_height / 2); }
    bool TextOut(int, int, QStringView) override { return true; }
    bool DrawImage(const QRect&, const QImage&) override { return true; }
    bool NewPage() override { return true; }
    bool Failed() const override { return false; }

private:
    // Seven starting heights: with fewer slots this would not compile, and with more the extra
    // slots would start at 0.
    std::array<int, kFontSlotCount> m_heights{50, 50, 50, 50, 50, 50, 50};
    int m_height = 50;
};

size_t LayOutQuietly(const CQxIdxDoc& test) {
    QuietDevice dc;
    CPrintLayout layout;
    layout.print_test(dc, test);
    return size_t(layout.ItemList().size());
}

void SaveAll(CQxIdxDoc& test, std::vector<std::unique_ptr<CSectionDoc>>& docs) {
    // The sections are written first and the index last. The documents were loaded from the
    // fixture, so a save puts the test back where it came from.
    for (auto& doc : docs)
        doc->SaveFile();
    test.OnSaveDocument(test.GetPathName());
}

QStringList TestFiles(const Fixture& f) {
    QStringList paths;
    // The name filter leaves out files in the shared folder that don't belong to the test under
    // this name.
    for (const QFileInfo& info : QDir(f.dir.path()).entryInfoList({"BIG.*"}, QDir::Files))
        paths << info.filePath();
    return paths;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// ---------------------------------------------------------------------------------------
// The goals

void BM_GoalBatch(benchmark::State& state) {
    const int questions = int(state.range(0));
    const int tests = int(state.range(1));
    Fixture& f = FixtureOf(questions);
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    fw::FakeClock clock(1700000000);
    fw::ScopedClock clockScope(clock);
    const std::vector<int> counts(6, std::max(1, questions / 8));
    CBatchGenerator generator(*test);
    const CBatchGenerator::Outcome first = generator.GenerateBatch(tests, counts, true, true);
    if (!first.Complete()) {
        state.SkipWithError("generation failed");
        return;
    }
    // The floor does the program's file work plainly: the last run's files removed, the
    // same output copied from a folder beside it, one flush.
    QTemporaryDir source;
    QTemporaryDir copies;
    const auto files = FilesIn(first.written, source.path());
    qint64 bytes = 0;
    for (const auto& file : files) {
        bytes += file.second.size();
        WriteSyncRename({file});
    }
    QStringList sources;
    for (const auto& file : files)
        sources << file.first;
    PlainCopy(sources, copies.path());
    // Both sides start from files on the disk: neither flushes what the setup left, and
    // each goes first every other time, so neither pays the other's leftover work (the
    // discards of deleted blocks come with a later flush).
    ::sync();
    const auto floorRun = [&] {
        const auto t0 = Clock::now();
        RemoveFiles(copies.path());
        PlainCopy(sources, copies.path());
        ::sync();
        return Seconds(t0, Clock::now());
    };
    double ours = 0, floor = 0;
    std::vector<double> oursEach, floorEach;
    int turn = 0;
    for (auto _ : state) {
        const bool floorFirst = turn++ % 2 == 1;
        if (floorFirst)
            floorEach.push_back(floorRun());
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(generator.GenerateBatch(tests, counts, true, true));
        oursEach.push_back(Seconds(t0, Clock::now()));
        if (!floorFirst)
            floorEach.push_back(floorRun());
        ours += oursEach.back();
        floor += floorEach.back();
        state.SetIterationTime(oursEach.back());
    }
    state.counters["ratio_to_rm_cp_sync"] = ours / floor;
    // A flush also waits for whatever else the machine wrote meanwhile; the medians pass
    // over the runs that met such a burst.
    state.counters["ratio_of_medians"] = Median(oursEach) / Median(floorEach);
    state.counters["files"] = double(files.size());
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_GoalBatch)
    ->Name("Goal/Batch")
    ->Args({1200, 99})
    ->ArgNames({"questions", "tests"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

void BM_GoalLayoutOnQt(benchmark::State& state) {
    Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    double ours = 0, fixed = 0;
    size_t items = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        items = LayOutOnQt(*test);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(LayOutQuietly(*test));
        const auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        fixed += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["ratio_to_fixed_metrics"] = ours / fixed;
    state.counters["items"] = double(items);
}
BENCHMARK(BM_GoalLayoutOnQt)
    ->Name("Goal/LayoutOnQt")
    ->Arg(1000)
    ->ArgName("questions")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_GoalPrintPdf(benchmark::State& state) {
    Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    QTemporaryDir out;
    std::vector<CPrintItem> items;
    {
        StandInPage standIn;
        QtPrintDevice dc(standIn.writer());
        PrintJob job(*test);
        job.Begin(dc);
        items = job.Items();
        job.End(dc);
    }
    // Gives the fonts a device with the resolution DrawItems uses. They are made here so that
    // their creation is not timed as part of the floor.
    QPdfWriter probe(out.filePath("probe.pdf"));
    probe.setResolution(QtPrintDevice::kResolution);
    const std::map<int, QFont> fonts = FontsOfStyles(*test, probe);
    double ours = 0, floor = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Lays out and draws each time, while the floor below draws items laid out once. The ratio
        // therefore shows the layout as well as the drawing.
        pages = PrintToPdf(*test, out.filePath("ours.pdf"));
        const auto t1 = Clock::now();
        DrawItems(items, fonts, out.filePath("floor.pdf"));
        const auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        floor += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["ratio_to_qpainter"] = ours / floor;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GoalPrintPdf)
    ->Name("Goal/PrintPdf")
    ->Arg(1000)
    ->Arg(100000)
    ->ArgName("questions")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_GoalSave(benchmark::State& state) {
    Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    std::vector<std::unique_ptr<CSectionDoc>> docs = OpenSections(*test);
    QTemporaryDir plain;
    // Read before the first save and aimed at another folder, so the floor writes the bytes the
    // fixture held at the start and leaves the test's files alone.
    const auto files = FilesIn(TestFiles(f), plain.path());
    double ours = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        SaveAll(*test, docs);
        const auto t1 = Clock::now();
        WriteSyncRename(files);
        const auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        floor += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["ratio_to_write_fsync_rename"] = ours / floor;
}
BENCHMARK(BM_GoalSave)
    ->Name("Goal/Save")
    ->Arg(6000)
    ->ArgName("questions")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Returns the number after a field such as "VmRSS:", colon included. In "VmRSS:  5120 kB" atol
// skips the blanks and stops at the unit, giving 5120. The result is -1 if the file can't be
// opened or has no such line.
long StatusKiB(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, n) == 0)
            value = std::atol(line + n);
    std::fclose(status);
    return value;
}

constexpr const char* kPeakPrint = "--peak-print=";
constexpr const char* kPeakIdle = "--peak-idle";

// The child's part: the peak resident memory of this process, printed, after printing the
// test at index to PDF (or after nothing, idle).
int PeakChild(const QString& index, bool print) {
    if (print) {
        Fixture f;
        f.index = index;
        const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
        QTemporaryDir out;
        benchmark::DoNotOptimize(PrintToPdf(*test, out.filePath("peak.pdf")));
    }
    std::printf("%ld\n", StatusKiB("VmHWM:"));
    return 0;
}

// The peak of a new process of this program in the given mode, KiB.
double PeakOfChild(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

// Each a process of its own started anew, so neither shares a heap with the other.
void BM_GoalPeakMemory(benchmark::State& state) {
    Fixture& f = FixtureOf(int(state.range(0)));
    double peakKiB = 0, idleKiB = 0;
    for (auto _ : state) {
        peakKiB = PeakOfChild(QString::fromLatin1(kPeakPrint) + f.index);
        idleKiB = PeakOfChild(QString::fromLatin1(kPeakIdle));
    }
    const double aboveKiB = peakKiB - idleKiB;
    state.counters["peak_MiB"] = peakKiB / 1024;
    state.counters["idle_MiB"] = idleKiB / 1024;
    state.counters["files_MiB"] = double(f.fileBytes) / (1024 * 1024);
    state.counters["ratio_to_files"] = aboveKiB * 1024 / double(f.fileBytes);
}
BENCHMARK(BM_GoalPeakMemory)
    ->Name("Goal/PeakMemory")
    ->Arg(100000)
    ->ArgName("questions")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---------------------------------------------------------------------------------------
// Start-up: the program (startup_bench's child) against a minimal Qt program (emptywindow),
// both beside this one.

// Whether QT_QPA_PLATFORM was given when this program started (main sets offscreen else).
bool g_platformGiven = false;

// The display the start-up runs on, as the goal is stated: one given (DISPLAY), else an Xvfb
// of its own on a display it picks, else none (offscreen), which the row's label says.
class StartUpDisplay {
public:
    StartUpDisplay() {
        m_environment = QProcessEnvironment::systemEnvironment();
        if (g_platformGiven) {
            m_label = "QT_QPA_PLATFORM=" + qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
            return;
        }
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            Use(qEnvironmentVariable("DISPLAY"), "given display");
            return;
        }
        // -displayfd: Xvfb takes a free display itself and names it once it accepts clients.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        if (m_xvfb.waitForStarted(5000))
            while (!number.contains('\n') && m_xvfb.waitForReadyRead(10000))
                number += m_xvfb.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            Stop();
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            m_label = "offscreen: no display and no Xvfb";
            return;
        }
        Use(u':' + QString::fromLatin1(number.trimmed()), "own Xvfb");
    }
    ~StartUpDisplay() { Stop(); }
    StartUpDisplay(const StartUpDisplay&) = delete;
    StartUpDisplay& operator=(const StartUpDisplay&) = delete;

    const QProcessEnvironment& environment() const { return m_environment; }
    const std::string& label() const { return m_label; }

private:
    void Use(const QString& display, const char* what) {
        m_environment.insert(QStringLiteral("DISPLAY"), display);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_label = std::string("xcb on ") + what + ' ' + display.toStdString();
    }
    void Stop() {
        if (m_xvfb.state() == QProcess::NotRunning)
            return;
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }

    QProcess m_xvfb;
    QProcessEnvironment m_environment;
    std::string m_label;
};

double TimeStart(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment) {
    const auto t0 = Clock::now();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationDirPath() + u'/' + program, arguments);
    child.waitForFinished(60000);
    return benchtest::SecondsToIdle(child, t0);
}

void BM_GoalStartUp(benchmark::State& state) {
    QTemporaryDir config;
    QTemporaryDir data;
    const StartUpDisplay display;
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("QUENDRIX_CONFIG_DIR"), config.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    // The first start ever registers the file types with the desktop; the ones timed are
    // the starts a teacher makes every week.
    TimeStart("startup_bench", {"--start=program"}, environment);
    // The program, the empty window (the goal's floor) and the skeleton (the same parts of
    // the first screen from Qt alone), each first in turn so that none always meets the
    // leftovers of the same one.
    const struct {
        const char* program;
        QStringList arguments;
    } starts[] = {
        {"startup_bench", {"--start=program"}}, {"emptywindow", {}}, {"skeletonwindow", {}}};
    double seconds[3] = {};
    int turn = 0;
    for (auto _ : state) {
        double ours = 0;
        for (int i = 0; i < 3; ++i) {
            const int which = (turn + i) % 3;
            const double s = TimeStart(starts[which].program, starts[which].arguments, environment);
            seconds[which] += s;
            if (which == 0)
                ours = s;
        }
        ++turn;
        state.SetIterationTime(ours);
    }
    state.counters["ratio_to_empty_window"] = seconds[0] / seconds[1];
    state.counters["skeleton_to_empty_window"] = seconds[2] / seconds[1];
    state.counters["ratio_to_skeleton"] = seconds[0] / seconds[2];
    state.SetLabel(display.label());
}
BENCHMARK(BM_GoalStartUp)
    ->Name("Goal/StartUp")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// ---------------------------------------------------------------------------------------
// Growth: seconds per run against questions, one series per operation.

template <class Run> void TimeGrowth(benchmark::State& state, const char* name, Run run) {
    const int questions = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run(questions);
        const double s = Seconds(t0, Clock::now());
        total += s;
        state.SetIterationTime(s);
    }
    goals::Growth()[name][questions] = total / double(state.iterations());
    state.counters["us_per_question"] = total / double(state.iterations()) / questions * 1e6;
}

void BM_GrowthOpen(benchmark::State& state) {
    const Fixture& f = FixtureOf(int(state.range(0)));
    // Both steps are timed, as opening the index alone does not load the section documents used
    // here.
    TimeGrowth(state, "open", [&](int) {
        const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
        benchmark::DoNotOptimize(OpenSections(*test));
    });
}

void BM_GrowthSave(benchmark::State& state) {
    const Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    std::vector<std::unique_ptr<CSectionDoc>> docs = OpenSections(*test);
    TimeGrowth(state, "save", [&](int) { SaveAll(*test, docs); });
}

void BM_GrowthLayout(benchmark::State& state) {
    const Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    TimeGrowth(state, "layout", [&](int) { benchmark::DoNotOptimize(LayOutOnQt(*test)); });
}

void BM_GrowthPrint(benchmark::State& state) {
    const Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    QTemporaryDir out;
    TimeGrowth(state, "print",
               [&](int) { benchmark::DoNotOptimize(PrintToPdf(*test, out.filePath("t.pdf"))); });
}

void BM_GrowthBatch(benchmark::State& state) {
    const Fixture& f = FixtureOf(int(state.range(0)));
    const std::unique_ptr<CQxIdxDoc> test = OpenTest(f);
    fw::FakeClock clock(1700000000);
    fw::ScopedClock clockScope(clock);
    // At 100 questions this asks for 12 from each section of 16 or 17.
    const std::vector<int> counts(6, std::max(1, int(state.range(0)) / 8));
    CBatchGenerator generator(*test);
    TimeGrowth(state, "batch", [&](int) {
        benchmark::DoNotOptimize(generator.GenerateBatch(3, counts, true, true));
    });
}

void GrowthSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 100000})
        b->Arg(n);
    b->ArgName("questions")->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_GrowthOpen)->Name("Growth/Open")->Apply(GrowthSizes)->Iterations(3);
BENCHMARK(BM_GrowthSave)->Name("Growth/Save")->Apply(GrowthSizes)->Iterations(3);
BENCHMARK(BM_GrowthLayout)->Name("Growth/Layout")->Apply(GrowthSizes)->Iterations(2);
BENCHMARK(BM_GrowthPrint)->Name("Growth/Print")->Apply(GrowthSizes)->Iterations(1);
BENCHMARK(BM_GrowthBatch)->Name("Growth/Batch")->Apply(GrowthSizes)->Iterations(2);

// Slope of log(seconds) against log(questions), least squares.
double Exponent(const std::map<int, double>& points) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = double(points.size());
    for (const auto& [questions, seconds] : points) {
        const double x = std::log(double(questions));
        // The floor keeps a time of 0 from giving a logarithm of minus infinity.
        const double y = std::log(std::max(seconds, 1e-9));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    // The divisor is 0 with no points or a single one, where no slope exists; the result is then
    // 0.
    return d != 0 ? (n * sxy - sx * sy) / d : 0;
}

} // namespace

namespace goals {

std::map<std::string, std::map<int, double>>& Growth() {
    // Operation name, then question count, to mean seconds. The inner map is sorted by count,
    // which main relies on to find the largest sizes.
    static std::map<std::string, std::map<int, double>> series;
    return series;
}

} // namespace goals

int main(int argc, char** argv) {
    g_platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!g_platformGiven)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kPeakPrint, std::strlen(kPeakPrint)) == 0)
            return PeakChild(QString::fromLocal8Bit(argv[i] + std::strlen(kPeakPrint)), true);
        if (std::strcmp(argv[i], kPeakIdle) == 0)
            return PeakChild(QString(), false);
    }
    benchtest::RunBenchmarksInApp(argc, argv);
    const auto& growth = goals::Growth();
    if (!growth.empty()) {
        // Fixed costs (a flush, opening files) hide growth at the small sizes; the slope over
        // the largest sizes shows what each question costs more.
        std::printf("\nGrowth, log-log slope of time against questions (goal <= 1.1)\n");
        for (const auto& [name, points] : growth) {
            if (points.size() < 2)
                continue;
            const std::map<int, double> top(std::prev(points.end(), 2), points.end());
            std::printf("  %-8s exponent %.2f over %zu sizes, %.2f from %d to %d questions\n",
                        name.c_str(), Exponent(points), points.size(), Exponent(top),
                        top.begin()->first, top.rbegin()->first);
        }
    }
    return 0;
}
