#pragma once

#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QHash>

namespace fw {

class ExtendedListBox;

// What assistive tools hear of an ExtendedListBox: what they hear of any list view, the
// chosen lines read from the chosen-rows store (the item view's own accessible list asks
// the selection model's base class, which sees one row). The lines' interfaces
// (ExtendedListBoxRowAccessible) are made when first asked for and kept by row until the
// lines are replaced, so no question costs a walk over every line. Picks made through
// the tools go through the selection model's commands, as the view's own picks do.
class ExtendedListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // box is not null.
    explicit ExtendedListBoxAccessible(ExtendedListBox* box);
    ~ExtendedListBoxAccessible() override;

    // Lets QAccessible make one of these for every ExtendedListBox; once is enough.
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return selectedCellCount(); }
    // In list order.
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    ExtendedListBox* box() const;
    void forgetRows();

    mutable QHash<int, QAccessible::Id> m_rows; // the lines' interfaces asked for so far
};

} // namespace fw
