#pragma once
// The base of every data-exchange procedure (driver interpreter, folder synchronisation,
// importers): its named parameters, the transfer's row of ESPORTAZIONE, the source and
// destination databases opened by configuration name, a stop flag, and the handlers it
// reports to. A procedure overrides Run; the runner installs the handlers, sets the
// parameters (date parameters, dialog's, configured, parameter dialog's: a later value
// replaces an earlier one), calls CaptureEnvironment on the GUI thread and Start on a worker.
//
// On the worker the procedure reports only through Log, Error, ContinueOnError, AskParameters
// and the progress operations; it calls no administrator (CaptureEnvironment copied what it
// needs) and opens, uses and closes its databases there: Start closes them at its end. A
// message the engine code it calls would show (a refusal, not a question) goes to the log at
// level 2 during Start. Lines show the values of parameters named "*password*" as "****".
#include "exchange/core/CExchangeEnvironment.h"
#include "framework/lists/CDlgStandardParser.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <cstddef>

class CDatabase;
class IExchangeErrorHandler;
class IExchangeLogHandler;
class IExchangeProgressHandler;
class IExchangePromptHandler;
class QIODevice;

class CDorvoImport : public CObject {
    DECLARE_DYNAMIC(CDorvoImport)
public:
    CDorvoImport();
    ~CDorvoImport() override;
    CDorvoImport(const CDorvoImport&) = delete;
    // Copies the transfer's data only: parser action, parser flags and description.
    CDorvoImport& operator=(const CDorvoImport& other);

    virtual void Delete();
    // InitInstance; when it returns false nothing else runs and the result is false;
    // otherwise Run, then ExitInstance; the result is Run's. The databases are closed at the
    // end. An exception of the procedure ends the run as a failure, logged at level 3.
    virtual bool Start();
    virtual bool InitInstance() { return true; }
    virtual void ExitInstance() {}
    virtual void Log(const QString& text, int level);
    virtual void Error(const QString& text, int level);
    // The error handler's answer; true without one.
    virtual bool ContinueOnError(const QString& text, int level);
    virtual bool Run() = 0;

    // The transfer's data (ESPORTAZIONE).
    void SetDescrizione(const QString& text) { m_strDescrizione = text; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    void SetStrParser(const QString& text) { m_strParser = text; }
    const QString& GetStrParser() const { return m_strParser; }
    void SetParserFlag(long flag) { m_lParserFlag = flag; }
    long GetParserFlag() const { return m_lParserFlag; }
    void SetParserFlag2(long flag) { m_lParserFlag2 = flag; }
    long GetParserFlag2() const { return m_lParserFlag2; }
    void SetParserFlag3(long flag) { m_lParserFlag3 = flag; }
    long GetParserFlag3() const { return m_lParserFlag3; }
    // ESPORTAZIONE.PARAMETRI: items key=value separated by ";".
    void SetExchangeParam(const QString& text) { m_strExchangeParam = text; }
    // Appends to `value` what follows the first `key` (passed with its "=") up to the next
    // ";" or the end; false, the value untouched, when the key is not there.
    bool CheckExchangeParam(const QString& key, QString& value) const;

    // Run control. The stop flag is set by the GUI thread and read by the worker.
    void SetInteractiveMode(bool interactive) { m_bInteractiveMode = interactive; }
    // A user is there to answer: interactive mode and a prompt handler installed.
    bool IsInteractiveMode() const { return m_bInteractiveMode && m_pPromptHandler; }
    void SetStopped(bool stopped) { m_bStopped.store(stopped); }

    // Handlers (not owned).
    void SetProgressHandler(IExchangeProgressHandler* h) { m_pProgressHandler = h; }
    IExchangeProgressHandler* GetProgressHandler() const { return m_pProgressHandler; }
    void SetLogHandler(IExchangeLogHandler* h) { m_pLogHandler = h; }
    IExchangeLogHandler* GetLogHandler() const { return m_pLogHandler; }
    void SetErrorHandler(IExchangeErrorHandler* h) { m_pErrorHandler = h; }
    IExchangeErrorHandler* GetErrorHandler() const { return m_pErrorHandler; }
    void SetPromptHandler(IExchangePromptHandler* h) { m_pPromptHandler = h; }
    IExchangePromptHandler* GetPromptHandler() const { return m_pPromptHandler; }

    // On the GUI thread before Start: what the run needs of the application.
    void CaptureEnvironment();
    void SetEnvironment(const CExchangeEnvironment& environment) { m_environment = environment; }
    const CExchangeEnvironment& GetEnvironment() const { return m_environment; }

    CDatabase* GetSrcDatabase() const { return m_pSrcDatabase; }
    CDatabase* GetDestDatabase() const { return m_pDestDatabase; }

    // Parameters.
    int GetFilterParam(const QString& key, QString& value) const;
    QString GetFilterParam(const QString& key) const;
    void SetFilterParam(const QString& key, const QString& value);
    void SetFilterParams(const QMap<QString, QString>& params, bool reset);
    const QMap<QString, QString>& GetFilterParams() const { return m_mapFilterParams; }
    // The values of the "?" markers of a parameter that holds a condition ("parametro" of a
    // parameter dialog), kept beside it for the statement that binds them.
    void SetFilterParamValues(const QString& key, const QVariantList& values);
    QVariantList GetFilterParamValues(const QString& key) const { return m_mapFilterParamValues.value(key); }
    void ResetFilterParam();
    // Replaces each "@" followed by a name (letters, digits, "_", ".") by that parameter's
    // value (empty when there is none), in one pass over the text as given.
    void CheckForFilterParams(QString& text) const;
    // Reads the transfer's configured settings (ESPORTAZIONE_PARAMETRO) into the parameters;
    // "<current>" as the source or destination configuration (ids 1, 2) is the current
    // configuration's name; passwords are decrypted. A database error goes to the caller.
    void ReadParamsFormDb(CDatabase* database, long numero);
    QString GetSrcFolder() const { return GetFilterParam(QStringLiteral("srcfolder")); }
    QString GetDestFolder() const { return GetFilterParam(QStringLiteral("destfolder")); }
    QString GetSrcConfig() const { return GetFilterParam(QStringLiteral("srcdsn")); }
    QString GetDestConfig() const { return GetFilterParam(QStringLiteral("destdsn")); }
    QString GetFtpServer() const { return GetFilterParam(QStringLiteral("ftpserver")); }
    QString GetFtpUID() const { return GetFilterParam(QStringLiteral("ftpusername")); }
    QString GetFtpPWD() const { return GetFilterParam(QStringLiteral("ftppassword")); }
    QString GetFtpFolder() const { return GetFilterParam(QStringLiteral("ftpfolder")); }
    QString GetHttpServer() const { return GetFilterParam(QStringLiteral("httpserver")); }
    QString GetHttpUID() const { return GetFilterParam(QStringLiteral("httpusername")); }
    QString GetHttpPWD() const { return GetFilterParam(QStringLiteral("httppassword")); }
    QString GetHttpURL() const { return GetFilterParam(QStringLiteral("httpurl")); }

    // Progress: passed to the progress handler when there is one.
    void ProgressTotalSetText(const QString& text);
    void ProgressTotalSetRange(int lower, int upper);
    void ProgressTotalSetPos(int position);
    void ProgressPartialSetText(const QString& text);
    void ProgressPartialSetRange(int lower, int upper);
    void ProgressPartialSetPos(int position);

    // The XML parser library, started and stopped at most once in the process.
    static bool Xerces_StartPlatform();
    static bool Xerces_StopPlatform();

    // The text with the values of the parameters named "*password*" shown as "****".
    QString HideSecrets(const QString& text) const;

protected:
    void SetSrcDatabase(CDatabase* database) { m_pSrcDatabase = database; }
    void SetDestDatabase(CDatabase* database) { m_pDestDatabase = database; }
    bool IsSrcDatabaseOpen() const;
    bool IsDestDatabaseOpen() const;
    // Connects the database of the configuration named by "srcdsn" ("destdsn"); false, and
    // nothing logged, when the name is empty. A failure is logged at level 3 and, unless
    // quiet, reported through Error.
    bool OpenSrcDatabase(bool quiet);
    bool OpenDestDatabase(bool quiet);
    bool CloseSrcDatabase();
    bool CloseDestDatabase();
    bool IsStopped() const { return m_bStopped.load(); }
    void AddDefaultFilterParams();

    // Asks the parameter descriptions' values through the prompt handler; false without one
    // or when the user gives up.
    bool AskParameters(const QString& description);
    QList<CDlgStandardParser::CParam*>& GetParamDescriptions() { return m_arrParamDescriptions; }

    // The MD5 digest of the file as 32 upper-case hexadecimal digits; empty, and a line in
    // the log, when the file cannot be read.
    QString DigestFile(const QString& path);
    // Replaces the pattern (wildcards in its last part, matched without regard to case) by
    // the path of the first matching file in name order: 1; none: 0, the pattern untouched.
    int FindFile(QString& pattern) const;
    static QString StrSpan(const QString& text, int width);
    // "(code) text" of a system error; the code DWORD(-1) is the calling thread's last one.
    static QString GetSystemError(DWORD code);

public:
    // Callbacks of the HTTP transfer library.
    static size_t WriteCallback(void* data, size_t size, size_t count, QIODevice* file);
    static int ProgressCallbackDownload(CDorvoImport* procedure, double downloadTotal, double downloadNow,
                                        double uploadTotal, double uploadNow);
    static int ProgressCallbackUpload(CDorvoImport* procedure, double downloadTotal, double downloadNow,
                                      double uploadTotal, double uploadNow);
    static size_t ResponseCallback(void* data, size_t size, size_t count, CDorvoImport* procedure);

private:
    bool openDatabase(CDatabase* database, const QString& key, const QString& which, bool quiet);
    bool closeDatabase(CDatabase* database, const QString& which);
    void closeOpenDatabases();

    bool m_bInteractiveMode = true;
    QMap<QString, QString> m_mapFilterParams;
    QMap<QString, QVariantList> m_mapFilterParamValues;
    QList<CDlgStandardParser::CParam*> m_arrParamDescriptions;
    QString m_strExchangeParam;
    CDatabase* m_pSrcDatabase = nullptr;
    CDatabase* m_pDestDatabase = nullptr;
    std::atomic<bool> m_bStopped{false};
    QString m_strParser;
    long m_lParserFlag = 0;
    long m_lParserFlag2 = 0;
    long m_lParserFlag3 = 0;
    QString m_strDescrizione;
    IExchangeProgressHandler* m_pProgressHandler = nullptr;
    IExchangeLogHandler* m_pLogHandler = nullptr;
    IExchangeErrorHandler* m_pErrorHandler = nullptr;
    IExchangePromptHandler* m_pPromptHandler = nullptr;
    CExchangeEnvironment m_environment;
};
