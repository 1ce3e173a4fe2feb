#pragma once

#include "editors/answerformview.h"

#include <QString>
#include <QStringList>

// The answer views over a section document Doc whose questions are a text and an answer
// (GetQuestion and SetQuestion with both). Questions are reached by number through a
// remembered place in the list, so paging costs the same in a section of any size.
template <class Doc> class TTextAnswerView : public CAnswerFormView {
public:
    using CAnswerFormView::CAnswerFormView;

    Doc* GetTypedDoc() const { return dynamic_cast<Doc*>(GetDocument()); }

protected:
    using Position = typename Doc::Position;
    using Question = typename Doc::Question;

    // Question n (1..count), or null.
    Question* At(int n) const {
        Doc* doc = GetTypedDoc();
        if (!doc || n < 1 || n > doc->GetQuestionCount())
            return nullptr;
        if (!m_place || m_placeDoc != doc || m_placeCount != doc->GetQuestionCount() ||
            m_placeGeneration != doc->ListGeneration()) {
            m_place = doc->GetFirstQuestionPosition();
            m_placeNumber = 1;
            m_placeDoc = doc;
            m_placeCount = doc->GetQuestionCount();
            m_placeGeneration = doc->ListGeneration();
        }
        // From the remembered place or from the nearer end of the list.
        if (n < m_placeNumber && n - 1 < m_placeNumber - n) {
            m_place = doc->GetFirstQuestionPosition();
            m_placeNumber = 1;
        }
        while (m_placeNumber < n) {
            doc->GetNextQuestion(m_place);
            ++m_placeNumber;
        }
        while (m_placeNumber > n) {
            doc->GetPrevQuestion(m_place);
            --m_placeNumber;
        }
        return doc->GetQuestionAt(m_place);
    }
    Position PositionOf(int n) const { return At(n) ? m_place : Position(); }
    // Starts the next walk from the head of the list.
    void ForgetPlace() const { m_place = Position(); }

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
        if (At(n))
            doc->InsertQuestionAfter(m_place);
        else
            doc->AddQuestion(QString(), QString());
        ForgetPlace();
    }
    void DeleteQuestionAt(int n) override {
        if (Doc* doc = GetTypedDoc(); doc && At(n)) {
            const Position pos = m_place;
            ForgetPlace();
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
    mutable Position m_place;
    mutable int m_placeNumber = 0;
    mutable Doc* m_placeDoc = nullptr;
    mutable int m_placeCount = -1;
    mutable unsigned long m_placeGeneration = 0;
};
