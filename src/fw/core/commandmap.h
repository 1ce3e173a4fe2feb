#pragma once

#include "fw/core/commandtarget.h"

#include <functional>
#include <map>

namespace fw {

// A table of command and update handlers for one CommandTarget, in the manner of a
// message map: the target forwards OnCommand to dispatch() and OnUpdateCommand to update().
//
//     bool OnCommand(int id) override { return m_commands.dispatch(id); }
//     bool OnUpdateCommand(CommandState& s) override { return m_commands.update(s); }
class CommandMap {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CommandState&)>;

    // Replaces any earlier handler of id.
    void on(int id, Handler handler);
    void onUpdate(int id, UpdateHandler handler);
    // Forgets both handlers of id: the command is then not the map's.
    void off(int id);

    bool handles(int id) const;
    // Runs the command handler of id. False when there is none.
    bool dispatch(int id) const;
    // False when the map knows nothing of state.id. Otherwise true: a command without an
    // update handler is enabled; an update handler starts from enabled when the map also
    // has a command handler for the id (disabled otherwise) and may change both flags.
    bool update(CommandState& state) const;

private:
    std::map<int, Handler> m_handlers;
    std::map<int, UpdateHandler> m_updates;
};

} // namespace fw
