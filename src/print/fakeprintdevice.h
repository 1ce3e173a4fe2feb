#pragma once

#include "print/printdevice.h"

#include "model/logfont.h"

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <set>
#include <vector>

// A print device with fixed, predictable metrics for tests; it records every call.
//
// A font's height is |lfHeight| (the default font and a zero height: kDefaultHeight), its
// average width height / 2, its ascent 4/5 of the height, its external leading
// SetExternalLeading's value. A character is as wide as the average width, or
// average width x percent / 100 for a character in the width table; a bold font (weight
// above 400) adds one pixel a character, so measuring in the wrong font shows.
//
// Failures can be injected: font creation or selection for chosen slots, text out from a
// given call on, a new page.
class FakePrintDevice : public PrintDevice {
public:
    static constexpr int kDefaultHorzRes = 4800; // 8 x 11 inches printable at 600 dpi
    static constexpr int kDefaultVertRes = 6600;
    static constexpr int kDefaultResolution = 600;
    static constexpr int kDefaultHeight = 50;

    // One recorded call.
    struct Call {
        enum class Kind { CreateFont, SelectFont, DeleteFonts, TextOut, DrawImage, NewPage };
        explicit Call(Kind k) : kind(k) {}
        Kind kind;
        bool ok = true;
        FontSlot slot = FontSlot::Normal; // CreateFont, SelectFont; TextOut: the selected slot
        bool defaultFont = false;         // TextOut with no slot selected
        LogFont font;                     // CreateFont
        int page = 1;                     // TextOut, DrawImage: the page drawn on
        int x = 0, y = 0;                 // TextOut
        QString text;                     // TextOut
        QRect target;                     // DrawImage
        QSize imageSize;                  // DrawImage

        // E.g. "create Bold h=-50 w=700 i=0 u=0 s=0 'Times New Roman'", "select Italic",
        // "delete", "text p1 300 450 Normal 'Name'" (the slot "Default" when none is
        // selected), "image p2 100 200 50x40 from 100x80", "newpage"; "FAILED " before a
        // call that failed.
        QString ToString() const;
    };

    FakePrintDevice(int horzRes = kDefaultHorzRes, int vertRes = kDefaultVertRes,
                    int resolution = kDefaultResolution);

    int HorzRes() const override { return m_horzRes; }
    int VertRes() const override { return m_vertRes; }
    int Resolution() const override { return m_resolution; }

    bool CreateFont(FontSlot slot, const LogFont& font) override;
    bool SelectFont(FontSlot slot) override;
    void DeleteFonts() override;

    TextMetrics Metrics() const override;
    int TextExtent(QStringView text) const override;

    bool TextOut(int x, int y, QStringView text) override;
    bool DrawImage(const QRect& target, const QImage& image) override;
    bool NewPage() override;

    bool Failed() const override { return m_failed; }

    // Settings of the metrics.
    void SetExternalLeading(int pixels) { m_externalLeading = pixels; }
    // Width of characters in percent of the average width; others stay at 100.
    void SetCharWidths(QHash<QChar, int> percent) { m_widthPercent = std::move(percent); }

    // Failure injection.
    void FailCreateFont(FontSlot slot) { m_failCreate.insert(slot); }
    void FailSelectFont(FontSlot slot) { m_failSelect.insert(slot); }
    // The first `calls` text outs succeed, every later one fails and marks the device failed.
    void FailTextOutAfter(int calls) { m_textOutsBeforeFailure = calls; }
    void FailNewPage() { m_failNewPage = true; }

    // What was called, in order; the current page (1 until the first NewPage); the slot in
    // use (none before a selection or after DeleteFonts); what the slot holds.
    const std::vector<Call>& Calls() const { return m_calls; }
    QStringList Log() const;
    int Page() const { return m_page; }
    std::optional<FontSlot> Selected() const { return m_selected; }
    const std::optional<LogFont>& FontIn(FontSlot slot) const;

    // Name of a slot as the log writes it ("Normal", "Italic", ...).
    static QString SlotName(FontSlot slot);

private:
    // The font in use: the selected slot's, else the default (all-zero) record.
    const LogFont& Current() const;
    TextMetrics MetricsOf(const LogFont& font) const;

    int m_horzRes;
    int m_vertRes;
    int m_resolution;
    int m_externalLeading = 0;
    QHash<QChar, int> m_widthPercent;
    std::array<std::optional<LogFont>, kFontSlotCount> m_fonts;
    std::optional<FontSlot> m_selected;
    std::set<FontSlot> m_failCreate;
    std::set<FontSlot> m_failSelect;
    std::optional<int> m_textOutsBeforeFailure;
    int m_textOuts = 0;
    bool m_failNewPage = false;
    bool m_failed = false;
    int m_page = 1;
    std::vector<Call> m_calls;
};
