/*
 * Supplies what the shared section list needs for True/False questions: the type number, the blank
 * question and the copy.
 */
#include "model/tfdoc.h"

#include "model/qxsection.h"

int CTfDoc::SectionType() const {
    return kTrueFalse;
}

CTfDoc::Position CTfDoc::AddQuestion(const QString& text, const QString& answerCode) {
    return AddQuestionObject(std::make_unique<CTfQuestion>(text, answerCode));
}

std::unique_ptr<CTfQuestion> CTfDoc::NewBlankQuestion() const {
    return std::make_unique<CTfQuestion>(QString(), QStringLiteral("1 "));
}

std::unique_ptr<CTfQuestion> CTfDoc::CopyQuestion(const CTfQuestion& source) const {
    // The code is rebuilt from IsTrue(), not copied: "1 " becomes "1", and an unknown code becomes
    // "0".
    return std::make_unique<CTfQuestion>(source.m_strText, source.IsTrue() ? QStringLiteral("1")
                                                                           : QStringLiteral("0"));
}
