// Made from 10-sample.tables: edit the description, not this file.
#include "sample/CArticoloSet.h"

IMPLEMENT_DYNAMIC(CArticoloSet, CDorvoRecordset)

CArticoloSet::CArticoloSet(CDatabase* pDatabase) : CDorvoRecordset(pDatabase) {
    m_ID_CATEGORIA = 0;
    m_QUANTITA = QStringLiteral("0");
    m_LIVELLO = 99;
    m_DATA = COleDateTime(0.0);
    m_ID_MAGAZZINO = 0;
    // Must equal the number of RFX calls in DoFieldExchange, seven here. A derived set adds its
    // own columns to this value, so a change here carries over to it.
    m_nFields = 7;
    m_nDefaultType = snapshot;
}

QString CArticoloSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }

QString CArticoloSet::GetDefaultSQL() { return QStringLiteral("ARTICOLO"); }

void CArticoloSet::DoFieldExchange(CFieldExchange* pFX) {
    // Set before the RFX calls because it tells them that the names that follow are output
    // columns, not parameters.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[ID]", m_ID, 20);
    CDorvoRecordset::RFX_LongFK(pFX, "[ID_CATEGORIA]", m_ID_CATEGORIA);
    RFX_Text(pFX, "[PREZZO]", m_PREZZO, 255);
    RFX_Text(pFX, "[QUANTITA]", m_QUANTITA, 255);
    RFX_Long(pFX, "[LIVELLO]", m_LIVELLO);
    RFX_Date(pFX, "[DATA]", m_DATA);
    RFX_Long(pFX, "[ID_MAGAZZINO]", m_ID_MAGAZZINO);
}
