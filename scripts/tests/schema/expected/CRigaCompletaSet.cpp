// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CRigaCompletaSet.h"

// Binds five columns of RIGA_COMPLETA to members: two numbers that start at 0 and three texts that
// start empty.
IMPLEMENT_DYNAMIC(CRigaCompletaSet, CRecordset)

CRigaCompletaSet::CRigaCompletaSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_ID_DOCUMENTO = 0;
    m_NRIGA = 0;
    // Two Long and three Text exchanges below make five; a column added or removed there must
    // change this count too.
    m_nFields = 5;
    m_nDefaultType = snapshot;
}

QString CRigaCompletaSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CRigaCompletaSet::GetDefaultSQL() { return QStringLiteral("[RIGA_COMPLETA]"); }

void CRigaCompletaSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[ID_DOCUMENTO]", m_ID_DOCUMENTO);
    RFX_Long(pFX, "[NRIGA]", m_NRIGA);
    RFX_Text(pFX, "[ID_ARTICOLO]", m_ID_ARTICOLO, 255);
    RFX_Text(pFX, "[CATEGORIA]", m_CATEGORIA, 255);
    RFX_Text(pFX, "[QUANTITA]", m_QUANTITA, 255);
}
