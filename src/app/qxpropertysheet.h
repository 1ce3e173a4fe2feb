#pragma once

#include "fw/ui/propertysheet.h"

// The program's property sheet: a tabbed dialog with the caption's "?" button, whose pages
// answer the help requests.
class CQxPropertySheet : public fw::PropertySheet {
    Q_OBJECT
public:
    // firstPage: the page in front when the sheet opens.
    CQxPropertySheet(const QString& caption, QWidget* parent, int firstPage);
};
