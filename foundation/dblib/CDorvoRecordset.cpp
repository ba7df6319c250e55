/*
 * These exchange routines put a NULL mark on a member before the framework's own routine of the
 * same kind runs, and for foreign keys turn NULL back into -1 afterwards. The marks are kept by
 * member address.
 */
#include "dblib/CDorvoRecordset.h"
#include "platform/COleDateTime.h"

IMPLEMENT_DYNAMIC(CDorvoRecordset, CRecordset)

namespace {

bool writing(const CFieldExchange* pFX) {
    return pFX->m_nOperation == CFieldExchange::MarkForAddNew ||
           pFX->m_nOperation == CFieldExchange::MarkForUpdate;
}

} // namespace

CDorvoRecordset::CDorvoRecordset(CDatabase* database) : CRecordset(database) {}

void CDorvoRecordset::RFX_LongFK(CFieldExchange* pFX, const char* name, long& value) {
    if (writing(pFX) && value <= 0)
        pFX->m_prs->SetFieldNull(&value);
    ::RFX_Long(pFX, name, value);
    // This test has to follow ::RFX_Long, which brings in the column's value and null state during
    // Fixup.
    if (pFX->m_nOperation == CFieldExchange::Fixup && pFX->m_prs->IsFieldNull(&value))
        value = -1;
}

void CDorvoRecordset::RFX_Date(CFieldExchange* pFX, const char* name, COleDateTime& value) {
    if (writing(pFX) && value.GetStatus() == COleDateTime::null)
        pFX->m_prs->SetFieldNull(&value);
    ::RFX_Date(pFX, name, value);
}

void CDorvoRecordset::RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value) {
    ::RFX_Date(pFX, name, value);
}

void CDorvoRecordset::RFX_Date(CFieldExchange* pFX, const char* name, CTime& value) {
    ::RFX_Date(pFX, name, value);
}
