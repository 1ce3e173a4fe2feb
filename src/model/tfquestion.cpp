#include "model/tfquestion.h"

#include "model/recordlines.h"
#include "fw/core/ctext.h"

CTfQuestion::CTfQuestion(QString text, QString answerCode)
    : m_strText(std::move(text)), m_strAnswer(std::move(answerCode)) {}

void CTfQuestion::GetQuestion(QString& text, QString& answer) const {
    text = m_strText;
    answer = IsTrue() ? QStringLiteral("T") : QStringLiteral("F");
}

void CTfQuestion::SetQuestion(const QString& text, const QString& answer) {
    m_strText = text;
    m_strAnswer = fw::CEqualsIgnoreCase(answer, u"T") ? QStringLiteral("1 ") : QStringLiteral("0 ");
}

bool CTfQuestion::IsTrue() const {
    // The match is exact: " 1" or "1" with two blanks after it counts as False.
    return m_strAnswer == u"1 " || m_strAnswer == u"1";
}

bool CTfQuestion::IsText(QStringView candidate) const {
    return fw::CEqualsIgnoreCase(candidate, m_strText);
}

std::unique_ptr<CTfQuestion> CTfQuestion::FromLines(const QStringList& lines) {
    // lines must hold at least two entries, since at() does not tolerate an index past the end.
    return std::make_unique<CTfQuestion>(lines.at(0), lines.at(1));
}

QStringList CTfQuestion::ToLines() const {
    return RecordLines::Of(*this);
}
