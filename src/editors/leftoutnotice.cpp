#include "editors/leftoutnotice.h"

#include "fw/core/inputlimits.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"

#include "messagecatalogue.h"

namespace leftout {

namespace {

void showRefused() {
    fw::ShowMessage(QString::fromLatin1(qx::msg::kCharactersLeftOut), fw::Icon::Exclamation);
}

void showCut() {
    fw::ShowMessage(QString::fromLatin1(qx::msg::kTextCut).arg(fw::limits::kTextLine),
                    fw::Icon::Exclamation);
}

} // namespace

void Show(const fw::StorableText::Admitted& admitted) {
    if (admitted.leftOut > 0)
        showRefused();
    if (admitted.cut)
        showCut();
}

void Report(fw::QuestionEdit& box) {
    QObject::connect(&box, &fw::QuestionEdit::charactersRefused, &box, [] { showRefused(); });
    QObject::connect(&box, &fw::QuestionEdit::textCut, &box, [] { showCut(); });
}

} // namespace leftout
