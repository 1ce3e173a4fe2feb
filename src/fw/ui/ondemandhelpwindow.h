#pragma once

#include "fw/ui/helpservice.h"
#include "fw/ui/helpwindow.h"

#include <QString>

#include <memory>

namespace fw {

// The help window as a HelpService that builds it at the first request: most runs of the
// program never ask for help, and building the window would lengthen every start.
class OnDemandHelpWindow : public HelpService {
public:
    explicit OnDemandHelpWindow(QString bookRoot = QStringLiteral(":/help"));
    ~OnDemandHelpWindow() override;
    OnDemandHelpWindow(const OnDemandHelpWindow&) = delete;
    OnDemandHelpWindow& operator=(const OnDemandHelpWindow&) = delete;

    void popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) override;
    void showTopic(quint32 contextId) override;
    void showContents() override;
    void showUsingHelp() override;

    // The window once built, else null.
    HelpWindow* window() const { return m_window.get(); }

private:
    HelpWindow& Window();

    QString m_bookRoot;
    std::unique_ptr<HelpWindow> m_window;
};

} // namespace fw
