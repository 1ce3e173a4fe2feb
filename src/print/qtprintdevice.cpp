#include "print/qtprintdevice.h"

#include "model/logfont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace {

// A font record's height can be any 32-bit value; beyond this a font makes no sense on paper.
constexpr int kMaxPixelSize = 32767;
constexpr int kDefaultPoints = 12;

int SlotIndex(PrintDevice::FontSlot slot) {
    return static_cast<int>(slot);
}

// Pixel size whose cell height (ascent + descent) on the device comes closest to `cell`
// without passing it, as a positive height asks for.
int PixelSizeForCellHeight(QFont font, int cell, const QPaintDevice* device) {
    auto heightAt = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font, device).height();
    };
    const int first = heightAt(cell);
    int pixels = first > 0 ? std::clamp(int(qint64(cell) * cell / first), 1, kMaxPixelSize) : cell;
    // The estimate is off by a pixel or two where the font's metrics round.
    while (pixels > 1 && heightAt(pixels) > cell)
        --pixels;
    while (pixels < kMaxPixelSize && heightAt(pixels + 1) <= cell)
        ++pixels;
    return pixels;
}

} // namespace

QFont QtPrintDevice::FontFromLogFont(const LogFont& lf, const QPaintDevice* device,
                                     int resolution) {
    QFont font;
    const QString face = lf.FaceName();
    if (!face.isEmpty())
        font.setFamily(face);
    font.setWeight(QFont::Weight(lf.lfWeight == 0 ? 400 : std::clamp(int(lf.lfWeight), 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    const qint64 height = std::llabs(qint64(lf.lfHeight));
    const int pixels = int(std::min<qint64>(height, kMaxPixelSize));
    if (lf.lfHeight < 0)
        font.setPixelSize(pixels);
    else if (lf.lfHeight > 0)
        font.setPixelSize(PixelSizeForCellHeight(font, pixels, device));
    else
        font.setPixelSize(std::max(1, kDefaultPoints * resolution / 72));
    return font;
}

QtPrintDevice::QtPrintDevice(QPagedPaintDevice& device) : m_device(device) {
    // The resolution must be set before painting starts; it fixes the device's pixel size.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setResolution(kResolution);
        m_printer = printer;
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) {
        pdf->setResolution(kResolution);
    }
    m_defaultFont.emplace(FontFromLogFont(LogFont{}, &m_device, kResolution), &m_device);
    m_selected = &*m_defaultFont;
    if (!m_painter.begin(&m_device)) {
        m_failed = true;
        return;
    }
    m_painter.setFont(m_selected->font);
    // Pictures go out as the teacher drew them: a lossy encoding smears the few flat colours
    // of a classroom drawing.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
}

QtPrintDevice::~QtPrintDevice() {
    if (m_painter.isActive())
        m_painter.end();
}

int QtPrintDevice::HorzRes() const {
    return m_device.width();
}
int QtPrintDevice::VertRes() const {
    return m_device.height();
}
int QtPrintDevice::Resolution() const {
    return m_device.logicalDpiY();
}

bool QtPrintDevice::CreateFont(FontSlot slot, const LogFont& font) {
    std::optional<MeasuredFont>& made = m_fonts[SlotIndex(slot)];
    // The font in use stays in use until another is selected, even when its slot is made
    // again.
    if (made && m_selected == &*made) {
        m_replaced.emplace(std::move(*made));
        m_selected = &*m_replaced;
    }
    made.emplace(FontFromLogFont(font, &m_device, Resolution()), &m_device);
    return true;
}

void QtPrintDevice::Select(const MeasuredFont& font) {
    m_selected = &font;
    if (m_painter.isActive())
        m_painter.setFont(font.font);
}

bool QtPrintDevice::SelectFont(FontSlot slot) {
    const std::optional<MeasuredFont>& font = m_fonts[SlotIndex(slot)];
    if (!font)
        return false;
    Select(*font);
    return true;
}

void QtPrintDevice::DeleteFonts() {
    Select(*m_defaultFont);
    m_fonts.fill(std::nullopt);
}

PrintDevice::TextMetrics QtPrintDevice::Metrics() const {
    const QFontMetrics& fm = m_selected->metrics;
    return {fm.height(), std::max(0, fm.leading()), fm.averageCharWidth(), fm.ascent()};
}

int QtPrintDevice::TextExtent(QStringView text) const {
    QHash<QString, int>& widths = m_selected->widths;
    QString key = text.toString();
    if (const auto found = widths.constFind(key); found != widths.constEnd())
        return *found;
    const int width = m_selected->metrics.horizontalAdvance(key);
    if (widths.size() >= kMaxCachedWidths)
        widths.clear();
    widths.insert(std::move(key), width);
    return width;
}

bool QtPrintDevice::TextOut(int x, int y, QStringView text) {
    if (m_finished || Failed())
        return false;
    // Qt places text by its baseline; the callers give the top of the cell.
    m_painter.drawText(QPoint(x, y + m_selected->metrics.ascent()), text.toString());
    return !Failed();
}

bool QtPrintDevice::DrawImage(const QRect& target, const QImage& image) {
    if (m_finished || Failed())
        return false;
    // Whatever drawing the image sets up stays inside; later text keeps its place.
    m_painter.save();
    m_painter.drawImage(target, image);
    m_painter.restore();
    return !Failed();
}

bool QtPrintDevice::NewPage() {
    if (m_finished || Failed())
        return false;
    if (!m_device.newPage())
        m_failed = true;
    return !Failed();
}

bool QtPrintDevice::Failed() const {
    if (m_failed || (!m_finished && !m_painter.isActive()))
        return true;
    return m_printer && (m_printer->printerState() == QPrinter::Aborted ||
                         m_printer->printerState() == QPrinter::Error);
}

bool QtPrintDevice::Finish() {
    if (m_finished)
        return !Failed();
    const bool wasFailed = Failed();
    const bool ended = m_painter.isActive() && m_painter.end();
    m_finished = true;
    if (!ended)
        m_failed = true;
    return !wasFailed && ended && !Failed();
}
