#include "fw/ui/chosenrowsdelegate.h"

#include "fw/ui/chosenrowsselectionmodel.h"

namespace fw {

ChosenRowsDelegate::ChosenRowsDelegate(const ChosenRowsSelectionModel* chosen, QObject* parent)
    : QStyledItemDelegate(parent), m_chosen(chosen) {}

void ChosenRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    shown.state.setFlag(QStyle::State_Selected, m_chosen->isChosen(index.row()));
    QStyledItemDelegate::paint(painter, shown, index);
}

} // namespace fw
