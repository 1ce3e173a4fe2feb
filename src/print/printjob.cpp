#include "print/printjob.h"

#include "print/bitmapreference.h"
#include "print/printdevice.h"

#include "fw/core/busyindicator.h"
#include "fw/core/messagesink.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"

#include "messagecatalogue.h"

#include <QImage>
#include <QRect>

#include <algorithm>

bool PrintJob::CanPrint(const CQxIdxDoc& doc) {
    if (!doc.GetNormalFontFaceName().isEmpty())
        return true;
    fw::ShowMessage(QString::fromLatin1(qx::msg::kNoPrintFont), fw::Icon::Stop);
    return false;
}

bool PrintJob::Begin(PrintDevice& dc) {
    fw::WaitCursor busy;
    // Comes before the checks, so a Begin that fails leaves no earlier layout ready to print.
    End();
    m_bFailed = false;
    if (!CanPrint(m_doc))
        return false;
    if (!m_layout.print_test(dc, m_doc)) {
        // Half a layout is not printed: what failed has been reported.
        m_layout.ClearItems();
        return false;
    }
    AttachDevice(dc);
    IndexPages();
    m_bReady = true;
    return true;
}

void PrintJob::IndexPages() {
    const CPrintItemList& items = m_layout.ItemList();
    const int pages = m_layout.LayoutPage();
    // items.size() marks a page without items, and entry 0 is unused. Items on pages 1, 1, 2 give
    // {3, 0, 2}.
    m_pageStarts.assign(size_t(std::max(pages, 0)) + 1, items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int page = items[i].m_nPage;
        if (page >= 1 && page <= pages && m_pageStarts[size_t(page)] == items.size())
            m_pageStarts[size_t(page)] = i;
    }
}

void PrintJob::AttachDevice(PrintDevice& dc) {
    CPageSettings settings;
    m_doc.GetPageSettings(settings);
    create_print_fonts(dc, m_printFonts, settings);
    m_fontDevice = &dc;
    m_nCurStyle = kStyleNormal;
}

bool PrintJob::Failed() {
    // The message is shown once until the next Begin. The result is always false, so callers can
    // return it directly.
    if (!m_bFailed) {
        m_bFailed = true;
        fw::ShowMessage(QString::fromLatin1(qx::msg::kPrintCanceled), fw::Icon::Information);
    }
    return false;
}

QString PrintJob::FooterText(int page) const {
    return QString::asprintf(qx::msg::kPageFooter, page, m_layout.PageCount());
}

bool PrintJob::PrintPage(PrintDevice& dc, int page) {
    if (!IsReady() || page < 1 || page > PageCount())
        return false;
    if (m_fontDevice != &dc)
        AttachDevice(dc);
    m_nCurStyle = kStyleNormal;
    select_font(m_printFonts, kStyleNormal, dc);

    const CPrintItemList& items = m_layout.ItemList();
    for (qsizetype i = m_pageStarts[size_t(page)]; i < items.size(); ++i) {
        const CPrintItemList::View item = items[i];
        if (item.m_nPage != page || item.IsPageBreak())
            break;
        if (item.m_nStyle == kStyleBitmap) {
            if (!DrawBitmapItem(item.m_x, item.m_y, item.m_strText, dc))
                return Failed();
            continue;
        }
        if (item.m_nStyle != m_nCurStyle) {
            select_font(m_printFonts, item.m_nStyle, dc);
            m_nCurStyle = item.m_nStyle; // also when the selection failed
        }
        if (!dc.TextOut(item.m_x, item.m_y, item.m_strText))
            return Failed();
    }
    return DrawFooter(dc, page);
}

bool PrintJob::DrawFooter(PrintDevice& dc, int page) {
    if (m_layout.FooterLines() < 1)
        return true;
    if (m_nCurStyle != kStyleNormal) {
        select_font(m_printFonts, kStyleNormal, dc);
        m_nCurStyle = kStyleNormal;
    }
    const PrintDevice::TextMetrics tm = dc.Metrics();
    const int lh = tm.height + tm.externalLeading;
    if (lh <= 0 || tm.aveCharWidth <= 0)
        return true; // a font without size has no line to put it on
    const int linesPerPage = dc.VertRes() / lh;
    const int charsPerLine = dc.HorzRes() / tm.aveCharWidth;
    const QString text = FooterText(page);
    // Centred by whole character cells.
    const int x = (charsPerLine / 2 - int(text.size()) / 2) * tm.aveCharWidth;
    const int y = (linesPerPage - m_layout.FooterBottom()) * lh;
    return dc.TextOut(x, y, text) || Failed();
}

bool PrintJob::Print(PrintDevice& dc, int from, int to) {
    if (!IsReady())
        return false;
    AttachDevice(dc);
    // Both ends are kept inside the job's pages, so a range past its end still prints the
    // last page rather than an empty sheet reported as printed.
    from = std::clamp(from, 1, PageCount());
    // In a job of 5 pages, 0 to 99 becomes 1 to 5, and 9 to 12 prints page 5. If from is still
    // greater than to, no page is drawn.
    to = std::clamp(to, 1, PageCount());
    for (int page = from; page <= to; ++page) {
        if (!IsReady())
            return false;
        if (page > from && !dc.NewPage())
            return Failed();
        if (!PrintPage(dc, page))
            return false;
    }
    return IsReady();
}

bool PrintJob::DrawBitmapItem(int x, int y, const QString& reference, PrintDevice& dc) {
    const BitmapReference ref = BitmapReference::Parse(reference);
    // Read again for every page drawn: the file may have changed since the layout.
    const fw::Result<QImage> image = ref.Load(m_doc.GetDir());
    // An image that cannot be loaded does not end the job: its error text is drawn in its place.
    if (!image)
        return dc.TextOut(x, y, image.error().detail);
    return dc.DrawImage(QRect(QPoint(x, y), ref.ScaledSize(image->size())), *image);
}

void PrintJob::End(PrintDevice& dc) {
    // Must run before End(), which replaces the font set and forgets the device.
    if (m_fontDevice == &dc)
        m_printFonts.DeleteObjects(dc);
    End();
}

void PrintJob::End() {
    m_layout.ClearItems();
    m_pageStarts.clear();
    m_printFonts = CPrintFonts();
    m_fontDevice = nullptr;
    m_bReady = false;
}
