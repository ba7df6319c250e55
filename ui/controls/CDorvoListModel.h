#pragma once
// The view's window on a report list's rows: it reads the row records of the list and
// announces the list's changes to the view. It stores nothing itself.
#include <QAbstractTableModel>
#include <vector>

class CDorvoListCtrl;

class CDorvoListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CDorvoListModel(CDorvoListCtrl* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the text as shown; Edit: the stored text; alignment from the column's format.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list announces its changes through these. Rows appended while a read writes rows
    // are announced together (AppendedQuietly, then AnnounceRows once the read hands the
    // event loop back): until then the view does not see them, and any other change, or a
    // row or index the list asks of the view, announces them first.
    void BeginInsertRows(int first, int last) {
        AnnounceRows();
        beginInsertRows(QModelIndex(), first, last);
    }
    void EndInsertRows() { endInsertRows(); }
    void AppendedQuietly() { ++m_unannounced; }
    void AnnounceRows();
    void BeginRemoveRows(int first, int last) {
        AnnounceRows();
        beginRemoveRows(QModelIndex(), first, last);
    }
    void EndRemoveRows() { endRemoveRows(); }
    bool BeginMoveRow(int from, int to);
    void EndMoveRow() { endMoveRows(); }
    void BeginInsertColumns(int first, int last) {
        AnnounceRows();
        beginInsertColumns(QModelIndex(), first, last);
    }
    void EndInsertColumns() { endInsertColumns(); }
    void BeginRemoveColumns(int first, int last) {
        AnnounceRows();
        beginRemoveColumns(QModelIndex(), first, last);
    }
    void EndRemoveColumns() { endRemoveColumns(); }
    void BeginReset() {
        AnnounceRows();
        beginResetModel();
    }
    void EndReset() { endResetModel(); }
    // Around a new order of the rows: newRowOfOld[i] is where old row i went.
    void BeginReorder();
    void EndReorder(const std::vector<int>& newRowOfOld);
    void CellChanged(int row, int column);
    void RowChanged(int row);
    // The list is going: no rows or columns from now on.
    void Detach();
    // Cells open editors over them (editable lists).
    void SetCellsEditable(bool editable) { m_cellsEditable = editable; }

private:
    CDorvoListCtrl* m_list;
    bool m_cellsEditable = false;
    // Rows at the end of the list the view has not been told of yet.
    int m_unannounced = 0;
};
