/*
 * Obtains a new key from a stored procedure through one output parameter. Open keeps the
 * procedure's name, GetDefaultSQL builds the call from it, and DoFieldExchange binds m_ID to
 * receive the key.
 */
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"

IMPLEMENT_DYNAMIC(CProcedureId, CRecordset)

CProcedureId::CProcedureId(CDatabase* database) : CRecordset(database) {
    // Must equal the number of parameters exchanged in DoFieldExchange.
    m_nParams = 1;
    m_nDefaultType = snapshot;
}

BOOL CProcedureId::Open(const QString& procedure, UINT openType, const char* sql, DWORD options) {
    m_strProcedure = procedure;
    try {
        return CRecordset::Open(openType, sql, options);
    } catch (const CDBException&) {
        Close();
        throw;
    }
}

long CProcedureId::NewId(CDatabase* database, const QString& procedure) {
    CProcedureId id(database);
    id.Open(procedure, snapshot);
    const long key = id.m_ID;
    id.Close();
    return key;
}

QString CProcedureId::GetDefaultSQL() {
    return QStringLiteral("{call ") + m_strProcedure + QStringLiteral("}");
}

void CProcedureId::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputParam);
    RFX_Long(pFX, "[ID]", m_ID);
}
