#pragma once

namespace fw {

// Shows that the program is busy (the wait cursor). The widget layer installs one; without
// it a busy scope does nothing, which is right for tests and batch work without a display.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void begin() = 0;
    virtual void end() = 0;

    static BusyIndicator* current();
    // Not owned; nullptr removes it. Returns the previous one.
    static BusyIndicator* install(BusyIndicator* indicator);
};

// Busy from construction to destruction, on every way out of a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    BusyIndicator* m_indicator;
};

} // namespace fw
