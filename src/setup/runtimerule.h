#pragma once

#include <QString>

#include <optional>

namespace qx::setup {

// What to do with one shared runtime file.
enum class RuntimeAction {
    Copy,          // put the distribution's copy into the system folder
    Keep,          // leave the system folder's copy in place
    SourceMissing, // the system folder holds it but the distribution's copy is missing
};

// Modification time of a file in nanoseconds since the epoch; nothing when it is missing.
std::optional<qint64> ModificationTime(const QString& path);

// The rule for one runtime file: absent from the system folder → copied (whatever the
// distribution's copy is); present → the distribution's copy must be there, and replaces
// the system folder's only when it is newer by more than kTimeTolerance. Equal times keep
// the file, and so does an older distribution copy: the runtime keeps working for older
// programs, but an older runtime may lack what a newer program needs, so it never goes back.
RuntimeAction DecideRuntime(std::optional<qint64> sourceTime, std::optional<qint64> systemTime);

// File systems that store times in whole seconds (or two) must not make equal files differ.
inline constexpr qint64 kTimeTolerance = 2'000'000'000;

} // namespace qx::setup
