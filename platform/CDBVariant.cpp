/*
 * Holds one value whose kind tag tells which union member is live. Copying and assigning both go
 * through CopyValueFrom, which releases the old value with Clear and then copies by kind; dates,
 * strings and binaries are heap objects, duplicated for each copy.
 */
#include "platform/CDBVariant.h"

CDBVariant::CDBVariant(const CDBVariant& other) : m_dwType(DBVT_NULL), m_lVal(0) {
    CopyValueFrom(other);
}

CDBVariant& CDBVariant::operator=(const CDBVariant& other) {
    // Self-assignment must stop here, because CopyValueFrom clears the target before it reads the
    // source.
    if (this != &other)
        CopyValueFrom(other);
    return *this;
}

CDBVariant::~CDBVariant() { Clear(); }

void CDBVariant::Clear() {
    switch (m_dwType) {
    case DBVT_DATE:
        delete m_pdate;
        break;
    case DBVT_STRING:
        delete m_pstring;
        break;
    case DBVT_BINARY:
        delete m_pbinary;
        break;
    default:
        break;
    }
    // With the kind back at DBVT_NULL, a second Clear finds no pointer to delete.
    m_dwType = DBVT_NULL;
    m_lVal = 0;
}

void CDBVariant::CopyValueFrom(const CDBVariant& other) {
    Clear();
    m_dwType = other.m_dwType;
    switch (other.m_dwType) {
    case DBVT_DATE:
        m_pdate = new TIMESTAMP_STRUCT(*other.m_pdate);
        break;
    case DBVT_STRING:
        m_pstring = new QString(*other.m_pstring);
        break;
    case DBVT_BINARY:
        m_pbinary = new CLongBinary(*other.m_pbinary);
        break;
    case DBVT_BOOL:
        m_boolVal = other.m_boolVal;
        break;
    case DBVT_UCHAR:
        m_chVal = other.m_chVal;
        break;
    case DBVT_SHORT:
        m_iVal = other.m_iVal;
        break;
    case DBVT_LONG:
        m_lVal = other.m_lVal;
        break;
    case DBVT_SINGLE:
        m_fltVal = other.m_fltVal;
        break;
    case DBVT_DOUBLE:
        m_dblVal = other.m_dblVal;
        break;
    default:
        m_lVal = 0;
        break;
    }
}
