/*
 * Writes and queries the rows that tie causals and numbering counters to modules. Adding is an
 * upsert matched on both key columns, so repeating it leaves one row. ModuloBanco reduces a module
 * to 20, 21 or -1, and the adders ignore a negative module, so its -1 ends as no insert.
 */
#include "warehouse/causals/AppartenenzaModulo.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CDatabase.h"

namespace AppartenenzaModulo {

int ModuloBanco(int idModulo) {
    switch (idModulo) {
    case 20:
    case 4:
    case 27:
    case 24:
    case 31:
        return 20;
    case 21:
    case 19:
        return 21;
    default:
        return -1;
    }
}

void AggiungiCausale(CDatabase* database, long idCausale, int idModulo) {
    if (idModulo < 0)
        return;
    database->ExecuteSQL(
        QStringLiteral("UPDATE OR INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (?, ?) "
                       "MATCHING (ID_CAUSALE, ID_MODULO)"),
        {qlonglong(idCausale), idModulo});
}

// Both counter-sale rows go before one is added, so the causal never keeps 20 and 21 together from
// an earlier choice. With banco, module 19 ends in 21; module 5 gives -1 and ends in neither.
void ImpostaBancoCausale(CDatabase* database, long idCausale, int idModulo, bool banco) {
    database->ExecuteSQL(
        QStringLiteral("DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = ? AND ID_MODULO IN (20, 21)"),
        {qlonglong(idCausale)});
    if (banco)
        AggiungiCausale(database, idCausale, ModuloBanco(idModulo));
}

bool CausaleDiBanco(CDatabase* database, long idCausale) {
    CODBCRecordset rs(database);
    rs.setFilterParams({qlonglong(idCausale)});
    rs.Open("SELECT FIRST 1 1 FROM CAUSALE_MODULO WHERE ID_CAUSALE = ? AND ID_MODULO IN (20, 21)",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    return !rs.IsEOF();
}

void AggiungiProgressivo(CDatabase* database, const QString& codice, int idModulo) {
    if (idModulo < 0)
        return;
    database->ExecuteSQL(
        QStringLiteral("UPDATE OR INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES (?, ?) "
                       "MATCHING (ID_PROGRESSIVO, ID_MODULO)"),
        {codice, idModulo});
}

// idColumn becomes part of the SQL text, so it must be a column of the enclosing query and not a
// value; the caller binds the module id to the ?.
QString CondizioneProgressivo(const QString& idColumn) {
    return QStringLiteral("EXISTS (SELECT 1 FROM PROGRESSIVO_MODULO PM WHERE PM.ID_PROGRESSIVO = %1 AND "
                          "PM.ID_MODULO = ?)")
        .arg(idColumn);
}

} // namespace AppartenenzaModulo
