#pragma once

#include <QString>

// The text with every run of blanks (0x20) cut to its first blank. Tabs and line ends are
// not blanks and end a run. The section views show every question and answer through it.
QString CompressSpaces(const QString& text);
