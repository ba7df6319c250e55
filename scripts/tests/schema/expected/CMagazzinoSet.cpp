// Made from 20-later.tables: edit the description, not this file.
#include "sample/CMagazzinoSet.h"

// Binds the two columns of MAGAZZINO to members, with defaults for connection and table supplied
// by the overrides.
IMPLEMENT_DYNAMIC(CMagazzinoSet, CRecordset)

CMagazzinoSet::CMagazzinoSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_ID = 0;
    // Must equal the number of RFX calls in DoFieldExchange, here one Long and one Text.
    m_nFields = 2;
    m_nDefaultType = snapshot;
}

QString CMagazzinoSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CMagazzinoSet::GetDefaultSQL() { return QStringLiteral("[MAGAZZINO]"); }

void CMagazzinoSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[ID]", m_ID);
    RFX_Text(pFX, "[DESCRIZIONE]", m_DESCRIZIONE, 60);
}
