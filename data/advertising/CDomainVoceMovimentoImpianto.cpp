/*
 * Carries a movement line between three places: the joined view row it is read from, the table row
 * it is written to, and the object. FromRecordset and ToRecordset only copy fields; opening the
 * sets and saving the row are left to the caller. MuoviQuantitaEvasa goes past the recordsets and
 * updates the stored row by its ID, so the line must already be stored, and other edits held in
 * the object are not written by it.
 */
#include "data/advertising/CDomainVoceMovimentoImpianto.h"
#include "advertising/CVoceMovimentoImpiantoCompSet.h"
#include "advertising/CVoceMovimentoImpiantoSet.h"
#include "data/advertising/RowAccess.h"
#include "platform/CDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

CDomainVoceMovimentoImpianto::CDomainVoceMovimentoImpianto(CDatabase* database) : CDomainClass(database) {
    // The three dates start as null explicitly, so a line whose dates are never set passes null
    // dates on to ToRecordset.
    m_DATA_DAL.SetStatus(COleDateTime::null);
    m_DATA_AL.SetStatus(COleDateTime::null);
    m_DATA_QUATTORDICINA.SetStatus(COleDateTime::null);
}

CDomainVoceMovimentoImpianto::~CDomainVoceMovimentoImpianto() = default;

void CDomainVoceMovimentoImpianto::Set_DATA_DAL(const QString& data) {
    From_StringDate_To_COleDateTime(data, m_DATA_DAL);
}

void CDomainVoceMovimentoImpianto::Set_DATA_AL(const QString& data) {
    From_StringDate_To_COleDateTime(data, m_DATA_AL);
}

void CDomainVoceMovimentoImpianto::Set_DATA_QUATTORDICINA(const QString& data) {
    From_StringDate_To_COleDateTime(data, m_DATA_QUATTORDICINA);
}

void CDomainVoceMovimentoImpianto::FromRecordset(CVoceMovimentoImpiantoCompSet& rs) {
    m_ID = rs.m_ID;
    m_QUANTITA = rs.m_QUANTITA;
    m_QUANTITA_DA_EVADERE = rs.m_QUANTITA_DA_EVADERE;
    m_QUANTITA_EVASA = rs.m_QUANTITA_EVASA;
    // The price is parsed independently of the user's locale, so a decimal separator chosen on the
    // workstation cannot change its value.
    m_PREZZO = Decimal(rs.m_PREZZO, LOCALE_INVARIANT);
    m_DATA_DAL = rs.m_DATA_DAL;
    m_DATA_AL = rs.m_DATA_AL;
    m_DATA_QUATTORDICINA = rs.m_DATA_QUATTORDICINA;
    m_NOTE1 = rs.m_NOTE1;
    m_NOTE2 = rs.m_NOTE2;
    m_ID_MOVIMENTO_IMPIANTO = rs.m_ID_MOVIMENTO_IMPIANTO;
    // A line without medium: -1, no description, flag 0.
    const bool mezzo = advertising::ReadReference(rs, rs.m_MEZZO_PUBB_ID, rs.m_MEZZO_PUBB_DESCRIZONE,
                                                  m_MEZZO_PUBBLICITARIO_ID, m_MEZZO_PUBBLICITARIO_DESCRIZONE);
    m_MEZZO_PUBBLICITARIO_F_QUATTORDICINA = mezzo ? rs.m_MEZZO_PUBB_F_QUATTORDICINA : 0;
}

void CDomainVoceMovimentoImpianto::ToRecordset(CVoceMovimentoImpiantoSet& rs) const {
    rs.m_ID = m_ID;
    // A medium ID of 0 or below is written as NULL, the counterpart of the -1 that reading gives.
    // The medium's description and fortnight flag are not written, since they come from the view.
    advertising::WriteKey(rs, rs.m_ID_MEZZO_PUBBLICITARIO, m_MEZZO_PUBBLICITARIO_ID);
    rs.m_QUANTITA = m_QUANTITA;
    rs.m_QUANTITA_DA_EVADERE = m_QUANTITA_DA_EVADERE;
    rs.m_QUANTITA_EVASA = m_QUANTITA_EVASA;
    rs.m_PREZZO = m_PREZZO.ToStoredString();
    rs.m_DATA_DAL = m_DATA_DAL;
    rs.m_DATA_AL = m_DATA_AL;
    rs.m_DATA_QUATTORDICINA = m_DATA_QUATTORDICINA;
    rs.m_NOTE1 = m_NOTE1;
    rs.m_NOTE2 = m_NOTE2;
    rs.m_ID_MOVIMENTO_IMPIANTO = m_ID_MOVIMENTO_IMPIANTO;
}

bool CDomainVoceMovimentoImpianto::MuoviQuantitaEvasa(int verso) {
    // Only the sign counts: 5 and 0 both fulfil one position, -3 takes one back.
    const int passo = verso < 0 ? -1 : 1;
    QSqlQuery q(GetDatabase()->Connection());
    // The guard sits in the statement, so that a stale count read earlier moves nothing.
    if (!q.prepare(QStringLiteral(
            "UPDATE VOCE_MOVIMENTO_IMPIANTO SET QUANTITA_DA_EVADERE = QUANTITA_DA_EVADERE - ?, "
            "QUANTITA_EVASA = QUANTITA_EVASA + ? WHERE ID = ? AND QUANTITA_DA_EVADERE - ? >= 0 "
            "AND QUANTITA_EVASA + ? >= 0 RETURNING QUANTITA_DA_EVADERE, QUANTITA_EVASA")))
        throw CDatabase::MakeException(q.lastError());
    // The order follows the five placeholders: both changes, the ID, both guards. With 3 to fulfil
    // and 2 fulfilled, +1 gives 2 and 3; with 0 fulfilled, -1 fails the last guard because 0 - 1
    // is below 0.
    for (const QVariant& v :
         {QVariant(passo), QVariant(passo), QVariant(qlonglong(m_ID)), QVariant(passo), QVariant(passo)})
        q.addBindValue(v);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    // No match may show as no row or as a row of NULLs, and both mean nothing moved. A row really
    // updated cannot have NULL here, because its guard would not have held.
    if (!q.next() || q.value(0).isNull())
        return false;
    // Taken from the row as updated, not computed from the object, so changes made by others since
    // the load show up too. On false the object keeps its old quantities.
    m_QUANTITA_DA_EVADERE = long(q.value(0).toLongLong());
    m_QUANTITA_EVASA = long(q.value(1).toLongLong());
    return true;
}
