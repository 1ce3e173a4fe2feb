/*
 * Builds a job's fonts in the device's slots and selects them by style code. create_print_fonts
 * derives the records from the page settings, stores each one in the set and notes whether the
 * device could make it; select_font then maps a style to its slot and refuses slots this set did
 * not make. Creation has to come first, and DeleteObjects returns the set to the state where every
 * selection fails.
 */
#include "print/printfonts.h"

#include "print/printitem.h"

#include "fw/core/messagesink.h"
#include "model/pagesettings.h"

#include "messagecatalogue.h"

using Slot = PrintDevice::FontSlot;

namespace {

// The font and failure message of each style code that has its own font.
struct StyleFont {
    int style;
    Slot slot;
    const char* message;
};
constexpr StyleFont kStyleFonts[] = {
    {kStyleUnderline, Slot::Underline, qx::msg::kUnableToSelectUnderlineFont},
    {kStyleBold, Slot::Bold, qx::msg::kUnableToSelectBoldFont},
    {kStyleItalic, Slot::Italic, qx::msg::kUnableToSelectItalicFont},
    {kStyleInstructions, Slot::Instructions, qx::msg::kUnableToSelectInstructionFont},
    {kStyleSubscript, Slot::Script, qx::msg::kUnableToSelectScriptFont},
    {kStyleSuperscript, Slot::Script, qx::msg::kUnableToSelectScriptFont},
    {kStyleHeading, Slot::Titles, qx::msg::kUnableToSelectHeadingFont},
};
constexpr StyleFont kNormalStyleFont = {kStyleNormal, Slot::Normal,
                                        qx::msg::kUnableToSelectNormalFont};

// Codes without an entry fall back to the normal font, so kStyleBitmap (10) would also give the
// normal slot.
const StyleFont& StyleFontOf(int style) {
    for (const StyleFont& entry : kStyleFonts)
        if (entry.style == style)
            return entry;
    return kNormalStyleFont;
}

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr float kScriptScale = 0.6f;

// The record of the instructions or titles font: its own, unless no face was chosen.
LogFont OwnOrNormal(const LogFont& own, const LogFont& normal) {
    return own.FaceName().isEmpty() ? normal : own;
}

} // namespace

const LogFont& CPrintFonts::Font(Slot slot) const {
    return const_cast<CPrintFonts*>(this)->FontRef(slot);
}

LogFont& CPrintFonts::FontRef(Slot slot) {
    // Must follow the order of PrintDevice::FontSlot, since the slot's value is the index.
    LogFont* const fonts[PrintDevice::kFontSlotCount] = {
        &m_fontNormal,       &m_fontItalic, &m_fontBold,  &m_fontUnderline,
        &m_fontInstructions, &m_fontTitles, &m_fontScript};
    return *fonts[static_cast<int>(slot)];
}

// The address is compared so that a slot made on one device does not count as made on another.
bool CPrintFonts::IsCreated(Slot slot, const PrintDevice& dc) const {
    return m_device == &dc && m_created[static_cast<int>(slot)];
}

Slot CPrintFonts::SlotForStyle(int style) {
    return StyleFontOf(style).slot;
}

const char* CPrintFonts::SelectFailureMessage(int style) {
    return StyleFontOf(style).message;
}

void CPrintFonts::DeleteObjects(PrintDevice& dc) {
    dc.DeleteFonts();
    m_created.fill(false);
    m_device = nullptr;
}

bool create_print_fonts(PrintDevice& dc, CPrintFonts& fonts, const CPageSettings& settings) {
    fonts.m_device = &dc;
    fonts.m_created.fill(false);
    auto make = [&](Slot slot, const LogFont& font) {
        fonts.FontRef(slot) = font;
        // A failure is only recorded here; for slots other than the normal one it is first
        // reported when select_font is asked for that style.
        const bool made = dc.CreateFont(slot, font);
        fonts.m_created[static_cast<int>(slot)] = made;
        return made;
    };

    LogFont normal = settings.m_fonts[CPageSettings::kNormalFont];
    // Set before the copies below, so the fallback for an empty face and the underline, italic and
    // script variants start from weight 400 as well.
    normal.lfWeight = kNormalWeight;
    if (!make(Slot::Normal, normal))
        fw::ShowMessage(QString::fromLatin1(qx::msg::kUnableToCreateNormalFont), fw::Icon::Stop);
    make(Slot::Instructions,
         OwnOrNormal(settings.m_fonts[CPageSettings::kInstructionsFont], normal));
    make(Slot::Titles, OwnOrNormal(settings.m_fonts[CPageSettings::kTitlesFont], normal));

    LogFont variant = normal;
    variant.lfUnderline = 1;
    make(Slot::Underline, variant);
    // Starts again from normal; otherwise the underline would carry over into the italic font.
    variant = normal;
    variant.lfItalic = 1;
    make(Slot::Italic, variant);
    variant = normal;
    variant.lfWeight = kBoldWeight;
    make(Slot::Bold, variant);

    // Depends on the normal font alone; a script font that fails below does not change the result.
    const bool selected = fonts.IsCreated(Slot::Normal, dc) && dc.SelectFont(Slot::Normal);
    if (!selected)
        fw::ShowMessage(QString::fromLatin1(qx::msg::kUnableToSetNormalFont), fw::Icon::Stop);

    // Single precision and a cut toward zero: -50 gives -30, 41 gives 24.
    variant = normal;
    variant.lfHeight = static_cast<qint32>(static_cast<float>(normal.lfHeight) * kScriptScale);
    make(Slot::Script, variant);
    return selected;
}

bool select_font(CPrintFonts& fonts, int style, PrintDevice& dc) {
    const StyleFont& entry = StyleFontOf(style);
    if (fonts.IsCreated(entry.slot, dc) && dc.SelectFont(entry.slot))
        return true;
    fw::ShowMessage(QString::fromLatin1(entry.message), fw::Icon::Stop);
    return false;
}
