#include "print/matchingprinter.h"

#include "print/printlayout.h"

#include "fw/core/crandom.h"
#include "model/matchdoc.h"

#include "messagecatalogue.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kAnswerIndent = 4; // characters from the row letters to the answer text

QString Label(int number) {
    return QString::asprintf(qx::msg::kRightNumberLabel, number);
}

// The template the widest label is built from: room for two key letters, or the blank.
QString LabelTemplate(const CPrintLayout& layout) {
    return layout.ShowsAnswers() ? QString::fromLatin1(qx::msg::kMatchingKeyTemplate)
                                 : layout.AnswerBlank();
}

// Counted in character cells, not pixels. With g.C = 80 the letters stand at column 42 and the
// answer texts at 42 + 4 = 46.
int RightColumn(const CPrintLayout& layout) {
    return layout.Geo().C / 2 + 2;
}

} // namespace

std::vector<int> CMatchingPrinter::AnswerOrder(int n, int firstNumber) {
    std::vector<int> order(size_t(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (n < 2)
        return order;
    fw::CRandom& random = fw::CRandom::global();
    // Seeding resets the shared generator, so the order depends on the number and n, not on
    // earlier draws.
    random.srand(static_cast<unsigned>(firstNumber));
    random.Shuffle(order);
    return order;
}

QString CMatchingPrinter::RowLetters(int row) {
    // Letters as column names count: after Z comes AA.
    QString letters;
    // Using r - 1 makes this a count without a zero digit. Row 52: r = 53 gives 52 % 26 = 0, A;
    // then r = 2 puts B in front, so BA.
    for (int r = row + 1; r > 0; r = (r - 1) / 26)
        letters.prepend(QChar(u'A' + (r - 1) % 26));
    return letters;
}

std::vector<TextColumn> CMatchingPrinter::TextColumns(const CPrintLayout& layout, int count,
                                                      int offset) {
    const int avg = layout.Geo().avg;
    const int r = RightColumn(layout);
    // The same sum as x in PrintMatching; the two must change together, or these bounds no longer
    // match the printed text.
    const int x =
        layout.LeftMargin() * avg + layout.TextWidth(LabelTemplate(layout) + Label(count + offset));
    return {{x, r}, {(r + kAnswerIndent) * avg, layout.RightMargin()}};
}

bool CMatchingPrinter::RowFits(const QString& text, int x, int margin, int line) {
    return !m_layout.CrossesPage(line, [&] { m_layout.print_text(text, x, margin); });
}

bool CMatchingPrinter::PrintMatching(const QString& path, int count) {
    CPrintLayout& lay = m_layout;
    const CPrintLayout::Geometry& g = lay.Geo();
    const bool key = lay.ShowsAnswers();
    const bool texts = lay.ShowsText();
    const int top = lay.TopMargin();

    CMatchDoc doc(path);
    doc.LoadFile(count); // reports its own failure; the pairs read are printed
    std::vector<CMatchQuestion> questions;
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        questions.push_back(*doc.GetNextQuestion(pos));
    const int n = int(questions.size());

    const int x = lay.LeftMargin() * g.avg +
                  lay.TextWidth(LabelTemplate(lay) + Label(count + lay.NumberOffset()));
    const int r = RightColumn(lay);
    const int answerX = (r + kAnswerIndent) * g.avg;

    const std::vector<int> order = AnswerOrder(n, n >= 2 ? questions.front().m_nNumber : 0);
    std::vector<int> rowOf(order.size()); // the row each question's answer stands in
    for (size_t row = 0; row < order.size(); ++row)
        rowOf[size_t(order[row])] = int(row);

    if (lay.PageFull(lay.Line() + 1))
        lay.new_page();
    int leftLine = lay.Line();
    int rightLine = lay.Line();
    int q = 1;
    int li = 0;
    int ri = 0;
    int t = g.B + 1;
    bool result = true;

    auto failed = [&] {
        lay.ReportFailure(qx::msg::kUnableToPrintNumberMatching);
        result = false;
    };
    // Lays a row's text out from its column's line; a text longer than a page breaks the
    // page, and the other column then goes on at the top of the new one.
    auto layText = [&](const QString& text, int from, int margin, int& line, int& otherLine) {
        const int before = line;
        const int pages = lay.PagesBegun();
        lay.SetLine(line);
        result = lay.print_text(text, from, margin);
        line = lay.Line();
        if (lay.PagesBegun() != pages)
            otherLine = top;
        t = std::max(t, g.B + line - before + 1);
    };

    while (result && (li < n || ri < n)) {
        bool moved = false; // a column stopped for a row that would cross the page end

        while (li < n && result) {
            const CMatchQuestion& pair = questions[size_t(li)];
            const bool shown = pair.m_strQuestion.size() > 2;
            if (leftLine != top) {
                if (leftLine + t > g.L)
                    break;
                if (shown && texts && !RowFits(pair.m_strQuestion, x, r, leftLine)) {
                    moved = true;
                    break;
                }
            }
            if (shown) {
                const QString answer = key ? RowLetters(rowOf[size_t(li)]) : lay.AnswerBlank();
                const QString number = Label(q + lay.NumberOffset());
                ++q;
                const int y = leftLine * g.lh;
                if (!lay.add_print_item(lay.LeftMargin() * g.avg, y, answer) ||
                    !lay.add_print_item(x - lay.TextWidth(number), y, number)) {
                    failed();
                    break;
                }
                if (texts)
                    layText(pair.m_strQuestion, x, r, leftLine, rightLine);
                ++leftLine;
            }
            ++li;
        }

        while (ri < n && result) {
            const CMatchQuestion& pair = questions[size_t(order[size_t(ri)])];
            if (rightLine != top) {
                if (rightLine + t > g.L)
                    break;
                if (texts && !RowFits(pair.m_strAnswer, answerX, lay.RightMargin(), rightLine)) {
                    moved = true;
                    break;
                }
            }
            if (texts) {
                const QString letters = RowLetters(ri);
                // Longer letters stand further left, so their periods line up.
                const int labelX = (r - int(letters.size() - 1)) * g.avg;
                if (!lay.add_print_item(labelX, rightLine * g.lh, letters + u'.')) {
                    failed();
                    break;
                }
                layText(pair.m_strAnswer, answerX, lay.RightMargin(), rightLine, leftLine);
            }
            ++rightLine;
            ++ri;
        }

        if (rightLine + t > g.L || leftLine + t > g.L || (moved && result)) {
            lay.new_page();
            leftLine = rightLine = lay.Line();
        }
    }

    lay.SetLine(std::max(leftLine, rightLine));
    lay.NumbersUsed(q - 1);
    doc.DeleteContents();
    lay.AddLines(2);
    return result;
}
