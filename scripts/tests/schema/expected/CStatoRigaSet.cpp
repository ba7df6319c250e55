// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CStatoRigaSet.h"

// Binds three columns of Stato_Riga to members; table and column names go without brackets here.
IMPLEMENT_DYNAMIC(CStatoRigaSet, CRecordset)

CStatoRigaSet::CStatoRigaSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_Id = 0;
    m_Value = 0;
    // One Text and two Long exchanges make three, and the count has to follow any change in
    // DoFieldExchange.
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

QString CStatoRigaSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CStatoRigaSet::GetDefaultSQL() { return QStringLiteral("Stato_Riga"); }

void CStatoRigaSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "Descrizione", m_Descrizione, 255);
    RFX_Long(pFX, "Id", m_Id);
    RFX_Long(pFX, "Value", m_Value);
}
