#pragma once

#include "editors/textanswerview.h"
#include "model/identdoc.h"

// The view of an Identification section: as the Essay view, except that New Line always
// works on the question box that last had the focus, even from the answer window.
class CIdentView : public TTextAnswerView<CIdentDoc> {
public:
    explicit CIdentView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);
};
