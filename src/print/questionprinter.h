#pragma once

#include <QString>

#include <vector>

class CPrintLayout;

// Where the texts of a section start and where they wrap: from x (device pixels) up to
// (C - margin) characters.
struct TextColumn {
    int x = 0;
    int margin = 0;
};

// The printers of the Essay, Identification, True/False, Group Answer and Multiple Choice
// sections. Each loads its section file (path, with the record's question count), lays
// every question out on the layout's current line according to the output type, advances
// the layout's line and page counters and, when questions are numbered consecutively, its
// question number offset.
//
// Each returns false when a label, a text or a font selection failed (after the message);
// a failing label ends the section (Multiple Choice: only its text steps from then on).
class CQuestionPrinter {
public:
    explicit CQuestionPrinter(CPrintLayout& layout) : m_layout(layout) {}

    bool PrintEssay(const QString& path, int count);
    bool PrintIdent(const QString& path, int count);
    bool PrintTrueFalse(const QString& path, int count);
    bool PrintGroupAnswer(const QString& path, int count);
    bool PrintMultChoice(const QString& path, int count);

    // Where question texts start for a section of the type (0, 1, 3, 4, 5) with count
    // questions numbered from offset + 1, measured in the selected font.
    static int TextStart(const CPrintLayout& layout, int type, int count, int offset);
    // The text columns such a section lays text into (question texts, answers, choices
    // and their continuation lines).
    static std::vector<TextColumn> TextColumns(const CPrintLayout& layout, int type, int count,
                                               int offset);

private:
    // The frame every printer shares: load the section, for each question break the page
    // when it is full and lay its bitmap out, then the type's own steps; number offset and
    // section document handled at the end. steps(question, n, result) returns false to end
    // the section.
    template <class Doc, class Steps>
    bool PrintQuestions(const QString& path, int count, Steps&& steps);
    // Essay and Identification: number, text, answer space or answer.
    template <class Doc>
    bool PrintWithSpace(const QString& path, int count, int type, int space, const char* failure);
    // The answer label at ansX and the number label right-aligned on X; false after the
    // message when either cannot be added.
    bool AddChoiceLabels(int ansX, const QString& answer, int numberX, const QString& number);

    CPrintLayout& m_layout;
};
