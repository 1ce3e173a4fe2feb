#pragma once

#include "fw/ui/menutable.h"

#include <span>
#include <vector>

class QMenu;
class QWidget;

namespace fw {

class CommandRegistry;

// Builds menus from menu tables. Items are the registry's actions (made when missing, with
// the table's text when they have none yet), so menus, tool bar and shortcuts share one
// state; every menu built brings its commands up to date before it shows.
class MenuBuilder {
public:
    explicit MenuBuilder(CommandRegistry& registry) : m_registry(registry) {}

    // The top-level popups of entries, in order, owned by parent (Qt parent). Items outside
    // any popup are ignored; a popup left open at the end of the table is closed there, and
    // an EndPopup with no open popup is ignored.
    std::vector<QMenu*> build(std::span<const MenuEntry> entries, QWidget* parent) const;
    // The top-level popup number index (context menus are popups of a menu resource), or
    // null when the table has no such popup.
    QMenu* buildPopup(std::span<const MenuEntry> entries, int index, QWidget* parent) const;
    // The same popup with items of its own, so a context menu can word a command otherwise
    // than the menu bar ("&Edit Section" where the bar says "&Section"). Each item runs the
    // registry's command and takes the command's state every time its menu shows.
    QMenu* buildContextMenu(std::span<const MenuEntry> entries, int index, QWidget* parent) const;

private:
    std::vector<QMenu*> buildMenus(std::span<const MenuEntry> entries, QWidget* parent,
                                   bool ownItems) const;
    QMenu* buildPopupOf(std::span<const MenuEntry> entries, int index, QWidget* parent,
                        bool ownItems) const;
    CommandRegistry& m_registry;
};

} // namespace fw
