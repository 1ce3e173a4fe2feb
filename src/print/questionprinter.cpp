#include "print/questionprinter.h"

#include "print/bitmapreference.h"
#include "print/printlayout.h"

#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/multdoc.h"
#include "model/qxsection.h"
#include "model/tfdoc.h"

#include "messagecatalogue.h"

namespace {

// The format must take exactly one int, since asprintf cannot check it against the argument.
QString Label(const char* format, int number) {
    return QString::asprintf(format, number);
}

// The question text a bitmap reference may head.
QString& TextOf(CEssayQuestion& q) {
    return q.m_strText;
}
// Identification questions keep their text in another member; these overloads hide that from the
// shared loop.
QString& TextOf(CIdentQuestion& q) {
    return q.m_strQuestion;
}
QString& TextOf(CTfQuestion& q) {
    return q.m_strText;
}
// Serves both multiple choice and group questions, through what they share as choice questions. It
// returns a reference so that LayoutBitmap can take the bitmap reference off the text.
QString& TextOf(CChoiceQuestion& q) {
    return q.m_strText;
}

} // namespace

// Room is kept for the highest number, count + offset. With a left margin of 100 pixels, an answer
// blank of 60 and a widest number label of 40, texts start at 200. The widths come from the font
// selected at the call, so that must be the font the labels are printed in.
int CQuestionPrinter::TextStart(const CPrintLayout& layout, int type, int count, int offset) {
    const int avg = layout.Geo().avg;
    const int left = layout.LeftMargin();
    const int widest = count + offset;
    switch (type) {
    case kEssay:
    case kIdentification:
        return left * avg + layout.TextWidth(Label(qx::msg::kNumberLabel, widest));
    case kGroupAnswer:
        // Group questions stand five characters in from their answer groups' choices.
        return (left + 5) * avg +
               layout.TextWidth(layout.AnswerBlank() + Label(qx::msg::kRightNumberLabel, widest));
    default:
        return left * avg +
               layout.TextWidth(layout.AnswerBlank() + Label(qx::msg::kRightNumberLabel, widest));
    }
}

// Pairs each x where text may start with the right margin. These must stay in step with the
// positions the printing routines pass to print_text and print_Multtext.
std::vector<TextColumn> CQuestionPrinter::TextColumns(const CPrintLayout& layout, int type,
                                                      int count, int offset) {
    const int avg = layout.Geo().avg;
    const int right = layout.RightMargin();
    const int x = TextStart(layout, type, count, offset);
    std::vector<TextColumn> columns{{x, right}};
    // Choices go on three characters in from where they start.
    if (type == kMultipleChoice)
        columns.push_back({x + 3 * avg, right});
    // The group's choices start at the left margin itself, not at the question's x, so their
    // column is three characters in from there.
    if (type == kGroupAnswer)
        columns.push_back({(layout.LeftMargin() + 3) * avg, right});
    return columns;
}

// Steps places one question and raises n when it uses a number. It returns false to end the
// section, and must leave result false once it is false, because that is what the caller gets. A
// bad bitmap reference does not change result.
template <class Doc, class Steps>
bool CQuestionPrinter::PrintQuestions(const QString& path, int count, Steps&& steps) {
    CPrintLayout& lay = m_layout;
    Doc doc(path);
    doc.LoadFile(count); // reports its own failure; the questions read are printed
    bool result = true;
    int n = 1;
    // GetNextQuestion moves pos on. The check for Stopped ends the section once the item limit is
    // reached, even when steps keeps returning true.
    for (auto pos = doc.GetFirstQuestionPosition(); pos && !lay.Stopped();) {
        // A copy, so taking the bitmap reference off changes the text printed here and not the
        // document's question.
        typename Doc::Question question = *doc.GetNextQuestion(pos);
        lay.BreakPageIfFull();
        QString& text = TextOf(question);
        if (BitmapReference::StartsWithReference(text)) {
            if (!lay.LayoutBitmap(text, lay.LeftMargin() * lay.Geo().avg, lay.LineY()))
                lay.AddLines(1); // the message took the line
            // A bitmap taller than what is left of a page must not push the question off it.
            lay.BreakPageIfFull();
        }
        if (!steps(question, n, result))
            break;
    }
    // n is the next free number: after three numbered questions it is 4, and 3 were used. This
    // runs after an early end too, so the offset still accounts for the numbers given out.
    lay.NumbersUsed(n - 1);
    doc.DeleteContents();
    return result;
}

template <class Doc>
bool CQuestionPrinter::PrintWithSpace(const QString& path, int count, int type, int space,
                                      const char* failure) {
    CPrintLayout& lay = m_layout;
    const CPrintLayout::Geometry& g = lay.Geo();
    const int x = TextStart(lay, type, count, lay.NumberOffset());
    const int right = lay.RightMargin();
    return PrintQuestions<Doc>(path, count, [&](auto& question, int& n, bool& result) {
        QString text;
        QString answer;
        question.GetQuestion(text, answer);
        if (!lay.add_print_item(lay.LeftMargin() * g.avg, lay.LineY(),
                                Label(qx::msg::kNumberLabel, n + lay.NumberOffset()))) {
            lay.ReportFailure(failure);
            result = false;
            return false;
        }
        ++n;
        if (lay.ShowsText() && result)
            result = lay.print_text(text, x, right);
        if (lay.ShowsSpace()) {
            // Kept even after a failed text, so later numbers do not pile up on one line.
            const int old = lay.Line();
            if (g.B + space + old > g.L) {
                // What does not fit goes on at the top of the next page, and of as many
                // pages after it as a space longer than a page needs.
                int rest = old + space + g.B - g.L;
                const int perPage = g.L - g.B - lay.TopMargin();
                lay.new_page();
                while (g.B + lay.TopMargin() + rest > g.L) {
                    lay.new_page();
                    rest -= perPage;
                }
                lay.SetLine(lay.TopMargin() + rest);
            } else {
                lay.SetLine(old + space + 1);
            }
        }
        if (lay.Output() == OutputType::kTestWithAnswers)
            lay.AddLines(2);
        if (lay.ShowsAnswers()) {
            if (result)
                result = lay.print_text(answer, x, right);
            lay.AddLines(2);
        }
        return true;
    });
}

bool CQuestionPrinter::PrintEssay(const QString& path, int count) {
    return PrintWithSpace<CEssayDoc>(path, count, kEssay, m_layout.Settings().m_nEssaySpace,
                                     qx::msg::kUnableToPrintNumberEssay);
}

bool CQuestionPrinter::PrintIdent(const QString& path, int count) {
    return PrintWithSpace<CIdentDoc>(path, count, kIdentification,
                                     m_layout.Settings().m_nIdentSpace,
                                     qx::msg::kUnableToPrintNumberIdent);
}

// Adds both items on the current line and reports its own failure, so callers just record the
// result. If the number fails, the answer item is already on the page.
bool CQuestionPrinter::AddChoiceLabels(int ansX, const QString& answer, int numberX,
                                       const QString& number) {
    const int y = m_layout.LineY();
    if (!m_layout.add_print_item(ansX, y, answer)) {
        m_layout.ReportFailure(qx::msg::kUnableToPrintNumberMultChoice);
        return false;
    }
    if (!m_layout.add_print_item(numberX, y, number)) {
        m_layout.ReportFailure(qx::msg::kUnableToPrintNumberMultChoice2);
        return false;
    }
    return true;
}

bool CQuestionPrinter::PrintTrueFalse(const QString& path, int count) {
    CPrintLayout& lay = m_layout;
    const int x = TextStart(lay, kTrueFalse, count, lay.NumberOffset());
    const int left = lay.LeftMargin() * lay.Geo().avg;
    return PrintQuestions<CTfDoc>(path, count, [&](CTfQuestion& question, int& n, bool& result) {
        const QString number = Label(qx::msg::kRightNumberLabel, n + lay.NumberOffset());
        ++n;
        QString text;
        QString answer;
        question.GetQuestion(text, answer);
        if (!AddChoiceLabels(left, lay.ShowsAnswers() ? answer : lay.AnswerBlank(),
                             x - lay.TextWidth(number), number)) {
            result = false;
            return false;
        }
        if (lay.ShowsText() && result)
            result = lay.print_text(text, x, lay.RightMargin());
        lay.AddLines(lay.Output() == OutputType::kAnswerKey ? 1 : 2);
        return true;
    });
}

bool CQuestionPrinter::PrintGroupAnswer(const QString& path, int count) {
    CPrintLayout& lay = m_layout;
    const int x = TextStart(lay, kGroupAnswer, count, lay.NumberOffset());
    const int right = lay.RightMargin();
    const int advance = lay.WithoutQuestions() ? 1 : 2;
    const bool laidOut =
        PrintQuestions<CGroupDoc>(path, count, [&](CGroupQuestion& question, int& n, bool& result) {
            if (question.IsAnswerGroup()) {
                // The group's choices are what its questions answer from; it has no number.
                if (lay.ShowsText() && result)
                    result =
                        lay.print_Multtext(question.m_strChoices, lay.LeftMargin() * lay.Geo().avg,
                                           right, lay.Settings().m_bOneAnswerPerLine == 1);
                lay.AddLines(advance);
                return true;
            }
            const QString number = Label(qx::msg::kRightNumberLabel, n + lay.NumberOffset());
            ++n;
            const int numberX = x - lay.TextWidth(number);
            const QString answer = lay.ShowsAnswers()
                                       ? CPrintLayout::AnswerLetter(question.m_nAnswer)
                                       : lay.AnswerBlank();
            if (!AddChoiceLabels(numberX - lay.TextWidth(lay.AnswerBlank()), answer, numberX,
                                 number)) {
                result = false;
                return false;
            }
            if (lay.ShowsText() && result)
                result = lay.print_text(question.m_strText, x, right);
            lay.AddLines(advance);
            return true;
        });
    if (lay.WithoutQuestions())
        lay.AddLines(2);
    return laidOut;
}

bool CQuestionPrinter::PrintMultChoice(const QString& path, int count) {
    CPrintLayout& lay = m_layout;
    const int x = TextStart(lay, kMultipleChoice, count, lay.NumberOffset());
    const int right = lay.RightMargin();
    const bool onePerLine = lay.Settings().m_bOneAnswerPerLine == 1;
    return PrintQuestions<CMultDoc>(
        path, count, [&](CMultQuestion& question, int& n, bool& result) {
            auto textSteps = [&] {
                if (!lay.ShowsText())
                    return;
                if (result)
                    result = lay.print_text(question.m_strText, x, right);
                if (result)
                    result = lay.print_Multtext(question.m_strChoices, x, right, onePerLine);
            };
            // A measuring pass first: a question that would run onto the next page starts
            // there instead, unless it already starts at the top of a page.
            if (lay.CrossesPage(lay.Line(), textSteps) && lay.Line() > lay.TopMargin())
                lay.new_page();

            const QString number = Label(qx::msg::kRightNumberLabel, n + lay.NumberOffset());
            ++n;
            const QString answer = lay.ShowsAnswers()
                                       ? CPrintLayout::AnswerLetter(question.m_nAnswer)
                                       : lay.AnswerBlank();
            if (AddChoiceLabels(lay.LeftMargin() * lay.Geo().avg, answer, x - lay.TextWidth(number),
                                number))
                textSteps();
            else
                result = false;
            lay.AddLines(lay.Output() == OutputType::kAnswerKey ? 1 : 2);
            return true;
        });
}
