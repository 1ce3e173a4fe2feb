#include "fw/ui/menubuilder.h"

#include "fw/ui/commandregistry.h"

#include <QAction>
#include <QMenu>

namespace fw {

std::vector<QMenu*> MenuBuilder::build(std::span<const MenuEntry> entries, QWidget* parent) const {
    std::vector<QMenu*> top;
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
            if (open.empty())
                break;
            QAction* a = m_registry.ensure(e.id);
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

QMenu* MenuBuilder::buildPopup(std::span<const MenuEntry> entries, int index,
                               QWidget* parent) const {
    // Find the entries of that popup and build only them.
    int depth = 0;
    int seen = -1;
    size_t begin = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry::Kind kind = entries[i].kind;
        if (kind == MenuEntry::Kind::Popup) {
            if (depth == 0 && ++seen == index)
                begin = i;
            ++depth;
        } else if (kind == MenuEntry::Kind::EndPopup && depth > 0) {
            if (--depth == 0 && begin < entries.size())
                return build(entries.subspan(begin, i + 1 - begin), parent).front();
        }
    }
    if (begin < entries.size()) // left open at the end of the table
        return build(entries.subspan(begin), parent).front();
    return nullptr;
}

} // namespace fw
