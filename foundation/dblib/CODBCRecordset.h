#pragma once
// A recordset on any SQL text that hands every result column back as a CDBField, reachable
// by its position or by its (case-insensitive) name. The fields are made on the first
// fetch after each Open, from the columns the engine describes; a repeated column name
// gets a number ("ID", "ID2", "ID3").
#include "dblib/CDBField.h"
#include "platform/CRecordset.h"
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class CODBCRecordset : public CRecordset {
    DECLARE_DYNAMIC(CODBCRecordset)
public:
    explicit CODBCRecordset(CDatabase* database);
    ~CODBCRecordset() override;

    BOOL Open(UINT openType = useDefaultType, const char* sql = nullptr, DWORD options = none) override;
    // Callers usually pass forwardOnly with readOnly | executeDirect.
    virtual BOOL Open(const char* sql, UINT openType = useDefaultType, DWORD options = none);

    void Move(long rows, WORD fetchType = SQL_FETCH_RELATIVE) override;

    // Throw CDBException (code 0) for an unknown name or an index outside the result.
    CDBField& Field(const char* name);
    CDBField& Field(int index);
    CDBField& operator()(const char* name) { return Field(name); }
    CDBField& operator()(int index) { return Field(index); }

    bool GetBool(const char* name) { return Field(name).AsBool(); }
    bool GetBool(int index) { return Field(index).AsBool(); }
    unsigned char GetChar(const char* name) { return Field(name).AsChar(); }
    unsigned char GetChar(int index) { return Field(index).AsChar(); }
    short GetShort(const char* name) { return Field(name).AsShort(); }
    short GetShort(int index) { return Field(index).AsShort(); }
    int GetInt(const char* name) { return Field(name).AsInt(); }
    int GetInt(int index) { return Field(index).AsInt(); }
    long GetLong(const char* name) { return Field(name).AsLong(); }
    long GetLong(int index) { return Field(index).AsLong(); }
    float GetFloat(const char* name) { return Field(name).AsFloat(); }
    float GetFloat(int index) { return Field(index).AsFloat(); }
    double GetDouble(const char* name) { return Field(name).AsDouble(); }
    double GetDouble(int index) { return Field(index).AsDouble(); }
    COleDateTime GetDate(const char* name) { return Field(name).AsDate(); }
    COleDateTime GetDate(int index) { return Field(index).AsDate(); }
    QString GetString(const char* name) { return Field(name).AsString(); }
    QString GetString(int index) { return Field(index).AsString(); }
    CLongBinary* GetBinary(const char* name) { return Field(name).AsBinary(); }
    CLongBinary* GetBinary(int index) { return Field(index).AsBinary(); }

    // The index of the column (name upper-cased), -1 when there is none.
    int GetFieldID(const char* name) const;
    // The column name recorded for the index, empty when none.
    QString GetFieldName(int index) const;

    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    void BuildFields();

    std::unique_ptr<CDBField[]> m_fields;
    int m_storageSize = 0;
    int m_fieldCount = 0; // result columns of the current Open
    QHash<QString, int> m_names;
    bool m_namesPending = false;
    // Exchange buffers for the kinds whose member type the exchange routines do not take.
    std::vector<BOOL> m_boolBuffers;
    std::vector<QString> m_unusedColumns;
};
