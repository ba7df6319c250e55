#pragma once
// The transfer procedure that carries out an exchange driver: an XML file in the exchange
// folder of the data folder ("exchange/") that lists, in order, the steps of one transfer
// (exports of tables and queries to XML, CSV and fixed-width text files, imports of such
// files by key, zip archives, file deletion, HTTP upload and download, programs, local
// statements, the parameter dialog, the parameter check, the working folder). The driver is
// validated against the grammar built into the program (driver.xsd, installed beside it for
// driver writers), whose root declaration takes the name of the driver's root; the parser
// reads nothing the driver names (no DTD, external entity or schema).
//
// Text from parameters never becomes SQL: in the statements of "query", "masterquery",
// its details and the "where" of "table" every reference is bound as a value; only the
// program's own fragments ("parametro" of a parameter dialog, whose "?" values follow it,
// "exp_today", "exp_now") are pasted. A "columns" reference is pasted only when its value is
// a list of plain column names. An "execute" statement goes to a file with its references
// written as literals; one received in a data file runs only where the importing step
// allows it, and gets none of the run's parameters (its date and time only).
//
// The process's current folder never changes: "cd" sets the folder of the run, against which
// the relative file names of later steps resolve.
#include "exchange/core/CDorvoImport.h"
#include "platform/CSqlReferenceBinder.h"
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class XercesDOMParser;
XERCES_CPP_NAMESPACE_END

class CDBField;
class QFile;
class CODBCRecordset;
class CExchangeTextFile;
class DOMTreeErrorReporter;

class CDorvoExchangeXML : public CDorvoImport {
    DECLARE_DYNCREATE(CDorvoExchangeXML)
public:
    // A field definition: one "field" element.
    class CField {
    public:
        enum EPadding { PaddingNone = 0, PaddingLeft = 1, PaddingRight = 2 };
        enum EType { TypeString = 0, TypeNumber, TypeDate, TypeDatetime, TypePercentage, TypeBoolean, TypeTime };

        QString PreStr, PreStr2, PreStr3, PostStr, PostStr2, PostStr3;
        QString Name;
        long Length = 0;
        int Padding = PaddingNone;
        QString StrPadding;
        QString ConstValue;
        bool NullPadding = false;
        QString Format;
        long Start = 0;
        QString PreStrTemplate, PreStr2Template, PreStr3Template, PostStrTemplate, PostStr2Template,
            PostStr3Template;
        QString DecimalPoint;
        bool OnlyIfNotEmpty = false;
        bool OnlyIfNotZero = false;
        bool Upper = false;
        bool Lower = false;
        bool Ignore = false;
        int Type = TypeString;
    };
    // A query parameter: one "sqlparam" element; Value is refreshed from each exported row.
    class CSqlParam {
    public:
        QString Name;
        QString Format;
        QString Field;
        QString Value;
    };
    // Thrown by FormatExportValue for a "format" the value cannot take.
    class CFormatError {
    public:
        QString Field;
        QString Format;
    };
    using CFieldMap = QMap<QString, CField>;
    using CSqlParamMap = QMap<QString, CSqlParam>;

    // One column of a record to store.
    class CColumn {
    public:
        QString Name;
        QString Value;
        // A column type of the data file ("number", "integer", "float", "double", "date",
        // "time", "datetime", "string") or empty.
        QString Type;
        bool IsNull = false;
        // Written when the record is inserted, left as it is when the record is updated.
        bool IsOnlyInsert = false;
    };
    // A record to store: its columns in reading order, the table and its key, and what the
    // last store found and did.
    class CRecord : public QList<CColumn> {
    public:
        enum EOperation { OperationNone = 0, OperationInsert = 2, OperationUpdate = 3 };
        QString PrimaryKey;
        QString TableName;
        // The key condition as the log shows it; empty when the record had none.
        QString Condition;
        QString ColumnList;
        QString LastError;
        int Operation = OperationNone;
    };

    CDorvoExchangeXML();
    ~CDorvoExchangeXML() override;

    bool Run() override;

    // The data files the export steps produced, in production order (paths in the run's folder).
    const QStringList& GetDataFiles() const { return DataFiles; }
    const QString& GetZipFileName() const { return ZipFileName; }
    int GetElementCount() const { return ElementCount; }
    // The folder relative file names resolve against: the current folder when the run began,
    // then the folder of the last successful "cd".
    const QString& GetWorkingDirectory() const { return m_strWorkingDirectory; }
    // The exchange folder of the data folder ("RootDirectory" + "exchange").
    QString GetExchangeDirectory() const;

    // "number", "integer", "float", "double", "date", "time", "datetime" or "string".
    static QString GetColumnType(int sqlType);
    static QString ConstructSQLQuery(const QString& name, const QString& columns, const QString& where,
                                     const QString& orderby);
    // The value of a column through its definition. A "format" the value cannot take (not
    // exactly one conversion of the value's kind) throws CFormatError.
    static QString FormatExportValue(const CDBField& column, const CField& field);
    // Replaces each "@name" of the template by that query parameter's value (nothing when
    // there is none).
    static QString ResolveParamReferences(const QString& text, const CSqlParamMap& sqlparams);

    // The grammar of the drivers (driver.xsd), built into the program.
    static QByteArray Grammar();

    // Import. The key's alternatives ("|" between them; blanks, tabs, line ends or commas
    // between the names of one), up to the first empty one.
    static QList<QStringList> KeyAlternatives(const QString& primaryKey);
    static void BuildColumnList(CRecord& record);
    // The condition of the first key alternative with no NULL column, as the log shows it.
    static void BuildKeyCondition(CRecord& record);
    static QString DescribeRecord(const CRecord& record);
    static QString DescribeColumn(const CColumn& column);
    // The value of a text or CSV field: its "constvalue", else the raw text cut to
    // "length", stripped of its padding and, for a date or time with a "format", re-read.
    static QString ConvertImportValue(const CField& field, const QString& raw);
    // The text read by the field's format ("%Y", "%y", "%m", "%d", "%H", "%M", "%S"; every
    // other character of the format passes one character of the text), written as
    // "%Y-%m-%d", "%Y-%m-%d %H:%M:%S" or "%H:%M:%S" by the field's type. Parts that make no
    // date or time leave the text as it is (the store then refuses it).
    static QString ReformatImportDate(const CField& field, const QString& text);
    // The fields of a CSV text, records split at line ends outside quotes, fields at any of
    // the separator's characters; empty fields kept, a field between double quotes read
    // with its doubled quotes as one. A blank line is a record with no field.
    static QList<QStringList> ReadCsvRecords(const QString& text, const QString& separator);
    // The records a store commits together.
    static constexpr int kRecordsPerTransaction = 1000;

protected:
    xercesc::DOMDocument* ReadDriver(const QString& path);
    bool ExecuteTransfer(xercesc::DOMDocument* driver);
    void CreateDOMParser();
    void ReleaseDOMParser();
    static QString GetAttributeValue(const xercesc::DOMElement* element, const QString& name);

    bool DOMElement_driverfile_exchagedriver(xercesc::DOMElement* root);
    QString DOMElement_driverfile_sql(xercesc::DOMElement* element);
    bool DOMElement_driverfile_fields(xercesc::DOMElement* element, CFieldMap& fields);
    // The same, with the list's CSV separator (its references substituted).
    bool DOMElement_driverfile_fields(xercesc::DOMElement* element, CFieldMap& fields, QString& separator);
    CField DOMElement_driverfile_field(xercesc::DOMElement* element);
    bool DOMElement_driverfile_sqlparams(xercesc::DOMElement* element, CSqlParamMap& sqlparams);
    CSqlParam DOMElement_driverfile_sqlparam(xercesc::DOMElement* element);
    bool DOMElement_driverfile_table(xercesc::DOMElement* element);
    bool DOMElement_driverfile_parser(xercesc::DOMElement* element);
    bool DOMElement_driverfile_param(xercesc::DOMElement* element);
    bool DOMElement_driverfile_checkparam(xercesc::DOMElement* element);
    bool Process_driverfile_CheckParam(bool srcdsn, bool srcdsnusername, bool srcdsnpassword, bool destdsn,
                                       bool destdsnusername, bool destdsnpassword, bool srcfolder,
                                       bool destfolder, bool httpserver, bool httpurl, bool httpusername,
                                       bool httppassword, bool ftpserver, bool ftpusername, bool ftppassword,
                                       bool ftpfolder);
    bool DOMElement_driverfile_cd(xercesc::DOMElement* element);
    bool DOMElement_driverfile_ftpupload(xercesc::DOMElement* element);
    bool DOMElement_driverfile_ftpdownload(xercesc::DOMElement* element);
    // A step whose work this version does not do ("masterquery" import): it fails with a
    // line that names it.
    bool NotAvailable(const QString& step);

    // Imports ("table" with "action" "import").
    bool Process_driverfile_ImportTableXML(const QString& name, const QString& columns, const QString& where,
                                           const QString& orderby, const QString& primarykey,
                                           const QString& filename, const CFieldMap& fields);
    bool Process_driverfile_ImportTableTXT(const QString& name, const QString& columns, const QString& where,
                                           const QString& orderby, const QString& primarykey,
                                           const QString& filename, const CFieldMap& fields);
    bool Process_driverfile_ImportTableCSV(const QString& name, const QString& columns, const QString& where,
                                           const QString& orderby, const QString& primarykey,
                                           const QString& filename, const CFieldMap& fields,
                                           const QString& separator);
    // The parts of an XML data file, as its reader meets them: a table begins, a record of
    // it ends, the table ends, an "execute" statement ends (its text as written).
    bool Process_importfile_BeginTable(const QString& name, const QString& primarykey);
    // A record the reader refused (a value over its limit) is reported as a store the database
    // refused, with `refusal` as its error, and stores nothing.
    bool Process_importfile_Record(CRecord& record, int number, const QString& refusal = {});
    bool Process_importfile_EndTable(const QString& name, int count);
    bool Process_importfile_Execute(const QString& text);
    // The tables a step's "name" lets a data file write: one name or a list (blanks, commas,
    // semicolons or "|" between them), in upper case.
    static QStringList ImportTableNames(const QString& name);
    // Why a table is never written by an import (empty when it may be): the program's own
    // tables (transfers and their settings, modules, users, collaborators, settings, print
    // models, workstations, numbering) and the engine's ("RDB$", "MON$", "SEC$").
    static QString ProgramTableReason(const QString& name);
    // Stores the record in the destination database: updated when its key finds a row,
    // otherwise inserted. False, with LastError, when the database refused it; then nothing
    // of it is stored. Records go in transactions of kRecordsPerTransaction.
    bool StoreRecord(CRecord& record);
    // Commits the records stored so far (before a question, at a stop and at the end).
    void CommitStoredRecords();

    // Transport and command steps.
    bool DOMElement_driverfile_zipfile(xercesc::DOMElement* element);
    bool Process_driverfile_ZipFileCompress(const QString& filename);
    bool Process_driverfile_ZipFileExtract(const QString& filename);
    bool MakeZipFile(const QString& filename);
    bool DOMElement_driverfile_delfile(xercesc::DOMElement* element);
    bool DOMElement_driverfile_command(xercesc::DOMElement* element);
    bool DOMElement_driverfile_httpupload(xercesc::DOMElement* element);
    bool Process_driverfile_HttpUpload(const QString& server, const QString& url, const QString& username,
                                       const QString& password, const QString& filename);
    bool DOMElement_driverfile_httpdownload(xercesc::DOMElement* element);
    bool Process_driverfile_HttpDownload(const QString& server, const QString& url, const QString& username,
                                         const QString& password, const QString& filename);
    bool DOMElement_driverfile_localexecute(xercesc::DOMElement* element);
    bool Process_driverfile_Localexecute(const QString& sql, const QString& targetdb);
    // The statement of an element (its text, line ends removed, trimmed), references bound.
    QString ElementStatement(xercesc::DOMElement* element, QVariantList& values) const;
    // Runs a statement on the source or the destination database, with its lines.
    bool ExecuteLocally(const QString& sql, const QVariantList& values, bool source);

    // The folders a program of "command" may not come from: the run's, the exchange folder
    // and those the run downloaded or extracted into.
    QStringList m_listUntrustedFolders;
    // A "command" waits this long before it ends the program's process group (tests shorten
    // it), and this long between asking the group to end and killing what is left.
    int m_nCommandTimeoutMs = 600000;
    int m_nCommandGraceMs = 2000;
    // The archive entries the last extraction read (its directory walks and jumps).
    qint64 m_nArchiveEntriesRead = 0;
    // The HTTP steps' time-outs (tests shorten them): connection, and the seconds below 1
    // byte a second after which a transfer is given up.
    long m_lHttpConnectTimeout = 30;
    long m_lHttpLowSpeedTime = 60;

    // Exports. `separator` is the CSV separator; the statement's "?" values are `values`.
    bool DOMElement_driverfile_query(xercesc::DOMElement* element);
    bool DOMElement_driverfile_masterquery(xercesc::DOMElement* element);
    bool DOMElement_driverfile_execute(xercesc::DOMElement* element);
    bool Process_driverfile_ExportQueryXML(const QString& sql, const QVariantList& values, const QString& name,
                                           const QString& primarykey, QString& filename,
                                           const CFieldMap& fields, const CSqlParamMap& sqlparams);
    bool Process_driverfile_ExportQueryCSV(const QString& sql, const QVariantList& values, const QString& name,
                                           const QString& primarykey, QString& filename, bool fileappend,
                                           const CFieldMap& fields, const CSqlParamMap& sqlparams,
                                           bool appendnewline, const QString& separator);
    bool Process_driverfile_ExportQueryTXT(const QString& sql, const QVariantList& values, const QString& name,
                                           const QString& primarykey, QString& filename, bool fileappend,
                                           const CFieldMap& fields, const CSqlParamMap& sqlparams,
                                           bool appendnewline);
    bool Process_driverfile_ExportQueryTXT(const QString& sql, const QVariantList& values, const QString& name,
                                           CExchangeTextFile& file, const CFieldMap& fields,
                                           CSqlParamMap sqlparams, bool appendnewline);
    bool Process_driverfile_ExportQueryTXT_Row(CExchangeTextFile& file, CODBCRecordset& rows,
                                               CFieldMap& fields, CSqlParamMap& sqlparams, bool appendnewline);
    bool Process_driverfile_Execute(const QString& sql, QString& filename);

    // The statement with its references bound ("?" markers, `values` appended).
    QString BindStatement(const QString& text, QVariantList& values) const;
    // The statement with its references written as literals.
    QString InlineStatement(const QString& text) const;
    // The "columns" of a "table" with its references pasted; false, naming the reference,
    // when a value is not a list of plain column names.
    bool SubstituteColumns(QString& columns, QString& refused) const;
    // An empty name completed as "%03d_NAME.xml"; then resolved against the run's folder.
    QString CompleteFileName(const QString& filename, const QString& name) const;
    QString ResolvePath(const QString& filename) const;

    QStringList DataFiles;
    QString ZipFileName;
    int ElementCount = 0;
    QString StartDirectory;
    xercesc::XercesDOMParser* Parser = nullptr;
    DOMTreeErrorReporter* ParserErrorHandler = nullptr;

private:
    // The attributes every export step has ("name" of a "table", "tablename" of the others),
    // the file name with its references substituted; the step is counted in ElementCount.
    struct CExportStep {
        QString action;
        QString format;
        QString name;
        QString primarykey;
        QString filename;
        bool fileappend = false;
        bool appendnewline = true;
    };
    CExportStep readExportStep(const xercesc::DOMElement* element, const QString& nameAttribute);
    // What a reference of a statement stands for: the program's fragments pasted, every
    // other parameter (and a master row's column, with its type) a value.
    CSqlReferenceBinder::Reference reference(const QString& name) const;
    bool openSource();
    bool exportByFormat(const QString& format, const QString& sql, const QVariantList& values,
                        const QString& name, const QString& primarykey, QString& filename, bool fileappend,
                        const CFieldMap& fields, const CSqlParamMap& sqlparams, bool appendnewline,
                        const QString& separator, bool& exported);
    void logRow(int number);
    void refreshSqlParams(CODBCRecordset& rows, CSqlParamMap& sqlparams);

    QString m_strWorkingDirectory;
    // The columns of the current master row, by name, as values to bind.
    QMap<QString, QVariant> m_mapMasterValues;

    // The import's state: whether the current data file's "execute" may run, the tables'
    // columns as the destination has them, and the records stored in the open transaction.
    struct CTableColumns;
    friend class CExchangeDataReader;
    bool m_bAllowExecute = false;
    // The tables the current data file may write (ImportTableNames of the step's "name").
    QStringList m_listImportTables;
    // The tables of the current import found readable (no program table behind a view).
    QSet<QString> m_setCheckedTables;
    // The data file being imported.
    QString m_strImportFile;
    // The reader's refusal of the record being stored (a value over its limit).
    QString m_strRecordRefusal;
    QMap<QString, std::shared_ptr<CTableColumns>> m_mapImportTables;
    int m_nStoredInTransaction = 0;
    bool m_bImportTransaction = false;
    std::shared_ptr<CTableColumns> importTable(const QString& name);
    bool openDestination();
    // Opens a data file for reading; false, with its error logged and reported, or with one
    // line when it is larger than the configuration allows.
    bool openDataFile(QFile& file);
    qint64 maxDataFileBytes() const;
    // Why the data file's table is not imported (empty when it is), as one log line: not a
    // table of the step, a program's table, or a view that reads one (asked of the destination
    // when `catalog`).
    QString refusedImportTable(const QString& filename, const QString& table, bool catalog);
    // The characters one value of the table's column may have: the column's length, or the
    // configuration's limit when that is lower or the column has none; `ofColumn` says which.
    qint64 valueLimit(const QString& table, const QString& column, bool& ofColumn);
    // A statement of a data file: no reference of the run's parameters is replaced (the
    // date and time of the run are), so that none of them, secrets included, reaches it.
    QString ReceivedStatement(const QString& text, QVariantList& values) const;
    bool askToContinue(const QString& lastError);
    bool importTextLines(const QString& name, const QString& primarykey, const QString& filename,
                         const CFieldMap& fields, const QString* separator);
    void logStored(const QString& line, bool stored, bool describe, CRecord& record, const QString& failLine);
};
