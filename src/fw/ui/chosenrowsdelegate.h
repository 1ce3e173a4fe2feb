#pragma once

#include <QStyledItemDelegate>

namespace fw {

class ChosenRowsSelectionModel;

// Draws a list's rows as the style draws items, chosen (highlighted) exactly when the
// ChosenRowsSelectionModel says so.
class ChosenRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // chosen is not null and outlives this.
    ChosenRowsDelegate(const ChosenRowsSelectionModel* chosen, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const ChosenRowsSelectionModel* m_chosen;
};

} // namespace fw
