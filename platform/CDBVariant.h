#pragma once
// A variant column value with the kind codes of the ODBC layer.
#include "platform/CLongBinary.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QString>

enum : unsigned int {
    DBVT_NULL = 0,
    DBVT_BOOL = 1,
    DBVT_UCHAR = 2,
    DBVT_SHORT = 3,
    DBVT_LONG = 4,
    DBVT_SINGLE = 5,
    DBVT_DOUBLE = 6,
    DBVT_DATE = 7,
    DBVT_STRING = 8,
    DBVT_BINARY = 9,
};

class CDBVariant {
public:
    CDBVariant() : m_lVal(0) {}
    CDBVariant(const CDBVariant& other);
    CDBVariant& operator=(const CDBVariant& other);
    virtual ~CDBVariant();

    // Releases the value: the kind becomes DBVT_NULL.
    void Clear();

    unsigned int m_dwType = DBVT_NULL;
    union {
        bool m_boolVal;
        unsigned char m_chVal;
        short m_iVal;
        long m_lVal;
        float m_fltVal;
        double m_dblVal;
        TIMESTAMP_STRUCT* m_pdate;
        QString* m_pstring;
        CLongBinary* m_pbinary;
    };

protected:
    void CopyValueFrom(const CDBVariant& other);
};
