#pragma once

#include "fw/ui/resourcedialog.h"

#include <span>

// The base of the program's input dialogs that offer context help (those of the section
// editors and of the test window, which builds on this layer): the caption's "?" button, F1
// on a control, Shift+F1 and the right-click "What's This?", each answered with
// the topic that the dialog's help table gives the control.
class CHelpDialog : public fw::ResourceDialog {
    Q_OBJECT
public:
    CHelpDialog(const fw::DialogTemplate& dialogTemplate, QWidget* parent,
                const fw::CustomControlFactory& custom = {});

    // The derived dialog's help table (control id, help context id); constant data that
    // outlives the dialog.
    virtual std::span<const fw::HelpIdPair> GetHelpIds() const = 0;

protected:
    std::span<const fw::HelpIdPair> helpIds() const override { return GetHelpIds(); }
};
