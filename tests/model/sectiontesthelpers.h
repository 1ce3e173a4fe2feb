#pragma once

#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxsection.h"
#include "model/tfdoc.h"
#include "model/visitsection.h"

#include "fw/core/recordingmessagesink.h"
#include "model/modelfixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Helpers shared by the section file and section document tests.
namespace sectiontest {

// A temporary folder for section files and a recorder for every message shown.
class SectionFixture : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("MATH.001")) const {
        return m_dir.filePath(name);
    }
    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_scope{m_sink};
};

using modelfixtures::ReadFile;
using modelfixtures::WriteFile;

// File lines joined with the given line end after every line.
inline QByteArray JoinLines(const std::vector<QByteArray>& lines, const QByteArray& end = "\r\n") {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}

// A question's values as its accessor hands them out, flattened: texts in field order, the
// True/False answer as "T"/"F", the answer index and number in decimal.
inline QStringList Flat(const CEssayQuestion& q) {
    QString text, answer;
    q.GetQuestion(text, answer);
    return {text, answer};
}
inline QStringList Flat(const CIdentQuestion& q) {
    QString question, answer;
    q.GetQuestion(question, answer);
    return {question, answer};
}
inline QStringList Flat(const CTfQuestion& q) {
    QString text, answer;
    q.GetQuestion(text, answer);
    return {text, answer};
}
inline QStringList Flat(const CMatchQuestion& q) {
    QString question, answer;
    int number = 0;
    q.GetQuestion(question, answer, number);
    return {question, answer, QString::number(number)};
}
inline QStringList Flat(const CChoiceQuestion& q) {
    QString text;
    CChoiceQuestion::Choices choices;
    int answer = 0;
    q.GetQuestion(text, choices, answer);
    QStringList out{text};
    for (const QString& c : choices)
        out << c;
    out << QString::number(answer);
    return out;
}

template <class Doc> std::vector<QStringList> FlatAll(Doc& doc) {
    std::vector<QStringList> out;
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        out.push_back(Flat(*doc.GetNextQuestion(pos)));
    return out;
}

// Every question of a section document of any type, flattened.
inline std::vector<QStringList> Values(CSectionDoc& doc) {
    return VisitSection(doc, [](auto& typed) { return FlatAll(typed); });
}

} // namespace sectiontest
