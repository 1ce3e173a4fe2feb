#pragma once

#include <QItemSelectionModel>

#include <utility>
#include <vector>

namespace fw {

// The chosen rows of a one-column list, kept as bits: choosing or unchoosing a row costs
// the same however many rows are chosen (QItemSelectionModel keeps one range per run of
// chosen rows and walks them all at every change and every question).
//
// select() takes the commands QItemSelectionModel takes, with their meaning: Clear,
// Select, Deselect, Toggle, Columns (every row), and Current, which replaces the rows of
// the command before it (the run a Shift+click, a Shift+arrow or a drag stretches)
// instead of making them final. selectionChanged reports the rows each command changed,
// as runs.
//
// The chosen rows are read through isChosen, chosenCount and chosenRows. The base class's
// own readers (isSelected, selection, selectedIndexes, hasSelection, and clearSelection,
// which asks them first; none is virtual) see only one row: the row lent them (lendRow),
// else the current row (assistive tools hear every chosen row through the list box's own
// accessible interface). The model's rows are replaced only whole (a reset, which unchooses
// every row), never inserted, removed or moved.
class ChosenRowsSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    // model is not null and outlives this.
    explicit ChosenRowsSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

    bool isChosen(int row) const;
    qsizetype chosenCount() const { return m_count; }
    // In list order.
    std::vector<int> chosenRows() const;
    void clearChosen();

    // Lets the base class's readers see whether index's row is chosen instead of the
    // current row's (code that asks them about one row only, such as the view's mouse
    // handling, then gets the true answer); an invalid index takes the loan back. Signals
    // nothing.
    void lendRow(const QModelIndex& index);

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    void reset() override;

private:
    using Bits = std::vector<quint64>;
    struct Run {
        int first;
        int last;
    };

    void fitToModel();
    // Shows the base class's readers the lent row, else the current row, quietly.
    void refreshLoan();
    std::vector<Run> runsOf(const QItemSelection& selection,
                            QItemSelectionModel::SelectionFlags command) const;
    // What a pending command makes of a row whose final state is `chosen`.
    static bool pendingState(QItemSelectionModel::SelectionFlags command, bool chosen);
    // Shows row chosen or not, the change kept for reportChanges.
    void show(int row, bool chosen);
    // Shows rows first..last as command makes them of their final state (NoUpdate: that
    // state itself).
    void showRows(int first, int last, QItemSelectionModel::SelectionFlags command);
    void commitPending();
    void replacePending(std::vector<Run> runs, QItemSelectionModel::SelectionFlags command);
    void reportChanges();

    int m_rows = 0;
    Bits m_final;          // the rows chosen by the commands made final
    Bits m_shown;          // the rows chosen, the pending command applied
    qsizetype m_count = 0; // rows set in m_shown
    std::vector<Run> m_pending;
    QItemSelectionModel::SelectionFlags m_pendingCommand = QItemSelectionModel::NoUpdate;
    std::vector<std::pair<int, bool>> m_touched; // rows shown otherwise, with their state before
    QPersistentModelIndex m_lent;
};

} // namespace fw
