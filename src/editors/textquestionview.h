#pragma once

#include "editors/questionlistview.h"

#include <QString>
#include <QStringList>

// The hooks of a section view over a section document Doc whose questions are a text and
// an answer (GetQuestion and SetQuestion with both), on the form-view base Base. Find looks
// in the text, then the answer; Insert appends a question of empty text and answer.
template <class Doc, class Base> class TTextQuestionView : public TQuestionListView<Doc, Base> {
public:
    using TQuestionListView<Doc, Base>::TQuestionListView;

protected:
    QString StoredText(int n) const override {
        QString text, answer;
        if (auto* q = this->At(n))
            q->GetQuestion(text, answer);
        return text;
    }
    QString AnswerOf(int n) const {
        QString text, answer;
        if (auto* q = this->At(n))
            q->GetQuestion(text, answer);
        return answer;
    }
    void StoreText(int n, const QString& text) override { Store(n, &text, nullptr); }
    void StoreAnswerOf(int n, const QString& answer) { Store(n, nullptr, &answer); }
    // Stores the text and the answer given (null: that part stays).
    void Store(int n, const QString* text, const QString* answer) {
        if (auto* q = this->At(n)) {
            QString oldText, oldAnswer;
            q->GetQuestion(oldText, oldAnswer);
            q->SetQuestion(text ? *text : oldText, answer ? *answer : oldAnswer);
        }
    }
    QStringList SearchTexts(int n) const override {
        QString text, answer;
        if (auto* q = this->At(n))
            q->GetQuestion(text, answer);
        return {text, answer};
    }
    void AppendBlank(Doc& doc) override { doc.AddQuestion(QString(), QString()); }
};
