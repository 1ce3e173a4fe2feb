/*
 * Keeps the one service that help requests go to and passes them on, or drops them when none is
 * installed.
 */
#include "fw/ui/helpservice.h"

namespace fw {

namespace {
HelpService* g_service = nullptr;
}

HelpService* HelpService::current() {
    return g_service;
}

// Handing back the previous service lets ScopedHelpService guards nest, provided they end in
// reverse order.
HelpService* HelpService::install(HelpService* service) {
    HelpService* previous = g_service;
    g_service = service;
    return previous;
}

void ShowHelpPopup(quint32 contextId, QWidget* widget, const QPoint& globalPos) {
    if (g_service)
        g_service->popup(contextId, widget, globalPos);
}

void ShowHelpTopic(quint32 contextId) {
    if (g_service)
        g_service->showTopic(contextId);
}

void ShowHelpContents() {
    if (g_service)
        g_service->showContents();
}

void ShowHelpUsing() {
    if (g_service)
        g_service->showUsingHelp();
}

} // namespace fw
