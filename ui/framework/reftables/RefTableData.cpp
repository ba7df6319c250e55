/*
 * Builds the key filter of a reference table's recordset, finds out whether a row is still named
 * by other tables, and supplies the messages for rows in use or gone. UsedBy first collects
 * candidate table and column pairs, from the database's own metadata and then from the
 * description, and afterwards probes them one at a time through Names. Keys travel as bound
 * parameters, while table and column names are put into the SQL text.
 */
#include "framework/reftables/RefTableData.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CRecordset.h"

namespace RefTableData {

// Only prepares the set; the filter takes effect when the caller opens it. A key column CODICE
// gives "CODICE = ?".
void FilterByKey(CRecordset& rs, const SRefTable& table, const QVariant& key) {
    rs.m_strFilter = table.keyColumn + QStringLiteral(" = ?");
    rs.setFilterParams({key});
}

namespace {

// A quoted name is case-sensitive in Firebird, so it must be spelled exactly as the database
// stores it.
QString Quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool Names(CDatabase* database, const QString& table, const QString& column, const QVariant& key) {
    CODBCRecordset rs(database);
    rs.setFilterParams({key});
    // FIRST 1 stops at the first matching row and the second 1 is a constant to select, since only
    // the row's existence matters.
    const QString sql =
        QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(Quoted(table), Quoted(column));
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    return !rs.IsEOF();
}

} // namespace

QString UsedBy(CDatabase* database, const SRefTable& table, const QVariant& key) {
    // The single-column foreign keys that refer to the table, as the database declares them.
    QList<QPair<QString, QString>> uses;
    {
        CODBCRecordset rs(database);
        rs.setFilterParams({table.table});
        // R pairs a foreign key with the unique key it refers to: D is the foreign key's
        // constraint, P the referenced one, and S gives the column from the foreign key's index.
        // TRIM removes the padding of the system tables' names.
        rs.Open("SELECT TRIM(D.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$REF_CONSTRAINTS R "
                "JOIN RDB$RELATION_CONSTRAINTS D ON D.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME "
                "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = D.RDB$INDEX_NAME "
                "WHERE P.RDB$RELATION_NAME = ? ORDER BY 1, 2",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            uses.append({rs.Field(0).AsString(), rs.Field(1).AsString()});
    }
    // An entry "ORDERS.ITEM" splits at the dot into table ORDERS and column ITEM. These come after
    // the foreign keys, so a foreign key's table is reported first.
    for (const QString& other : table.otherUses)
        uses.append({other.section('.', 0, 0), other.section('.', 1)});
    for (const auto& [usingTable, column] : uses)
        if (Names(database, usingTable, column, key))
            return usingTable;
    return {};
}

QString InUseMessage(const QString& usedBy) {
    return QStringLiteral(
               "ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è usato nella "
               "tabella %1.")
        .arg(usedBy);
}

QString GoneOnUpdateMessage() {
    return QStringLiteral(
        "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");
}

QString GoneOnDeleteMessage() {
    return QStringLiteral(
        "ATTENZIONE!!\n\nL'elemento che si sta eliminando non è più presente nella base dati.");
}

QString NotFoundOnDeleteMessage() {
    return QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato");
}

} // namespace RefTableData
