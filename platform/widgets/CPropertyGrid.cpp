/*
 * Shows the values of a property store as a two-column table, with a name label and a live editor
 * widget in each row. SetPropertyStore keeps the pointer and calls Refresh, which rebuilds all
 * rows. The grid does not watch the store, so Refresh must be called after values are added.
 */
#include "platform/widgets/CPropertyGrid.h"

#include "platform/widgets/CPropertyStore.h"
#include "platform/widgets/CPropertyValue.h"

#include <QHeaderView>

CPropertyGrid::CPropertyGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(2);
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's own cell editing is off; changes go through the widgets placed in column 1.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CPropertyGrid::~CPropertyGrid() = default;

// The store must stay alive while it is set here, since Refresh reads it again; null empties the
// grid.
void CPropertyGrid::SetPropertyStore(CPropertyStore* store) {
    m_pStore = store;
    Refresh();
}

void CPropertyGrid::Refresh() {
    clearContents();
    const int rows = m_pStore ? m_pStore->ItemGetCount() : 0;
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        // Never null here: the row is below the count, and ItemInsert refuses null values.
        CPropertyValue* value = m_pStore->ItemGetAt(row);
        auto* label = new QTableWidgetItem(value->GetName());
        label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        label->setToolTip(value->GetDescription());
        setItem(row, 0, label);
        QWidget* editor = value->CreateEditor(this);
        if (editor)
            editor->setToolTip(value->GetDescription());
        // The table takes ownership of the editor; a value that creates none leaves the cell
        // empty.
        setCellWidget(row, 1, editor);
    }
    resizeRowsToContents();
}

QWidget* CPropertyGrid::GetEditor(int row) const {
    return row >= 0 && row < rowCount() ? cellWidget(row, 1) : nullptr;
}

// The row becomes current even when it has no editor to focus.
void CPropertyGrid::OpenEditor(int row) {
    if (row < 0 || row >= rowCount())
        return;
    setCurrentCell(row, 1);
    if (QWidget* editor = GetEditor(row))
        editor->setFocus(Qt::OtherFocusReason);
}
