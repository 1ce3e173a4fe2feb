#pragma once

#include <QListWidget>
#include <QMenu>
#include <QPointer>

namespace fw {
class CommandRegistry;
}

// The test window's list of sections, one line per section. A right click selects the
// line under the mouse (when there is one) and opens the section context menu (resource
// 1093), whose commands take the command route like the menu bar's.
class CSectionListBox : public QListWidget {
    Q_OBJECT
public:
    // The registry must outlive the list box.
    CSectionListBox(fw::CommandRegistry& registry, QWidget* parent = nullptr);

    // The context menu of the last request, while it is open (tests press its items).
    QMenu* contextMenu() const { return m_menu; }
    // Opens the context menu at globalPos without waiting for it to close.
    void ShowContextMenu(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    fw::CommandRegistry& m_registry;
    QPointer<QMenu> m_menu;
};
