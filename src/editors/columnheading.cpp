/*
 * Draws a short heading on a small transparent picture. The font size is found by trial, from the
 * picture's full height downwards until the text fits both ways.
 */
#include "editors/columnheading.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QPixmap ColumnHeadingPicture(const QString& heading, QSize size) {
    constexpr int kIconSide = 32;
    // At least one pixel each way, since a painter cannot draw on an empty pixmap. A size of 50 x
    // 20 gives 32 x 20.
    const QSize side(std::clamp(size.width(), 1, kIconSide),
                     std::clamp(size.height(), 1, kIconSide));
    QPixmap picture(side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // The largest size whose text fits the picture.
    int pixels = side.height();
    // Sizes down to 5 are measured; 4 is the floor and is taken unmeasured.
    for (; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(heading) <= side.width() && metrics.height() <= side.height())
            break;
    }
    // Set again because the loop can end on a size it has not yet given to the font.
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(QPoint(0, 0), side), Qt::AlignCenter, heading);
    return picture;
}
