/*
 * Keeps command and update handlers in two tables keyed by command id, so an id may have either,
 * both or neither.
 */
#include "fw/core/commandmap.h"

namespace fw {

void CommandMap::on(int id, Handler handler) {
    m_handlers[id] = std::move(handler);
}

void CommandMap::onUpdate(int id, UpdateHandler handler) {
    m_updates[id] = std::move(handler);
}

void CommandMap::off(int id) {
    m_handlers.erase(id);
    m_updates.erase(id);
}

bool CommandMap::handles(int id) const {
    return m_handlers.count(id) != 0;
}

bool CommandMap::dispatch(int id) const {
    auto it = m_handlers.find(id);
    // An empty std::function counts as no handler, since calling it would throw.
    if (it == m_handlers.end() || !it->second)
        return false;
    it->second();
    return true;
}

bool CommandMap::update(CommandState& state) const {
    const bool hasHandler = handles(state.id);
    auto it = m_updates.find(state.id);
    if (it == m_updates.end() || !it->second) {
        if (!hasHandler)
            return false;
        // checked keeps the caller's value here; it is cleared only when an update handler runs.
        state.enabled = true;
        return true;
    }
    // The defaults go in first so that the handler's own choices win.
    state.enabled = hasHandler;
    state.checked = false;
    it->second(state);
    return true;
}

} // namespace fw
