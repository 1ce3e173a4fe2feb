#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// The lines of one question's record as texts, as a save would write them before they are
// encoded: what the question's WriteRecord hands its output, collected.
class RecordLines {
public:
    // The kLineCount lines of question's record.
    template <class Q> static QStringList Of(const Q& question) {
        RecordLines out;
        out.m_lines.reserve(Q::kLineCount);
        question.WriteRecord(out);
        return std::move(out.m_lines);
    }

    void Line(const QString& text) { m_lines.append(text); }
    void Number(int number) { m_lines.append(QString::number(number)); }

private:
    RecordLines() = default;

    QStringList m_lines;
};
