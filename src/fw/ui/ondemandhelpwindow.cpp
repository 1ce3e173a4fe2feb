/*
 * Forwards help requests to a single HelpWindow, which Window() builds from m_bookRoot at the
 * first request and keeps for the later ones.
 */
#include "fw/ui/ondemandhelpwindow.h"

#include <utility>

namespace fw {

OnDemandHelpWindow::OnDemandHelpWindow(QString bookRoot) : m_bookRoot(std::move(bookRoot)) {}

OnDemandHelpWindow::~OnDemandHelpWindow() = default;

// Unlike window(), this never stands for null: it builds the window when there is none yet.
HelpWindow& OnDemandHelpWindow::Window() {
    if (!m_window)
        m_window = std::make_unique<HelpWindow>(HelpBook(m_bookRoot));
    return *m_window;
}

void OnDemandHelpWindow::popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) {
    Window().popup(contextId, widget, globalPos);
}

void OnDemandHelpWindow::showTopic(quint32 contextId) {
    Window().showTopic(contextId);
}

void OnDemandHelpWindow::showContents() {
    Window().showContents();
}

void OnDemandHelpWindow::showUsingHelp() {
    Window().showUsingHelp();
}

} // namespace fw
