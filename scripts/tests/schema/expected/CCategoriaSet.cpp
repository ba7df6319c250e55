// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CCategoriaSet.h"

// Binds four columns of CATEGORIA to members; the constructor sets the numbers and the column
// count before any exchange runs.
IMPLEMENT_DYNCREATE(CCategoriaSet, CRecordset)

CCategoriaSet::CCategoriaSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_ID = 0;
    m_ORDER = 0;
    // Matches the four RFX calls below; a new column changes both.
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

QString CCategoriaSet::GetDefaultConnect() { return QStringLiteral("DSN=;"); }

QString CCategoriaSet::GetDefaultSQL() { return QStringLiteral("[CATEGORIA]"); }

void CCategoriaSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[ID]", m_ID);
    RFX_Text(pFX, "[DESCRIZIONE]", m_DESCRIZIONE, 40);
    // ORDER is an SQL keyword, hence the brackets.
    RFX_Long(pFX, "[ORDER]", m_ORDER);
    RFX_Text(pFX, "[SIMBOLO]", m_SIMBOLO, 5);
}
