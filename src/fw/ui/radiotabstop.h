#pragma once

#include <span>

class QRadioButton;

namespace fw {

// Makes Tab reach a group of radios at its checked radio, or at its first when none is
// checked, as desktop radio groups do; from there the arrow keys move the check. Call it
// after the program checks a radio itself (the group's own bookkeeping follows the user's
// clicks only).
void SetRadioTabStop(std::span<QRadioButton* const> radios);

} // namespace fw
