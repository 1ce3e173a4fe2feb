#include "model/matchquestion.h"

#include "model/recordlines.h"
#include "fw/core/ctext.h"

CMatchQuestion::CMatchQuestion(QString question, QString answer, int number)
    : m_strQuestion(std::move(question)), m_strAnswer(std::move(answer)), m_nNumber(number) {}

void CMatchQuestion::GetQuestion(QString& question, QString& answer, int& number) const {
    question = m_strQuestion;
    answer = m_strAnswer;
    number = m_nNumber;
}

void CMatchQuestion::SetQuestion(const QString& question, const QString& answer, int number) {
    m_strQuestion = question;
    m_strAnswer = answer;
    m_nNumber = number;
}

bool CMatchQuestion::IsText(QStringView candidate) const {
    return fw::CEqualsIgnoreCase(candidate, m_strQuestion);
}

std::unique_ptr<CMatchQuestion> CMatchQuestion::FromLines(const QStringList& lines) {
    // The caller must pass at least three lines, since at() does not allow an index past the end.
    return std::make_unique<CMatchQuestion>(lines.at(0), lines.at(1), fw::CAtoi(lines.at(2)));
}

QStringList CMatchQuestion::ToLines() const {
    return RecordLines::Of(*this);
}
