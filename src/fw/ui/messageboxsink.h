#pragma once

#include "fw/core/messagesink.h"

#include <QMessageBox>

#include <memory>

class QWidget;

namespace fw {

// Shows messages in a modal message box over the active window: the caption is the
// message's (the application title), with the icon and buttons asked. The first button is
// the default; Escape answers Cancel where there is one, else the only safe choice (OK or
// No). The program installs one at start; tests never do, as the box waits for a user.
class MessageBoxSink : public MessageSink {
public:
    Answer show(const Message& message) override;

    // The box show() runs, not yet shown (parent may be null).
    static std::unique_ptr<QMessageBox> makeBox(const Message& message, QWidget* parent);
    // The answer a pressed button stands for.
    static Answer answerFor(QMessageBox::StandardButton button);
};

} // namespace fw
