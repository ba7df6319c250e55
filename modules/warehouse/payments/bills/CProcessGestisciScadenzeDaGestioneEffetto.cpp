/*
 * Holds the SQL shared by the insert, modify and delete follow-ups, which pick Chiudi, Riapri or
 * both and run them through Esegui. Both work from the instalment list held in the payment object
 * and touch the instalments first, then their schedules. They report trouble by throwing, which
 * Esegui turns into a shown error and false.
 */
#include "CProcessGestisciScadenzeDaGestioneEffetto.h"
#include "platform/CSqlStatement.h"
#include "EffettoSql.h"
#include "data/warehouse/CDomainEffetto.h"
#include <QSet>

using effetto_sql::Key;

CProcessGestisciScadenzeDaGestioneEffetto::CProcessGestisciScadenzeDaGestioneEffetto(QWidget* owner,
                                                                                     CDatabase* database,
                                                                                     CDomainEffetto* effetto)
    : CProcessClass(owner, database), m_pEffetto(effetto) {}

// Skips instalments without a schedule and repeated ones: schedule IDs 7, 7, 0, 9 give 7, 9.
QList<long> CProcessGestisciScadenzeDaGestioneEffetto::Scadenzari(const CDomainEffetto& effetto) {
    QList<long> out;
    for (int i = 0; i < effetto.SCADENZE_GetSize(); ++i) {
        const long id = effetto.SCADENZE_GetAt(i).Get_ID_SCADENZARIO();
        if (id > 0 && !out.contains(id))
            out << id;
    }
    return out;
}

// The note written is the one carried by the payment's copy of the instalment, so it replaces what
// the row held. Riapri clears the date and payment type but leaves that note.
void CProcessGestisciScadenzeDaGestioneEffetto::Chiudi(const CDomainEffetto& effetto) {
    CDatabase* db = GetDatabase();
    CSqlStatement scadenza(db, QStringLiteral("UPDATE SCADENZA SET F_EVASA = 1, ID_TIPO_PAGAMENTO = ?, NOTA = ?, "
                                           "DATA_PAGAMENTO = ? WHERE ID = ?"));
    const QVariant tipo = Key(effetto.Get_ID_TIPO_EFFETTO());
    // An invalid date is bound as a typed null, so the instalment is settled with DATA_PAGAMENTO
    // empty.
    const QVariant data = effetto.Get_DATA_EFFETTO().GetStatus() == COleDateTime::valid
                              ? QVariant(effetto.Get_DATA_EFFETTO().ToQDateTime())
                              : QVariant(QMetaType(QMetaType::QDateTime));
    for (int i = 0; i < effetto.SCADENZE_GetSize(); ++i) {
        const CDomainScadenza& s = effetto.SCADENZE_GetAt(i);
        scadenza.Run({tipo, s.Get_NOTA(), data, qlonglong(s.Get_ID())});
    }
    // The empty list must stop here, because the query below needs at least one marker in its IN
    // clause.
    const QList<long> scadenzari = Scadenzari(effetto);
    if (scadenzari.isEmpty())
        return;
    // A schedule closes only when none of its instalments is open any more.
    QVariantList chiavi;
    for (long id : scadenzari)
        chiavi << qlonglong(id);
    CSqlStatement aperti(db, QStringLiteral("SELECT DISTINCT ID_SCADENZARIO FROM SCADENZA WHERE F_EVASA = 0 AND "
                                         "ID_SCADENZARIO IN (%1)")
                              .arg(CSqlStatement::Markers(chiavi.size())));
    // Must come after the updates above, or the instalments just settled would still count as
    // open. With schedules 7 and 9 and an open instalment left in 9, the query answers 9 and only
    // 7 is closed.
    aperti.Open(chiavi);
    QSet<long> conAperte;
    while (aperti.Next())
        conAperte.insert(long(aperti.Value(0).toLongLong()));
    CSqlStatement chiudi(db, QStringLiteral("UPDATE SCADENZARIO SET F_CHIUSO = 1 WHERE ID = ?"));
    for (long id : scadenzari)
        if (!conAperte.contains(id))
            chiudi.Run({qlonglong(id)});
}

// Needs no count of open instalments, unlike Chiudi: each schedule named by the list is set open,
// even if its other instalments are settled.
void CProcessGestisciScadenzeDaGestioneEffetto::Riapri(const CDomainEffetto& effetto) {
    CDatabase* db = GetDatabase();
    CSqlStatement scadenza(db, QStringLiteral("UPDATE SCADENZA SET F_EVASA = 0, DATA_PAGAMENTO = NULL, "
                                           "ID_TIPO_PAGAMENTO = NULL WHERE ID = ?"));
    for (int i = 0; i < effetto.SCADENZE_GetSize(); ++i)
        scadenza.Run({qlonglong(effetto.SCADENZE_GetAt(i).Get_ID())});
    CSqlStatement apri(db, QStringLiteral("UPDATE SCADENZARIO SET F_CHIUSO = 0 WHERE ID = ?"));
    for (long id : Scadenzari(effetto))
        apri.Run({qlonglong(id)});
}

bool CProcessGestisciScadenzeDaGestioneEffetto::Esegui(const std::function<void()>& scritture) {
    return effetto_sql::TuttoONiente(*this, scritture);
}
