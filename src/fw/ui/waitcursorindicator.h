#pragma once

#include "fw/core/busyindicator.h"

namespace fw {

// The wait cursor over the whole application while the program is busy. Nested begin and
// end pairs show it once; an end without a begin does nothing. The program installs one
// with BusyIndicator::install.
class WaitCursorIndicator : public BusyIndicator {
public:
    ~WaitCursorIndicator() override;
    void begin() override;
    void end() override;

    int depth() const { return m_depth; }

private:
    int m_depth = 0;
};

} // namespace fw
