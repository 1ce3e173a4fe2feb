/*
 * Runs a modal dialog through the one hook kept in hook(), or through exec() while that hook is
 * empty.
 */
#include "fw/ui/modalrunner.h"

#include <QDialog>

namespace {
ModalRunner::Hook& hook() {
    static ModalRunner::Hook installed;
    return installed;
}
} // namespace

int ModalRunner::run(QDialog& dialog) {
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

ModalRunner::Hook ModalRunner::install(Hook next) {
    Hook previous = std::move(hook());
    hook() = std::move(next);
    return previous;
}
