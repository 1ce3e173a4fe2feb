#include "fw/ui/radiotabstop.h"

#include <QRadioButton>

#include <algorithm>

namespace fw {

void SetRadioTabStop(std::span<QRadioButton* const> radios) {
    const auto checked = std::find_if(radios.begin(), radios.end(),
                                      [](const QRadioButton* r) { return r->isChecked(); });
    const QRadioButton* stop = checked != radios.end() ? *checked
                               : radios.empty()        ? nullptr
                                                       : radios.front();
    for (QRadioButton* r : radios) {
        const int policy = r->focusPolicy();
        r->setFocusPolicy(
            Qt::FocusPolicy(r == stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace fw
