/*
 * Gives the shared text-answer view the Essay form with its boxes and labels.
 */
#include "editors/essayview.h"

#include "editorforms.h"

CEssayView::CEssayView(fw::CommandRegistry* registry, QWidget* parent)
    : TTextAnswerView(Form{qx::res::kEssayForm, qx::res::kEssayBoxes, qx::res::kEssayLabels},
                      registry, parent) {}
