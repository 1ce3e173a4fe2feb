#include "fw/ui/extendedlistboxaccessible.h"

#include "fw/ui/chosenrowsselectionmodel.h"
#include "fw/ui/extendedlistbox.h"
#include "fw/ui/extendedlistboxrowaccessible.h"

namespace fw {

namespace {

QAccessibleInterface* MakeForListBox(const QString& className, QObject* object) {
    if (className != QLatin1String(ExtendedListBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<ExtendedListBox*>(object);
    return box ? new ExtendedListBoxAccessible(box) : nullptr;
}

} // namespace

ExtendedListBoxAccessible::ExtendedListBoxAccessible(ExtendedListBox* box)
    : QAccessibleWidget(box, QAccessible::List) {}

ExtendedListBoxAccessible::~ExtendedListBoxAccessible() {
    forgetRows();
}

void ExtendedListBoxAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForListBox);
        return true;
    }();
    Q_UNUSED(installed);
}

ExtendedListBox* ExtendedListBoxAccessible::box() const {
    return static_cast<ExtendedListBox*>(widget());
}

void ExtendedListBoxAccessible::forgetRows() {
    for (const QAccessible::Id id : std::as_const(m_rows))
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

QString ExtendedListBoxAccessible::text(QAccessible::Text t) const {
    // As any list view: its own name and description, never a label's.
    return t == QAccessible::Description ? box()->accessibleDescription() : box()->accessibleName();
}

QAccessibleInterface* ExtendedListBoxAccessible::child(int index) const {
    const QModelIndex line = box()->model()->index(index, 0);
    if (!line.isValid())
        return nullptr;
    if (const auto kept = m_rows.constFind(index); kept != m_rows.constEnd()) {
        if (QAccessibleInterface* row = QAccessible::accessibleInterface(*kept)) {
            if (row->isValid())
                return row;
            QAccessible::deleteAccessibleInterface(*kept); // made for lines since replaced
        }
        m_rows.erase(kept);
    }
    auto* row = new ExtendedListBoxRowAccessible(box(), line);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ExtendedListBoxAccessible::childCount() const {
    return rowCount();
}

int ExtendedListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const ExtendedListBoxRowAccessible*>(child);
    if (!row || !row->isValid() || row->parent() != this)
        return -1;
    return row->rowIndex();
}

QAccessibleInterface* ExtendedListBoxAccessible::childAt(int x, int y) const {
    const QModelIndex line = box()->indexAt(box()->viewport()->mapFromGlobal(QPoint(x, y)));
    return line.isValid() ? child(line.row()) : nullptr;
}

QAccessibleInterface* ExtendedListBoxAccessible::focusChild() const {
    const QModelIndex current = box()->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
}

void* ExtendedListBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return nullptr;
}

QAccessibleInterface* ExtendedListBoxAccessible::cellAt(int row, int column) const {
    return column == 0 ? child(row) : nullptr;
}

int ExtendedListBoxAccessible::columnCount() const {
    return box()->model()->columnCount();
}

int ExtendedListBoxAccessible::rowCount() const {
    return box()->count();
}

QString ExtendedListBoxAccessible::columnDescription(int column) const {
    return box()->model()->headerData(column, Qt::Horizontal).toString();
}

QString ExtendedListBoxAccessible::rowDescription(int row) const {
    return box()->model()->headerData(row, Qt::Vertical).toString();
}

int ExtendedListBoxAccessible::selectedCellCount() const {
    return int(box()->chosenCount());
}

QList<QAccessibleInterface*> ExtendedListBoxAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : box()->chosenRows())
        cells.append(child(row));
    return cells;
}

QList<int> ExtendedListBoxAccessible::selectedColumns() const {
    return isColumnSelected(0) ? QList<int>{0} : QList<int>();
}

QList<int> ExtendedListBoxAccessible::selectedRows() const {
    const std::vector<int> rows = box()->chosenRows();
    return QList<int>(rows.begin(), rows.end());
}

bool ExtendedListBoxAccessible::isColumnSelected(int column) const {
    return column == 0 && rowCount() > 0 && box()->chosenCount() == rowCount();
}

bool ExtendedListBoxAccessible::isRowSelected(int row) const {
    return box()->isChosen(row);
}

bool ExtendedListBoxAccessible::selectRow(int row) {
    const QModelIndex line = box()->model()->index(row, 0);
    if (!line.isValid() || box()->selectionBehavior() == QAbstractItemView::SelectColumns)
        return false;
    switch (box()->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        box()->chosenRowsModel()->clearChosen();
        break;
    default:
        break;
    }
    box()->chosenRowsModel()->select(line, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool ExtendedListBoxAccessible::selectColumn(int column) {
    const QModelIndex top = box()->model()->index(0, column);
    if (!top.isValid() || box()->selectionBehavior() == QAbstractItemView::SelectRows)
        return false;
    switch (box()->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        if (rowCount() > 1)
            return false;
        break;
    default:
        break;
    }
    box()->chosenRowsModel()->select(top,
                                     QItemSelectionModel::Select | QItemSelectionModel::Columns);
    return true;
}

bool ExtendedListBoxAccessible::unselectRow(int row) {
    const QModelIndex line = box()->model()->index(row, 0);
    if (!line.isValid())
        return false;
    // With single selection the one chosen line stays, as the user cannot unchoose it either.
    if (box()->selectionMode() == QAbstractItemView::SingleSelection && selectedRowCount() == 1)
        return false;
    box()->chosenRowsModel()->select(line,
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

bool ExtendedListBoxAccessible::unselectColumn(int column) {
    const QModelIndex top = box()->model()->index(0, column);
    if (!top.isValid())
        return false;
    if (box()->selectionMode() == QAbstractItemView::SingleSelection && selectedColumnCount() == 1)
        return false;
    box()->chosenRowsModel()->select(top,
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    return true;
}

void ExtendedListBoxAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    // The kept interfaces know their lines by row: any change but new data moves them.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetRows();
}

} // namespace fw
