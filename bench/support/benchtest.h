#pragma once

#include <QString>

#include <array>

class CQxIdxDoc;

// What the benchmark programs share.
namespace benchtest {

// Writes one section file of each type, counts[t] questions for type t (Group Answer with an
// answer group before every ten questions), as folder + base + ".001" ... ".006", and adds
// their records to test, whose name and folder it sets and which gets the standard page
// settings. The index itself is not written.
void MakeSixSectionTest(const QString& folder, const QString& base,
                        const std::array<int, 6>& counts, CQxIdxDoc& test);

// Runs the registered benchmarks with an application object and every message silenced.
int RunBenchmarks(int argc, char** argv);
// The same within the caller's application object (one with a GUI, say).
int RunBenchmarksInApp(int& argc, char** argv);

} // namespace benchtest
