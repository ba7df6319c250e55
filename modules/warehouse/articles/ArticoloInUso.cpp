/*
 * Looks for the first use of an article by running short existence queries in turn, and builds the
 * refusal text from the one that finds a row.
 */
#include "warehouse/articles/ArticoloInUso.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"

#include <QString>

QString ArticoloInUso(CDatabase* database, const QString& code) {
    static const struct {
        const char* sql;
        const char* what;
    } uses[] = {
        {"SELECT FIRST 1 1 FROM VOCI_DOCUMENTO WHERE ID_ARTICOLO = ?", "nelle righe dei documenti"},
        {"SELECT FIRST 1 1 FROM LOTTO WHERE ID_ARTICOLO = ?", "nei lotti"},
        {"SELECT FIRST 1 1 FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO_MATERIA_PRIMA = ?",
         "nelle distinte base"},
    };
    // The table's order decides which use is named: an article in both documents and lots is
    // reported for documents only.
    for (const auto& use : uses) {
        if (CSqlStatement(database, QString::fromLatin1(use.sql)).First({code}))
            return QStringLiteral("ATTENZIONE!\n\nL'articolo %1 non può essere eliminato: è usato %2.")
                .arg(code, QString::fromLatin1(use.what));
    }
    return QString();
}
