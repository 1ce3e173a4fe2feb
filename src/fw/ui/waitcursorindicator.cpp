#include "fw/ui/waitcursorindicator.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

WaitCursorIndicator::~WaitCursorIndicator() {
    // Never leave the cursor stuck on "busy" behind us.
    while (m_depth > 0)
        end();
}

void WaitCursorIndicator::begin() {
    if (m_depth++ == 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursorIndicator::end() {
    if (m_depth == 0)
        return;
    if (--m_depth == 0)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace fw
