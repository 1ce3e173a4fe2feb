#pragma once

#include "print/questionprinter.h"

#include <QString>

#include <vector>

class CPrintLayout;

// The printer of Matching sections: the numbered questions on the left in their stored
// order, the answers on the right in an order shuffled from the first question's number
// (so a test and its answer key agree), lettered A, B, ... Z, AA, AB ...
//
// Within a page the left column fills first, then the right; a column stops when its next
// row would need more than the reserve of lines left or would run past the page end, and
// both go on at the top of the next page. A column on a fresh page always takes its next
// row, however tall.
class CMatchingPrinter {
public:
    explicit CMatchingPrinter(CPrintLayout& layout) : m_layout(layout) {}

    // Loads the section (path, count questions) and lays it out. False after
    // "Unable to print question number line.(PrintMatching)" when a label could not be
    // added, or when a text failed.
    bool PrintMatching(const QString& path, int count);

    // Where the section's texts start and wrap (the questions, the answers), for count
    // questions numbered from offset + 1.
    static std::vector<TextColumn> TextColumns(const CPrintLayout& layout, int count, int offset);

    // The order of the answer rows for n questions whose first is numbered firstNumber:
    // entry r is the question whose answer stands in row r. Fewer than 2 questions keep
    // their order and leave the generator alone; otherwise the shared generator is seeded
    // with the number and every entry exchanged with a later-drawn one.
    static std::vector<int> AnswerOrder(int n, int firstNumber);
    // The letters of row r: A to Z, then AA, AB ... (row 26 is AA, 51 AZ, 52 BA).
    static QString RowLetters(int row);

private:
    // Whether a row's text laid out from line at x would stay on the page (measured only).
    bool RowFits(const QString& text, int x, int margin, int line);

    CPrintLayout& m_layout;
};
