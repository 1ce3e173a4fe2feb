#include "app/sectionlistbox.h"

#include "fw/ui/menubuilder.h"
#include "menus.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

CSectionListBox::CSectionListBox(fw::CommandRegistry& registry, QWidget* parent)
    : QListWidget(parent), m_registry(registry) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void CSectionListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Only a line under the mouse changes the selection; below the last line the
        // selection stays as it was.
        if (QListWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void CSectionListBox::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu opens at the current line, not at a screen corner.
        const QRect line = visualItemRect(currentItem());
        at = viewport()->mapToGlobal(line.isValid() ? line.bottomLeft() : QPoint(0, 0));
    }
    ShowContextMenu(at);
    event->accept();
}

void CSectionListBox::ShowContextMenu(const QPoint& globalPos) {
    if (m_menu)
        m_menu->deleteLater();
    m_menu = fw::MenuBuilder(m_registry).buildContextMenu(qx::res::kMenu1093, 0, this);
    if (!m_menu)
        return;
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->popup(globalPos);
}
