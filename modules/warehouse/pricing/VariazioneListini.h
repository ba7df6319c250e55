#pragma once
// What the two price-list update processes share: the error a failing step raises, the
// texts of their failures, the reading of the compared amounts and the run itself (collect,
// ask, apply in one transaction).
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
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

// Applies each variation in order, in one transaction when `processo` is the controller. A
// failure undoes them all and is shown with the article the steps were working on (`codice`
// and `descrizione`, which they keep current); its text stays in `errore`. The settings the
// price computations read for every row (the precisions) are read once for the whole run.
template <class Array, class Applica>
bool ApplicaInTransazione(CProcessClass& processo, const Array& variazioni, Applica applica, QString& codice,
                          QString& descrizione, QString& errore) {
    codice.clear();
    descrizione.clear();
    errore.clear();
    const CConfigReader::CReadOnce settingsOnce;
    try {
        processo.BeginControlledTrans();
        for (const auto& v : variazioni)
            applica(v);
        processo.CommitControlledTrans();
        return true;
    } catch (const CDBException& e) {
        errore = TestoErrore(e);
    } catch (const CErroreVariazione& e) {
        errore = e.testo;
    }
    try {
        processo.RollbackControlledTrans();
    } catch (const CDBException&) {
        // The failure already reported is the one that counts.
    }
    AfxMessageBox(MessaggioErrore(codice, descrizione, errore), MB_ICONEXCLAMATION);
    return false;
}

// The run of both processes: mode 2 changes nothing unless interaction is forced; otherwise
// the differing lines are collected (`numeroArticoli` counts them), asked about when mode 1
// says so or interaction is forced, then applied. True when nothing had to be done or every
// change was stored.
template <class Raccogli, class Chiedi, class ApplicaTutte>
bool EseguiVariazioni(long modalita, bool interattivo, int& numeroArticoli, Raccogli raccogli, Chiedi chiedi,
                      ApplicaTutte applica) {
    numeroArticoli = 0;
    if (!interattivo && modalita == 2)
        return true;
    decltype(raccogli()) variazioni;
    try {
        variazioni = raccogli();
    } catch (const CDBException& e) {
        AfxMessageBox(TestoErrore(e), MB_ICONEXCLAMATION);
        return false;
    }
    numeroArticoli = int(variazioni.size());
    if (variazioni.isEmpty())
        return true;
    if ((interattivo || modalita == 1) && !chiedi(variazioni))
        return false;
    return applica(variazioni);
}

} // namespace variazione_listini
