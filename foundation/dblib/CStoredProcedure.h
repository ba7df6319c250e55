#pragma once
// A call of a stored procedure with typed input parameters, bound to the "?" markers of
// "{call NAME(  ?, ? ) }" in the order they were added.
#include "platform/CRecordset.h"
#include <QString>
#include <memory>
#include <vector>

class CDBField;

class CStoredProcedure : public CRecordset {
    DECLARE_DYNAMIC(CStoredProcedure)
public:
    explicit CStoredProcedure(CDatabase* database);
    ~CStoredProcedure() override;

    void SetProcedureName(const QString& name) { m_strProcedure = name; }
    // Keeps a copy of the value as the next parameter; returns its 0-based index.
    int AddInputParam(const CDBField* value);
    // Deletes every parameter.
    void ResetInputFields();

    // Runs the call and closes the set again: 1 on success, 0 when it could not be opened.
    // Database errors are thrown as CDBException.
    int ExecuteProcedure();

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
    // With no output column bound no row is fetched.
    void Move(long rows, WORD fetchType = SQL_FETCH_RELATIVE) override;

protected:
    QString m_strProcedure;
    std::vector<std::unique_ptr<CDBField>> m_params;

private:
    // Exchange buffers for the parameters whose member type the exchange routines do not take.
    std::vector<BOOL> m_boolBuffers;
    std::vector<QString> m_nullBuffers;
};
