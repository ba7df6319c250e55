#pragma once
// Base of the table recordsets whose foreign keys and dates may be absent: a foreign key
// of 0 or less is written as NULL and a NULL one reads back as -1; a null date is written
// as NULL.
#include "platform/CRecordset.h"

class COleDateTime;
class CTime;
struct TIMESTAMP_STRUCT;

class CDorvoRecordset : public CRecordset {
    DECLARE_DYNAMIC(CDorvoRecordset)
public:
    explicit CDorvoRecordset(CDatabase* database = nullptr);

    // A foreign key: 0 or less is written as NULL; NULL reads back as -1.
    static void RFX_LongFK(CFieldExchange* pFX, const char* name, long& value);
    // A date whose null status is written as NULL.
    static void RFX_Date(CFieldExchange* pFX, const char* name, COleDateTime& value);
    // The plain date exchanges, so that derived classes reach them by the same name.
    static void RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value);
    static void RFX_Date(CFieldExchange* pFX, const char* name, CTime& value);
};
