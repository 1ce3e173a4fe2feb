#pragma once

#include <QString>

namespace qx::setup {

// Shows how far an installation run has come. The run handles no events in between, so
// each call must draw what it changes before it returns.
class SetupProgress {
public:
    virtual ~SetupProgress() = default;
    // Shows the window; false when it could not be made (the run goes on without it).
    virtual bool start() = 0;
    virtual void setStatus(const QString& status) = 0;
    virtual void setRange(int maximum) = 0; // from 0
    virtual void setPosition(int position) = 0;
    // Takes the window away; safe to call when it is not shown.
    virtual void finish() = 0;
};

} // namespace qx::setup
