#pragma once

#include <QStringView>

struct LogFont;
class QImage;
class QRect;

// What the layout engine measures on and the page replay draws on: a printer page of
// device pixels with up to seven fonts, one per slot, of which one is selected.
//
// One device serves one job; layout and replay use the same interface, so a layout measured
// on the fake device is the layout the printer gets. Coordinates are device pixels with the
// origin at the top-left corner of the printable area.
//
// Before any font is selected (and after DeleteFonts) the device's own default font is in
// use, as on a fresh printer, so measuring and drawing always have a font.
class PrintDevice {
public:
    // The print fonts of a job, in the order they are kept.
    enum class FontSlot { Normal, Italic, Bold, Underline, Instructions, Titles, Script };
    static constexpr int kFontSlotCount = 7;

    // Metrics of a font, device pixels.
    struct TextMetrics {
        int height = 0;          // cell height: ascent + descent
        int externalLeading = 0; // extra space the font asks for between lines (>= 0)
        int aveCharWidth = 0;
        int ascent = 0; // from the top of the cell to the baseline
        bool operator==(const TextMetrics&) const = default;
    };

    virtual ~PrintDevice() = default;

    // Printable width and height in device pixels.
    virtual int HorzRes() const = 0;
    virtual int VertRes() const = 0;
    // Device pixels per inch, both directions.
    virtual int Resolution() const = 0;

    // Makes the slot's font from the record (replacing what the slot held). False when the
    // font cannot be made; the slot is then empty and selecting it fails.
    virtual bool CreateFont(FontSlot slot, const LogFont& font) = 0;
    // Makes the slot's font the one that Metrics, TextExtent and TextOut use. False when the
    // slot holds no font; the previous selection then stays.
    virtual bool SelectFont(FontSlot slot) = 0;
    // Empties every slot; the default font is in use again.
    virtual void DeleteFonts() = 0;

    // Metrics of the selected font.
    virtual TextMetrics Metrics() const = 0;
    // Advance width of the text in the selected font (no kerning), device pixels.
    virtual int TextExtent(QStringView text) const = 0;

    // Draws the text in the selected font with the top of its cell at y and its left edge
    // at x. False when the device has failed (then nothing is drawn).
    virtual bool TextOut(int x, int y, QStringView text) = 0;
    // Draws the whole image scaled into the target rectangle. The device's coordinate
    // system is the same afterwards. False when the device has failed.
    virtual bool DrawImage(const QRect& target, const QImage& image) = 0;
    // Ends the current page and starts the next. False when that fails (the device has
    // then failed).
    virtual bool NewPage() = 0;

    // True once the job was cancelled or an output step failed; stays true.
    virtual bool Failed() const = 0;
};
