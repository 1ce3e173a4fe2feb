/*
 * Answers help requests on a root widget and those below it by filtering their events. F1, What's
 * This clicks and right clicks are traced to the control that holds the widget, its id is looked
 * up in the table, and the topic goes out through ShowHelpPopup. Events it does not answer return
 * false and go on to the widget.
 */
#include "fw/ui/helpcontext.h"

#include "fw/ui/controllookup.h"
#include "fw/ui/helpservice.h"
#include "fw/ui/uistrings.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWhatsThis>
#include <QWidget>

namespace fw {

namespace {

// Edits have a menu of their own on the right button.
bool isEdit(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
        qobject_cast<const QTextEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return true;
    // A combo box without an edit has no text menu to protect, so it gets the help menu.
    const auto* combo = qobject_cast<const QComboBox*>(control);
    return combo && combo->isEditable();
}

} // namespace

// The lambda copies the span, not the rows, which is why the table has to outlive the context.
HelpContext::HelpContext(QWidget* root, std::span<const HelpIdPair> table)
    : HelpContext(root, TableProvider([table] { return table; })) {}

HelpContext::HelpContext(QWidget* root, TableProvider table)
    : QObject(root), m_root(root), m_table(std::move(table)) {
    watch(root);
}

// Covers the whole subtree, as a child may arrive with children of its own. Watching a widget
// again is harmless: Qt keeps one entry per filter object.
void HelpContext::watch(QWidget* widget) {
    widget->installEventFilter(this);
    const QList<QWidget*> below = widget->findChildren<QWidget*>();
    for (QWidget* w : below)
        w->installEventFilter(this);
}

std::optional<quint32> HelpContext::lookup(std::span<const HelpIdPair> table, int controlId) {
    for (const HelpIdPair& row : table) {
        // Both ids must be 0 to end the table; a row with a single 0 does not stop the search.
        if (row.controlId == 0 && row.contextId == 0)
            break;
        // The sign test comes first, since an id of -1 would turn into 0xFFFFFFFF in the cast and
        // could match a row.
        if (controlId > 0 && row.controlId == quint32(controlId))
            return row.contextId;
    }
    return std::nullopt;
}

// The table is asked for at this moment, so the answer can change between two calls for the same
// widget.
std::optional<quint32> HelpContext::contextFor(QWidget* widget) const {
    QWidget* control = ControlOf(widget, m_root);
    if (!control || !m_table)
        return std::nullopt;
    return lookup(m_table(), ControlId(control));
}

bool HelpContext::showHelpFor(QWidget* widget, const QPoint& globalPos) const {
    const std::optional<quint32> context = contextFor(widget);
    if (!context)
        return false;
    // The result tells that the table lists the control; it is true even with no service
    // installed.
    ShowHelpPopup(*context, ControlOf(widget, m_root), globalPos);
    return true;
}

QMenu* HelpContext::contextMenu() const {
    return m_menu;
}

bool HelpContext::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (child)
            watch(child);
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // Compared for equality, so Ctrl+Shift+F1 falls through both tests and reaches the widget.
        if (key->modifiers() == Qt::ShiftModifier) {
            QWhatsThis::enterWhatsThisMode();
            return true;
        }
        if (key->modifiers() != Qt::NoModifier)
            return false;
        // Handled here even without a topic, so the key does not travel on to the window.
        showHelpFor(widget, widget->mapToGlobal(QPoint(0, widget->height())));
        return true;
    }
    // Qt asks this before a What's This click to learn whether the widget has help; accepting says
    // yes.
    case QEvent::QueryWhatsThis:
        if (contextFor(widget)) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::WhatsThis:
        return showHelpFor(widget, static_cast<QHelpEvent*>(event)->globalPos());
    case QEvent::ContextMenu: {
        QWidget* control = ControlOf(widget, m_root);
        // Without a topic the right click stays with the widget, so no empty offer appears.
        if (!control || isEdit(control) || !contextFor(control))
            return false;
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        // One menu at a time. Closed menus delete themselves, and m_menu then turns null because
        // it is a QPointer.
        if (m_menu)
            m_menu->close();
        auto* menu = new QMenu(control);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // popup returns at once and the choice comes later, when the control may be gone; the
        // guarded pointer is null then.
        QPointer<QWidget> target = control;
        menu->addAction(QString::fromLatin1(uistrings::kWhatsThis), this, [this, target, at] {
            if (target)
                showHelpFor(target, at);
        });
        m_menu = menu;
        menu->popup(at);
        return true;
    }
    default:
        return false;
    }
}

} // namespace fw
