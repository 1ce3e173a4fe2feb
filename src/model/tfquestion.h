#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// One True/False statement. The answer is kept as a code: "1 " or "1" is True, any other
// text ("0 ", "0", empty) is False. Outside the class it shows as "T" or "F", and in the
// file as "1" or "0".
class CTfQuestion {
public:
    // Lines of one record in the section file: text; "1" or "0".
    static constexpr int kLineCount = 2;

    CTfQuestion() = default;
    // The answer code is stored as given.
    CTfQuestion(QString text, QString answerCode);

    // answer becomes "T" when the code means True, else "F".
    void GetQuestion(QString& text, QString& answer) const;
    // The code becomes "1 " when answer is "T" in either case, else "0 ".
    void SetQuestion(const QString& text, const QString& answer);
    bool IsTrue() const;
    // True when candidate equals the text, ASCII letters compared without case.
    bool IsText(QStringView candidate) const;

    // A statement from one record's lines (kLineCount of them; the code kept as read),
    // and back (the code written as "1" or "0").
    static std::unique_ptr<CTfQuestion> FromLines(const QStringList& lines);
    QStringList ToLines() const;
    // Hands its record to out field by field in file order (a SectionLineWriter or
    // RecordLines): out.Line for a text, out.Number for a number.
    template <class Out> void WriteRecord(Out& out) const {
        out.Line(m_strText);
        out.Number(IsTrue() ? 1 : 0);
    }

    QString m_strText;
    QString m_strAnswer;
};
