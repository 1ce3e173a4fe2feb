#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace fw {

// Converts dialog units to pixels: x * baseX / 4 and y * baseY / 8, rounded to the nearest
// pixel (halves away from zero), so tables laid out in dialog units keep their
// proportions in any font.
class DialogUnits {
public:
    // baseX and baseY in pixels; values below 1 count as 1.
    DialogUnits(int baseX, int baseY);
    // baseX: the average width of "A".."Z" and "a".."z" in font, rounded; baseY: the
    // font's height.
    static DialogUnits fromFont(const QFont& font);

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

    int toPixelsX(int du) const;
    int toPixelsY(int du) const;
    QRect toPixels(int x, int y, int cx, int cy) const;
    QSize toPixels(QSize du) const;

private:
    int m_baseX;
    int m_baseY;
};

} // namespace fw
