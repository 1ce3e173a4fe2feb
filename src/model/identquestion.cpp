#include "model/identquestion.h"

#include "model/recordlines.h"
#include "fw/core/ctext.h"

CIdentQuestion::CIdentQuestion(QString question, QString answer)
    : m_strQuestion(std::move(question)), m_strAnswer(std::move(answer)) {}

void CIdentQuestion::GetQuestion(QString& question, QString& answer) const {
    question = m_strQuestion;
    answer = m_strAnswer;
}

void CIdentQuestion::SetQuestion(const QString& question, const QString& answer) {
    m_strQuestion = question;
    m_strAnswer = answer;
}

bool CIdentQuestion::IsText(QStringView candidate) const {
    // "dna" matches "DNA", but letters outside ASCII must agree exactly; the answer plays no part.
    return fw::CEqualsIgnoreCase(candidate, m_strQuestion);
}

std::unique_ptr<CIdentQuestion> CIdentQuestion::FromLines(const QStringList& lines) {
    return std::make_unique<CIdentQuestion>(lines.at(0), lines.at(1));
}

QStringList CIdentQuestion::ToLines() const {
    return RecordLines::Of(*this);
}
