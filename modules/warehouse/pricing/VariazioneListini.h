#pragma once
// What the two price-list update processes share: the error a failing step raises, the
// texts of their failures and the reading of the compared amounts.
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include <QString>

namespace variazione_listini {

struct CErroreVariazione {
    QString testo;
};

inline const QString kOperazioneNonValida = QStringLiteral("Operazione non valida");
inline const QString kCaricamentoArticolo = QStringLiteral("Caricamento articolo fallito");
inline const QString kModificaArticolo = QStringLiteral("Modifica articolo fallita");
inline const QString kCaricamentoListino = QStringLiteral("Caricamento listino fallito");
inline const QString kModificaListino = QStringLiteral("Modifica listino fallita");

inline QString TestoErrore(const CDBException& e) {
    return e.m_strError.isEmpty() ? QString::fromUtf8(e.what()) : e.m_strError;
}

inline QString MessaggioErrore(const QString& codice, const QString& descrizione, const QString& errore) {
    return QStringLiteral(
               "ATTENZIONE!!\n\nSi è verificato un errore durante l'elaborazione dell'articolo\n\n\t") +
           codice + QLatin1Char(' ') + descrizione + QStringLiteral("\n\nERRORE:\n\t") + errore;
}

// An amount of the comparison views: an exact number, 0 for a missing one.
inline Decimal NumeroVista(CODBCRecordset& rs, int column) {
    return Decimal(rs.Field(column).AsString(), LOCALE_INVARIANT);
}

} // namespace variazione_listini
