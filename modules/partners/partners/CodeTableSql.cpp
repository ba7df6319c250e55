/*
 * Table and column names come from the SCodeTable and go into the SQL text, since names cannot be
 * bound; ids are bound as parameters. Key picks the bound type for the table's own row, while
 * UsedBy works through the description's uses with one query each.
 */
#include "partners/partners/CodeTableSql.h"

#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/CDorvoFormDialog.h"

namespace CodeTableSql {

QVariant Key(const SCodeTable& table, long id) {
    // Id 1200 becomes "1200": QString::number adds no group separators or leading zeros, and the
    // stored text has to match that.
    return table.textKey ? QVariant(QString::number(id)) : QVariant(qlonglong(id));
}

void OpenRow(CODBCRecordset& rs, const SCodeTable& table, long id, const QString& columns) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(columns, table.table);
    rs.setFilterParams({Key(table, id)});
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
}

QString UsedBy(CDatabase* db, const SCodeTable& table, long id) {
    for (const SCodeTable::SUse& use : table.uses) {
        CODBCRecordset rs(db);
        // The using columns are numbers, also where the key is a text holding one.
        rs.setFilterParams({qlonglong(id)});
        // One constant row is enough to prove a use, so the database can stop at the first match.
        const QString sql =
            QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(use.table, use.column);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF())
            return use.table;
    }
    // Also reached when uses is empty, without any query.
    return {};
}

QString InUseMessage(const QString& usedBy) {
    return QStringLiteral(
               "ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è usato nella "
               "tabella %1.")
        .arg(usedBy);
}

QString GoneMessage() {
    // The same words as a form opened on the row says.
    return CDorvoFormDialog::GoneRecordMessage();
}

} // namespace CodeTableSql
