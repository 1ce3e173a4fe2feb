#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// One Matching pair: the question of the left column, the answer of the right column, and
// the number (C clock seconds when the pair was made) that seeds the printed answer order.
class CMatchQuestion {
public:
    // Lines of one record in the section file: question; answer; number (decimal).
    static constexpr int kLineCount = 3;

    CMatchQuestion() = default;
    CMatchQuestion(QString question, QString answer, int number);

    void GetQuestion(QString& question, QString& answer, int& number) const;
    void SetQuestion(const QString& question, const QString& answer, int number);
    // True when candidate equals the question, ASCII letters compared without case.
    bool IsText(QStringView candidate) const;

    // A pair from one record's lines (kLineCount of them; the number read as atoi reads
    // it), and back.
    static std::unique_ptr<CMatchQuestion> FromLines(const QStringList& lines);
    QStringList ToLines() const;
    // Hands its record to out field by field in file order (a SectionLineWriter or
    // RecordLines): out.Line for a text, out.Number for a number.
    template <class Out> void WriteRecord(Out& out) const {
        out.Line(m_strQuestion);
        out.Line(m_strAnswer);
        out.Number(m_nNumber);
    }

    QString m_strQuestion;
    QString m_strAnswer;
    int m_nNumber = 0;
};
