#include "fw/ui/extendedlistbox.h"

#include "fw/ui/chosenrowsdelegate.h"
#include "fw/ui/chosenrowsselectionmodel.h"
#include "fw/ui/extendedlistboxaccessible.h"
#include "fw/ui/linelistmodel.h"

#include <QMouseEvent>

#include <memory>

namespace fw {

ExtendedListBox::ExtendedListBox(QWidget* parent)
    : QListView(parent), m_lines(new LineListModel(this)) {
    ExtendedListBoxAccessible::installFactory(); // before the model: a reset tells the tools
    setModel(m_lines);
    const std::unique_ptr<QItemSelectionModel> plain(selectionModel()); // made by setModel
    m_chosen = new ChosenRowsSelectionModel(m_lines, this);
    setSelectionModel(m_chosen);
    setItemDelegate(new ChosenRowsDelegate(m_chosen, this));
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
}

void ExtendedListBox::setLines(QStringList lines) {
    m_lines->setLines(std::move(lines));
}

int ExtendedListBox::count() const {
    return m_lines->rowCount();
}

bool ExtendedListBox::isChosen(int row) const {
    return m_chosen->isChosen(row);
}

qsizetype ExtendedListBox::chosenCount() const {
    return m_chosen->chosenCount();
}

std::vector<int> ExtendedListBox::chosenRows() const {
    return m_chosen->chosenRows();
}

void ExtendedListBox::mousePressEvent(QMouseEvent* event) {
    m_chosen->lendRow(indexAt(event->position().toPoint()));
    QListView::mousePressEvent(event);
    m_chosen->lendRow(QModelIndex());
}

void ExtendedListBox::mouseReleaseEvent(QMouseEvent* event) {
    m_chosen->lendRow(indexAt(event->position().toPoint()));
    QListView::mouseReleaseEvent(event);
    m_chosen->lendRow(QModelIndex());
}

} // namespace fw
