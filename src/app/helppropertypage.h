#pragma once

#include "fw/ui/propertypage.h"

#include <span>

// The base of the Page Setup pages: each answers the help requests for its controls (and,
// while it is in front, for the sheet's OK and Cancel) from its help table. The sheet
// carries the caption's "?" button.
class CHelpPropertyPage : public fw::PropertyPage {
    Q_OBJECT
public:
    explicit CHelpPropertyPage(const fw::DialogTemplate& dialogTemplate);

    // The derived page's help table (control id, help context id); constant data that
    // outlives the page.
    virtual std::span<const fw::HelpIdPair> GetHelpIds() const = 0;

    std::span<const fw::HelpIdPair> helpIds() const override { return GetHelpIds(); }
};
