#pragma once

#include <QString>

// The settings template: "Template.dat" in the config folder, one page-settings block that
// every new test starts with. CQxIdxDoc reads and writes it.

// Where the template lives (it may not exist).
QString DefaultTemplatePath();

// Removes the template, so new tests take the standard page settings. Returns true when no
// template is left, including when there was none; false after "Unable to delete file"
// when one exists and cannot be removed.
bool DeleteDefaultTemplate();
