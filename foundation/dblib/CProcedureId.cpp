#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"

IMPLEMENT_DYNAMIC(CProcedureId, CRecordset)

CProcedureId::CProcedureId(CDatabase* database) : CRecordset(database) {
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

QString CProcedureId::GetDefaultSQL() {
    return QStringLiteral("{call ") + m_strProcedure + QStringLiteral("}");
}

void CProcedureId::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputParam);
    RFX_Long(pFX, "[ID]", m_ID);
}
