/*
 * Turns a procedure name and a list of copied values into an ODBC call and binds the values to its
 * markers. Parameters are added first; opening the set then takes the text from GetDefaultSQL and
 * the bindings from DoFieldExchange, which both walk m_params in the same order. The parameters
 * outlive a call, so ResetInputFields comes before a call with a new list.
 */
#include "dblib/CStoredProcedure.h"
#include "dblib/CDBField.h"
#include "platform/SqlTypes.h"

IMPLEMENT_DYNAMIC(CStoredProcedure, CRecordset)

CStoredProcedure::CStoredProcedure(CDatabase* database) : CRecordset(database) {
    m_nDefaultType = snapshot;
}

CStoredProcedure::~CStoredProcedure() {
    Close();
    ResetInputFields();
}

int CStoredProcedure::AddInputParam(const CDBField* value) {
    m_params.push_back(std::make_unique<CDBField>(*value));
    // The base set goes by m_nParams for the number of bound parameters, so it has to follow the
    // list on every change.
    m_nParams = static_cast<UINT>(m_params.size());
    return static_cast<int>(m_params.size()) - 1;
}

void CStoredProcedure::ResetInputFields() {
    m_params.clear();
    m_nParams = 0;
}

int CStoredProcedure::ExecuteProcedure() {
    if (!Open())
        return 0;
    Close();
    return 1;
}

QString CStoredProcedure::GetDefaultSQL() {
    QString sql = QStringLiteral("{call ") + m_strProcedure;
    if (!m_params.empty()) {
        sql += QStringLiteral("( ");
        for (size_t i = 0; i < m_params.size(); ++i)
            sql += QStringLiteral(" ?,");
        // Cuts the comma after the last marker.
        sql.chop(1);
        sql += QStringLiteral(" )");
    }
    return sql + QStringLiteral(" }");
}

void CStoredProcedure::DoFieldExchange(CFieldExchange* pFX) {
    pFX->SetFieldType(CFieldExchange::inputParam);
    // Sized in the Name pass alone: later passes have to hand over the same element addresses,
    // which a new assign could move.
    if (pFX->m_nOperation == CFieldExchange::Name) {
        m_boolBuffers.assign(m_params.size(), FALSE);
        m_nullBuffers.assign(m_params.size(), QString());
    }
    for (size_t i = 0; i < m_params.size(); ++i) {
        CDBField& field = *m_params[i];
        const QByteArray name = QStringLiteral("field_%1").arg(i + 1).toUtf8();
        void* member = nullptr;
        if (field.IsNull()) {
            // No value, or marked null: the parameter is sent as NULL.
            RFX_Text(pFX, name.constData(), m_nullBuffers[i]);
            member = &m_nullBuffers[i];
        } else {
            field.Exchange(pFX, name.constData(), m_boolBuffers[i], field.GetPrecision(), SQL_VARCHAR, 0);
        }
        // Only a null parameter has set member; the others keep their value.
        if (member && pFX->m_nOperation == CFieldExchange::Name)
            SetFieldNull(member);
    }
}

void CStoredProcedure::Move(long rows, WORD fetchType) {
    // With no output column bound nothing is fetched: the set is at its beginning and its end.
    if (BoundColumnCount() == 0) {
        MarkBothEnds();
        return;
    }
    CRecordset::Move(rows, fetchType);
}
