/*
 * Each call that needs the window loads its content first and then goes through present(), so a
 * window already open is reused with a new page. popup() leaves the window alone and gives the
 * topic text to Qt's What's This bubble.
 */
#include "fw/ui/helpwindow.h"

#include "fw/core/messagesink.h"
#include "fw/ui/uistrings.h"

#include <QWhatsThis>

namespace fw {

HelpWindow::HelpWindow(HelpBook book, QWidget* parent)
    : QTextBrowser(parent), m_book(std::move(book)) {
    // Without this flag a browser with a parent would be embedded in it.
    setWindowFlag(Qt::Window);
    setWindowTitle(
        QString::fromLatin1(uistrings::kHelpCaption).arg(MessageSink::applicationTitle()));
    setOpenExternalLinks(true);
    resize(560, 480);
}

void HelpWindow::popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) {
    QWhatsThis::showText(globalPos, m_book.topicHtml(contextId), widget);
}

void HelpWindow::showTopic(quint32 contextId) {
    if (m_book.hasTopic(contextId)) {
        showPage(m_book.topicUrl(contextId));
        return;
    }
    setHtml(m_book.topicHtml(contextId)); // says there is no such topic
    present();
}

void HelpWindow::showContents() {
    showPage(m_book.contentsUrl());
}

void HelpWindow::showUsingHelp() {
    showPage(m_book.usingHelpUrl());
}

void HelpWindow::showPage(const QUrl& url) {
    setSource(url);
    present();
}

void HelpWindow::present() {
    // show() does nothing for a window already open behind others, so it is raised and activated
    // too.
    show();
    raise();
    activateWindow();
}

} // namespace fw
