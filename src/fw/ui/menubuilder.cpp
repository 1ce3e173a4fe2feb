/*
 * Turns a flat table of menu entries into nested QMenus. buildMenus does the work for every public
 * method; the popup methods first cut the range of one top-level popup out of the table. Ordinary
 * menus share the registry's actions, while context menus get separate items that run the command
 * by id and fetch its state each time the menu opens.
 */
#include "fw/ui/menubuilder.h"

#include "fw/ui/commandregistry.h"

#include <QAction>
#include <QMenu>

namespace fw {

namespace {

// An item that stands for the registry's command id under a text of its own.
QAction* ownItem(CommandRegistry& registry, int id, const QString& text, QMenu* menu) {
    auto* item = new QAction(text, menu);
    item->setProperty("commandId", id);
    QObject::connect(item, &QAction::triggered, &registry,
                     [&registry, id] { registry.execute(id); });
    QObject::connect(menu, &QMenu::aboutToShow, item, [&registry, item, id] {
        const CommandState state = registry.query(id);
        item->setEnabled(state.enabled);
        // An item that was once checked stays checkable, so unchecking clears its mark instead of
        // making it a plain item again.
        item->setCheckable(state.checked || item->isCheckable());
        item->setChecked(state.checked);
    });
    return item;
}

} // namespace

std::vector<QMenu*> MenuBuilder::build(std::span<const MenuEntry> entries, QWidget* parent) const {
    return buildMenus(entries, parent, false);
}

QMenu* MenuBuilder::buildPopup(std::span<const MenuEntry> entries, int index,
                               QWidget* parent) const {
    return buildPopupOf(entries, index, parent, false);
}

QMenu* MenuBuilder::buildContextMenu(std::span<const MenuEntry> entries, int index,
                                     QWidget* parent) const {
    return buildPopupOf(entries, index, parent, true);
}

std::vector<QMenu*> MenuBuilder::buildMenus(std::span<const MenuEntry> entries, QWidget* parent,
                                            bool ownItems) const {
    std::vector<QMenu*> top;
    // For the entries Popup A, Item, Popup B, EndPopup, EndPopup the stack grows to A, then A and
    // B, and shrinks back to empty. Only A reaches the returned list, as B belongs to A.
    std::vector<QMenu*> open; // the popups being filled, innermost last
    for (const MenuEntry& e : entries) {
        const QString text = QString::fromUtf8(e.text ? e.text : "");
        switch (e.kind) {
        case MenuEntry::Kind::Popup: {
            QMenu* menu = open.empty() ? new QMenu(text, parent) : open.back()->addMenu(text);
            m_registry.watchMenu(menu);
            if (open.empty())
                top.push_back(menu);
            open.push_back(menu);
            break;
        }
        case MenuEntry::Kind::EndPopup:
            if (!open.empty())
                open.pop_back();
            break;
        case MenuEntry::Kind::Item: {
            // An item outside any popup has no menu to go into and is dropped, like a separator
            // there.
            if (open.empty())
                break;
            if (ownItems) {
                open.back()->addAction(ownItem(m_registry, e.id, text, open.back()));
                break;
            }
            QAction* a = m_registry.ensure(e.id);
            // The action is shared by the menus that use it, so the first text it gets stays and
            // later table texts do not rename it.
            if (a->text().isEmpty())
                a->setText(text);
            open.back()->addAction(a);
            break;
        }
        case MenuEntry::Kind::Separator:
            if (!open.empty())
                open.back()->addSeparator();
            break;
        }
    }
    return top;
}

QMenu* MenuBuilder::buildPopupOf(std::span<const MenuEntry> entries, int index, QWidget* parent,
                                 bool ownItems) const {
    // Find the entries of that popup and build only them.
    int depth = 0;
    // Counts top-level popups only. For index 1, the first popup makes this 0, any popup nested in
    // it is passed over because depth is above 0, and the next one at depth 0 makes it 1 and sets
    // begin.
    int seen = -1;
    // The table's size means not found yet, since no entry has that position.
    size_t begin = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry::Kind kind = entries[i].kind;
        if (kind == MenuEntry::Kind::Popup) {
            if (depth == 0 && ++seen == index)
                begin = i;
            ++depth;
        } else if (kind == MenuEntry::Kind::EndPopup && depth > 0) {
            // The range includes its EndPopup: begin 4 and i 7 give four entries. It starts with a
            // Popup and ends where that one closes, so buildMenus returns exactly one menu and
            // front() is valid.
            if (--depth == 0 && begin < entries.size())
                return buildMenus(entries.subspan(begin, i + 1 - begin), parent, ownItems).front();
        }
    }
    if (begin < entries.size()) // left open at the end of the table
        return buildMenus(entries.subspan(begin), parent, ownItems).front();
    // A negative index ends here as well as one past the last popup.
    return nullptr;
}

} // namespace fw
