#pragma once

#include "editors/answerformview.h"
#include "editors/textquestionview.h"

// The answer views over a section document Doc whose questions are a text and an answer
// (GetQuestion and SetQuestion with both).
template <class Doc> class TTextAnswerView : public TTextQuestionView<Doc, CAnswerFormView> {
public:
    using TTextQuestionView<Doc, CAnswerFormView>::TTextQuestionView;

protected:
    QString StoredAnswer(int n) const override { return this->AnswerOf(n); }
    void StoreAnswer(int n, const QString& answer) override { this->StoreAnswerOf(n, answer); }
};
