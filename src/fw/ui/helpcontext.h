#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <span>

class QMenu;
class QPoint;
class QWidget;

namespace fw {

// One row of a help table: a control id and the help context id of its topic. A (0, 0)
// row ends a table early, so a table may carry its terminator.
struct HelpIdPair {
    quint32 controlId;
    quint32 contextId;
};

// Context help for one dialog, property page or button row, from its help table:
// - F1 shows the topic of the control that has the focus;
// - Shift+F1 (or the caption's "?" button) starts What's This mode, and the control then
//   clicked shows its topic;
// - a right click on a control that is not an edit offers a one-item "What's This?" menu
//   (edits keep their own Cut/Copy/Paste menu).
// Topics go to the installed HelpService as popups. Controls are known by their "ctrlId"
// (an inner widget answers for the control that holds it); a control the table does not
// list has no help. The table's rows for ids 1 and 2 cover the OK and Cancel buttons.
class HelpContext : public QObject {
    Q_OBJECT
public:
    // Asked at every request, so a sheet can answer with the active page's table.
    using TableProvider = std::function<std::span<const HelpIdPair>()>;

    // Watches root and the widgets under it, also those added later. A Qt child of root.
    // The table must outlive the context.
    HelpContext(QWidget* root, std::span<const HelpIdPair> table);
    HelpContext(QWidget* root, TableProvider table);

    // The context id that table gives controlId, or none.
    static std::optional<quint32> lookup(std::span<const HelpIdPair> table, int controlId);
    // The context id of the control that holds widget, or none.
    std::optional<quint32> contextFor(QWidget* widget) const;
    // Shows that topic as a popup at globalPos. False (and nothing shown) when there is none.
    bool showHelpFor(QWidget* widget, const QPoint& globalPos) const;
    // The "What's This?" menu of the last right click, while it is open (tests press it).
    QMenu* contextMenu() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    QWidget* m_root;
    TableProvider m_table;
    QPointer<QMenu> m_menu;
};

} // namespace fw
