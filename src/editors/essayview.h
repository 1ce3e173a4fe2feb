#pragma once

#include "editors/textanswerview.h"
#include "model/essaydoc.h"

// The view of an Essay section: three question texts a page, the answers in the answer
// window. New Line is refused while the answer window's box has the focus.
class CEssayView : public TTextAnswerView<CEssayDoc> {
public:
    explicit CEssayView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

protected:
    bool RefusesNewLineInAnswers() const override { return true; }
};
