/*
 * Turns dialog units into pixels with two base sizes measured from a font. The four conversions
 * share one rounding helper, so a size comes out alike wherever it is used.
 */
#include "fw/ui/dialogunits.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace fw {

namespace {

// value * numerator / denominator, rounded to nearest with halves away from zero.
int mulDivRound(int value, int numerator, int denominator) {
    // Widened before multiplying, so a large value cannot overflow int. With 7 units and base 6,
    // 42 / 4 gives (42 + 2) / 4 = 11; -42 gives -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long q =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(q);
}

} // namespace

DialogUnits::DialogUnits(int baseX, int baseY)
    : m_baseX(std::max(1, baseX)), m_baseY(std::max(1, baseY)) {}

DialogUnits DialogUnits::fromFont(const QFont& font) {
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of 52 letters, rounded: (width / 26 + 1) / 2.
    return DialogUnits((width / 26 + 1) / 2, fm.height());
}

int DialogUnits::toPixelsX(int du) const {
    return mulDivRound(du, m_baseX, 4);
}

int DialogUnits::toPixelsY(int du) const {
    return mulDivRound(du, m_baseY, 8);
}

// Position and size are rounded apart, so equal widths stay equal at any x.
QRect DialogUnits::toPixels(int x, int y, int cx, int cy) const {
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(cx), toPixelsY(cy));
}

QSize DialogUnits::toPixels(QSize du) const {
    return QSize(toPixelsX(du.width()), toPixelsY(du.height()));
}

} // namespace fw
