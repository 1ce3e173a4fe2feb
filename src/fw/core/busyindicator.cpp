/*
 * Holds the program-wide busy indicator and the scope object that drives it.
 */
#include "fw/core/busyindicator.h"

namespace fw {

namespace {
BusyIndicator* g_indicator = nullptr;
}

BusyIndicator* BusyIndicator::current() {
    return g_indicator;
}

BusyIndicator* BusyIndicator::install(BusyIndicator* indicator) {
    BusyIndicator* previous = g_indicator;
    g_indicator = indicator;
    return previous;
}

// Remembers the indicator, so end() reaches the one that got begin() even if another is installed
// meanwhile; it must outlive the scope.
WaitCursor::WaitCursor() : m_indicator(BusyIndicator::current()) {
    if (m_indicator)
        m_indicator->begin();
}

WaitCursor::~WaitCursor() {
    if (m_indicator)
        m_indicator->end();
}

} // namespace fw
