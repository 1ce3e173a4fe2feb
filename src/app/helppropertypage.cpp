/*
 * Hands the derived page's dialog template on to the framework's page.
 */
#include "app/helppropertypage.h"

CHelpPropertyPage::CHelpPropertyPage(const fw::DialogTemplate& dialogTemplate)
    : fw::PropertyPage(dialogTemplate) {}
