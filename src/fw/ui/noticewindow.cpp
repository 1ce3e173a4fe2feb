/*
 * Builds a frameless one-line window that showNow() sizes, places and paints before it returns to
 * the caller's work.
 */
#include "fw/ui/noticewindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace fw {

NoticeWindow::NoticeWindow(const QString& text, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_label(new QLabel(text, this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The window that has the keyboard focus keeps it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 14);
    layout->addWidget(m_label);
}

QString NoticeWindow::text() const {
    return m_label->text();
}

void NoticeWindow::showNow() {
    // Must come before the move: the centring reads rect(), which has to be the final size.
    adjustSize();
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    // Stays invalid when there is neither a visible parent window nor a screen; the window is then
    // not moved.
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
    repaint();
    // Without one pass the window system may never get to draw it before the work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace fw
