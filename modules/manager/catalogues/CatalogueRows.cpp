#include "manager/catalogues/CatalogueRows.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CWaitCursor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace CatalogueRows {

QList<QStringList> Read(CDatabase* database, const QString& sql, const QVariantList& values) {
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw CDatabase::MakeException(q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    QList<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells << q.value(c).toString();
        rows << cells;
    }
    if (q.lastError().isValid())
        throw CDatabase::MakeException(q.lastError());
    return rows;
}

void Fill(CDorvoListCtrl* list, CDatabase* database, const QString& sql, const QVariantList& values) {
    CWaitCursor wait;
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
    list->SetSortedColumn(0, 1);
}

} // namespace CatalogueRows
