#pragma once
// A data set of a report: a statement on a data source whose current row's columns are read
// by name, and which drives its groups (group breaks, aggregate functions) on every move.
#include <QList>
#include <QString>

class CDBField;
class CDREGroup;
class CDorvoReportEx;

class IRecordset {
public:
    IRecordset() = default;
    IRecordset(const IRecordset&) = delete;
    IRecordset& operator=(const IRecordset&) = delete;
    // Destroys the groups.
    virtual ~IRecordset();

    // Opens on the statement, or on the stored query when sql is null.
    virtual bool Open(const char* sql) = 0;
    virtual bool MoveNext() = 0;
    virtual bool IsEOF() = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    // A column of the current row, or for "GROUP.FUNCTION" that function's current value;
    // null when the set is not open. Throws CDBException for a column the set lacks.
    virtual CDBField* GetField(const char* name) = 0;
    // The value of GetField written in the named format (see RODBCRecordset).
    virtual bool GetFieldText(const char* name, const char* format, int precision, QString& text) = 0;
    // The column of the current row, null when the set is not open or has no such column.
    virtual CDBField* FindField(const char* name) = 0;

    // The statement the set runs when opened on its stored query: m_strQueryIfEmpty while the
    // report parameter m_strIfEmptyParam is empty or not given (a template's query for an empty
    // list, where its "IN (@parametro)" would not be a statement), else m_strQuery.
    QString StoredQuery() const;

    QString m_strName;
    QString m_strQuery;
    QString m_strIfEmptyParam;
    QString m_strQueryIfEmpty;
    CDorvoReportEx* m_pReport = nullptr;
    QList<CDREGroup*> m_arrGroups; // owned
};
