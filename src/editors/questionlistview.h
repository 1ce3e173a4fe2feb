#pragma once

#include "editors/questionplace.h"

// The list hooks of a section view over a section document Doc (question by number,
// blank insertion, deletion, exchange), on the form-view base Base.
template <class Doc, class Base> class TQuestionListView : public Base {
public:
    using Base::Base;

    Doc* GetTypedDoc() const { return dynamic_cast<Doc*>(this->GetDocument()); }

protected:
    using Position = typename Doc::Position;
    using Question = typename Doc::Question;

    // Question n (1..count), or null.
    Question* At(int n) const { return m_place.At(GetTypedDoc(), n); }
    Position PositionOf(int n) const { return m_place.PositionOf(GetTypedDoc(), n); }

    // A blank question after question n, or one appended (AppendBlank) when there is none.
    void InsertBlankAfter(int n) override {
        Doc* doc = GetTypedDoc();
        if (!doc)
            return;
        if (const Position pos = PositionOf(n))
            doc->InsertQuestionAfter(pos);
        else
            AppendBlank(*doc);
    }
    // The question Insert appends to an empty section: the type's blank one.
    virtual void AppendBlank(Doc& doc) { doc.InsertQuestionAfter(Position()); }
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
        // Scramble swaps places all over the list: each found in the table, not walked to.
        const Position a = m_place.TablePositionOf(doc, i + 1);
        const Position b = m_place.TablePositionOf(doc, k + 1);
        if (a && b)
            doc->SwapQuestions(a, b); // the nodes stay; only the questions change places
    }

private:
    mutable TQuestionPlace<Doc> m_place;
};
