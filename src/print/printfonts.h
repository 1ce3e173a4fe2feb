#pragma once

#include "print/printdevice.h"

#include "model/logfont.h"

#include <array>

class CPageSettings;

// The seven print fonts of a job: the font records they are made from and which of them
// were made on which device. The fonts themselves live in the device's slots.
//
// A set selects only fonts it made itself on that device: a set that was never created
// (a failed layout leaves the replay's set so) fails every selection with its message,
// even when another set made the same slots.
class CPrintFonts {
public:
    // The records, in slot order.
    LogFont m_fontNormal;
    LogFont m_fontItalic;
    LogFont m_fontBold;
    LogFont m_fontUnderline;
    LogFont m_fontInstructions;
    LogFont m_fontTitles;
    LogFont m_fontScript;

    // The record of a slot.
    const LogFont& Font(PrintDevice::FontSlot slot) const;
    // True when this set made the slot's font on the device.
    bool IsCreated(PrintDevice::FontSlot slot, const PrintDevice& dc) const;

    // The slot of a style code: underline 0, bold 1, italic 2, instructions 3, script 4 and
    // 5, titles 6; normal for any other code.
    static PrintDevice::FontSlot SlotForStyle(int style);
    // The message shown when that slot cannot be selected.
    static const char* SelectFailureMessage(int style);

    // Deletes the device's fonts and forgets them; selections fail until the next creation.
    void DeleteObjects(PrintDevice& dc);

private:
    friend bool create_print_fonts(PrintDevice& dc, CPrintFonts& fonts,
                                   const CPageSettings& settings);
    LogFont& FontRef(PrintDevice::FontSlot slot);

    const PrintDevice* m_device = nullptr; // identity only, never used to reach the device
    std::array<bool, PrintDevice::kFontSlotCount> m_created{};
};

// Makes the seven fonts on the device from the settings' normal, instructions and titles
// records and selects the normal one:
//   normal: the normal record at weight 400;
//   instructions, titles: their own records, or the normal one when their face is empty;
//   underline, italic, bold: the normal one underlined, italic, at weight 700;
//   script (sub- and superscript): the normal one at 0.6 of its height, cut toward zero.
// Shows "Unable to create normal font. (print_test)" when the normal font cannot be made
// (the others are made all the same) and "Unable to set Normal font. (print_test)" when it
// cannot be selected. Returns whether the normal font was selected. The caller resets its
// current and base style codes.
bool create_print_fonts(PrintDevice& dc, CPrintFonts& fonts, const CPageSettings& settings);

// Selects the font of the style code (CPrintFonts::SlotForStyle). When that fails it shows
// the slot's message with the stop icon and returns false; the device keeps its font. The
// caller keeps its current style code.
bool select_font(CPrintFonts& fonts, int style, PrintDevice& dc);
