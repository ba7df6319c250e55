/*
 * Fills a station causal from the row with its ID: DB_Load opens the recordset, and FromRecordset
 * copies the columns once a row is found.
 */
#include "data/fuel/CDomainCausaleMovimentoDistributore.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "dblib/ReportDBErrors.h"

CDomainCausaleMovimentoDistributore::CDomainCausaleMovimentoDistributore(CDatabase* database)
    : CDomainClass(database) {}

CDomainCausaleMovimentoDistributore::~CDomainCausaleMovimentoDistributore() = default;

bool CDomainCausaleMovimentoDistributore::DB_Load() {
    // A database error ends inside ReportDBErrors, so the caller gets the same false as for a
    // missing row and can't tell the two apart by the result.
    return ReportDBErrors([this] {
        CCausaleMovimentoDistributoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
        rs.Open();
        // Leaving before FromRecordset keeps m_ID as requested, next to the flags of any earlier
        // load.
        if (rs.IsEOF())
            return false;
        FromRecordset(rs);
        return true;
    });
}

void CDomainCausaleMovimentoDistributore::FromRecordset(CCausaleMovimentoDistributoreSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_ABBREVIAZIONE = rs.m_ABBREVIAZIONE;
    m_F_CLIENTE = rs.m_F_CLIENTE;
    m_F_CLIENTE_OBBLIGATORIO = rs.m_F_CLIENTE_OBBLIGATORIO;
    m_F_BUONO = rs.m_F_BUONO;
    m_F_BUONO_OBBLIGATORIO = rs.m_F_BUONO_OBBLIGATORIO;
    m_F_CARTA = rs.m_F_CARTA;
    m_F_CARTA_OBBLIGATORIO = rs.m_F_CARTA_OBBLIGATORIO;
    m_F_NOTE = rs.m_F_NOTE;
    m_F_NOTE_OBBLIGATORIO = rs.m_F_NOTE_OBBLIGATORIO;
    m_F_VALORE = rs.m_F_VALORE;
    m_F_CORRISPETTIVI = rs.m_F_CORRISPETTIVI;
    m_F_AUTOMATICO = rs.m_F_AUTOMATICO;
    m_F_PEZZI_MONETA = rs.m_F_PEZZI_MONETA;
}
