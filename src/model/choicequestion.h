#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <memory>

// What Multiple Choice questions and Group Answer items share: a text, the five choices A
// to E and the answer index (0 to 4 for A to E). The index is kept as given or read, even
// outside 0..4; whoever shows or prints a choice checks the range.
class CChoiceQuestion {
public:
    static constexpr int kChoiceCount = 5;
    using Choices = std::array<QString, kChoiceCount>;

    // Lines of one record in the section file: text; choices A to E; answer index.
    static constexpr int kLineCount = 2 + kChoiceCount;

    void GetQuestion(QString& text, Choices& choices, int& answer) const;
    void SetQuestion(const QString& text, const Choices& choices, int answer);

    // A record's lines, and the same handed to out field by field in file order (a
    // SectionLineWriter or RecordLines): out.Line for a text, out.Number for a number.
    QStringList ToLines() const;
    template <class Out> void WriteRecord(Out& out) const {
        WriteRecord(out, kChoicesInPlace, m_nAnswer);
    }
    // The record with its choices rearranged: the i-th choice written is choice order[i]
    // (each 0..4), and answer is written as the answer index. The question is unchanged.
    using ChoiceOrder = std::array<int, kChoiceCount>;
    static constexpr ChoiceOrder kChoicesInPlace{0, 1, 2, 3, 4};
    template <class Out> void WriteRecord(Out& out, const ChoiceOrder& order, int answer) const {
        out.Line(m_strText);
        for (const int choice : order)
            out.Line(m_strChoices[std::size_t(choice)]);
        out.Number(answer);
    }

    QString m_strText;
    Choices m_strChoices;
    int m_nAnswer = 0;

protected:
    CChoiceQuestion() = default;
    // The answer index comes as text, read as the C library's atoi reads it.
    CChoiceQuestion(QString text, Choices choices, QStringView answerIndex);
    CChoiceQuestion(const CChoiceQuestion&) = default;
    CChoiceQuestion& operator=(const CChoiceQuestion&) = default;
    ~CChoiceQuestion() = default;

    // A Derived from one record's lines (kLineCount of them).
    template <class Derived>
    static std::unique_ptr<Derived> MakeFromLines(const QStringList& lines) {
        return std::make_unique<Derived>(
            lines.at(0), Choices{lines.at(1), lines.at(2), lines.at(3), lines.at(4), lines.at(5)},
            lines.at(6));
    }
};
