#pragma once

#include "fw/core/result.h"

#include <QString>
#include <QStringView>

#include <vector>

// Style codes of print items: which print font a text is drawn in, or a bitmap.
enum PrintStyle : int {
    kStyleNormal = -1,
    kStyleUnderline = 0,
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleInstructions = 3,
    kStyleSubscript = 4,
    kStyleSuperscript = 5,
    kStyleHeading = 6,
    kStyleBitmap = 10,
};

// One positioned piece of printed output: a string (or, for kStyleBitmap, a whole bitmap
// reference) placed at device pixels (x, y) on a numbered page. An item with x = -1 is the
// page-break item that ends its page.
//
// Coordinates are 32-bit: at high printer resolutions a page is taller than 32767 pixels.
class CPrintItem {
public:
    static constexpr int kPageBreakX = -1;

    CPrintItem() = default;
    CPrintItem(int x, int y, int style, QString text, int page);

    // The page; the other overload also hands out position, style code and text.
    int Get() const { return m_nPage; }
    int Get(int& x, int& y, int& style, QString& text) const;

    bool IsPageBreak() const { return m_x == kPageBreakX; }

    // One line: page, x, y and style code in decimal, then the text in double quotes with
    // backslash, quote, tab, CR and LF escaped ("\\", "\"", "\t", "\r", "\n"), e.g.
    //   2 300 450 -1 "Name: ____"
    // Golden files of layout tests are lists of such lines.
    QString ToLine() const;
    // The item of one line as ToLine writes it. Fails (InvalidData) on anything else:
    // missing or non-numeric fields, a missing closing quote, an unknown escape, text
    // after the closing quote.
    static fw::Result<CPrintItem> FromLine(QStringView line);

    // The lines of all items, each ended by "\n".
    static QString ToText(const std::vector<CPrintItem>& items);
    // Items of a text of such lines; blank lines and lines starting with '#' are skipped.
    // Fails on the first bad line (its detail names the line number).
    static fw::Result<std::vector<CPrintItem>> FromText(QStringView text);

    bool operator==(const CPrintItem&) const = default;

    int m_x = 0;
    int m_y = 0;
    int m_nStyle = kStyleNormal;
    int m_nPage = 1;
    QString m_strText;
};
