#pragma once

#include "print/printfonts.h"
#include "print/printitem.h"
#include "print/printitemlist.h"

#include "model/pagesettings.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

class CQxIdxDoc;
class PrintDevice;

// Lays a whole test out into print items, page by page: the heading block, then each
// section with its title, instructions and questions, in the fonts of the job and measured
// on the device the job prints on, so the layout is the printer's.
//
// Units: a character is the normal font's average width (avg); a line is the normal font's
// height plus its external leading (lh). The layout keeps a line counter from 0 at the
// top of the page; an item on line n has y = n x lh. A page holds text down to line L - B
// (L lines per page, B the bottom margin plus the page number lines); every page starts on
// the top margin's line.
//
// The question printers of the section types (CQuestionPrinter, CMatchingPrinter) work
// through the public operations below; the run's state is the layout's own. One layout
// object serves one print_test run and keeps its items until it is destroyed or runs again.
class CPrintLayout {
public:
    // Page geometry, fixed when the layout starts.
    struct Geometry {
        int lh = 0;  // line height, device pixels
        int L = 0;   // lines per page
        int C = 0;   // characters per line less the right margin
        int avg = 0; // average character width, device pixels
        int B = 0;   // bottom reserve: bottom margin + page number lines
    };

    // Laid-out items at most; a layout that would need more reports the item it cannot add
    // (its printer's message) instead of exhausting memory.
    static constexpr qsizetype kDefaultItemLimit = 4'000'000;

    CPrintLayout() = default;
    CPrintLayout(const CPrintLayout&) = delete;
    CPrintLayout& operator=(const CPrintLayout&) = delete;

    // Lays out the test on the device. Returns true when every part of the last section
    // (or the heading, for a test without sections) was laid out; false after the messages
    // of what failed: no normal font ("No font selected..."), page settings that leave no
    // room for a line of text ("The page settings leave no room for text (print_test)";
    // then nothing is laid out), or a failed item or font selection. The measuring fonts it
    // makes on the device are deleted again before it returns. The test is read, not kept.
    bool print_test(PrintDevice& dc, const CQxIdxDoc& doc);

    // Starts a run on the device with the settings as they stand: no items, the counters at
    // their start, the fonts made (the normal one selected), the geometry measured and the
    // line on the top margin. print_test starts this way; the routines below can then be
    // called one by one. The device must outlive the run.
    void StartRun(PrintDevice& dc, const CPageSettings& settings);

    // The heading block at the current line: title, teacher and class on the left, the
    // student fields (when the standard heading is on) on the right, then two blank lines.
    // False after its message when an item could not be added.
    bool print_heading();
    // The section's title and instructions, starting a new page unless five lines remain
    // (after the first section, one blank line first); a type outside 0..5 has no
    // instructions. Returns the result of selecting the normal font again at the end.
    bool start_secton(const QString& title, int type);
    // Lays text out word by word from x start on the current line, wrapping at
    // (C - margin) x avg, with its format codes; the line counter stays on the last line
    // used. False after "Unable to print text.(print_text)" when a word could not be added,
    // else the result of the last font selection. The current style is the base style again
    // when it returns.
    bool print_text(const QString& text, int xStart, int margin);
    // The five choices A to E of a question from x start, each lettered, sharing lines
    // unless one answer per line is set; choices of fewer than 2 characters are left out
    // (their letters too). False after a failed item, else the result of the last font
    // selection.
    bool print_Multtext(const std::array<QString, 5>& choices, int xStart, int margin,
                        bool oneAnswerPerLine);
    // Ends the page: adds the page-break item (unless the item limit is reached) and goes on
    // at the top margin of the next one. Always true.
    bool new_page();
    // Appends an item in the current style on the page being laid out. False when the item
    // limit is reached.
    bool add_print_item(int x, int y, const QString& text);
    // A question text that starts with a bitmap reference, in output types 0 and 2: reserves
    // the bitmap's lines (on a new page under a repeated heading when it does not fit), adds
    // the bitmap item and takes the reference off the text. When the reference or the file
    // is bad it adds the message item at (x, y) instead ("Invalid scale facter on bitmap: "
    // or "Error reading bitmap: " + path), keeps the text and returns false. Types 1 and 3:
    // true, nothing done. Otherwise returns the repeated heading's result (true without).
    bool LayoutBitmap(QString& text, int x, int y);

    // Measures what layOut lays out from line fromLine: nothing is added and a full page is
    // only counted, and afterwards the line and the pages begun are what they were. True
    // when the layout would have gone on to another page. The fonts it selected stay.
    bool CrossesPage(int fromLine, const std::function<void()>& layOut);
    // Ends the page when the line counter has gone past its last text line.
    void BreakPageIfFull();

    // Selects the font of the style code; shows the style's message when that fails.
    bool SelectStyle(int style);
    // Makes the style current and selects its font; returns the selection's result.
    bool SetStyle(int style);
    // Makes the style the one "{!e!}" returns to and the current one, and selects its font.
    bool SetBaseStyle(int style);
    // The width of text in the selected font.
    int TextWidth(const QString& text) const;

    // Style code of the word's first format code ("{!b!}" bold and so on); the base style
    // for any other letter or none.
    int get_style_code(QStringView word) const;
    // Removes the word's format codes: while it holds "{!" and also "!}" anywhere, the five
    // characters from the first "{!".
    static void strip_codes(QString& word);

    // The answer blank: '_' repeated the underline size times.
    QString AnswerBlank() const;
    // "A" to "E" for an answer index 0..4, "?" for any other.
    static QString AnswerLetter(int index);

    void SetItemLimit(qsizetype limit) { m_nItemLimit = limit; }
    // An item was refused for the item limit: the layout lays out nothing more, and only
    // the first failure it caused is reported.
    bool Stopped() const { return m_bStopped; }
    // Shows a failure with the stop icon, unless the item limit stopped the layout and its
    // failure has been shown.
    void ReportFailure(const char* text);

    // The line counter, and the y of the current line.
    int Line() const { return m_nLine; }
    int LineY() const { return m_nLine * m_geo.lh; }
    void SetLine(int line) { m_nLine = line; }
    void AddLines(int lines) { m_nLine += lines; }

    // Question numbers run from NumberOffset() + 1; a section that used count numbers
    // moves the offset on when numbers run on through the test.
    int NumberOffset() const { return m_nNumberOffset; }
    void NumbersUsed(int count);

    // The laid-out job, and its pages: the page being laid out (after the layout the last
    // one), the total the footer shows and the pages begun (measured ones too).
    const CPrintItemList& ItemList() const { return m_printItems; }
    // The items as print items of their own (a copy).
    std::vector<CPrintItem> Items() const { return m_printItems.ToVector(); }
    void ClearItems() { m_printItems.clear(); }
    int LayoutPage() const { return m_nLayoutPage; }
    int PageCount() const { return m_nPageCount; }
    int PagesBegun() const { return m_nPageCounter; }
    // The page number lines, and the bottom margin before they were added to it.
    int FooterLines() const { return m_nFooterLines; }
    int FooterBottom() const { return m_nFooterBottom; }

    // Style of the font last selected, and the style "{!e!}" returns to (6 during a title,
    // 3 during instructions, -1 elsewhere).
    int CurStyle() const { return m_nCurStyle; }
    int BaseStyle() const { return m_nBaseStyle; }

    const Geometry& Geo() const { return m_geo; }
    // The run's copy of the page settings.
    const CPageSettings& Settings() const { return m_settings; }
    int TopMargin() const { return m_settings.m_nMargins[CPageSettings::kTop]; }
    int LeftMargin() const { return m_settings.m_nMargins[CPageSettings::kLeft]; }
    int RightMargin() const { return m_settings.m_nMargins[CPageSettings::kRight]; }
    OutputType Output() const { return static_cast<OutputType>(m_settings.m_nOutputType); }
    // What the output type prints. A stored value that is none of the four prints neither
    // texts, answers nor spaces, and does print pictures.
    // Questions and choices: the test and the test with answers.
    bool ShowsText() const;
    // The answers: the answer key and the test with answers.
    bool ShowsAnswers() const;
    // Answer spaces: the test and the answer sheet.
    bool ShowsSpace() const;
    // The answer key and the answer sheet, which leave the pictures out and lay out tighter.
    bool WithoutQuestions() const;
    // The line counter has gone past the page's last text line.
    bool PageFull(int line) const { return m_geo.B + line > m_geo.L; }

private:
    // What a text layout adds when the page is full, and what it reports when an item
    // cannot be added (print_text and the choices of print_Multtext differ here).
    struct WordLayout {
        const char* moreText;
        const char* failureText;
        int indent; // device pixels that a word starting a line is moved in
    };
    // Where the words of one text go: from x (left after the last word), wrapping back to
    // x start, where a word starting a line stands at lineStart; no word passes limit.
    struct WordPlace {
        int xStart;
        int lineStart;
        int limit;
        int x;
    };
    // Where the next blank and the next end code of a text stand, kept from one word to the
    // next.
    struct WordBounds {
        qsizetype blank = -1;
        qsizetype endCode = -1;
    };
    // One word of the text, with its format codes: it stands in the text from start (a
    // leading blank included) to end; from `at` on it is laid out. Its text is set once it
    // is fitted (the piece, for a word that is split).
    struct Word {
        QString text;
        qsizetype start = 0;
        qsizetype at = 0;
        qsizetype end = 0;
        bool endsStyle = false; // it took an end code: the base style follows it
        int width = -1;         // the shown text's width once fitted, when already measured
    };

    // The words of text from place.x, as print_text and the choices lay them out. Returns
    // false after how.failureText when an item could not be added; lastSelection takes each
    // font selection's result.
    bool LayOutWords(QString text, WordPlace& place, const WordLayout& how, bool& lastSelection);
    // The word that starts at p: up to the next blank (it may start with one), or through
    // an end code that comes first.
    static Word NextWord(const QString& text, qsizetype p, WordBounds& bounds);
    // The codes at the word's start: an end code returns to the base style; otherwise a
    // leading blank in the base style moves x on and leaves the word, a new-line code goes
    // back to x start on the next line, and a style code makes its style current.
    void ApplyLeadingCodes(const QString& text, Word& word, WordPlace& place, bool& lastSelection);
    // Wraps the word to the next line when it passes the limit, or splits it when it is
    // longer than a whole line (the rest becomes the next word); a blank that would start a
    // line leaves it. Moves x to where the word stands.
    void FitWord(const QString& text, Word& word, WordPlace& place);
    // Whether the word, its codes stripped, is wider than room; a word longer than a line
    // of lineChars characters is measured by growing prefixes. wholeWidth takes the width of
    // the whole word when it was measured, else -1.
    bool WiderThan(QStringView word, int room, bool longerThanLine, qsizetype lineChars,
                   int& wholeWidth) const;
    // The width of a blank in the selected font, measured once per selection.
    int BlankWidth();
    // The page is full: "more" text and a new page (measuring: the page only counted), and
    // the current style's font again. False after how.failureText when the "more" item could
    // not be added.
    bool ContinueOnNextPage(int xStart, const WordLayout& how, bool& lastSelection);
    // The number of text's first characters that measure less than width together.
    qsizetype LengthWithin(const QString& text, int width) const;
    // True when a line of text fits on the page and every text of the test has at least
    // one character of room; shows the message otherwise.
    bool CheckRoom(const CQxIdxDoc& doc);
    // The printer of the section's type.
    bool PrintSection(int type, const QString& path, int count);

    // The laid-out job.
    CPrintItemList m_printItems;

    int m_nCurStyle = kStyleNormal;
    int m_nBaseStyle = kStyleNormal;
    int m_nLayoutPage = 1;
    int m_nPageCount = 0;
    int m_nFooterLines = 0;
    int m_nFooterBottom = 0;
    // Measuring pass (CrossesPage): nothing is added, pages only counted.
    bool m_bMeasuring = false;
    bool m_bFirstSection = true;
    bool m_bStopped = false;
    bool m_bStopReported = false;

    // The run's state: the settings copy (its bottom margin without the page number lines,
    // which B adds), the measuring fonts, the line counter, the pages begun and the question
    // number offset.
    CPageSettings m_settings;
    CPrintFonts m_fonts;
    int m_nLine = 0;
    int m_nPageCounter = 1;
    int m_nNumberOffset = 0;
    Geometry m_geo;

    // The device of the run in progress; null outside a run.
    PrintDevice* m_pDC = nullptr;
    int m_nBlankWidth = -1; // BlankWidth's value for the font selected last; -1 unknown
    QString m_strTestDir;
    qsizetype m_nItemLimit = kDefaultItemLimit;
};
