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
#include <QVariantList>
#include <memory>
#include <vector>

class CDBField;
class CODBCRecordset;
class RODBCDatasource;

class RODBCRecordset : public IRecordset {
public:
    // Where the rows come from: by default a forward-only cursor on a connection of this
    // program; a program that reads through another process gives a source of its own. A
    // source calls RowSourceBeforeMove before it changes the current row (the first one at
    // Open included) and RowSourceMoved after, so that the groups follow the rows.
    class CRowSource {
    public:
        virtual ~CRowSource() = default;
        // Whether a statement can be opened (the connection is there).
        virtual bool CanOpen() = 0;
        // Opens on the statement with the values of its markers and reads the first row;
        // throws CDBException when the statement is refused.
        virtual bool Open(const QString& sql, const QVariantList& values) = 0;
        virtual void MoveNext() = 0;
        virtual bool IsEOF() = 0;
        virtual bool IsOpen() = 0;
        virtual void Close() = 0;
        virtual int FieldCount() = 0;
        virtual CDBField& Field(int index) = 0;
        // Throws CDBException for a column the result lacks.
        virtual CDBField& Field(const char* name) = 0;
        // -1 for a column the result lacks.
        virtual int FieldID(const char* name) = 0;
        virtual QString SQL() = 0;
    };

    // Over the connection of a report data source: a statement runs only once the check
    // (CReportStatement, on the connection) finds it a query that only reads, and it reads in
    // the source's read-only snapshot; otherwise Open throws CDBException with the refusal.
    explicit RODBCRecordset(RODBCDatasource* source);
    explicit RODBCRecordset(std::unique_ptr<CRowSource> source);
    ~RODBCRecordset() override;

    void RowSourceBeforeMove() { KeepRow(); }
    void RowSourceMoved() { OnMoved(); }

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
    class COdbcSource;
    friend class CCursor;
    void OnMoved();

    // Keeps the current row before a move, when a group footer may read it.
    void KeepRow();
    // The kept row's column of that name, while footers are printed; null otherwise.
    CDBField* KeptField(const char* name);

    std::unique_ptr<CRowSource> m_pCursor;
    int m_nRowCount = 0;
    // The row before the last move: a footer shows the group that ended, so while footers are
    // printed the set's columns read it.
    std::vector<CDBField> m_keptRow;
    bool m_bReadKeptRow = false;
};
