#pragma once
// One column value of a generic query, and the parameter type of stored-procedure calls:
// a typed variant that reads, compares and converts to the usual C types. Readers never
// fail: an impossible conversion gives the neutral value (0, false, an empty text, an
// invalid date). Assigning a value converts it into the field's current kind; a field
// without a value takes the natural kind of the assigned type.
#include "platform/CDBVariant.h"
#include "platform/COleDateTime.h"
#include "platform/WinTypes.h"
#include <QString>
#include <QVariant>

class CFieldExchange;

class CDBField : public CDBVariant {
public:
    CDBField();
    // Deep copies of kind and value (a long binary is copied too), binding name, SQL type,
    // precision, scale and null mark; the column name is not copied.
    CDBField(const CDBField& other);
    CDBField& operator=(const CDBField& other);
    // Kind and value only.
    CDBField& operator=(const CDBVariant& other);
    ~CDBField() override;

    // Exchanges the value by its kind through the RFX routine of that kind (a short is made a
    // long first; a boolean travels through `boolBuffer`; a text with the given length, SQL
    // type and scale). Returns the member bound, nullptr for a field without value.
    void* Exchange(CFieldExchange* pFX, const char* name, BOOL& boolBuffer, int textLength, int textType,
                   short textScale);

    // Each releases the current value, then sets kind and value (and clears the null mark).
    void Set(long value);
    void Set(int value);
    void Set(short value);
    void Set(float value);
    void Set(double value);
    void Set(bool value);
    // `length` becomes the precision, the bound length of the text.
    void Set(const QString& value, int length);
    // A date-time that cannot be split into parts leaves the field without a value.
    void Set(const COleDateTime& value);

    void SetNull(bool null) { m_bIsNull = null; }
    // Releases the value (no value).
    void Reset() { Clear(); }

    bool IsNull() const { return m_bIsNull || m_dwType == DBVT_NULL; }
    bool IsBool() const { return m_dwType == DBVT_BOOL; }
    bool IsChar() const { return m_dwType == DBVT_UCHAR; }
    bool IsShort() const { return m_dwType == DBVT_SHORT; }
    bool IsLong() const { return m_dwType == DBVT_LONG; }
    bool IsInt() const { return m_dwType == DBVT_LONG; }
    bool IsFloat() const { return m_dwType == DBVT_SINGLE; }
    bool IsDouble() const { return m_dwType == DBVT_DOUBLE; }
    bool IsNumber() const { return m_dwType >= DBVT_SHORT && m_dwType <= DBVT_DOUBLE; }
    bool IsDate() const { return m_dwType == DBVT_DATE; }
    bool IsString() const { return m_dwType == DBVT_STRING; }
    bool IsBinary() const { return m_dwType == DBVT_BINARY; }

    bool AsBool() const;
    unsigned char AsChar() const;
    short AsShort() const;
    long AsLong() const;
    int AsInt() const { return static_cast<int>(AsLong()); }
    float AsFloat() const;
    double AsDouble() const;
    COleDateTime AsDate() const;
    QString AsString() const;
    // The value as it is bound to a statement: its own type (numbers as numbers, a date-time
    // as a QDateTime, text as text), a null QVariant for a null field or a long binary.
    QVariant AsVariant() const;
    // The long binary; nullptr when the field is null or holds no long binary.
    CLongBinary* AsBinary() const;

    operator bool() const { return AsBool(); }
    operator unsigned char() const { return AsChar(); }
    operator short() const { return AsShort(); }
    operator int() const { return AsInt(); }
    operator long() const { return AsLong(); }
    operator float() const { return AsFloat(); }
    operator double() const { return AsDouble(); }
    operator COleDateTime() const { return AsDate(); }
    operator QString() const { return AsString(); }
    // Always nullptr: the binary is reached through AsBinary.
    operator CLongBinary*() const { return nullptr; }

    CDBField& operator=(bool value);
    CDBField& operator=(char value);
    CDBField& operator=(unsigned char value);
    CDBField& operator=(short value);
    CDBField& operator=(int value);
    CDBField& operator=(long value);
    CDBField& operator=(float value);
    CDBField& operator=(double value);
    CDBField& operator=(const COleDateTime& value);
    CDBField& operator=(const QString& value);
    CDBField& operator=(const char* value);

    // Between fields of the same kind only: with different kinds every comparison is false
    // and += changes nothing.
    bool operator<(const CDBField& other) const;
    bool operator>(const CDBField& other) const;
    bool operator==(const CDBField& other) const;
    bool operator==(const CDBVariant& other) const;
    CDBField& operator+=(const CDBField& other);

    // The upper-case column name, unique within its recordset.
    const QString& GetName() const { return m_strName; }
    // "[NAME]", as passed to the exchange routines.
    const QString& GetBindName() const { return m_strBindName; }
    int GetScale() const { return m_nScale; }
    int GetPrecision() const { return m_nPrecision; }
    int GetSQLType() const { return m_nSQLType; }

private:
    friend class CODBCRecordset;

    void SetKind(unsigned int kind);

    int m_nScale = -1;
    int m_nPrecision = -1;
    int m_nSQLType = -1;
    QString m_strBindName;
    bool m_bIsNull = false;
    QString m_strName;
};
