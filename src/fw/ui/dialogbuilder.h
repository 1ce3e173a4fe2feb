#pragma once

#include "fw/ui/dialogtemplate.h"
#include "fw/ui/dialogunits.h"

#include <QFont>

#include <functional>

class QWidget;

namespace fw {

// Makes the widget of a Custom control (the dialog's own control classes). Return null to
// get the plain placeholder widget.
using CustomControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// Lays the controls of a dialog table out on a widget, at fixed places in dialog units of
// the table's font, in the table's order (which is the tab order). Every control gets its
// id in the "ctrlId" property; radio buttons of one group share a QButtonGroup whose ids
// are their places in the group (0, 1, ...). A label whose text has a mnemonic gives the
// focus to the next control that takes it. The host's font is set to the dialog font and
// its minimum size to the table's size.
class DialogBuilder {
public:
    // The font a table asks for: its face when the system has it, else the application
    // font, at the table's point size (the application font's size when none is given).
    static QFont dialogFont(const DialogTemplate& dialogTemplate);

    // Builds the controls on host (their Qt parent) and returns the units used.
    static DialogUnits build(QWidget* host, const DialogTemplate& dialogTemplate,
                             const CustomControlFactory& custom = {});
};

} // namespace fw
