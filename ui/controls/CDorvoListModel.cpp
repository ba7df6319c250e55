/*
 * Presents the list's rows and columns to Qt's views and brackets each structural change with the
 * signals they need. Cell contents are read from the list on demand; the model's own state is the
 * editable flag and the number of appended rows not yet announced. That number is held back from
 * rowCount, and AnnounceRows releases it before another structural change starts, so the row
 * numbers the views know stay in step with the list.
 */
#include "controls/CDorvoListModel.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListCtrl.h"

CDorvoListModel::CDorvoListModel(CDorvoListCtrl* list) : QAbstractTableModel(list), m_list(list) {}

int CDorvoListModel::rowCount(const QModelIndex& parent) const {
    // With 10 rows in the list and 3 unannounced, the views see 7. A valid parent has no children,
    // as this is a table and not a tree.
    return m_list && !parent.isValid() ? m_list->GetItemCount() - m_unannounced : 0;
}

// With 10 rows and 3 unannounced this inserts rows 7 to 9. The counter is cleared between begin
// and end, so rowCount still gives 7 when the insertion starts and 10 when it ends.
void CDorvoListModel::AnnounceRows() {
    if (m_unannounced == 0 || !m_list)
        return;
    const int count = m_list->GetItemCount();
    beginInsertRows(QModelIndex(), count - m_unannounced, count - 1);
    m_unannounced = 0;
    endInsertRows();
}

int CDorvoListModel::columnCount(const QModelIndex& parent) const {
    return m_list && !parent.isValid() ? m_list->GetColumnCount() : 0;
}

QVariant CDorvoListModel::data(const QModelIndex& index, int role) const {
    if (!m_list || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_list->GetDisplayText(index.row(), index.column());
    case Qt::EditRole:
        return m_list->GetItemText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        CDorvoListColumnInfo info;
        // A column the list does not know is aligned left.
        const int fmt = m_list->GetColumn(index.column(), info) ? info.fmt & LVCFMT_JUSTIFYMASK : LVCFMT_LEFT;
        const Qt::Alignment h = fmt == LVCFMT_RIGHT    ? Qt::AlignRight
                                : fmt == LVCFMT_CENTER ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant CDorvoListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!m_list || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const CDorvoHeaderCtrl* header = m_list->GetHeaderCtrl();
    return header ? QVariant(header->GetItemText(section)) : QVariant();
}

Qt::ItemFlags CDorvoListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (m_cellsEditable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool CDorvoListModel::BeginMoveRow(int from, int to) {
    AnnounceRows();
    // Qt wants the row to insert before, counted while the moved row is still in place: a move
    // from 2 to 5 passes 6, one from 5 to 2 passes 2. Qt refuses a move onto the same row; on
    // false, EndMoveRow must not follow.
    return beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
}

void CDorvoListModel::BeginReorder() {
    AnnounceRows();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Call it once the list holds the new order. With newRowOfOld {2, 0, 1}, a selection or current
// index on old row 0 follows its record to row 2. A row mapped to a negative number, or beyond the
// vector, ends up with an invalid index.
void CDorvoListModel::EndReorder(const std::vector<int>& newRowOfOld) {
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before) {
            const int row =
                i.row() >= 0 && i.row() < static_cast<int>(newRowOfOld.size()) ? newRowOfOld[i.row()] : -1;
            after.append(row >= 0 ? index(row, i.column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CDorvoListModel::CellChanged(int row, int column) {
    if (row >= rowCount())
        return; // shown as it is once announced
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void CDorvoListModel::RowChanged(int row) {
    if (row >= rowCount())
        return;
    const int columns = columnCount();
    // Without columns there is no last cell to name, so nothing is emitted.
    if (columns > 0)
        emit dataChanged(index(row, 0), index(row, columns - 1));
}

void CDorvoListModel::Detach() {
    // Only the list's own view and headers hear the model, and they go with the list: they
    // are not told (they would lay out the emptied model first). The persistent indexes
    // still end here.
    const QSignalBlocker quiet(this);
    beginResetModel();
    // From here on the null list makes both counts 0 and data empty, so late calls do not reach
    // the list.
    m_list = nullptr;
    m_unannounced = 0;
    endResetModel();
}
