/*
 * Stands in for a printer by keeping a small state machine: a font per slot, the selected slot, a
 * page number and a failure flag. Font calls change the slots, and measuring reads the selected
 * slot through one shared lookup, so a font must be created before it can be selected and affect
 * widths. Drawing calls only append a record stamped with the current page. Once text output or a
 * page change fails, the flag stays set and later drawing and page calls fail too, while font
 * calls ignore it.
 */
#include "print/fakeprintdevice.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int SlotIndex(PrintDevice::FontSlot slot) {
    return static_cast<int>(slot);
}

QString Quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

} // namespace

FakePrintDevice::FakePrintDevice(int horzRes, int vertRes, int resolution)
    : m_horzRes(horzRes), m_vertRes(vertRes), m_resolution(resolution) {}

QString FakePrintDevice::SlotName(FontSlot slot) {
    // Indexed by the slot's numeric value, so the names must stay in the order of the FontSlot
    // enumerators.
    static const char* const kNames[kFontSlotCount] = {
        "Normal", "Italic", "Bold", "Underline", "Instructions", "Titles", "Script"};
    return QString::fromLatin1(kNames[SlotIndex(slot)]);
}

QString FakePrintDevice::Call::ToString() const {
    QString s;
    switch (kind) {
    case Kind::CreateFont:
        s = QStringLiteral("create %1 h=%2 w=%3 i=%4 u=%5 s=%6 %7")
                .arg(SlotName(slot))
                .arg(font.lfHeight)
                .arg(font.lfWeight)
                .arg(font.lfItalic)
                .arg(font.lfUnderline)
                .arg(font.lfStrikeOut)
                .arg(Quoted(font.FaceName()));
        break;
    case Kind::SelectFont:
        s = QStringLiteral("select ") + SlotName(slot);
        break;
    case Kind::DeleteFonts:
        s = QStringLiteral("delete");
        break;
    case Kind::TextOut:
        // The quoted text goes in last: each arg() replaces the lowest marker left in the string,
        // so a "%5" inside the text would be filled in if it were inserted earlier.
        s = QStringLiteral("text p%1 %2 %3 %4 %5")
                .arg(page)
                .arg(x)
                .arg(y)
                .arg(defaultFont ? QStringLiteral("Default") : SlotName(slot))
                .arg(Quoted(text));
        break;
    case Kind::DrawImage:
        s = QStringLiteral("image p%1 %2 %3 %4x%5 from %6x%7")
                .arg(page)
                .arg(target.x())
                .arg(target.y())
                .arg(target.width())
                .arg(target.height())
                .arg(imageSize.width())
                .arg(imageSize.height());
        break;
    case Kind::NewPage:
        s = QStringLiteral("newpage");
        break;
    }
    return ok ? s : QStringLiteral("FAILED ") + s;
}

QStringList FakePrintDevice::Log() const {
    QStringList out;
    for (const Call& call : m_calls)
        out << call.ToString();
    return out;
}

const std::optional<LogFont>& FakePrintDevice::FontIn(FontSlot slot) const {
    return m_fonts[SlotIndex(slot)];
}

bool FakePrintDevice::CreateFont(FontSlot slot, const LogFont& font) {
    const bool ok = !m_failCreate.contains(slot);
    Call call(Call::Kind::CreateFont);
    call.ok = ok;
    call.slot = slot;
    call.font = font;
    m_calls.push_back(std::move(call));
    // A failed creation also empties a slot that held a font. A successful one on the selected
    // slot changes the metrics at once, without a new selection.
    m_fonts[SlotIndex(slot)] = ok ? std::optional<LogFont>(font) : std::nullopt;
    if (!ok && m_selected == slot)
        m_selected.reset(); // the font in use is gone, as when a selected font is deleted
    return ok;
}

bool FakePrintDevice::SelectFont(FontSlot slot) {
    // An empty slot fails like an injected failure, and either way the previous selection stays.
    // This keeps the selected slot filled, which Current() relies on when it dereferences it.
    const bool ok = !m_failSelect.contains(slot) && m_fonts[SlotIndex(slot)].has_value();
    Call call(Call::Kind::SelectFont);
    call.ok = ok;
    call.slot = slot;
    m_calls.push_back(std::move(call));
    if (ok)
        m_selected = slot;
    return ok;
}

void FakePrintDevice::DeleteFonts() {
    m_calls.emplace_back(Call::Kind::DeleteFonts);
    m_fonts.fill(std::nullopt);
    m_selected.reset();
}

const LogFont& FakePrintDevice::Current() const {
    static const LogFont kDefault;
    return m_selected ? *m_fonts[SlotIndex(*m_selected)] : kDefault;
}

PrintDevice::TextMetrics FakePrintDevice::MetricsOf(const LogFont& font) const {
    // Widened before taking the absolute value, since the lowest 32-bit height has no positive
    // counterpart. A height of -50 gives 50, average width 25 and ascent 40.
    const int height = font.lfHeight == 0
                           ? kDefaultHeight
                           : int(std::min<qint64>(std::llabs(qint64(font.lfHeight)), 32767));
    return {height, m_externalLeading, height / 2, height * 4 / 5};
}

PrintDevice::TextMetrics FakePrintDevice::Metrics() const {
    return MetricsOf(Current());
}

int FakePrintDevice::TextExtent(QStringView text) const {
    const LogFont& font = Current();
    const int average = MetricsOf(font).aveCharWidth;
    const int boldExtra = font.lfWeight > 400 ? 1 : 0;
    int width = 0;
    // Rounds down per character, so a string's width is the sum of its parts: at average 25, a 50
    // percent character in bold takes 12 + 1 = 13.
    for (const QChar c : text)
        width += average * m_widthPercent.value(c, 100) / 100 + boldExtra;
    return width;
}

bool FakePrintDevice::TextOut(int x, int y, QStringView text) {
    ++m_textOuts;
    // With a limit of 2 the third call fails. The flag is set before recording, so that call is
    // logged as failed.
    if (m_textOutsBeforeFailure && m_textOuts > *m_textOutsBeforeFailure)
        m_failed = true;
    Call call(Call::Kind::TextOut);
    call.ok = !m_failed;
    call.slot = m_selected.value_or(FontSlot::Normal);
    call.defaultFont = !m_selected.has_value();
    call.page = m_page;
    call.x = x;
    call.y = y;
    call.text = text.toString();
    m_calls.push_back(std::move(call));
    return !m_failed;
}

bool FakePrintDevice::DrawImage(const QRect& target, const QImage& image) {
    Call call(Call::Kind::DrawImage);
    call.ok = !m_failed;
    call.page = m_page;
    call.target = target;
    call.imageSize = image.size();
    m_calls.push_back(std::move(call));
    return !m_failed;
}

bool FakePrintDevice::NewPage() {
    if (m_failNewPage)
        m_failed = true;
    Call call(Call::Kind::NewPage);
    call.ok = !m_failed;
    m_calls.push_back(std::move(call));
    if (m_failed)
        return false;
    // Reached only on success, so a failed page change leaves the page number alone.
    ++m_page;
    return true;
}
