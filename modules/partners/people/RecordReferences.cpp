/*
 * Reads from the database's catalogue which tables refer to a table, then looks in each for a row
 * with the given id. UsedBy takes the pairs of table and column from BlockingKeys, builds one
 * query for each and stops at the first that HasRow confirms. CC_USER comes last, and only for
 * COLLABORATORE.
 */
#include "partners/people/RecordReferences.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CRecordset.h"

#include <utility>
#include <vector>

namespace RecordReferences {

namespace {

// The tables and columns whose foreign keys on the table's primary key restrict its deletion.
std::vector<std::pair<QString, QString>> BlockingKeys(CDatabase* database, const QString& table) {
    CODBCRecordset rs(database);
    // The catalogue keeps unquoted names in capitals, so the table's name is raised to match.
    rs.setFilterParams({table.toUpper()});
    // M is the table's primary key, R the references to it, D the foreign keys behind them and S
    // the columns of their indexes. TRIM removes the padding of catalogue names, and the order
    // makes the first table found predictable.
    rs.Open("SELECT TRIM(D.RDB$RELATION_NAME) AS TABELLA, TRIM(S.RDB$FIELD_NAME) AS COLONNA "
            "FROM RDB$RELATION_CONSTRAINTS M "
            "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONST_NAME_UQ = M.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS D ON D.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = D.RDB$INDEX_NAME "
            "WHERE M.RDB$RELATION_NAME = ? AND M.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
            "AND TRIM(R.RDB$DELETE_RULE) IN ('RESTRICT', 'NO ACTION') "
            "ORDER BY 1, 2",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    std::vector<std::pair<QString, QString>> keys;
    for (; !rs.IsEOF(); rs.MoveNext())
        keys.emplace_back(rs.GetString("TABELLA"), rs.GetString("COLONNA"));
    return keys;
}

// Asks for one row at most, so a large table is not counted.
bool HasRow(CDatabase* database, const QString& sql, long id) {
    CODBCRecordset rs(database);
    rs.setFilterParams({qlonglong(id)});
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    return !rs.IsEOF();
}

} // namespace

QString UsedBy(CDatabase* database, const QString& table, long id) {
    for (const auto& [tabella, colonna] : BlockingKeys(database, table)) {
        // Names read from the database's own catalogue, quoted as identifiers.
        const QString sql =
            QStringLiteral("SELECT FIRST 1 1 FROM \"%1\" WHERE \"%2\" = ?").arg(tabella, colonna);
        if (HasRow(database, sql, id))
            return tabella;
    }
    // A user refers to its collaborator without a foreign key.
    if (table.compare(QLatin1String("COLLABORATORE"), Qt::CaseInsensitive) == 0 &&
        HasRow(database, QStringLiteral("SELECT FIRST 1 1 FROM CC_USER WHERE ID_REFERENCE = ?"), id))
        return QStringLiteral("CC_USER");
    return {};
}

} // namespace RecordReferences
