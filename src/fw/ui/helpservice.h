#pragma once

#include <QPoint>
#include <QtGlobal>

class QWidget;

namespace fw {

// Shows the help book. The program installs its help window; tests install a recorder, so
// no test opens a window. Without one, help requests do nothing.
class HelpService {
public:
    virtual ~HelpService() = default;
    // The topic of contextId in a small window at globalPos next to widget (F1 on a
    // control, What's This).
    virtual void popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) = 0;
    // The topic of contextId in the help window.
    virtual void showTopic(quint32 contextId) = 0;
    virtual void showContents() = 0;
    virtual void showUsingHelp() = 0;

    // The installed service, or null.
    static HelpService* current();
    // Not owned; nullptr removes it. Returns the previous one.
    static HelpService* install(HelpService* service);
};

// These go to the installed service, if any.
void ShowHelpPopup(quint32 contextId, QWidget* widget, const QPoint& globalPos);
void ShowHelpTopic(quint32 contextId);
void ShowHelpContents();
void ShowHelpUsing();

// Installs a service for the lifetime of the guard and puts the previous one back.
class ScopedHelpService {
public:
    explicit ScopedHelpService(HelpService& service) : m_previous(HelpService::install(&service)) {}
    ~ScopedHelpService() { HelpService::install(m_previous); }
    ScopedHelpService(const ScopedHelpService&) = delete;
    ScopedHelpService& operator=(const ScopedHelpService&) = delete;

private:
    HelpService* m_previous;
};

} // namespace fw
