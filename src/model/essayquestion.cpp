#include "model/essayquestion.h"

#include "model/recordlines.h"
#include "fw/core/ctext.h"

CEssayQuestion::CEssayQuestion(QString text, QString answer)
    : m_strText(std::move(text)), m_strAnswer(std::move(answer)) {}

void CEssayQuestion::GetQuestion(QString& text, QString& answer) const {
    text = m_strText;
    answer = m_strAnswer;
}

void CEssayQuestion::SetQuestion(const QString& text, const QString& answer) {
    m_strText = text;
    m_strAnswer = answer;
}

bool CEssayQuestion::IsText(QStringView candidate) const {
    return fw::CEqualsIgnoreCase(candidate, m_strText);
}

std::unique_ptr<CEssayQuestion> CEssayQuestion::FromLines(const QStringList& lines) {
    // Needs at least two lines, since at() requires a valid index; further lines are ignored.
    return std::make_unique<CEssayQuestion>(lines.at(0), lines.at(1));
}

QStringList CEssayQuestion::ToLines() const {
    return RecordLines::Of(*this);
}
