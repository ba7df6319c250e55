/*
 * Applies one change to a list of streets. The public functions supply the SQL and its leading
 * values, and PerOgniVia runs it street by street within one CAllOrNothingWrite.
 */
#include "advertising/zones/VieStore.h"

#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"

namespace vie_store {

using Operation = CConstraintExplainer::Operation;

// Runs the statement once for each street, the street's key as the last value, all or
// nothing; false (all taken back) when `everyRow` and a run touched no row.
bool PerOgniVia(CDatabase* database, const QString& sql, const QVariantList& valori, const QList<long>& vie,
                Operation operation, bool everyRow) {
    try {
        return CAllOrNothingWrite::Run(database, [&] {
            // One statement serves the whole loop, with new values for each run.
            const std::shared_ptr<CRecordsetStatement> statement =
                database->TransactionStatement(database->TranslateSQL(sql));
            QVariantList values = valori;
            // Reserves the last place for the street key, so the SQL must take it as its last
            // parameter: zone 7 with streets 3 and 5 runs as (7, 3) and (7, 5). An empty list runs
            // nothing and returns true.
            values.append(QVariant());
            for (long via : vie) {
                values.last() = qlonglong(via);
                statement->exec(values);
                if (everyRow && statement->rowsAffected() < 1)
                    return false;
            }
            return true;
        });
    } catch (CDBException& e) {
        // The exception is caught by reference and rethrown as the same object, so the caller
        // receives the explained text.
        database->ExplainConstraint(e, operation);
        throw;
    }
}

} // namespace vie_store

namespace VieStore {

void AssegnaZona(CDatabase* database, const QList<long>& vie, long idZona) {
    vie_store::PerOgniVia(database,
                          QStringLiteral("UPDATE OR INSERT INTO VIA_ZONA (ID_ZONA, ID_VIA) VALUES (?, ?) "
                                         "MATCHING (ID_VIA, ID_ZONA)"),
                          {qlonglong(idZona)}, vie, vie_store::Operation::Other, false);
}

void AssegnaZonaPostale(CDatabase* database, const QList<long>& vie, long idZonaPostale) {
    vie_store::PerOgniVia(database, QStringLiteral("UPDATE VIA SET ID_ZONA_POSTALE = ? WHERE ID = ?"),
                          {qlonglong(idZonaPostale)}, vie, vie_store::Operation::Update, false);
}

// There are no leading values here, so the street key is the sole parameter.
bool EliminaVie(CDatabase* database, const QList<long>& vie) {
    return vie_store::PerOgniVia(database, QStringLiteral("DELETE FROM VIA WHERE ID = ?"), {}, vie,
                                 vie_store::Operation::Delete, true);
}

} // namespace VieStore
