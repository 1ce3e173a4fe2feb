#pragma once

#include "print/printdevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QString>

#include <array>
#include <optional>

class QPagedPaintDevice;
class QPrinter;

// The print device over a Qt paged device: a QPrinter (printing and print preview) or a
// QPdfWriter (PDF). The device is set to a fixed 600 dpi before painting starts, because the
// stored font heights are 600-dpi device units and print, preview and PDF must lay out
// alike. The page size and margins are the caller's: set them before constructing.
//
// The painter begins in the constructor and ends with Finish() or the destructor; between
// them the paged device must outlive this object and must not be painted on otherwise.
class QtPrintDevice : public PrintDevice {
public:
    static constexpr int kResolution = 600;

    explicit QtPrintDevice(QPagedPaintDevice& device);
    ~QtPrintDevice() override;
    QtPrintDevice(const QtPrintDevice&) = delete;
    QtPrintDevice& operator=(const QtPrintDevice&) = delete;

    int HorzRes() const override;
    int VertRes() const override;
    int Resolution() const override;

    bool CreateFont(FontSlot slot, const LogFont& font) override;
    bool SelectFont(FontSlot slot) override;
    void DeleteFonts() override;

    TextMetrics Metrics() const override;
    int TextExtent(QStringView text) const override;

    bool TextOut(int x, int y, QStringView text) override;
    bool DrawImage(const QRect& target, const QImage& image) override;
    bool NewPage() override;

    // Cancelled or failed: painting could not start or an output step failed, or the
    // printer reports that it was aborted or is in error.
    bool Failed() const override;

    // Ends painting, which for a PDF writes the file. False when the job had failed or the
    // end failed. Later output calls fail.
    bool Finish();

    // The Qt font made from a font record for a device of the given resolution: face name
    // as family, a negative height as pixel size, a positive height as the cell height
    // (ascent + descent), zero as 12 points; weight 100..900 (0 is normal); italic,
    // underline and strike-out; kerning off, as the stored layouts were measured without it.
    // The device is used to measure the cell height.
    static QFont FontFromLogFont(const LogFont& font, const QPaintDevice* device, int resolution);

private:
    // A font with its metrics on the device and the widths measured in it so far: a layout
    // measures the same words many times, and every measurement shapes the text anew.
    struct MeasuredFont {
        MeasuredFont(const QFont& f, const QPaintDevice* device) : font(f), metrics(f, device) {}
        QFont font;
        QFontMetrics metrics;
        mutable QHash<QString, int> widths;
    };
    // Widths kept per font at most; past that the cache starts again, so a long text of
    // words that never repeat costs no more memory than a page of them.
    static constexpr qsizetype kMaxCachedWidths = 65536;

    void Select(const MeasuredFont& font);

    QPagedPaintDevice& m_device;
    QPrinter* m_printer = nullptr; // m_device when it is a printer
    QPainter m_painter;
    std::array<std::optional<MeasuredFont>, kFontSlotCount> m_fonts;
    std::optional<MeasuredFont> m_defaultFont;
    std::optional<MeasuredFont> m_replaced;   // selected when its slot was made again
    const MeasuredFont* m_selected = nullptr; // in m_fonts, m_defaultFont or m_replaced
    bool m_failed = false;
    bool m_finished = false;
};
