/*
 * Maps a payment terms row to members and works out its collection charge, which takes a second
 * query when the charge is per instalment.
 */
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"

IMPLEMENT_DYNAMIC(CFormulaPagamentoSet, CRecordset)

CFormulaPagamentoSet::CFormulaPagamentoSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
    m_ID = 0;
    m_F_SPESE_INCASSO_TOTALE = 0;
    m_F_RIPORTA_IN_NOTE_DOCUMENTO = 0;
    // Must equal the number of RFX calls in DoFieldExchange, here seven; a column added there
    // needs this raised too.
    m_nFields = 7;
    m_nDefaultType = snapshot;
}

QString CFormulaPagamentoSet::GetDefaultConnect() {
    return QStringLiteral("ODBC;DSN=");
}

QString CFormulaPagamentoSet::GetDefaultSQL() {
    return QStringLiteral("[FORMULA_PAGAMENTO]");
}

void CFormulaPagamentoSet::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[ID]", m_ID);
    RFX_Text(pFX, "[DESCRIZIONE]", m_DESCRIZIONE, 255);
    RFX_Text(pFX, "[SPESE_INCASSO]", m_SPESE_INCASSO, 255);
    RFX_Long(pFX, "[F_SPESE_INCASSO_TOTALE]", m_F_SPESE_INCASSO_TOTALE);
    RFX_Text(pFX, "[NOTE]", m_NOTE, 255);
    RFX_Long(pFX, "[F_RIPORTA_IN_NOTE_DOCUMENTO]", m_F_RIPORTA_IN_NOTE_DOCUMENTO);
    RFX_Text(pFX, "[CODEST]", m_CODEST, 255);
}

Decimal CFormulaPagamentoSet::GetSpeseIncasso() const {
    const Decimal charge(m_SPESE_INCASSO, 127);
    // A charge on the whole terms is returned as it stands, without querying the instalments.
    if (m_F_SPESE_INCASSO_TOTALE != 0)
        return charge;
    long count = 0;
    {
        CODBCRecordset rs(m_pDatabase);
        // Kept in a named variable so that the pointer given to Open stays valid during the call.
        const QByteArray sql =
            QStringLiteral(
                "SELECT COUNT(1) AS NUMERO FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1")
                .arg(m_ID)
                .toUtf8();
        rs.Open(sql.constData());
        if (!rs.IsEOF() && !rs.Field(0).IsNull())
            count = rs.GetLong(0);
        rs.Close();
    }
    // A charge of 2.50 with three instalments gives 7.50; with none the count stays 0 and so does
    // the result.
    return charge * Decimal(count);
}
