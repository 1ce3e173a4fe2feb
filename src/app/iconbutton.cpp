#include "app/iconbutton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize CIconButton::SystemIconSize() {
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    return QSize(extent, extent);
}

void CIconButton::SizeToIcon() {
    const QSize icon = SystemIconSize();
    setFixedSize(2 * icon.width() + 8, 2 * icon.height() + 8);
}

void CIconButton::paintEvent(QPaintEvent* event) {
    (void)event;
    if (m_icon.isNull())
        return; // nothing to show; the logo stays visible
    // The icon drawn at system size, then enlarged into the area inside a 2-pixel rim, so
    // it looks like an enlarged icon (coarse pixels) rather than a sharp large one.
    const QSize system = SystemIconSize();
    const QPixmap small = m_icon.pixmap(system);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(2, 2, width() - 8, height() - 8), small);
}
