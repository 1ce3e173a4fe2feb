#pragma once

#include <span>

namespace fw {

// One line of a menu resource, in the resource scripts' layout:
//
//     constexpr fw::MenuEntry kMenu2[] = {
//         fw::menu::Popup("&File"),
//             fw::menu::Item(57600, "&New\tCtrl+N"),
//             fw::menu::Separator(),
//         fw::menu::EndPopup(),
//     };
//
// Popups nest; text after a tab is the shortcut shown at the right of the item.
struct MenuEntry {
    enum class Kind { Popup, EndPopup, Item, Separator };
    Kind kind;
    int id;
    const char* text;
};

// A menu bar (or a set of context menus) by resource id.
struct MenuResource {
    int id;
    std::span<const MenuEntry> entries;
};

namespace menu {
constexpr MenuEntry Popup(const char* text) {
    return {MenuEntry::Kind::Popup, 0, text};
}
constexpr MenuEntry EndPopup() {
    return {MenuEntry::Kind::EndPopup, 0, nullptr};
}
constexpr MenuEntry Item(int id, const char* text) {
    return {MenuEntry::Kind::Item, id, text};
}
constexpr MenuEntry Separator() {
    return {MenuEntry::Kind::Separator, 0, nullptr};
}
} // namespace menu

} // namespace fw
