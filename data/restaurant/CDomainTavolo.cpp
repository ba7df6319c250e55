/*
 * Loads one TAVOLO row by room and number, and adds it or updates its seats. Loading goes through
 * FromRecordset, which turns a null room or state into -1. Storing assigns the columns itself
 * instead of calling ToRecordset, since an add fixes the state and an edit touches one column.
 */
#include "data/restaurant/CDomainTavolo.h"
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

// Reverses the null mapping of FromRecordset: a room or state of 0 or less is written as null, so
// a -1 that came from a null column does not become a reference to row -1.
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

bool CDomainTavolo::DB_Update(EDB_Operation operation) {
    CTavoloSet rs(GetDatabase());
    if (operation == DB_OP_ADDNEW) {
        // Room -1 is the value of an unset room, so the set is opened to take a new row, not to
        // read existing tables.
        rs.m_strFilter = QStringLiteral("( ID_SALA = -1 )");
        rs.Open(CRecordset::snapshot);
        rs.AddNew();
        rs.m_ID_SALA = m_ID_SALA;
        rs.m_NUMERO = m_NUMERO;
        rs.m_MAX_COPERTI = m_MAX_COPERTI;
        // A new table is free: without a state no ticket could occupy it.
        rs.m_ID_STATO_TAVOLO = 1;
        for (long* member : {&rs.m_ID_SALA, &rs.m_NUMERO, &rs.m_MAX_COPERTI, &rs.m_ID_STATO_TAVOLO})
            rs.SetFieldNull(member, FALSE);
        rs.Update();
        rs.Close();
        // Set only after the row is stored: an object holding state 2 adds a row with state 1 and
        // then says 1 itself.
        m_ID_STATO_TAVOLO = 1;
        return true;
    }
    if (operation != DB_OP_EDIT)
        return false;
    rs.m_strFilter = QStringLiteral("( ID_SALA = ? ) AND ( NUMERO = ? )");
    rs.setFilterParams({qlonglong(m_ID_SALA), qlonglong(m_NUMERO)});
    rs.Open(CRecordset::snapshot);
    if (!rs.IsEOF()) {
        rs.Edit();
        // The state held by the object is not written, so an edit cannot overwrite the state a
        // ticket has given the table.
        rs.m_MAX_COPERTI = m_MAX_COPERTI;
        rs.Update();
    }
    rs.Close();
    return true;
}
