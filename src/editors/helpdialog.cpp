#include "editors/helpdialog.h"

CHelpDialog::CHelpDialog(const fw::DialogTemplate& dialogTemplate, QWidget* parent,
                         const fw::CustomControlFactory& custom)
    : fw::ResourceDialog(dialogTemplate, parent, custom) {
    // Set before the first show: changing window flags later re-creates the window.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}
