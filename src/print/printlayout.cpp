#include "print/printlayout.h"

#include "print/bitmapreference.h"
#include "print/matchingprinter.h"
#include "print/printdevice.h"
#include "print/questionprinter.h"

#include "fw/core/ctext.h"
#include "fw/core/messagesink.h"
#include "model/compressspaces.h"
#include "model/qxidxdoc.h"
#include "model/questionmarkup.h"
#include "model/qxsection.h"

#include "messagecatalogue.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kEndCode = QuestionMarkup::EndCode();
constexpr qsizetype kCodeLength = QuestionMarkup::kCodeLength;
constexpr int kHeadingFieldLength = 40;
constexpr int kMaxHeadingColumn = 50;
constexpr int kSectionRoomLines = 5;
constexpr int kMaxTitleLength = 99;
constexpr double kSubscriptDrop = 0.35;

void Show(const char* text) {
    fw::ShowMessage(QString::fromLatin1(text), fw::Icon::Stop);
}

void CutTrailingSpace(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && fw::CIsSpace(text[end - 1]))
        --end;
    text.truncate(end);
}

// Runs of blanks become one blank and trailing blanks go, except that a text of blanks
// keeps one.
void CollapseBlanks(QString& text) {
    text = CompressSpaces(text);
    if (text.size() > 1 && text.endsWith(u' '))
        text.chop(1);
}

// How many characters of word a split piece of about `room` characters takes. A format code
// the cut would fall into goes whole into the piece (it shows nothing, so the piece still
// fits), and the piece always shows at least one character.
qsizetype CutPoint(QStringView word, int room) {
    qsizetype k = std::min<qsizetype>(std::max(room, 1), word.size());
    for (;;) {
        for (qsizetype i = std::max<qsizetype>(0, k - kCodeLength + 1); i < k; ++i)
            if (QuestionMarkup::IsCodeAt(word, i))
                k = std::min(word.size(), i + kCodeLength);
        QString piece = word.first(k).toString();
        CPrintLayout::strip_codes(piece);
        if (!piece.isEmpty() || k >= word.size())
            return k;
        // Nothing shows yet: take the codes that follow whole, then one more character.
        while (QuestionMarkup::IsCodeAt(word, k))
            k += kCodeLength;
        k = std::min(k + 1, word.size());
    }
}

// Rounds up and counts the values that were not whole.
int LinesRoundedUp(double value, int& roundings) {
    const double lines = std::ceil(value);
    if (lines != value)
        ++roundings;
    return static_cast<int>(lines);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Items, styles, measuring

bool CPrintLayout::ShowsText() const {
    return Output() == OutputType::kTest || Output() == OutputType::kTestWithAnswers;
}

bool CPrintLayout::ShowsAnswers() const {
    return Output() == OutputType::kAnswerKey || Output() == OutputType::kTestWithAnswers;
}

bool CPrintLayout::ShowsSpace() const {
    return Output() == OutputType::kTest || Output() == OutputType::kAnswerSheet;
}

bool CPrintLayout::WithoutQuestions() const {
    return Output() == OutputType::kAnswerKey || Output() == OutputType::kAnswerSheet;
}

bool CPrintLayout::add_print_item(int x, int y, const QString& text) {
    if (m_printItems.size() >= m_nItemLimit ||
        !m_printItems.push_back(x, y, m_nCurStyle, text, m_nLayoutPage)) {
        m_bStopped = true;
        return false;
    }
    return true;
}

void CPrintLayout::ReportFailure(const char* text) {
    if (m_bStopReported)
        return;
    m_bStopReported = m_bStopped;
    Show(text);
}

bool CPrintLayout::SelectStyle(int style) {
    m_nBlankWidth = -1;
    return select_font(m_fonts, style, *m_pDC);
}

int CPrintLayout::BlankWidth() {
    if (m_nBlankWidth < 0)
        m_nBlankWidth = TextWidth(QStringLiteral(" "));
    return m_nBlankWidth;
}

bool CPrintLayout::SetStyle(int style) {
    m_nCurStyle = style;
    return SelectStyle(style);
}

bool CPrintLayout::SetBaseStyle(int style) {
    m_nBaseStyle = style;
    return SetStyle(style);
}

int CPrintLayout::TextWidth(const QString& text) const {
    return m_pDC->TextExtent(text);
}

int CPrintLayout::get_style_code(QStringView word) const {
    const qsizetype at = word.indexOf(u"{!");
    if (at < 0 || at + 2 >= word.size())
        return m_nBaseStyle;
    switch (word[at + 2].unicode()) {
    case u'b':
        return kStyleBold;
    case u'i':
        return kStyleItalic;
    case u'p':
        return kStyleSuperscript;
    case u's':
        return kStyleSubscript;
    case u'u':
        return kStyleUnderline;
    default:
        return m_nBaseStyle;
    }
}

void CPrintLayout::strip_codes(QString& word) {
    // One pass that removes what "while the word holds "{!" and "!}", take out the five
    // characters from the first "{!"" removes, so a word of many codes costs its length.
    // What is kept (out) never holds "{!"; the first "{!" of the word as it stands is
    // therefore the one at out's end and the next character, or the next in the rest.
    const qsizetype n = word.size();
    if (!word.contains(u"{!"))
        return;
    std::vector<bool> closeFrom(size_t(n) + 1, false); // "!}" within word[i..n)
    for (qsizetype i = n - 2; i >= 0; --i)
        closeFrom[size_t(i)] = closeFrom[size_t(i) + 1] || (word[i] == u'!' && word[i + 1] == u'}');
    QString out;
    out.reserve(n);
    bool outCloses = false; // out holds "!}"
    qsizetype i = 0;
    while (i < n) {
        const bool joinOpens = !out.isEmpty() && out.back() == u'{' && word[i] == u'!';
        const bool restOpens = i + 1 < n && word[i] == u'{' && word[i + 1] == u'!';
        if (joinOpens || restOpens) {
            // No "!}" left anywhere: nothing more is removed.
            if (!outCloses && !closeFrom[size_t(i)]) {
                out += QStringView(word).sliced(i);
                break;
            }
            if (joinOpens) {
                out.chop(1);
                i = std::min(n, i + kCodeLength - 1);
            } else {
                i = std::min(n, i + kCodeLength);
            }
            continue;
        }
        outCloses = outCloses || (!out.isEmpty() && out.back() == u'!' && word[i] == u'}');
        out += word[i];
        ++i;
    }
    word = out;
}

QString CPrintLayout::AnswerBlank() const {
    return QString(m_settings.m_nUnderlineSize, u'_');
}

QString CPrintLayout::AnswerLetter(int index) {
    return index >= 0 && index < 5 ? QString(QChar(u'A' + index)) : QStringLiteral("?");
}

// ---------------------------------------------------------------------------------------
// The whole test

bool CPrintLayout::print_test(PrintDevice& dc, const CQxIdxDoc& doc) {
    m_printItems.clear();
    CPageSettings settings;
    doc.GetPageSettings(settings);
    m_strTestDir = doc.GetDir();

    // Numbers a damaged file can hold below zero would move lines backwards and items off
    // the page; none of them means anything below zero.
    for (qint16& margin : settings.m_nMargins)
        margin = std::max<qint16>(margin, 0);
    for (qint16* value : {&settings.m_nEssaySpace, &settings.m_nIdentSpace,
                          &settings.m_nUnderlineSize, &settings.m_nPageNumber})
        *value = std::max<qint16>(*value, 0);

    if (settings.m_fonts[CPageSettings::kNormalFont].FaceName().isEmpty()) {
        m_nPageCount = 0;
        m_nLayoutPage = 1;
        Show(qx::msg::kNoPrintFont);
        return false;
    }

    StartRun(dc, settings);
    bool result = CheckRoom(doc);
    if (result) {
        result = print_heading();
        // Headings repeated above a bitmap moved to a new page leave the student fields out.
        m_settings.m_bPrintStdHeading = 0;
        if (result) {
            for (const std::unique_ptr<CQxSection>& section : doc.Sections()) {
                if (Stopped())
                    break;
                qint16 type = 0;
                qint16 count = 0;
                QString title;
                QString ext;
                section->Get(type, count, title, ext);
                result = start_secton(title, type);
                // A record that failed the checks names no file to read.
                if (section->IsValid())
                    result = PrintSection(type, doc.GetSectionPath(*section), count);
            }
        }
    }
    if (m_nPageCount == 0)
        m_nPageCount = 1;
    m_fonts.DeleteObjects(dc);
    m_pDC = nullptr;
    return result;
}

void CPrintLayout::StartRun(PrintDevice& dc, const CPageSettings& settings) {
    m_printItems.clear();
    m_settings = settings;
    m_nPageCount = 0;
    m_nLayoutPage = 1;
    m_nPageCounter = 1;
    m_nNumberOffset = 0;
    m_bFirstSection = true;
    m_bMeasuring = false;
    m_bStopped = m_bStopReported = false;
    m_nFooterBottom = m_settings.m_nMargins[CPageSettings::kBottom];
    m_nFooterLines = m_settings.m_nPageNumber;

    m_pDC = &dc;
    m_nBlankWidth = -1;
    create_print_fonts(dc, m_fonts, m_settings);
    m_nCurStyle = m_nBaseStyle = kStyleNormal;
    const PrintDevice::TextMetrics tm = dc.Metrics();
    m_geo = {};
    m_geo.lh = tm.height + tm.externalLeading;
    m_geo.avg = tm.aveCharWidth;
    m_geo.B = m_nFooterBottom + m_nFooterLines;
    // A font without size leaves the page without lines; CheckRoom refuses it.
    if (m_geo.lh > 0 && m_geo.avg > 0) {
        m_geo.L = dc.VertRes() / m_geo.lh;
        m_geo.C = dc.HorzRes() / m_geo.avg - RightMargin();
    }
    m_nLine = TopMargin();
}

bool CPrintLayout::CheckRoom(const CQxIdxDoc& doc) {
    auto noRoom = [] {
        Show(qx::msg::kNoRoomForText);
        return false;
    };
    if (m_geo.lh <= 0 || m_geo.avg <= 0)
        return noRoom();
    if (TopMargin() + m_geo.B >= m_geo.L)
        return noRoom();

    // Every text column of the test must hold one character at least, or wrapping could
    // never finish a line.
    std::vector<TextColumn> columns{{LeftMargin() * m_geo.avg, RightMargin()}};
    int offset = 0;
    for (const std::unique_ptr<CQxSection>& section : doc.Sections()) {
        if (!section->IsValid())
            continue;
        const int type = section->GetType();
        const int count = section->GetCount();
        const std::vector<TextColumn> more =
            type == kMatching ? CMatchingPrinter::TextColumns(*this, count, offset)
                              : CQuestionPrinter::TextColumns(*this, type, count, offset);
        columns.insert(columns.end(), more.begin(), more.end());
        if (m_settings.m_bNumberConsecutively)
            offset += std::max(count, 0);
    }
    for (const TextColumn& column : columns)
        if ((m_geo.C - column.margin) * m_geo.avg - column.x < m_geo.avg)
            return noRoom();
    return true;
}

bool CPrintLayout::PrintSection(int type, const QString& path, int count) {
    CQuestionPrinter printer(*this);
    switch (type) {
    case kEssay:
        return printer.PrintEssay(path, count);
    case kMultipleChoice:
        return printer.PrintMultChoice(path, count);
    case kMatching:
        return CMatchingPrinter(*this).PrintMatching(path, count);
    case kTrueFalse:
        return printer.PrintTrueFalse(path, count);
    case kIdentification:
        return printer.PrintIdent(path, count);
    case kGroupAnswer:
        return printer.PrintGroupAnswer(path, count);
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Heading, section start, page break

bool CPrintLayout::print_heading() {
    const int avg = m_geo.avg;
    const int lh = m_geo.lh;
    const int x1 = LeftMargin() * avg;
    const int f = (m_geo.C - RightMargin()) / 2;
    const int x2 =
        f <= kMaxHeadingColumn ? f * avg : (m_geo.C - RightMargin() - kMaxHeadingColumn) * avg;

    QString* const left[3] = {&m_settings.m_strTitle, &m_settings.m_strTeacher,
                              &m_settings.m_strClass};
    QString* const right[3] = {&m_settings.m_strHeading1, &m_settings.m_strHeading2,
                               &m_settings.m_strHeading3};
    for (QString* text : left)
        CutTrailingSpace(*text);
    for (QString* text : right)
        CutTrailingSpace(*text);

    const bool stdHeading = m_settings.m_bPrintStdHeading != 0;
    bool result = true;
    for (int k = 0; k < 3; ++k) {
        QString text = *left[k];
        const bool hasText = text.size() > 1;
        if (hasText && result) {
            // A text that would reach the student fields keeps what ends a character before
            // them, as measured in its font (characters differ in width, and it starts at
            // the left margin, not at the page's edge).
            if (x1 + TextWidth(text) >= x2)
                text.truncate(LengthWithin(text, x2 - x1 - avg + 1));
            if (!add_print_item(x1, m_nLine * lh, text)) {
                ReportFailure(qx::msg::kUnableToPrintHeadingLine[k]);
                result = false;
            }
        }
        const QString& heading = *right[k];
        if (stdHeading && result && heading.size() > 1) {
            QString field(kHeadingFieldLength, u'_');
            const qsizetype shown = std::min<qsizetype>(heading.size(), kHeadingFieldLength);
            field.replace(0, shown, heading.left(shown));
            if (heading.size() < kHeadingFieldLength - 1)
                field[heading.size()] = u' ';
            if (!add_print_item(x2, m_nLine * lh, field)) {
                ReportFailure(qx::msg::kUnableToPrintHeadingField[k]);
                result = false;
            }
        }
        if (result && (hasText || stdHeading))
            ++m_nLine;
    }
    m_nLine += 2;
    return result;
}

qsizetype CPrintLayout::LengthWithin(const QString& text, int width) const {
    // Widths grow with the characters taken: the longest start narrower than width.
    qsizetype fits = 0;
    qsizetype over = text.size() + 1;
    while (over - fits > 1) {
        const qsizetype mid = fits + (over - fits) / 2;
        if (TextWidth(text.left(mid)) < width)
            fits = mid;
        else
            over = mid;
    }
    return fits;
}

bool CPrintLayout::start_secton(const QString& title, int type) {
    const int lh = m_geo.lh;
    const int avg = m_geo.avg;
    if (!m_bFirstSection)
        ++m_nLine;
    const int startLine = m_nLine;
    if (m_geo.B + m_nLine + kSectionRoomLines > m_geo.L)
        new_page();

    const bool titleFont = SetBaseStyle(kStyleHeading);
    PrintDevice::TextMetrics tm = m_pDC->Metrics();
    const int h1 = tm.height + tm.externalLeading;
    bool titled = false;
    if (titleFont && m_settings.m_bPrintSectionTitles) {
        titled = add_print_item(LeftMargin() * avg, m_nLine * lh, title.left(kMaxTitleLength));
        if (!titled)
            ReportFailure(qx::msg::kUnableToPrintTitleLine);
    }
    int roundings = 0;
    const int titleLines = LinesRoundedUp(titled ? double(h1) / lh : 0.0, roundings);

    SetBaseStyle(kStyleInstructions);
    tm = m_pDC->Metrics();
    const int h2 = tm.height + tm.externalLeading;
    // A wrap width below one character would never finish a piece.
    const int width =
        std::max(m_pDC->HorzRes() / std::max(tm.aveCharWidth, 1) - 2 * LeftMargin(), 1);

    int pieces = 0;
    const QString text =
        type >= 0 && type < kSectionTypeCount ? m_settings.m_instructions[size_t(type)] : QString();
    if (text.size() >= 2) {
        const int titleHeight = titled ? h1 : 0;
        qsizetype at = 0;
        while (at < text.size()) {
            if (text[at] == u' ')
                ++at;
            if (at >= text.size())
                break;
            qsizetype length = text.size() - at;
            qsizetype next = text.size();
            if (length > width) {
                // The last blank within the width (one before the piece's start does not
                // count, so the search stays within it).
                const qsizetype blank = QStringView(text).sliced(at, width + 1).lastIndexOf(u' ');
                if (blank > 0) {
                    length = blank;
                    next = at + blank;
                } else {
                    length = width;
                    next = at + width;
                }
            }
            if (add_print_item(LeftMargin() * avg, m_nLine * lh + titleHeight + pieces * h2,
                               text.mid(at, length)))
                ++pieces;
            else
                ReportFailure(qx::msg::kUnableToPrintTitleLine);
            if (Stopped())
                break;
            at = next;
        }
    }
    const int instructionLines = LinesRoundedUp(double(h2) * pieces / lh, roundings);
    m_nLine += titleLines + instructionLines;

    const bool result = SetBaseStyle(kStyleNormal);
    if (roundings == 0)
        ++m_nLine; // a blank line under the instructions
    else if (roundings == 2 && startLine + pieces + 1 < m_nLine)
        --m_nLine;
    m_bFirstSection = false;
    return result;
}

bool CPrintLayout::new_page() {
    // Past the item limit the break is left out too (a page's items end where the next
    // page's begin anyway); the layout fails at its next item.
    if (m_printItems.size() < m_nItemLimit)
        m_printItems.push_back(CPrintItem::kPageBreakX, 0, m_nCurStyle, u" ", m_nLayoutPage);
    m_nLine = TopMargin();
    ++m_nPageCounter;
    ++m_nLayoutPage;
    m_nPageCount = m_nLayoutPage;
    return true;
}

// ---------------------------------------------------------------------------------------
// Texts

bool CPrintLayout::print_text(const QString& text, int xStart, int margin) {
    bool lastSelection = true;
    WordPlace place{xStart, xStart, (m_geo.C - margin) * m_geo.avg, xStart};
    const WordLayout words{qx::msg::kMoreText, qx::msg::kUnableToPrintText, 0};
    const bool added = LayOutWords(text, place, words, lastSelection);
    return added && lastSelection;
}

bool CPrintLayout::LayOutWords(QString text, WordPlace& place, const WordLayout& how,
                               bool& lastSelection) {
    if (text.isEmpty())
        return true;
    CollapseBlanks(text);
    bool added = true;
    WordBounds bounds;
    qsizetype p = 0;
    while (added && p < text.size()) {
        Word word = NextWord(text, p, bounds);
        ApplyLeadingCodes(text, word, place, lastSelection);
        FitWord(text, word, place);
        QString shown = word.text;
        strip_codes(shown);
        const int w = word.width >= 0 ? word.width : TextWidth(shown);

        if (PageFull(m_nLine) && !ContinueOnNextPage(place.xStart, how, lastSelection)) {
            added = false;
            break;
        }
        if (!m_bMeasuring) {
            const int drop = m_nCurStyle == kStyleSubscript ? int(m_geo.lh * kSubscriptDrop) : 0;
            if (!add_print_item(place.x, m_nLine * m_geo.lh + drop, shown)) {
                ReportFailure(how.failureText);
                added = false;
                break;
            }
        }
        place.x += w;
        p = word.end;
        if (word.endsStyle)
            lastSelection = SetStyle(m_nBaseStyle);
    }
    // A style left open ends with its text, so labels and texts after it are not in it.
    if (m_nCurStyle != m_nBaseStyle)
        lastSelection = SetStyle(m_nBaseStyle);
    return added;
}

CPrintLayout::Word CPrintLayout::NextWord(const QString& text, qsizetype p, WordBounds& bounds) {
    // Each search starts where the last one ended, so the text is searched once in all.
    if (bounds.blank <= p) {
        bounds.blank = text.indexOf(u' ', p + 1);
        if (bounds.blank < 0)
            bounds.blank = text.size();
    }
    if (bounds.endCode < p) {
        bounds.endCode = text.indexOf(kEndCode, p);
        if (bounds.endCode < 0)
            bounds.endCode = text.size();
    }
    Word word;
    word.start = word.at = p;
    word.end = bounds.blank;
    if (bounds.endCode < bounds.blank) {
        word.end = bounds.endCode + kCodeLength;
        word.endsStyle = true;
    }
    return word;
}

void CPrintLayout::ApplyLeadingCodes(const QString& text, Word& word, WordPlace& place,
                                     bool& lastSelection) {
    QStringView rest = QStringView(text).sliced(word.at, word.end - word.at);
    if (rest.startsWith(u"{!e")) {
        if (m_nCurStyle != m_nBaseStyle)
            lastSelection = SetStyle(m_nBaseStyle);
        return;
    }
    if (rest.startsWith(u' ') && m_nCurStyle == m_nBaseStyle) {
        place.x += BlankWidth();
        rest = rest.sliced(1);
        ++word.at;
    }
    if (rest.startsWith(u"{!n")) {
        place.x = place.xStart;
        ++m_nLine;
    }
    if (rest.startsWith(u"{!") && (rest.size() < 3 || rest[2] != u'e'))
        lastSelection = SetStyle(get_style_code(rest));
}

bool CPrintLayout::WiderThan(QStringView word, int room, bool longerThanLine, qsizetype lineChars,
                             int& wholeWidth) const {
    // The shown width only grows with the characters measured, so once a prefix is wider
    // the word is too: a word of a megabyte costs what its first lines cost.
    qsizetype k = longerThanLine ? std::max<qsizetype>(2 * lineChars, 64) : word.size();
    wholeWidth = -1;
    for (;;) {
        k = std::min(k, word.size());
        QString shown = word.first(k).toString();
        strip_codes(shown);
        const int width = TextWidth(shown);
        if (k == word.size())
            wholeWidth = width;
        if (width > room)
            return true;
        if (k == word.size())
            return false;
        k *= 2;
    }
}

void CPrintLayout::FitWord(const QString& text, Word& word, WordPlace& place) {
    const int avg = m_geo.avg;
    // Where the word goes: a word that starts a line is moved in by the indent.
    auto placed = [&](int at) { return at == place.xStart ? place.lineStart : at; };
    QStringView rest = QStringView(text).sliced(word.at, word.end - word.at);
    // Its length as it stands in the text, a leading blank and its codes included.
    const qsizetype rawLength = word.end - word.start;
    const int lineRoom = place.limit - place.lineStart;
    const bool longerThanLine = rawLength * avg > lineRoom;
    int wholeWidth = -1;
    const qsizetype measured = rest.size();
    if (WiderThan(rest, place.limit - placed(place.x), longerThanLine, lineRoom / avg + 1,
                  wholeWidth)) {
        if (longerThanLine) {
            // Longer than a whole line: a piece that fills what is left of this line (or
            // of the next one when not a character is left here).
            int room = (place.limit - placed(place.x)) / avg;
            if (room < 1 && place.x != place.xStart) {
                place.x = place.xStart;
                ++m_nLine;
                room = lineRoom / avg;
            }
            const qsizetype cut = CutPoint(rest, room);
            if (cut < rest.size()) {
                rest = rest.first(cut);
                word.end = word.at + cut;
                word.endsStyle = false; // the end code is in the rest
            }
        } else {
            place.x = place.xStart;
            ++m_nLine;
        }
    }
    if (place.x == place.xStart && rest.startsWith(u' '))
        rest = rest.sliced(1);
    word.text = rest.toString();
    // The word as measured whole, neither cut nor moved off its blank, needs no second
    // measurement.
    word.width = rest.size() == measured ? wholeWidth : -1;
    place.x = placed(place.x);
}

bool CPrintLayout::ContinueOnNextPage(int xStart, const WordLayout& how, bool& lastSelection) {
    if (m_bMeasuring) {
        ++m_nPageCounter;
        m_nLine = 1;
    } else {
        if (!add_print_item(xStart, m_nLine * m_geo.lh, QString::fromLatin1(how.moreText))) {
            ReportFailure(how.failureText);
            return false;
        }
        new_page();
    }
    lastSelection = SelectStyle(m_nCurStyle);
    return true;
}

bool CPrintLayout::CrossesPage(int fromLine, const std::function<void()>& layOut) {
    const int line = m_nLine;
    const int pages = m_nPageCounter;
    m_bMeasuring = true;
    m_nLine = fromLine;
    layOut();
    m_bMeasuring = false;
    const bool crosses = m_nPageCounter != pages;
    m_nPageCounter = pages;
    m_nLine = line;
    return crosses;
}

void CPrintLayout::BreakPageIfFull() {
    if (PageFull(m_nLine))
        new_page();
}

void CPrintLayout::NumbersUsed(int count) {
    if (m_settings.m_bNumberConsecutively)
        m_nNumberOffset += count;
}

bool CPrintLayout::print_Multtext(const std::array<QString, 5>& choices, int xStart, int margin,
                                  bool oneAnswerPerLine) {
    const int avg = m_geo.avg;
    const int limit = (m_geo.C - margin) * avg;
    // Continuation lines line up with the text after the letter.
    const WordLayout words = {qx::msg::kMoreAnswers, qx::msg::kUnableToPrintText, 3 * avg};

    bool result = true;
    bool lastSelection = true;
    // Beyond the limit: the first choice starts a new line.
    WordPlace place{xStart, xStart + words.indent, limit, m_geo.C * avg};
    for (int i = 0; i < int(choices.size()); ++i) {
        if (Stopped())
            break;
        const QString& choice = choices[size_t(i)];
        if (choice.size() < 2)
            continue;
        // The text before ended in the normal style and font, so the choice is measured in it.
        m_nCurStyle = kStyleNormal;
        const int w0 = TextWidth(choice);
        if (oneAnswerPerLine || place.x + w0 + (margin + 6) * avg > limit) {
            place.x = xStart;
            ++m_nLine;
        } else {
            place.x += 3 * avg;
        }
        if (PageFull(m_nLine)) {
            if (!ContinueOnNextPage(xStart, words, lastSelection))
                return false;
            place.x = xStart;
        }

        const QString letter = QString(QChar(u'A' + i)) + u'.';
        if (!oneAnswerPerLine)
            lastSelection = SetStyle(kStyleBold);
        if (!m_bMeasuring && !add_print_item(place.x, m_nLine * m_geo.lh, letter)) {
            ReportFailure(qx::msg::kUnableToPrintTextLetter);
            result = false;
        } else {
            place.x += 3 * avg;
        }
        if (!oneAnswerPerLine)
            lastSelection = SetStyle(kStyleNormal);

        // x is left after the choice's last word, where the next choice may follow.
        if (!LayOutWords(choice, place, words, lastSelection))
            result = false;
    }
    return result && lastSelection;
}

// ---------------------------------------------------------------------------------------
// Bitmaps

bool CPrintLayout::LayoutBitmap(QString& text, int x, int y) {
    if (WithoutQuestions())
        return true;
    const BitmapReference ref = BitmapReference::Parse(text);
    const fw::Result<QImage> image = ref.Load(m_strTestDir);
    if (!image) {
        // The message stands where the bitmap would have been.
        add_print_item(x, y, image.error().detail);
        return false;
    }
    const float scale = ref.Scale();
    const float lines = float(image->height()) * scale / float(m_geo.lh);
    bool result = true;
    if (lines + 2 + float(m_geo.B + m_nLine) > float(m_geo.L)) {
        new_page();
        result = print_heading();
    }
    m_nCurStyle = kStyleBitmap;
    ++m_nLine;
    const bool added =
        add_print_item(LeftMargin() * m_geo.avg, m_nLine * m_geo.lh, text.left(ref.Length()));
    m_nCurStyle = kStyleNormal;
    if (!added)
        return false;
    text = text.mid(ref.Length());
    m_nLine += int(lines + 1);
    return result;
}
