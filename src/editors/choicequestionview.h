#pragma once

#include "editors/questionlistview.h"
#include "editors/sectionformview.h"

#include <QString>
#include <QStringList>

// The hooks of a section view over a section document Doc whose questions are a text, the
// choices A to E and an answer index. The box shows the text; Find looks in the text, then
// the choices in order.
template <class Doc> class TChoiceQuestionView : public TQuestionListView<Doc, CSectionFormView> {
public:
    using TQuestionListView<Doc, CSectionFormView>::TQuestionListView;

protected:
    QString StoredText(int n) const override {
        const auto* q = this->At(n);
        return q ? q->m_strText : QString();
    }
    void StoreText(int n, const QString& text) override {
        if (auto* q = this->At(n))
            q->m_strText = text;
    }
    QStringList SearchTexts(int n) const override {
        QStringList texts;
        if (const auto* q = this->At(n)) {
            texts << q->m_strText;
            for (const QString& choice : q->m_strChoices)
                texts << choice;
        }
        return texts;
    }
};
