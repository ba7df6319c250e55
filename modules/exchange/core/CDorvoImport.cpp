// Carries out a transfer run and gives it parameters, two databases, logging, progress and file
// helpers. Start calls InitInstance, Run and ExitInstance and then closes both databases. The
// parameter map is the shared state: ReadParamsFormDb fills it, openDatabase takes the
// configuration names from it, CheckForFilterParams puts its values into text and HideSecrets
// masks its passwords in messages, so it must be filled before the databases are opened. Log,
// progress and questions go to handlers that may be absent. The define has to precede the Crypto++
// header, which keeps MD5 in its Weak namespace.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include "exchange/core/CDorvoImport.h"
#include "dblib/CODBCRecordset.h"
#include "exchange/core/CExchangeSecret.h"
#include "exchange/core/IExchangeErrorHandler.h"
#include "exchange/core/IExchangeLogHandler.h"
#include "exchange/core/IExchangeProgressHandler.h"
#include "exchange/core/IExchangePromptHandler.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlReferenceBinder.h"
#include "platform/MessageBoxThreadFilter.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QMutex>
#include <QThread>
#include <array>
#include <cerrno>
#include <cryptopp/md5.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

IMPLEMENT_DYNAMIC(CDorvoImport, CObject)

namespace {

// Without an application object the calling thread counts as the GUI thread, so a program that has
// none can still capture the environment in openDatabase.
bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Guards the flag below together with the Xerces start and stop calls, so two threads cannot both
// find it unset and initialize twice.
QMutex g_xercesMutex;
bool g_xercesStarted = false;

} // namespace

// Both database objects exist from the start, still closed, and belong to this object. The date
// and time parameters are those of construction until ResetFilterParam renews them.
CDorvoImport::CDorvoImport() : m_pSrcDatabase(new CDatabase), m_pDestDatabase(new CDatabase) {
    AddDefaultFilterParams();
}

// The connections are closed before their objects are deleted, through a helper that lets no
// exception out of the destructor. The parameter descriptions are owned here too.
CDorvoImport::~CDorvoImport() {
    closeOpenDatabases();
    delete m_pSrcDatabase;
    delete m_pDestDatabase;
    qDeleteAll(m_arrParamDescriptions);
}

// Copies the parser settings and the description only. Databases, parameters and handlers stay
// each object's own; copying the database pointers would make both destructors delete the same
// objects.
CDorvoImport& CDorvoImport::operator=(const CDorvoImport& other) {
    if (this != &other) {
        m_strParser = other.m_strParser;
        m_lParserFlag = other.m_lParserFlag;
        m_lParserFlag2 = other.m_lParserFlag2;
        m_lParserFlag3 = other.m_lParserFlag3;
        m_strDescrizione = other.m_strDescrizione;
    }
    return *this;
}

// The object must have been created with new, and the caller must not touch it afterwards.
void CDorvoImport::Delete() {
    delete this;
}

// Returns true only if InitInstance succeeds, Run returns true and nothing throws. Exceptions from
// the database or the standard library become a log line and a false result.
bool CDorvoImport::Start() {
    // What engine code would show the user during the run (a refusal, a warning) goes to the
    // log; questions still reach the user through the GUI thread.
    MessageBoxFilter previous = CMessageBoxThreadFilter::Set([this](const MessageBoxRequest& r, int& answer) {
        // More than one button makes the message a question: a Yes/No box has two and is left
        // alone by returning false. A box with a single OK is logged and gets its default answer,
        // so the run does not wait for the user.
        if (CMessageBoxService::Buttons(r).size() > 1)
            return false;
        Log(CMessageBoxService::PlainText(r.text), 2);
        answer = CMessageBoxService::DefaultAnswer(r);
        return true;
    });
    bool result = false;
    try {
        // When InitInstance refuses, neither Run nor ExitInstance is called. ExitInstance follows
        // Run even if that returned false, but not if it threw, so cleanup needed in every case
        // cannot rely on it.
        if (InitInstance()) {
            result = Run();
            ExitInstance();
        }
    } catch (const CDBException& e) {
        Log(QStringLiteral("- Errore: ") + e.m_strError, 3);
        result = false;
    } catch (const std::exception& e) {
        Log(QStringLiteral("- Errore: ") + QString::fromLocal8Bit(e.what()), 3);
        result = false;
    }
    // The databases are closed while the filter is still in place, so a message raised by closing
    // goes to the log as well. The filter captures this object and therefore has to be taken out
    // before Start returns.
    closeOpenDatabases();
    CMessageBoxThreadFilter::Set(std::move(previous));
    return result;
}

// Masks the value of each parameter whose name contains "password" in any letter case, wherever it
// occurs in the text. With a password "abc", "PASS abc" becomes "PASS ****".
QString CDorvoImport::HideSecrets(const QString& text) const {
    QString out = text;
    // Empty values must be skipped: replacing an empty string would insert the asterisks between
    // all the characters.
    for (auto it = m_mapFilterParams.cbegin(); it != m_mapFilterParams.cend(); ++it)
        if (!it.value().isEmpty() && it.key().contains(QLatin1String("password"), Qt::CaseInsensitive))
            out.replace(it.value(), QStringLiteral("****"));
    return out;
}

void CDorvoImport::Log(const QString& text, int level) {
    if (m_pLogHandler)
        m_pLogHandler->Log(HideSecrets(text), level);
}

void CDorvoImport::Error(const QString& text, int level) {
    if (m_pErrorHandler)
        m_pErrorHandler->Error(HideSecrets(text), level);
}

// Without an error handler the answer is to go on, so a run with nobody to ask is not halted here.
bool CDorvoImport::ContinueOnError(const QString& text, int level) {
    return m_pErrorHandler ? m_pErrorHandler->ContinueOnError(HideSecrets(text), level) : true;
}

// Without a prompt handler the result is false, the same as when the handler itself returns false.
bool CDorvoImport::AskParameters(const QString& description) {
    return m_pPromptHandler && m_pPromptHandler->AskParameters(description, m_arrParamDescriptions);
}

// Appends the text between the key and the next semicolon to `value`, so the caller passes an
// empty string to get the setting alone. The key includes its equals sign: in "sep=|;x=1", "sep="
// gives "|" and "x=" gives "1", which runs to the end. The first occurrence anywhere counts, so a
// key must not be the tail of an earlier one.
bool CDorvoImport::CheckExchangeParam(const QString& key, QString& value) const {
    const qsizetype at = m_strExchangeParam.indexOf(key);
    if (at < 0)
        return false;
    const qsizetype from = at + key.size();
    const qsizetype end = m_strExchangeParam.indexOf(u';', from);
    value += m_strExchangeParam.mid(from, end < 0 ? -1 : end - from);
    return true;
}

// Has to be called on the GUI thread before a run moves to a worker. ReadParamsFormDb and
// openDatabase then use the captured copy.
void CDorvoImport::CaptureEnvironment() {
    m_environment = CExchangeEnvironment::Capture();
}

// The return value, 1 or 0, tells a parameter that is present but empty from one that is missing.
// The overload below gives an empty string in both cases.
int CDorvoImport::GetFilterParam(const QString& key, QString& value) const {
    value.clear();
    const auto it = m_mapFilterParams.constFind(key);
    if (it == m_mapFilterParams.cend())
        return 0;
    value = it.value();
    return 1;
}

QString CDorvoImport::GetFilterParam(const QString& key) const {
    return m_mapFilterParams.value(key);
}

void CDorvoImport::SetFilterParam(const QString& key, const QString& value) {
    m_mapFilterParams.insert(key, value);
}

// The reset comes first and puts the date and time parameters back, so a given parameter with one
// of those names wins. Without it, parameters not named in `params` keep their values.
void CDorvoImport::SetFilterParams(const QMap<QString, QString>& params, bool reset) {
    if (reset)
        ResetFilterParam();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_mapFilterParams.insert(it.key(), it.value());
}

// The lists live in a map of their own, which CheckForFilterParams does not consult;
// ResetFilterParam empties both.
void CDorvoImport::SetFilterParamValues(const QString& key, const QVariantList& values) {
    m_mapFilterParamValues.insert(key, values);
}

void CDorvoImport::ResetFilterParam() {
    m_mapFilterParams.clear();
    m_mapFilterParamValues.clear();
    AddDefaultFilterParams();
}

void CDorvoImport::AddDefaultFilterParams() {
    // The clock is read once, so all the parts belong to the same instant even around midnight. At
    // 9:07:03 the hour is "09", the minute "07" and the second "03"; the two exp_ values are ODBC
    // date and timestamp literals, ready to stand in a statement.
    const QDateTime now = CClock::Now();
    const QDate d = now.date();
    const QTime t = now.time();
    auto two = [](int v, bool valid) { return valid ? QString::asprintf("%02d", v) : QStringLiteral("-1"); };
    SetFilterParam(QStringLiteral("day"), two(d.day(), d.isValid()));
    SetFilterParam(QStringLiteral("month"), two(d.month(), d.isValid()));
    SetFilterParam(QStringLiteral("year"),
                   d.isValid() ? QString::asprintf("%04d", d.year()) : QStringLiteral("-1"));
    SetFilterParam(QStringLiteral("hour"), two(t.hour(), t.isValid()));
    SetFilterParam(QStringLiteral("minute"), two(t.minute(), t.isValid()));
    SetFilterParam(QStringLiteral("second"), two(t.second(), t.isValid()));
    SetFilterParam(QStringLiteral("exp_today"),
                   QStringLiteral("{d '%1'}").arg(d.toString(QStringLiteral("yyyy-MM-dd"))));
    SetFilterParam(QStringLiteral("exp_now"),
                   QStringLiteral("{ts '%1'}").arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

// Changes the text in place. A name without a parameter is given an empty value, and no error is
// reported.
void CDorvoImport::CheckForFilterParams(QString& text) const {
    text = CSqlReferenceBinder::Substitute(text, [this](const QString& name) { return m_mapFilterParams.value(name); });
}

// Adds the stored settings to the parameters already there, under the names in the table and not
// under their ids. Database errors are not caught here: they go to the caller, and Start logs them
// if this is called during a run.
void CDorvoImport::ReadParamsFormDb(CDatabase* database, long numero) {
    QString current;
    // The captured name comes first because a worker must not ask the administrators. Code that
    // calls this from a worker has to capture the environment beforehand.
    if (m_environment.IsCaptured())
        current = m_environment.m_strConfigurationName;
    else
        current = CApplicationAdministrator::GetInstance()->GetRegistry()->GetConfigurationName();
    CODBCRecordset rs(database);
    rs.setFilterParams({QVariant::fromValue(qlonglong(numero))});
    rs.Open(
        "SELECT PE.ID, PE.NOME AS NOME, EP.VALORE AS VALORE FROM ESPORTAZIONE_PARAMETRO EP  JOIN "
        "PARAMETRO_ESPORTAZIONE PE ON EP.ID_PARAMETRO = PE.ID WHERE EP.ID_ESPORTAZIONE = ? ORDER BY PE.ID",
        CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const long id = rs.GetLong("ID");
        QString value = rs.GetString("VALORE");
        // The two configuration ids may hold a placeholder. With "Negozio" current, "<current>"
        // becomes "Negozio", a name that openDatabase can look up.
        if ((id == 1 || id == 2) && value == QLatin1String("<current>"))
            value = current;
        // Decryption has to come before the value is stored: the connection needs the plain
        // password, and HideSecrets can only mask the text it finds in the map.
        if (CExchangeSecret::IsSecretParameter(id))
            value = CExchangeSecret::Decrypt(value);
        SetFilterParam(rs.GetString("NOME"), value);
    }
    rs.Close();
}

bool CDorvoImport::IsSrcDatabaseOpen() const {
    return m_pSrcDatabase && m_pSrcDatabase->IsOpen();
}

bool CDorvoImport::IsDestDatabaseOpen() const {
    return m_pDestDatabase && m_pDestDatabase->IsOpen();
}

// Returns true if the database is open at the end. `quiet` holds back the error handler only; a
// failed connection is logged either way.
bool CDorvoImport::openDatabase(CDatabase* database, const QString& key, const QString& which, bool quiet) {
    const QString configuration = GetFilterParam(key);
    // No configuration under this key means that the run does not use this database, so the false
    // result comes without a log line.
    if (configuration.isEmpty())
        return false;
    if (!database) {
        Log(QStringLiteral("- Impossibile connettersi al database %1: database non allocato!!").arg(which),
            3);
        return false;
    }
    // An open database is kept as it is, without comparing its configuration. After changing the
    // parameter, close it first to have the new one take effect.
    if (database->IsOpen())
        return true;
    // A run started on the GUI thread without the environment takes it now; a worker never
    // reads the administrators.
    if (!m_environment.IsCaptured() && onGuiThread())
        CaptureEnvironment();
    bool connected = false;
    try {
        CDatabaseParams params;
        // An unknown configuration is thrown as a database error, so it takes the same path to the
        // log and the error handler as a connection that fails.
        if (!m_environment.FindConnection(configuration, params))
            throw CDBException(
                -1, QStringLiteral("La configurazione \"%1\" non è presente nel file corvaBiz.ini.")
                        .arg(configuration));
        connected = database->Open(params) && database->IsOpen();
    } catch (const CDBException& e) {
        const QString text =
            QStringLiteral("- Impossibile connettersi al database %1: ").arg(which) + e.m_strError;
        Log(text, 3);
        if (!quiet)
            Error(text, 3);
        connected = false;
    }
    // Open may also fail by returning false, and then this is the only line logged. After an
    // exception it follows the one that gives the cause.
    if (!connected) {
        Log(QStringLiteral("- Impossibile connettersi al database %1.").arg(which), 3);
        return false;
    }
    Log(QStringLiteral("Database %1 aperto.").arg(which), 0);
    return true;
}

bool CDorvoImport::OpenSrcDatabase(bool quiet) {
    return openDatabase(m_pSrcDatabase, QStringLiteral("srcdsn"), QStringLiteral("sorgente"), quiet);
}

bool CDorvoImport::OpenDestDatabase(bool quiet) {
    return openDatabase(m_pDestDatabase, QStringLiteral("destdsn"), QStringLiteral("destinazione"), quiet);
}

// True means that an open connection was closed by this call. A database that was not open gives
// false without a log line, so false alone is no sign of an error.
bool CDorvoImport::closeDatabase(CDatabase* database, const QString& which) {
    if (!database) {
        Log(QStringLiteral("- Impossibile chiudere il database %1: database non allocato!!").arg(which), 3);
        return false;
    }
    if (!database->IsOpen())
        return false;
    database->Close();
    return true;
}

bool CDorvoImport::CloseSrcDatabase() {
    return closeDatabase(m_pSrcDatabase, QStringLiteral("sorgente"));
}

bool CDorvoImport::CloseDestDatabase() {
    return closeDatabase(m_pDestDatabase, QStringLiteral("destinazione"));
}

void CDorvoImport::closeOpenDatabases() {
    for (CDatabase* database : {m_pSrcDatabase, m_pDestDatabase}) {
        if (!database)
            continue;
        // Each database has its own try block, so a failure on the source does not keep the
        // destination from being closed. Nothing may escape, since the destructor calls this too.
        try {
            database->Close();
        } catch (...) {
            // the engine has let the attachment go already
        }
    }
}

// This and the other progress calls do nothing when there is no handler, so engine code can report
// progress without testing for one.
void CDorvoImport::ProgressTotalSetText(const QString& text) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressTotalSetText(text);
}

void CDorvoImport::ProgressTotalSetRange(int lower, int upper) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressTotalSetRange(lower, upper);
}

void CDorvoImport::ProgressTotalSetPos(int position) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressTotalSetPos(position);
}

void CDorvoImport::ProgressPartialSetText(const QString& text) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressPartialSetText(text);
}

void CDorvoImport::ProgressPartialSetRange(int lower, int upper) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressPartialSetRange(lower, upper);
}

void CDorvoImport::ProgressPartialSetPos(int position) {
    if (m_pProgressHandler)
        m_pProgressHandler->ProgressPartialSetPos(position);
}

// The flag serves the whole process and does not count callers: a second start returns true
// without initializing, and a single stop ends Xerces for everybody. After a failed start the flag
// stays unset, so a later call tries again.
bool CDorvoImport::Xerces_StartPlatform() {
    QMutexLocker lock(&g_xercesMutex);
    if (g_xercesStarted)
        return true;
    try {
        xercesc::XMLPlatformUtils::Initialize("it_IT");
    } catch (const xercesc::XMLException&) {
        return false;
    }
    g_xercesStarted = true;
    return true;
}

// Xerces objects have to be destroyed before this call, since they depend on the platform it shuts
// down. Without an earlier start it does nothing and still returns true.
bool CDorvoImport::Xerces_StopPlatform() {
    QMutexLocker lock(&g_xercesMutex);
    if (g_xercesStarted) {
        xercesc::XMLPlatformUtils::Terminate();
        g_xercesStarted = false;
    }
    return true;
}

// Returns the MD5 as 32 uppercase hexadecimal digits, or an empty string after a log line when the
// file cannot be read. An empty file is no failure and has a digest as well.
QString CDorvoImport::DigestFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("- Impossibile calcolare l'impronta del file %1: il file non è leggibile.")
                .arg(path),
            2);
        return QString();
    }
    // The file is read once, through the handle just opened, in blocks.
    CryptoPP::Weak::MD5 md5;
    std::array<char, 32768> block;
    qint64 read = 0;
    // Only the bytes actually read are added, because the last block is usually short: 70000 bytes
    // make two blocks of 32768 and one of 4464, and the next read returns 0 and ends the loop.
    while ((read = file.read(block.data(), qint64(block.size()))) > 0)
        md5.Update(reinterpret_cast<const CryptoPP::byte*>(block.data()), size_t(read));
    // A read error also ends the loop, with a negative count. It must be told from the end of the
    // file, or the digest of a part would pass for that of the whole.
    if (read < 0) {
        Log(QStringLiteral("- Impossibile calcolare l'impronta del file %1: %2").arg(path, file.errorString()), 2);
        return QString();
    }
    std::array<CryptoPP::byte, CryptoPP::Weak::MD5::DIGESTSIZE> digest;
    md5.Final(digest.data());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex().toUpper());
}

int CDorvoImport::FindFile(QString& pattern) const {
    const QFileInfo info(pattern);
    QString name = info.fileName();
    // Windows' "*.*" takes names without an extension too.
    if (name == QLatin1String("*.*"))
        name = QStringLiteral("*");
    QDir dir = info.dir();
    const QStringList found =
        dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    if (found.isEmpty())
        return 0;
    pattern = dir.absoluteFilePath(found.first());
    return 1;
}

// Pads with spaces and never cuts: "abc" with width 5 gets two spaces, while a text longer than
// the width comes back whole, so columns may shift.
QString CDorvoImport::StrSpan(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}

// A code of -1 stands for the current errno, so call this right after the failure, before another
// call changes it. The text ends with a line break.
QString CDorvoImport::GetSystemError(DWORD code) {
    const int error = code == DWORD(-1) ? errno : int(code);
    return QStringLiteral("(%1) %2\n").arg(long(error)).arg(qt_error_string(error));
}

// Returns the full byte count or 0, never a partial count. If 4096 bytes arrive and the file takes
// 4000, the result is 0 and the block counts as failed.
size_t CDorvoImport::WriteCallback(void* data, size_t size, size_t count, QIODevice* file) {
    const qint64 bytes = qint64(size * count);
    if (!file || file->write(static_cast<const char*>(data), bytes) != bytes)
        return 0;
    return size * count;
}

int CDorvoImport::ProgressCallbackDownload(CDorvoImport* procedure, double downloadTotal, double downloadNow,
                                           double, double) {
    if (!procedure)
        return 0;
    // The range is set again at each call, so the bar follows a total that changes during the
    // transfer. The two unnamed figures are those of the upload.
    procedure->ProgressPartialSetRange(0, int(downloadTotal));
    procedure->ProgressPartialSetPos(int(downloadNow));
    // A stopped run breaks the transfer off.
    return procedure->IsStopped() ? 1 : 0;
}

int CDorvoImport::ProgressCallbackUpload(CDorvoImport* procedure, double, double, double uploadTotal,
                                         double uploadNow) {
    if (!procedure)
        return 0;
    procedure->ProgressPartialSetRange(0, int(uploadTotal));
    procedure->ProgressPartialSetPos(int(uploadNow));
    // Nonzero ends the transfer, as in the download callback, so a stop takes effect at the next
    // progress call.
    return procedure->IsStopped() ? 1 : 0;
}

size_t CDorvoImport::ResponseCallback(void* data, size_t size, size_t count, CDorvoImport* procedure) {
    // A stopped run answers 0, the same value WriteCallback gives for a failed block. The data
    // carries no terminating zero that could be relied on, so its length is passed on, and Log
    // masks passwords that the server may echo.
    if (!procedure || procedure->IsStopped())
        return 0;
    procedure->Log(QString::fromUtf8(static_cast<const char*>(data), qsizetype(size * count)), 0);
    return size * count;
}
