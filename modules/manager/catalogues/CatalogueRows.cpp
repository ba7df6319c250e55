/*
 * Runs a statement and turns its rows into text, either returned as lists or put straight into a
 * list control. Fill gets its rows from Read.
 */
#include "manager/catalogues/CatalogueRows.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CWaitCursor.h"


namespace CatalogueRows {

QList<QStringList> Read(CDatabase* database, const QString& sql, const QVariantList& values) {
    QList<QStringList> rows;
    // The call still binds the function's parameter; the loop variable of the same name hides it
    // only inside the body.
    for (const QVariantList& values : CSqlStatement::Rows(database, sql, values)) {
        QStringList cells;
        cells.reserve(values.size());
        for (const QVariant& value : values)
            cells << value.toString();
        rows << cells;
    }
    return rows;
}

void Fill(CDorvoListCtrl* list, CDatabase* database, const QString& sql, const QVariantList& values) {
    CWaitCursor wait;
    // Emptied before reading, so a statement that throws leaves the list empty.
    list->DeleteAllItems();
    const QList<QStringList> rows = Read(database, sql, values);
    {
        CListRedrawOff off(list);
        for (const QStringList& cells : rows) {
            const int row = list->InsertItem(list->GetItemCount(), cells.value(0));
            for (int c = 1; c < cells.size(); ++c)
                list->SetItemText(row, c, cells.at(c));
        }
    }
    // Nothing here sorts the rows, so the statement should order by its first column.
    list->SetSortedColumn(0, 1);
}

} // namespace CatalogueRows
