#include "accounting/CDomainCausaleContabilita.h"
#include "accounting/CCausaleContabilitaCompletaSet.h"
#include "accounting/CCausaleContabilitaContomastroSet.h"
#include "accounting/CCausaleContabilitaSet.h"
#include "accounting/CCauscontabContomastroCompletaSet.h"
#include "dblib/CProcedureId.h"
#include "platform/CDatabase.h"

CDomainCausaleContabilita::CDomainCausaleContabilita(CDatabase* database)
    : CDomainClass(database), m_dettaglio(nullptr) {}

CDomainCausaleContabilita::~CDomainCausaleContabilita() = default;

void CDomainCausaleContabilita::SetDettaglio(const CDomainDettaglioCausaleContabilita& dettaglio) {
    m_dettaglio = dettaglio;
}

bool CDomainCausaleContabilita::DB_Load() {
    CCausaleContabilitaCompletaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(m_ID)});
    rs.Open();
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    rs.Close();
    return Load_DETTAGLIO();
}

bool CDomainCausaleContabilita::Load_DETTAGLIO() {
    m_dettaglio.RemoveAll();
    CCauscontabContomastroCompletaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("CAUSALE_CONTABILITA_ID = ?");
    rs.setFilterParams({qlonglong(m_ID)});
    rs.m_strSort = QStringLiteral("CONTO_MASTRO_ID");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDomainCausaleContabilitaContoMastro conto(GetDatabase());
        conto.FromRecordset(rs);
        m_dettaglio.Add(&conto);
    }
    return true;
}

void CDomainCausaleContabilita::FromRecordset(const CCausaleContabilitaCompletaSet& rs) {
    m_ID = rs.m_ID;
    m_CODICE = rs.m_CODICE;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    const bool piano = !rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID);
    m_PIANO_DEI_CONTI_ID = piano ? rs.m_PIANO_DEI_CONTI_ID : -1;
    m_PIANO_DEI_CONTI_DESCRIZIONE = piano ? rs.m_PIANO_DEI_CONTI_DESCRIZIONE : QString();
    m_PIANO_DEI_CONTI_ANNO = piano ? rs.m_PIANO_DEI_CONTI_ANNO : -1;
    m_PIANO_DEI_CONTI_ID_SOCIETA = piano && !rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID_SOCIETA)
                                       ? rs.m_PIANO_DEI_CONTI_ID_SOCIETA
                                       : -1;
}

void CDomainCausaleContabilita::ToRecordset(CCausaleContabilitaSet& rs) const {
    if (m_ID > 0)
        rs.m_ID = m_ID;
    rs.m_CODICE = m_CODICE;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    if (m_PIANO_DEI_CONTI_ID > 0)
        rs.m_ID_PIANO_DEI_CONTI = m_PIANO_DEI_CONTI_ID;
    else
        rs.SetFieldNull(&rs.m_ID_PIANO_DEI_CONTI);
}

bool CDomainCausaleContabilita::DB_Update(EDB_Operation operation) {
    const long idPrima = m_ID;
    BeginControlledTrans(true);
    try {
        const bool ok = Scrivi(operation);
        CommitControlledTrans(true);
        return ok;
    } catch (...) {
        RollbackControlledTrans(true);
        m_ID = idPrima;
        throw;
    }
}

bool CDomainCausaleContabilita::Scrivi(EDB_Operation operation) {
    CCausaleContabilitaSet rs(GetDatabase());
    if (operation == DB_OP_ADDNEW) {
        rs.m_strFilter = QStringLiteral("ID IS NULL");
    } else {
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
    }
    rs.Open();
    switch (operation) {
    case DB_OP_ADDNEW: {
        rs.AddNew();
        CProcedureId id(GetDatabase());
        id.Open(QStringLiteral("GET_ID_CAUSALE_CONTABILITA"));
        m_ID = id.m_ID;
        id.Close();
        ToRecordset(rs);
        rs.Update();
        break;
    }
    case DB_OP_EDIT:
        if (!rs.IsEOF()) {
            rs.Edit();
            ToRecordset(rs);
            rs.Update();
        }
        break;
    case DB_OP_DELETE:
        if (!rs.IsEOF())
            rs.Delete();
        break;
    }
    rs.Close();
    return Update_DETTAGLIO(operation);
}

bool CDomainCausaleContabilita::Update_DETTAGLIO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true; // the accounts went with the causal (cascading key)
    if (operation == DB_OP_EDIT)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM CAUSALE_CONTABILITA_CONTOMASTRO WHERE ID_CAUSALE_CONTABILITA = ?"),
            {qlonglong(m_ID)});
    CCausaleContabilitaContomastroSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_CAUSALE_CONTABILITA IS NULL");
    rs.Open();
    for (int i = 0; i < m_dettaglio.GetSize(); ++i) {
        CDomainCausaleContabilitaContoMastro& conto = m_dettaglio.RefAt(i);
        conto.Set_CAUSALE_CONTABILITA_ID(m_ID);
        rs.AddNew();
        conto.ToRecordset(rs);
        rs.Update();
    }
    rs.Close();
    return true;
}
