#pragma once

namespace fw {

// The state an update handler gives a command before its menu item or button shows.
struct CommandState {
    int id = 0;
    bool enabled = false;
    bool checked = false;
};

// Anything on the command route (view, document, frame, application). A handler returns
// true when it took the command; the router then stops. A command that nobody handles is
// disabled.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }
    virtual bool OnUpdateCommand(CommandState& state) {
        (void)state;
        return false;
    }
};

} // namespace fw
