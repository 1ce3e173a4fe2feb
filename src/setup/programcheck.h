#pragma once

#include <QString>

namespace qx::setup {

// Starts the installed program once in its check mode, so an installation that cannot start
// is never reported as installed.
class ProgramCheck {
public:
    virtual ~ProgramCheck() = default;
    // Empty when program (with dictionary, the installed Hunspell pair without its ending)
    // started and passed its check; otherwise what failed, in the check's own words where it
    // said any, naming the file or plug-in.
    virtual QString failure(const QString& program, const QString& dictionary) = 0;
};

} // namespace qx::setup
