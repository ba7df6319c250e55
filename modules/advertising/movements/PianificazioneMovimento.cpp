/*
 * Compares the booking lines of a movement with the rows planned for them. The two counting
 * functions go through Conta, while Incongruenze reads all lines of a movement at once and writes
 * the mismatches as text. Avviso wraps that text without testing it, so a caller checks for an
 * empty result first.
 */
#include "advertising/movements/PianificazioneMovimento.h"
#include "platform/CSqlStatement.h"

#include "framework/search/CSearchFilter.h"
#include "platform/CDatabase.h"

#include <QVariant>

namespace pianificazione_movimento {

long Conta(CDatabase* database, const QString& statement, const QVariantList& values) {
    return long(CSqlStatement::Scalar(database, statement, values).toLongLong());
}

} // namespace pianificazione_movimento

namespace PianificazioneMovimento {

long PosizioniPianificate(CDatabase* database, const QList<long>& voci) {
    QVariantList chiavi;
    for (long id : voci)
        if (id > 0)
            chiavi << qlonglong(id);
    // SQL does not accept an empty IN list, so without a usable key the answer is 0 and no query
    // runs.
    if (chiavi.isEmpty())
        return 0;
    // One marker is made for each key. A key given twice does not double the count, since IN tests
    // each planning row once.
    return pianificazione_movimento::Conta(
        database,
        QStringLiteral("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO WHERE ID_VOCE_MOVIMENTO_IMPIANTO IN (%1)")
            .arg(CSqlStatement::Markers(int(chiavi.size()))),
        chiavi);
}

long PosizioniPianificateMovimento(CDatabase* database, long movimento) {
    return pianificazione_movimento::Conta(
        database,
        QStringLiteral("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO P "
                       "JOIN VOCE_MOVIMENTO_IMPIANTO V ON V.ID = P.ID_VOCE_MOVIMENTO_IMPIANTO "
                       "WHERE V.ID_MOVIMENTO_IMPIANTO = ?"),
        {qlonglong(movimento)});
}

QString Incongruenze(CDatabase* database, long movimento) {
    // Every line with its planned positions, in one grouped statement.
    CSqlStatement q(
        database,
        QStringLiteral("SELECT V.ID, V.QUANTITA, V.QUANTITA_EVASA, M.F_QUATTORDICINA, COUNT(P.ID) "
                       "FROM VOCE_MOVIMENTO_IMPIANTO V "
                       "LEFT JOIN MEZZO_PUBBLICITARIO M ON M.ID = V.ID_MEZZO_PUBBLICITARIO "
                       "LEFT JOIN PIANIFICAZIONE_IMPIANTO P ON P.ID_VOCE_MOVIMENTO_IMPIANTO = V.ID "
                       "WHERE V.ID_MOVIMENTO_IMPIANTO = ? "
                       "GROUP BY V.ID, V.QUANTITA, V.QUANTITA_EVASA, M.F_QUATTORDICINA ORDER BY V.ID"));
    // The left join on the planning keeps lines with no planned position; COUNT(P.ID) skips nulls
    // and gives 0 for them.
    q.Open({qlonglong(movimento)});
    QString testo;
    for (int riga = 1; q.Next(); ++riga) {
        // A line without an advertising medium has a null flag, which reads as 0 and is skipped as
        // well.
        if (q.Value(3).toLongLong() != 1)
            continue;
        const long quantita = long(q.Value(1).toLongLong());
        const long evasa = long(q.Value(2).toLongLong());
        const long occupate = long(q.Value(4).toLongLong());
        // The two tests are independent. Quantity 4, fulfilled 4 and 5 planned gives both texts;
        // quantity 4, fulfilled 2 and 3 planned gives only the second.
        if (occupate > quantita)
            testo += QStringLiteral("La riga %1 contiene come <b>quantità %2</b> ma sono state occupate n° "
                                    "<b>%3 posizioni</b>.\n")
                         .arg(riga)
                         .arg(quantita)
                         .arg(occupate);
        if (occupate != evasa)
            testo += QStringLiteral("La riga %1 contiene come <b>quantità evasa %2</b> ma sono state occupate "
                                    "n° <b>%3 posizioni</b>.\n")
                         .arg(riga)
                         .arg(evasa)
                         .arg(occupate);
    }
    return testo;
}

QString Avviso(const QString& incongruenze) {
    return QStringLiteral("ATTENZIONE!\n\nLa verifica del movimento ha riscontrato le seguenti incongruenze:\n\n") +
           incongruenze +
           QStringLiteral("\nSi consiglia di risolvere tali incongruenze prima di proseguire con la fase\n"
                          "di pianificazione o di rendicontazione.\n");
}

} // namespace PianificazioneMovimento
