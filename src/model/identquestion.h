#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// One Identification item: the question (what is to be identified) and its answer.
class CIdentQuestion {
public:
    // Lines of one record in the section file: question; answer.
    static constexpr int kLineCount = 2;

    CIdentQuestion() = default;
    CIdentQuestion(QString question, QString answer);

    void GetQuestion(QString& question, QString& answer) const;
    void SetQuestion(const QString& question, const QString& answer);
    // True when candidate equals the question, ASCII letters compared without case.
    bool IsText(QStringView candidate) const;

    // A question from one record's lines (kLineCount of them), and back.
    static std::unique_ptr<CIdentQuestion> FromLines(const QStringList& lines);
    QStringList ToLines() const;
    // Hands its record to out field by field in file order (a SectionLineWriter or
    // RecordLines): out.Line for a text, out.Number for a number.
    template <class Out> void WriteRecord(Out& out) const {
        out.Line(m_strQuestion);
        out.Line(m_strAnswer);
    }

    QString m_strQuestion;
    QString m_strAnswer;
};
