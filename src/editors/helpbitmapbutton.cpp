/*
 * Draws a button from pictures that a caller's function finds by name. AutoLoad fetches them and
 * fixes the size, and each paint picks one by the state at that moment; without a normal picture
 * the button paints as a plain QPushButton.
 */
#include "editors/helpbitmapbutton.h"

#include <QPainter>

CHelpBitmapButton::CHelpBitmapButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

bool CHelpBitmapButton::AutoLoad(const QString& name, const PictureSource& source) {
    const QPixmap normal = source(name + u'U');
    if (normal.isNull())
        return false;
    const auto orNormal = [&](QChar state) {
        const QPixmap picture = source(name + state);
        return picture.isNull() ? normal : picture;
    };
    m_normal = normal;
    m_pressed = orNormal(u'D');
    m_focused = orNormal(u'F');
    m_disabled = orNormal(u'X');
    setFixedSize(m_normal.deviceIndependentSize().toSize());
    update();
    return true;
}

const QPixmap& CHelpBitmapButton::CurrentPicture() const {
    // The order decides between states: a focused button held down shows the pressed picture.
    if (!isEnabled())
        return m_disabled;
    if (isDown())
        return m_pressed;
    if (hasFocus())
        return m_focused;
    return m_normal;
}

void CHelpBitmapButton::paintEvent(QPaintEvent* event) {
    if (m_normal.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, CurrentPicture());
}
