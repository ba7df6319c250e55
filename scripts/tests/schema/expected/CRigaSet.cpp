// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CRigaSet.h"

// Binds six columns of RIGA to members, so that a row's values pass through DoFieldExchange one
// column at a time.
IMPLEMENT_DYNAMIC(CRigaSet, CRecordset)

CRigaSet::CRigaSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_ID = 0;
    m_ID_DOCUMENTO = 0;
    m_NRIGA = 0;
    m_ID_STATO = 0;
    // Four Long and two Text exchanges make six; this count and the calls in DoFieldExchange have
    // to change together.
    m_nFields = 6;
    m_nDefaultType = snapshot;
}

QString CRigaSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CRigaSet::GetDefaultSQL() { return QStringLiteral("[RIGA]"); }

void CRigaSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[ID]", m_ID);
    RFX_Long(pFX, "[ID_DOCUMENTO]", m_ID_DOCUMENTO);
    RFX_Long(pFX, "[NRIGA]", m_NRIGA);
    RFX_Text(pFX, "[ID_ARTICOLO]", m_ID_ARTICOLO, 20);
    RFX_Text(pFX, "[QUANTITA]", m_QUANTITA, 255);
    RFX_Long(pFX, "[ID_STATO]", m_ID_STATO);
}
