#pragma once
// Field exchange: a recordset's DoFieldExchange calls one RFX_ routine per bound column
// (and per parameter); each call moves one value between the member and the recordset
// according to the exchange's current operation.
#include "platform/WinTypes.h"
#include <QByteArray>
#include <QString>

class CRecordset;
class COleDateTime;
class CTime;
class CLongBinary;
struct TIMESTAMP_STRUCT;

class CFieldExchange {
public:
    enum FieldType { noFieldType = -1, outputColumn = 0, param = 1, inputParam = param, inoutParam = 2, outputParam = 4 };

    enum RFX_Operation {
        Name,          // describe: record each column's name, kind and member
        Fixup,         // after a fetch: current row -> members, null marks
        MarkForAddNew, // before the insert: which members were set
        MarkForUpdate, // before the update: which members changed
    };

    // The kinds of member an exchange routine binds.
    enum Kind { kText, kLong, kShort, kInt, kBool, kByte, kDouble, kSingle, kBigInt, kTimestamp, kOleDate, kTime, kBinary, kLongBinary };

    CFieldExchange(UINT operation, CRecordset* recordset) : m_nOperation(operation), m_prs(recordset) {}

    void SetFieldType(UINT fieldType) { m_nFieldType = static_cast<int>(fieldType); }
    int GetFieldType() const { return m_nFieldType; }

    // One exchange of a member of the given kind (the RFX_ routines call this).
    void Exchange(Kind kind, const char* name, void* value, int maxLength = 0);

    UINT m_nOperation;
    CRecordset* m_prs;
    int m_nFieldType = outputColumn;
    int m_nField = 0; // next output column
    int m_nParam = 0; // next parameter
};

void RFX_Text(CFieldExchange* pFX, const char* name, QString& value, int maxLength = 255, int columnType = 12,
              short scale = 0);
void RFX_Long(CFieldExchange* pFX, const char* name, long& value);
void RFX_Int(CFieldExchange* pFX, const char* name, short& value);
void RFX_Int(CFieldExchange* pFX, const char* name, int& value);
void RFX_BigInt(CFieldExchange* pFX, const char* name, long long& value);
void RFX_Bool(CFieldExchange* pFX, const char* name, BOOL& value);
void RFX_Byte(CFieldExchange* pFX, const char* name, BYTE& value);
void RFX_Single(CFieldExchange* pFX, const char* name, float& value);
void RFX_Double(CFieldExchange* pFX, const char* name, double& value);
void RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value);
void RFX_Date(CFieldExchange* pFX, const char* name, COleDateTime& value);
void RFX_Date(CFieldExchange* pFX, const char* name, CTime& value);
void RFX_Binary(CFieldExchange* pFX, const char* name, QByteArray& value, int maxLength = 255);
void RFX_LongBinary(CFieldExchange* pFX, const char* name, CLongBinary& value);
