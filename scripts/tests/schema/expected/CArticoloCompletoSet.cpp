// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CArticoloCompletoSet.h"

IMPLEMENT_DYNAMIC(CArticoloCompletoSet, CArticoloSet)

CArticoloCompletoSet::CArticoloCompletoSet(CDatabase* pDatabase) : CArticoloSet(pDatabase) {
    // Added to the 7 set by the base constructor, giving 9; this must match the columns exchanged
    // below.
    m_nFields += 2;
    m_nDefaultType = snapshot;
}

QString CArticoloCompletoSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CArticoloCompletoSet::GetDefaultSQL() { return QStringLiteral("[ARTICOLO_COMPLETO]"); }

void CArticoloCompletoSet::DoFieldExchange(CFieldExchange* pFX) {
    // The base exchanges its seven columns first, so the two added here come last, in the order
    // the field count assumes.
    CArticoloSet::DoFieldExchange(pFX);
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[CATEGORIA]", m_CATEGORIA, 255);
    RFX_Text(pFX, "[GIACENZA]", m_GIACENZA, 255);
}
