#pragma once

#include "fw/ui/helpbook.h"
#include "fw/ui/helpservice.h"

#include <QTextBrowser>

namespace fw {

// The help window: a browser over the help book, in a window of its own. As the installed
// HelpService it shows control topics as What's This popups and the rest in the window.
class HelpWindow : public QTextBrowser, public HelpService {
    Q_OBJECT
public:
    explicit HelpWindow(HelpBook book, QWidget* parent = nullptr);

    const HelpBook& book() const { return m_book; }

    void popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) override;
    void showTopic(quint32 contextId) override;
    void showContents() override;
    void showUsingHelp() override;

private:
    void showPage(const QUrl& url);
    void present();

    HelpBook m_book;
};

} // namespace fw
