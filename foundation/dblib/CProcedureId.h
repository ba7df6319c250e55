#pragma once
// The key generator: runs the procedure "GET_ID_" + table and leaves the new key in m_ID.
// Open it inside the transaction that inserts the row.
#include "platform/CRecordset.h"
#include <QString>

class CProcedureId : public CRecordset {
    DECLARE_DYNAMIC(CProcedureId)
public:
    explicit CProcedureId(CDatabase* database);

    // Runs the procedure; no row is fetched. When it fails the set is closed and the
    // CDBException passed on.
    virtual BOOL Open(const QString& procedure, UINT openType = useDefaultType, const char* sql = nullptr,
                      DWORD options = none);

    // The key the procedure hands out.
    static long NewId(CDatabase* database, const QString& procedure);

    // "{call <procedure>}"
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_strProcedure;
    long m_ID = 0;
};
