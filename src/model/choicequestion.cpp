#include "model/choicequestion.h"

#include "model/recordlines.h"
#include "fw/core/ctext.h"

CChoiceQuestion::CChoiceQuestion(QString text, Choices choices, QStringView answerIndex)
    : m_strText(std::move(text)), m_strChoices(std::move(choices)),
      m_nAnswer(fw::CAtoi(answerIndex)) {}

void CChoiceQuestion::GetQuestion(QString& text, Choices& choices, int& answer) const {
    text = m_strText;
    choices = m_strChoices;
    answer = m_nAnswer;
}

void CChoiceQuestion::SetQuestion(const QString& text, const Choices& choices, int answer) {
    m_strText = text;
    m_strChoices = choices;
    m_nAnswer = answer;
}

QStringList CChoiceQuestion::ToLines() const {
    return RecordLines::Of(*this);
}
