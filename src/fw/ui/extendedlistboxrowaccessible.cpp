#include "fw/ui/extendedlistboxrowaccessible.h"

#include "fw/ui/extendedlistbox.h"

#include <QAccessibleTableInterface>

namespace fw {

ExtendedListBoxRowAccessible::ExtendedListBoxRowAccessible(ExtendedListBox* box,
                                                           const QModelIndex& index)
    : m_box(box), m_index(index) {}

bool ExtendedListBoxRowAccessible::isValid() const {
    return m_box && m_index.isValid() && m_index.model() == m_box->model();
}

QAccessibleInterface* ExtendedListBoxRowAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_box.data());
}

QString ExtendedListBoxRowAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString told = m_index.data(Qt::AccessibleTextRole).toString();
        return told.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : told;
    }
    case QAccessible::Description:
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

void ExtendedListBoxRowAccessible::setText(QAccessible::Text, const QString& text) {
    if (isValid() && (m_index.flags() & Qt::ItemIsEditable))
        m_box->model()->setData(m_index, text);
}

QRect ExtendedListBoxRowAccessible::rect() const {
    if (!isValid())
        return {};
    QRect r = m_box->visualRect(m_index);
    if (!r.isNull())
        r.translate(m_box->viewport()->mapToGlobal(QPoint(0, 0)));
    return r;
}

QAccessible::State ExtendedListBoxRowAccessible::state() const {
    QAccessible::State st;
    if (!isValid())
        return st;
    const QRect shown(m_box->mapToGlobal(QPoint(0, 0)), m_box->size());
    st.invisible = !shown.intersects(rect());
    st.selected = m_box->isChosen(m_index.row());
    st.focused = m_box->currentIndex() == m_index;
    if (m_index.flags() & Qt::ItemIsSelectable) {
        st.selectable = true;
        st.focusable = true;
        st.multiSelectable = m_box->selectionMode() == QAbstractItemView::MultiSelection;
        st.extSelectable = m_box->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return st;
}

void* ExtendedListBoxRowAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool ExtendedListBoxRowAccessible::isSelected() const {
    return isValid() && m_box->isChosen(m_index.row());
}

QStringList ExtendedListBoxRowAccessible::actionNames() const {
    return {toggleAction()};
}

void ExtendedListBoxRowAccessible::doAction(const QString& actionName) {
    if (actionName != toggleAction() || !isValid())
        return;
    // The list's own rules for choosing a line by the tools, kept in one place.
    QAccessibleTableInterface* list = table()->tableInterface();
    if (isSelected())
        list->unselectRow(m_index.row());
    else
        list->selectRow(m_index.row());
}

} // namespace fw
