#pragma once
// A set of rows read through SQL, the stand-in for the ODBC recordset the system's table
// classes derive from. A derived class binds its members in DoFieldExchange with the
// RFX_ routines; the set builds "SELECT <bound columns> FROM <default SQL>" with the
// filter and the sort, reads the rows (all at once for a snapshot, one by one for a
// forward-only set) and writes added, edited and deleted rows back.
//
// A result is whole or an error: a fetch the engine fails raises CDBException. A write
// addresses exactly one row: Edit/Update/Delete run only on a set over one table or view,
// addressing the row by the table's primary key, the key a view's description declares, or
// every column when the set binds them all; anything else is refused before writing. A write
// that would touch no row or more than one is undone and raises CDBException.
//
// Null rules: after a fetch a NULL column is marked null, a NULL text reads as an empty
// text and a NULL number as 0. AddNew clears every member to its "not set" value (empty
// text, a reserved number, the invalid timestamp, a null date) and marks it null; only
// the members given a value are inserted, so a column left alone takes the database's
// default. On Update an empty text is written as NULL, and SetFieldNull writes NULL.
#include "platform/CDBVariant.h"
#include "platform/CFieldExchange.h"
#include "platform/CObject.h"
#include "platform/SqlTypes.h"
#include "platform/WinTypes.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class CDatabase;
class CRecordsetStatement;

struct CODBCFieldInfo {
    QString m_strName;
    short m_nSQLType = 0;
    unsigned long m_nPrecision = 0;
    short m_nScale = 0;
    short m_nNullability = 0;
};

class CRecordset : public CObject {
    DECLARE_DYNAMIC(CRecordset)
public:
    enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 2, dynamic = 3 };
    enum OpenOptions : DWORD {
        none = 0x0,
        readOnly = 0x4,
        appendOnly = 0x8,
        skipDeletedRecords = 0x10,
        noDirtyFieldCheck = 0x20,
        executeDirect = 0x2000,
    };
    enum EditMode { noMode = 0, edit = 1, addnew = 2 };
    static constexpr UINT useDefaultType = 0xFFFFFFFF;

    explicit CRecordset(CDatabase* database = nullptr);
    ~CRecordset() override;

    virtual BOOL Open(UINT openType = useDefaultType, const char* sql = nullptr, DWORD options = none);
    virtual void Close();
    BOOL IsOpen() const { return m_open; }

    BOOL IsBOF() const { return m_bof; }
    BOOL IsEOF() const { return m_eof; }
    BOOL IsDeleted() const;
    void MoveNext() { Move(1, SQL_FETCH_NEXT); }
    void MovePrev() { Move(-1, SQL_FETCH_PRIOR); }
    void MoveFirst() { Move(0, SQL_FETCH_FIRST); }
    void MoveLast() { Move(0, SQL_FETCH_LAST); }
    // 1-based; a negative position counts from the last row.
    void SetAbsolutePosition(long row) { Move(row, SQL_FETCH_ABSOLUTE); }
    // fetchType: the ODBC orientations (1 next, 2 first, 3 last, 4 prior, 5 absolute, 6 relative).
    virtual void Move(long rows, WORD fetchType = SQL_FETCH_RELATIVE);
    long GetRecordCount() const;
    // 0-based position of the current row in a snapshot, -1 when none.
    long GetCurrentPosition() const { return m_current; }

    virtual void AddNew();
    virtual void Edit();
    virtual BOOL Update();
    virtual void Delete();
    virtual BOOL Requery();
    void CancelUpdate();
    int GetEditMode() const { return m_editMode; }

    BOOL CanUpdate() const;
    BOOL CanAppend() const { return CanUpdate(); }
    BOOL CanScroll() const { return m_openType != forwardOnly; }
    BOOL CanTransact() const { return TRUE; }

    void SetFieldNull(void* field, BOOL null = TRUE);
    BOOL IsFieldNull(const void* field) const;
    BOOL IsFieldNullable(const void* field);
    // The column a bound member exchanges with, without brackets (empty when it is bound to none).
    QString GetFieldColumnName(const void* field) const;
    void SetFieldDirty(void* field, BOOL dirty = TRUE);
    BOOL IsFieldDirty(const void* field) const;

    // The result columns as the engine describes them.
    short GetODBCFieldCount() const;
    void GetODBCFieldInfo(short index, CODBCFieldInfo& info) const;
    void GetODBCFieldInfo(const char* name, CODBCFieldInfo& info) const;
    // A column of the current row by position or name, bound or not.
    void GetFieldValue(short index, CDBVariant& value) const;
    void GetFieldValue(const char* name, CDBVariant& value) const;

    virtual QString GetDefaultConnect();
    virtual QString GetDefaultSQL();
    virtual void DoFieldExchange(CFieldExchange* pFX);
    [[noreturn]] virtual void ThrowDBException(long retCode, const QString& statement = {});

    // The statement of the last Open or Requery, as sent to the engine.
    QString GetSQL() const { return m_strSQL; }
    // The table the set writes to (upper-case), empty when it cannot write.
    QString GetTableName() const { return m_table; }
    CDatabase* GetDatabase() const { return m_pDatabase; }

    // Values for the "?" markers of the filter, after those of the bound parameters.
    void setFilterParams(const QVariantList& params) { m_filterParams = params; }
    void addFilterParam(const QVariant& value) { m_filterParams << value; }
    const QVariantList& filterParams() const { return m_filterParams; }
    // A read-only read of a wide view that needs only some of its columns: the others come as
    // NULL, so the engine neither computes, sorts nor sends them. Names as bound, without
    // brackets, in any case; empty (the default): every column. Takes effect at the next Open.
    void SetReadColumns(const QStringList& columns);

    QString m_strFilter;
    QString m_strSort;
    UINT m_nFields = 0;
    UINT m_nParams = 0;
    UINT m_nDefaultType = snapshot;
    CDatabase* m_pDatabase = nullptr;

    struct Private;

protected:
    // The value of result column `index` of the current row (invalid when there is none).
    QVariant CurrentValue(int index) const;
    // Puts the set at its beginning and its end at once, without fetching.
    void MarkBothEnds() { m_bof = m_eof = true; }
    // Makes the next exchange describe the columns again (after the binding changed).
    void RebindFields() { m_rebind = true; }
    // The number of bound output columns.
    int BoundColumnCount() const;

private:
    friend class CFieldExchange;

    void describe();
    void fixup();
    void runExchange(UINT operation);
    void execute();
    bool fetchForward();
    void release();
    QString buildSelect(const QString& source, const QString& filter);
    int columnIndex(const char* name) const;
    void checkWritable(const char* operation) const;
    void resolveAddress();
    QString addressRow(QVariantList& binds, bool& unique);
    long runWrite(const QString& sql, const QVariantList& binds, bool undoable, const QVector<int>& written,
                  const QVariantList& values, std::shared_ptr<CRecordsetStatement>* kept = nullptr);
    CRecordsetStatement& writeStatement(const QString& sql, std::shared_ptr<CRecordsetStatement>* kept = nullptr);
    void storeFields();
    void restoreFields();
    void readOutputParams();
    QVariantList bindValues() const;

    bool m_open = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_rebind = true;
    UINT m_openType = snapshot;
    DWORD m_options = none;
    int m_editMode = noMode;
    QString m_source; // the SQL text or name given to Open
    QString m_strSQL; // the statement as sent
    QString m_table;
    QVariantList m_filterParams;
    QStringList m_readColumns; // upper case; empty: all
    long m_rowCount = 0;
    long m_current = -1;
    std::unique_ptr<Private> d;
};
