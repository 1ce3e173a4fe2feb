#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// One Essay question: a question text and the answer that the answer key prints.
class CEssayQuestion {
public:
    // Lines of one record in the section file: text; answer.
    static constexpr int kLineCount = 2;

    CEssayQuestion() = default;
    CEssayQuestion(QString text, QString answer);

    void GetQuestion(QString& text, QString& answer) const;
    void SetQuestion(const QString& text, const QString& answer);
    // True when candidate equals the text, ASCII letters compared without case.
    bool IsText(QStringView candidate) const;

    // A question from one record's lines (kLineCount of them), and back.
    static std::unique_ptr<CEssayQuestion> FromLines(const QStringList& lines);
    QStringList ToLines() const;
    // Hands its record to out field by field in file order (a SectionLineWriter or
    // RecordLines): out.Line for a text, out.Number for a number.
    template <class Out> void WriteRecord(Out& out) const {
        out.Line(m_strText);
        out.Line(m_strAnswer);
    }

    QString m_strText;
    QString m_strAnswer;
};
