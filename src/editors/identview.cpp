/*
 * Sets up the shared text-answer view with the Identification form's own tables.
 */
#include "editors/identview.h"

#include "editorforms.h"

CIdentView::CIdentView(fw::CommandRegistry* registry, QWidget* parent)
    : TTextAnswerView(Form{qx::res::kIdentForm, qx::res::kIdentBoxes, qx::res::kIdentLabels},
                      registry, parent) {}
