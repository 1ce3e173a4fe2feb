#include "editors/movepictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kWidth = 28;
constexpr int kHeight = 39;

enum class Arrow { Down, Up, UpUnderBar, DownOverBar };

// The raised face of a button, or a sunken one while it is pressed.
void DrawFace(QPainter& p, bool pressed) {
    p.fillRect(0, 0, kWidth, kHeight, QColor(192, 192, 192));
    // Exchanging the two edge colours is what turns the raised face into a sunken one; the fill
    // and the black border stay the same.
    const QColor light = pressed ? QColor(128, 128, 128) : Qt::white;
    const QColor dark = pressed ? Qt::white : QColor(128, 128, 128);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the width and height given, so both are reduced
    // by 1 to keep the right and bottom edges inside the picture.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.setPen(light);
    p.drawLine(1, 1, kWidth - 3, 1);
    p.drawLine(1, 1, 1, kHeight - 3);
    p.setPen(dark);
    p.drawLine(1, kHeight - 2, kWidth - 2, kHeight - 2);
    p.drawLine(kWidth - 2, 1, kWidth - 2, kHeight - 2);
}

// An arrow of the given kind, with (dx, dy) as the offset of a pressed face.
void DrawArrow(QPainter& p, Arrow arrow, const QColor& color, int dx, int dy) {
    const int cx = kWidth / 2 + dx;
    const int cy = kHeight / 2 + dy;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const bool up = arrow == Arrow::Up || arrow == Arrow::UpUnderBar;
    const int tip = up ? cy - 8 : cy + 8;
    // Head and shaft; the head's base is the middle line either way.
    p.drawPolygon(QPolygon({QPoint(cx - 7, cy), QPoint(cx + 7, cy), QPoint(cx, tip)}));
    p.drawRect(up ? QRect(cx - 3, cy, 6, 8) : QRect(cx - 3, cy - 8, 6, 8));
    if (arrow == Arrow::UpUnderBar)
        p.drawRect(cx - 8, cy - 12, 16, 2);
    if (arrow == Arrow::DownOverBar)
        p.drawRect(cx - 8, cy + 10, 16, 2);
}

QPixmap Draw(Arrow arrow, QChar state) {
    QPixmap picture(kWidth, kHeight);
    QPainter p(&picture);
    const bool pressed = state == u'D';
    DrawFace(p, pressed);
    const int shift = pressed ? 1 : 0;
    if (state == u'X') {
        // Greyed: an etched arrow.
        DrawArrow(p, arrow, Qt::white, 1, 1);
        // Drawn second, the grey arrow covers the white one except for the edge that the offset of
        // (1, 1) leaves showing.
        DrawArrow(p, arrow, QColor(128, 128, 128), 0, 0);
    } else {
        DrawArrow(p, arrow, Qt::black, shift, shift);
    }
    if (state == u'F') {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        p.drawRect(4, 4, kWidth - 9, kHeight - 9);
    }
    return picture;
}

} // namespace

QPixmap MoveButtonPicture(const QString& resourceName) {
    struct Named {
        const char* name;
        Arrow arrow;
    };
    static constexpr Named kNames[] = {
        {"MOVEUP", Arrow::Down},
        {"MOVEDOWN", Arrow::Up},
        {"MOVETOP", Arrow::UpUnderBar},
        {"MOVEBOTTOM", Arrow::DownOverBar},
    };
    if (resourceName.isEmpty())
        return {};
    const QChar state = resourceName.back();
    // A bare name such as "MOVEUP" ends in no state letter and gives a null pixmap here.
    if (state != u'U' && state != u'D' && state != u'F' && state != u'X')
        return {};
    const QString base = resourceName.chopped(1);
    for (const Named& named : kNames)
        if (base == QLatin1String(named.name))
            return Draw(named.arrow, state);
    return {};
}
