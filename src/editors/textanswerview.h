#pragma once

#include "editors/answerformview.h"
#include "editors/questionplace.h"

#include <QString>
#include <QStringList>

// The answer views over a section document Doc whose questions are a text and an answer
// (GetQuestion and SetQuestion with both).
template <class Doc> class TTextAnswerView : public CAnswerFormView {
public:
    using CAnswerFormView::CAnswerFormView;

    Doc* GetTypedDoc() const { return dynamic_cast<Doc*>(GetDocument()); }

protected:
    using Position = typename Doc::Position;
    using Question = typename Doc::Question;

    // Question n (1..count), or null.
    Question* At(int n) const { return m_place.At(GetTypedDoc(), n); }
    Position PositionOf(int n) const { return m_place.PositionOf(GetTypedDoc(), n); }

    QString StoredText(int n) const override {
        QString text, answer;
        if (Question* q = At(n))
            q->GetQuestion(text, answer);
        return text;
    }
    QString StoredAnswer(int n) const override {
        QString text, answer;
        if (Question* q = At(n))
            q->GetQuestion(text, answer);
        return answer;
    }
    void StoreText(int n, const QString& text) override {
        if (Question* q = At(n)) {
            QString old, answer;
            q->GetQuestion(old, answer);
            q->SetQuestion(text, answer);
        }
    }
    void StoreAnswer(int n, const QString& answer) override {
        if (Question* q = At(n)) {
            QString text, old;
            q->GetQuestion(text, old);
            q->SetQuestion(text, answer);
        }
    }
    QStringList SearchTexts(int n) const override {
        QString text, answer;
        if (Question* q = At(n))
            q->GetQuestion(text, answer);
        return {text, answer};
    }
    void InsertBlankAfter(int n) override {
        Doc* doc = GetTypedDoc();
        if (!doc)
            return;
        if (const Position pos = PositionOf(n))
            doc->InsertQuestionAfter(pos);
        else
            doc->AddQuestion(QString(), QString());
    }
    void DeleteQuestionAt(int n) override {
        Doc* doc = GetTypedDoc();
        if (const Position pos = PositionOf(n); doc && pos) {
            m_place.Forget();
            doc->DeleteQuestion(pos);
        }
    }
    void SwapQuestions(int i, int k) override {
        Doc* doc = GetTypedDoc();
        if (!doc)
            return;
        const Position a = PositionOf(i + 1);
        const Position b = PositionOf(k + 1);
        if (a && b)
            doc->SwapQuestions(a, b); // the nodes stay; only the questions change places
    }

private:
    mutable TQuestionPlace<Doc> m_place;
};
