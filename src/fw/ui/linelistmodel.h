#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace fw {

// Lines of text as the rows of a list box: shown and chosen, never edited, dragged or
// checked. The lines are replaced only whole.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every line (a model reset).
    void setLines(QStringList lines);
    const QStringList& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The line, for display and the edit role alike.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_lines;
};

} // namespace fw
