#pragma once

#include <QListView>
#include <QStringList>

#include <vector>

namespace fw {

class ChosenRowsSelectionModel;
class LineListModel;

// A list box of lines with extended selection (a click chooses one line, Ctrl+click adds or
// takes away one, Shift+click and the Shift+arrows a run, a drag the lines passed over,
// Ctrl+A every line) in which a pick costs the same however many lines are chosen. The
// gestures are the list view's own; the chosen lines are kept as bits
// (ChosenRowsSelectionModel) and drawn by ChosenRowsDelegate. The model, selection model
// and delegate are the list's own and stay so. Read the chosen lines here; the selection
// model's selectionChanged tells when they change. Assistive tools hear every chosen line
// (ExtendedListBoxAccessible).
class ExtendedListBox : public QListView {
    Q_OBJECT
public:
    explicit ExtendedListBox(QWidget* parent = nullptr);

    // Replaces the lines; none is chosen.
    void setLines(QStringList lines);
    int count() const;
    bool isChosen(int row) const;
    qsizetype chosenCount() const;
    // In list order.
    std::vector<int> chosenRows() const;
    ChosenRowsSelectionModel* chosenRowsModel() const { return m_chosen; }

protected:
    // The view's own handling of a press and a release asks whether the row under the
    // mouse is chosen: the selection model lends it that row for the length of the event.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LineListModel* m_lines;
    ChosenRowsSelectionModel* m_chosen;
};

} // namespace fw
