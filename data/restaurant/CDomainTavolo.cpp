#include "restaurant/CDomainTavolo.h"
#include "platform/CDBException.h"
#include "restaurant/CTavoloSet.h"

CDomainTavolo::CDomainTavolo(CDatabase* database) : CDomainClass(database) {}

CDomainTavolo::~CDomainTavolo() = default;

bool CDomainTavolo::DB_Load() {
    try {
        CTavoloSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( ID_SALA = %1 ) AND ( NUMERO = %2 )").arg(m_ID_SALA).arg(m_NUMERO);
        rs.Open();
        if (rs.IsEOF())
            return false;
        FromRecordset(rs);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

void CDomainTavolo::FromRecordset(CTavoloSet& rs) {
    m_ID_SALA = rs.IsFieldNull(&rs.m_ID_SALA) ? -1 : rs.m_ID_SALA;
    m_NUMERO = rs.m_NUMERO;
    m_MAX_COPERTI = rs.m_MAX_COPERTI;
    m_ID_STATO_TAVOLO = rs.IsFieldNull(&rs.m_ID_STATO_TAVOLO) ? -1 : rs.m_ID_STATO_TAVOLO;
    m_PARAMETRI = rs.m_PARAMETRI;
}

void CDomainTavolo::ToRecordset(CTavoloSet& rs) const {
    if (m_ID_SALA > 0)
        rs.m_ID_SALA = m_ID_SALA;
    else
        rs.SetFieldNull(&rs.m_ID_SALA);
    rs.m_NUMERO = m_NUMERO;
    rs.m_MAX_COPERTI = m_MAX_COPERTI;
    if (m_ID_STATO_TAVOLO > 0)
        rs.m_ID_STATO_TAVOLO = m_ID_STATO_TAVOLO;
    else
        rs.SetFieldNull(&rs.m_ID_STATO_TAVOLO);
    rs.m_PARAMETRI = m_PARAMETRI;
}
