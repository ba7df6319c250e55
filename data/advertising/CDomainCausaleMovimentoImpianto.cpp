/*
 * Moves one row of CAUSALE_MOVIMENTO_IMPIANTO between the database and the object, value by value.
 * FromRecordset and ToRecordset are the two places where columns and members meet, so a new column
 * has to be added to both. DB_Update opens the set on the object's key before doing anything else,
 * and whether a row is found there decides if the operation can go on.
 */
#include "data/advertising/CDomainCausaleMovimentoImpianto.h"
#include "advertising/CCausaleMovimentoImpiantoSet.h"
#include "data/advertising/RowAccess.h"

CDomainCausaleMovimentoImpianto::CDomainCausaleMovimentoImpianto(CDatabase* database)
    : CDomainClass(database) {}

CDomainCausaleMovimentoImpianto::~CDomainCausaleMovimentoImpianto() = default;

void CDomainCausaleMovimentoImpianto::FromRecordset(CCausaleMovimentoImpiantoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_MODELLO = rs.m_MODELLO;
    m_F_QUANTITA_EVASA = rs.m_F_QUANTITA_EVASA;
    m_F_QUANTITA_DA_EVADERE = rs.m_F_QUANTITA_DA_EVADERE;
    m_F_PREZZO = rs.m_F_PREZZO;
    m_F_STATO = rs.m_F_STATO;
    m_F_MOVIMENTA_PRENOTAZIONI = rs.m_F_MOVIMENTA_PRENOTAZIONI;
}

void CDomainCausaleMovimentoImpianto::ToRecordset(CCausaleMovimentoImpiantoSet& rs) const {
    rs.m_ID = m_ID;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    rs.m_MODELLO = m_MODELLO;
    rs.m_F_QUANTITA_EVASA = m_F_QUANTITA_EVASA;
    rs.m_F_QUANTITA_DA_EVADERE = m_F_QUANTITA_DA_EVADERE;
    rs.m_F_PREZZO = m_F_PREZZO;
    rs.m_F_STATO = m_F_STATO;
    rs.m_F_MOVIMENTA_PRENOTAZIONI = m_F_MOVIMENTA_PRENOTAZIONI;
}

bool CDomainCausaleMovimentoImpianto::DB_Load() {
    // The key is tested first, so an unset key of -1 answers false without a query.
    return m_ID > 0 &&
           advertising::LoadRow<CCausaleMovimentoImpiantoSet>(*this, QStringLiteral("ID = %1").arg(m_ID));
}

bool CDomainCausaleMovimentoImpianto::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    if (operation == DB_OP_ADDNEW) {
        // The table's name is too long for GET_ID_<table>: the procedure's name is cut.
        m_ID = advertising::NextKey(GetDatabase(), QStringLiteral("GET_ID_CAUSALE_MOVIMENTO_IMP"));
    }
    CCausaleMovimentoImpiantoSet rs(GetDatabase());
    // On an add this is the key just taken: if the procedure gave 12, the set opens on ID = 12 and
    // must be empty, or the add is refused.
    rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
    rs.Open();
    if (operation == DB_OP_ADDNEW) {
        if (!rs.IsEOF())
            return false;
        rs.AddNew();
    } else if (rs.IsEOF()) {
        return false;
    } else if (operation == DB_OP_DELETE) {
        rs.Delete();
        // A delete ends here, having no values to copy and no Update to make.
        return true;
    } else {
        rs.Edit();
    }
    ToRecordset(rs);
    rs.Update(); // FALSE only when there was nothing to write
    return true;
}
