#pragma once

#include <functional>

class QDialog;

// Runs the program's modal dialogs and sheets. Tests install a hook that drives the dialog
// (fills its controls, presses OK or Cancel) and returns its result, so no test ever waits
// in a modal loop.
class ModalRunner {
public:
    // Gets the dialog, not yet shown; returns the dialog's result (QDialog::Accepted or
    // QDialog::Rejected).
    using Hook = std::function<int(QDialog&)>;

    // The installed hook's answer, or the dialog's own modal loop when there is none.
    static int run(QDialog& dialog);
    // Installs hook (empty removes it) and returns the previous one.
    static Hook install(Hook hook);

    // Installs a hook for the lifetime of the guard and puts the previous one back.
    class Scoped {
    public:
        explicit Scoped(Hook hook) : m_previous(install(std::move(hook))) {}
        ~Scoped() { install(std::move(m_previous)); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Hook m_previous;
    };
};
