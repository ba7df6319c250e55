#pragma once
// The data set of a report over a statement on a report data source. It reads forward only
// and, on every move, drives its groups: at a change of a group's key columns the footers
// of the groups that ended and the headers of those that begin are handed to the report,
// and the aggregate functions are accumulated and reset. It also writes a column's value
// as report text in the template's named formats (see FormatField).
//
// The statement's references to report parameters ("@name") and to columns of other sets
// ("@set.column") are not pasted into the SQL: each becomes a bound value (see
// CDorvoReportEx::BindReferences).
#include "reporting/IRecordset.h"
#include <QString>
#include <memory>
#include <vector>

class CDBField;
class CDatabase;
class CODBCRecordset;

class RODBCRecordset : public IRecordset {
public:
    explicit RODBCRecordset(CDatabase* database);
    ~RODBCRecordset() override;

    // False when the set is open already, has no connection or no statement. Resets every
    // function, binds the statement's references and reads the first row (whose group
    // processing happens here). Throws CDBException when the database refuses the statement.
    bool Open(const char* sql) override;
    bool MoveNext() override;
    bool IsEOF() override;
    bool Close() override;
    bool IsOpen() override;
    CDBField* GetField(const char* name) override;
    bool GetFieldText(const char* name, const char* format, int precision, QString& text) override;
    CDBField* FindField(const char* name) override;

    // Rows the set has moved onto since it was opened.
    int GetRowCount() const { return m_nRowCount; }
    // The statement as sent to the database by the last Open.
    QString GetSQL() const;

    // The field as report text in the format:
    //   bytes, short and long integers: the number, without separators;
    //   float and double: "literal" the amount in words (AmountInWords) and "/" with the
    //   decimals at the precision, "integer" no decimals, anything else `precision` decimals,
    //   Italian separators and grouping;
    //   text: "ean13" and "code32" the barcode-font texts, "integer" its leading whole
    //   number, "number", "float", "double" its leading number at the precision, "literal"
    //   as for a double, anything else the text itself;
    //   date and time: "date" "%02d/%02d/%04d", "time" "%02d:%02d:%02d", "datetime" both,
    //   "datetimenosecond" without seconds.
    // Numbers are rounded half away from zero from their decimal value, never through a
    // binary double. False, `text` left empty, for another format of a date, and for
    // booleans and binaries.
    static bool FormatField(const CDBField& field, const QString& format, int precision, QString& text);

private:
    class CCursor;
    friend class CCursor;
    void OnMoved();

    // Keeps the current row before a move, when a group footer may read it.
    void KeepRow();
    // The kept row's column of that name, while footers are printed; null otherwise.
    CDBField* KeptField(const char* name);

    std::unique_ptr<CCursor> m_pCursor;
    int m_nRowCount = 0;
    // The row before the last move: a footer shows the group that ended, so while footers are
    // printed the set's columns read it.
    std::vector<CDBField> m_keptRow;
    bool m_bReadKeptRow = false;
};
