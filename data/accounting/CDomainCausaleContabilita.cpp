/*
 * Loads and saves an accounting causal together with its list of ledger accounts. Loading reads
 * the causal's row first and its accounts only if the row was found; saving follows the same order
 * inside one transaction, because the accounts need the causal's key. Accounts are not compared
 * with the stored ones: an edit deletes them and inserts the list in memory.
 */
#include "data/accounting/CDomainCausaleContabilita.h"
#include "accounting/CCausaleContabilitaCompletaSet.h"
#include "accounting/CCausaleContabilitaContomastroSet.h"
#include "accounting/CCausaleContabilitaSet.h"
#include "accounting/CCauscontabContomastroCompletaSet.h"
#include "data/accounting/ContPersistence.h"
#include "platform/CDatabase.h"

CDomainCausaleContabilita::CDomainCausaleContabilita(CDatabase* database)
    : CDomainClass(database), m_dettaglio(nullptr) {}

CDomainCausaleContabilita::~CDomainCausaleContabilita() = default;

void CDomainCausaleContabilita::SetDettaglio(const CDomainDettaglioCausaleContabilita& dettaglio) {
    m_dettaglio = dettaglio;
}

bool CDomainCausaleContabilita::DB_Load() {
    if (!cont_persistence::CaricaRiga<CCausaleContabilitaCompletaSet>(GetDatabase(), m_ID, *this))
        return false;
    return Load_DETTAGLIO();
}

bool CDomainCausaleContabilita::Load_DETTAGLIO() {
    cont_persistence::CaricaDettaglio<CCauscontabContomastroCompletaSet,
                                      CDomainCausaleContabilitaContoMastro>(
        GetDatabase(), "CAUSALE_CONTABILITA_ID", m_ID, "CONTO_MASTRO_ID", m_dettaglio);
    return true;
}

void CDomainCausaleContabilita::FromRecordset(const CCausaleContabilitaCompletaSet& rs) {
    m_ID = rs.m_ID;
    m_CODICE = rs.m_CODICE;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    // Without a chart, its description, year and company are reset too, whatever the row holds in
    // them.
    const bool piano = !rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID);
    m_PIANO_DEI_CONTI_ID = piano ? rs.m_PIANO_DEI_CONTI_ID : -1;
    m_PIANO_DEI_CONTI_DESCRIZIONE = piano ? rs.m_PIANO_DEI_CONTI_DESCRIZIONE : QString();
    m_PIANO_DEI_CONTI_ANNO = piano ? rs.m_PIANO_DEI_CONTI_ANNO : -1;
    // The company can be NULL even when the chart is there, hence its own test.
    m_PIANO_DEI_CONTI_ID_SOCIETA =
        piano && !rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID_SOCIETA) ? rs.m_PIANO_DEI_CONTI_ID_SOCIETA : -1;
}

void CDomainCausaleContabilita::ToRecordset(CCausaleContabilitaSet& rs) const {
    if (m_ID > 0)
        rs.m_ID = m_ID;
    rs.m_CODICE = m_CODICE;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    cont_persistence::ScriviChiave(rs, rs.m_ID_PIANO_DEI_CONTI, m_PIANO_DEI_CONTI_ID);
}

bool CDomainCausaleContabilita::DB_Update(EDB_Operation operation) {
    return cont_persistence::InTransazione(*this, m_ID, [this, operation] {
        const cont_persistence::Esito esito = cont_persistence::ScriviRiga<CCausaleContabilitaSet>(
            GetDatabase(), operation, m_ID, "GET_ID_CAUSALE_CONTABILITA",
            QStringLiteral("La causale contabile \"%1\"").arg(m_CODICE), [] { return true; },
            [this](CCausaleContabilitaSet& rs) { ToRecordset(rs); });
        // The accounts are touched only once the row is written; any other outcome skips them and
        // makes the whole save false.
        return esito == cont_persistence::Esito::Scritta && Update_DETTAGLIO(operation);
    });
}

bool CDomainCausaleContabilita::Update_DETTAGLIO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true; // the accounts went with the causal (cascading key)
    // Clearing first lets the loop below insert every account, kept or new, without clashing with
    // its old row, and drops those removed from the list.
    if (operation == DB_OP_EDIT)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM CAUSALE_CONTABILITA_CONTOMASTRO WHERE ID_CAUSALE_CONTABILITA = ?"),
            {qlonglong(m_ID)});
    CCausaleContabilitaContomastroSet rs(GetDatabase());
    // The recordset serves only to append, so the filter asks for rows without a causal rather
    // than reading the stored accounts.
    rs.m_strFilter = QStringLiteral("ID_CAUSALE_CONTABILITA IS NULL");
    rs.Open();
    for (int i = 0; i < m_dettaglio.GetSize(); ++i) {
        CDomainCausaleContabilitaContoMastro& conto = m_dettaglio.RefAt(i);
        // Changes the account in the list itself: those of a new causal, or taken over from
        // another through SetDettaglio, do not hold this key yet.
        conto.Set_CAUSALE_CONTABILITA_ID(m_ID);
        rs.AddNew();
        conto.ToRecordset(rs);
        rs.Update();
    }
    rs.Close();
    return true;
}
