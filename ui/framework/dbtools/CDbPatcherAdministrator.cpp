#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CDatabaseDetach.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CDriverTransaction.h"
#include "platform/CSqlStatement.h"
#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <ibase.h>
#include <memory>
#include <vector>

namespace {

QString patchStamp() {
    return CClock::Now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// A script title that names a version: up to four groups of digits.
bool isVersionTitle(const QString& title) {
    static const QRegularExpression re(QStringLiteral("^\\d{1,5}(\\.\\d{1,5}){0,3}$"));
    return re.match(title).hasMatch();
}

// A member name that stays inside the working folder: relative, no "..", no drive.
bool isSafeMemberName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(QChar(0)))
        return false;
    if (name.size() > 1 && name.at(1) == ':')
        return false;
    const QStringList parts = QString(name).replace('\\', '/').split('/');
    for (const QString& p : parts)
        if (p == QLatin1String(".."))
            return false;
    return true;
}

// The SHA-256 of a file, in hexadecimal; empty when it cannot be read.
QString fileDigest(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// How the record of an update archive's run begins while it runs and when it failed; a record
// without either is a run that brought the database to its version.
const QLatin1String kRunning("IN CORSO ");
const QLatin1String kFailed("NON COMPLETATO ");

// One update run at a time on a database, whichever workstation starts it: the run holds the
// row of kRunKey inserted and never committed, by a transaction of a connection of its own. A
// second run's insert of the same row fails at once (no wait) on a key that no committed row
// holds; the engine undoes the insert when the run ends or its connection dies, so that a run
// cut off leaves no lock behind. The row is never seen by any other transaction, and none
// waits on it: one that reads or changes every row of the table passes over it.
const QLatin1String kRunKey("aggiornamento/esecuzione");

class CUpdateRunLock {
public:
    CUpdateRunLock() = default;
    CUpdateRunLock(const CUpdateRunLock&) = delete;
    CUpdateRunLock& operator=(const CUpdateRunLock&) = delete;
    ~CUpdateRunLock() { Release(); }

    // True once the lock is held; else false with the reason, `busy` when another run holds it.
    bool Take(QString& why, bool& busy) {
        busy = false;
        try {
            if (!CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(m_db, QString()))
                throw CDBException(-1, QStringLiteral("Impossibile collegarsi al database."));
        } catch (const CDBException& e) {
            why = e.m_strError;
            return false;
        }
        isc_db_handle connection = CDriverTransaction::ConnectionOf(m_db.Connection());
        static const char kNoWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
        ISC_STATUS_ARRAY status;
        if (!connection || isc_start_transaction(status, &m_transaction, 1, &connection,
                                                 short(sizeof kNoWait), kNoWait) != 0) {
            why = connection ? CDatabase::StatusText(status) : QStringLiteral("connessione non disponibile");
            m_transaction = 0;
            Release();
            return false;
        }
        const QByteArray insert = QByteArrayLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('") +
                                  QByteArray(kRunKey.data()) + QByteArrayLiteral("', 'IN CORSO')");
        if (isc_dsql_execute_immediate(status, &connection, &m_transaction, 0, insert.constData(),
                                       SQL_DIALECT_V6, nullptr) != 0) {
            bool duplicate = false;
            for (const ISC_STATUS* s = status; *s != isc_arg_end; s += 2)
                duplicate =
                    duplicate || (s[0] == isc_arg_gds && (s[1] == isc_unique_key_violation ||
                                                          s[1] == isc_no_dup || s[1] == isc_lock_conflict));
            why = CDatabase::StatusText(status);
            ISC_STATUS_ARRAY ended;
            isc_rollback_transaction(ended, &m_transaction);
            m_transaction = 0;
            // The key taken by a row no one committed: a run holds it.
            if (duplicate) {
                try {
                    busy = !CSqlStatement::Scalar(
                                &m_db, QStringLiteral("SELECT 1 FROM CONFIGURAZIONE WHERE CHIAVE = ?"),
                                {QString(kRunKey)})
                                .isValid();
                } catch (const CDBException& e) {
                    why = e.m_strError;
                }
            }
            Release();
            return false;
        }
        return true;
    }
    void Release() {
        if (m_transaction) {
            ISC_STATUS_ARRAY status;
            isc_rollback_transaction(status, &m_transaction);
            m_transaction = 0;
        }
        m_db.Close();
    }

private:
    CDatabase m_db;
    isc_tr_handle m_transaction = 0;
};

// The digest of the statements that run before each place of a script, bound to its key (the
// script's or the archive's digest and the script's place in it): entry k is what a run that
// stopped before statement k ran.
std::vector<QByteArray> placeDigests(const QString& key,
                                     const QList<CDatabaseBuilder::ScriptStatement>& statements) {
    std::vector<QByteArray> out;
    out.reserve(size_t(statements.size()) + 1);
    QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    out.push_back(digest.toHex());
    for (const CDatabaseBuilder::ScriptStatement& s : statements) {
        digest = QCryptographicHash::hash(digest + s.text.toUtf8(), QCryptographicHash::Sha256);
        out.push_back(digest.toHex());
    }
    return out;
}

// Every *.log of the folder tree, by name.
QStringList logFiles(const QString& folder) {
    QStringList out;
    QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (fi.isDir() && !fi.isSymLink())
            out << logFiles(fi.absoluteFilePath());
        else if (fi.isFile() && fi.fileName().endsWith(QLatin1String(".log")))
            out << fi.absoluteFilePath();
    }
    return out;
}

} // namespace

CDbPatcherAdministrator::CDbPatcherAdministrator() {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    CFirebirdTool::Target t;
    CFirebirdTool::ReadTarget(*registry, t);
    m_strMode = t.mode;
    m_strUser = t.user;
    m_strPassword = t.password;
    m_strDatabase = t.Connect();
    m_strDatabaseFile = t.IsEmbedded() ? t.database : QString();
    m_strLogFolder = t.root + QStringLiteral("/log");
    m_strPackage = ShippedPatchPackage();
    ReadVersion();
}

CDbPatcherAdministrator::~CDbPatcherAdministrator() = default;

QString CDbPatcherAdministrator::ShippedPatchPackage() {
    return QDir::cleanPath(CDataFolder::SchemaFolder() + QStringLiteral("/../pch"));
}

void CDbPatcherAdministrator::AddErrorMessage(const QString& text) {
    m_strError += text + QStringLiteral("\r\n");
}

QString CDbPatcherAdministrator::GetDBVersion(bool* readable) {
    if (readable)
        *readable = false;
    CDatabase db;
    try {
        CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(db, QString());
    } catch (const CDBException&) {
        AddErrorMessage(QStringLiteral("Impossibile determinare la versione del DB"));
        return QString();
    }
    QString version;
    {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT VERSIONE FROM SP_DORVO_GET_VERSION")) && q.next()) {
            version = q.value(0).toString().trimmed();
            if (readable)
                *readable = isVersionTitle(version);
        }
    }
    db.Close();
    return version;
}

bool CDbPatcherAdministrator::ReadVersion() {
    const QString text = GetDBVersion(&m_bVersionRead);
    m_CurrentVer = m_bVersionRead ? CStringVersion(text) : CStringVersion();
    return m_bVersionRead;
}

QString CDbPatcherAdministrator::NewWorkFolder() {
    // The process's id in the name: the next start removes the folder of an upgrade cut off.
    return QDir::tempPath() + QStringLiteral("/HelmarkTmp_") + patchStamp() +
           QStringLiteral("_%1_XXXXXX").arg(QCoreApplication::applicationPid());
}

bool CDbPatcherAdministrator::CheckPatch(const QString& script) {
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly)) {
        AddErrorMessage(QStringLiteral("infile: ") + script + QStringLiteral(": ") + in.errorString());
        return false;
    }
    // Only SQL goes to the database: a command of the script tool (a program started, a file
    // read or written, another database) refuses the whole script before anything runs.
    // The terminator and the character-set and dialect settings are the only ones allowed.
    static const QRegularExpression toolCommand(
        QStringLiteral("^(SHELL|OUTPUT|OUT|INPUT|IN|EDIT|HELP|QUIT|EXIT|SHOW|ADD|COPY|BLOBDUMP|BLOBVIEW|CONNECT|"
                       "(CREATE|DROP)\\s+(DATABASE|SCHEMA)|SET\\s+(?!(NAMES|SQL\\s+DIALECT|AUTODDL|GENERATOR|"
                       "STATISTICS)\\b)\\w+)(\\W|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(in.readAll());
    for (const CDatabaseBuilder::ScriptStatement& s : CDatabaseBuilder::ScriptStatements(text)) {
        if (toolCommand.match(s.text).hasMatch()) {
            AddErrorMessage(QStringLiteral("File \"%1\" rifiutato: la riga %2 contiene un comando di isql (\"%3\"); "
                                           "un file di patch può contenere solo istruzioni SQL.")
                                .arg(QFileInfo(script).fileName())
                                .arg(s.line)
                                .arg(s.text.section(QRegularExpression(QStringLiteral("\\s")), 0, 0).left(40)));
            return false;
        }
    }
    return true;
}

bool CDbPatcherAdministrator::ApplyPatch(const QString& script) {
    const QString digest = fileDigest(script);
    return ApplyScript(script, digest.isEmpty() ? QString() : ResumeKey(digest), false);
}

bool CDbPatcherAdministrator::ApplyScript(const QString& script, const QString& resumeKey, bool keepDone) {
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly)) {
        AddErrorMessage(QStringLiteral("infile: ") + script + QStringLiteral(": ") + in.errorString());
        return false;
    }
    const QList<CDatabaseBuilder::ScriptStatement> statements =
        CDatabaseBuilder::ScriptStatements(QString::fromUtf8(in.readAll()));
    in.close();
    const QString logName = script + QStringLiteral(".log");
    QFile log(logName);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        AddErrorMessage(QStringLiteral("Impossibile scrivere il file di log: ") + logName);
        return false;
    }
    log.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto note = [&log](const QString& text) { log.write(text.toUtf8() + '\n'); };

    // The statements run one by one through a connection of the program, as isql with
    // AUTODDL would run them: the data changes in one transaction, committed by COMMIT and
    // before and after each change of the schema (which the engine makes at commit, so a later
    // statement of the script can use it only then); the first failing statement rolls back
    // what is not committed and stops the script. Each commit also keeps the place the script
    // has reached, so that a run after a failure starts from the first statement not committed.
    static const QRegularExpression ignored(QStringLiteral("^SET\\s+(NAMES|SQL\\s+DIALECT|AUTODDL)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A SELECT of a script lists rows for the log (what a change left for a person to look
    // at): each row a line of its columns, then how many there were.
    static const QRegularExpression listing(QStringLiteral("^SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression schema(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR|"
                       "SET\\s+STATISTICS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    CDatabase db;
    int line = 0;
    try {
        if (!CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(db, QString()))
            throw CDBException(-1, QStringLiteral("Impossibile collegarsi al database."));
        const bool resumable = !resumeKey.isEmpty() && db.Relation(QStringLiteral("CONFIGURAZIONE")).exists;
        // A place is kept with the digest of what ran before it (placeDigests): one the run did
        // not write (changed by hand in the configuration, of another text) skips nothing.
        const std::vector<QByteArray> digests =
            resumable ? placeDigests(resumeKey, statements) : std::vector<QByteArray>();
        qsizetype from = 0;
        if (resumable) {
            const QVariant kept = CSqlStatement::Scalar(
                &db, QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"), {resumeKey});
            if (kept.isValid()) {
                const QStringList parts = kept.toString().trimmed().split(QLatin1Char(' '));
                bool number = false;
                const qsizetype place = parts.size() == 2 ? parts[0].toLongLong(&number) : -1;
                if (!number || place < 0 || place > statements.size() ||
                    parts[1].toLatin1() != digests[size_t(place)]) {
                    const QString refused =
                        QStringLiteral(
                            "Punto di ripresa non valido per il file \"%1\" (chiave %2 della "
                            "configurazione, valore \"%3\"): non corrisponde alle istruzioni già eseguite "
                            "da questo file. Nessuna istruzione è stata eseguita.")
                            .arg(QFileInfo(script).fileName(), resumeKey, kept.toString().trimmed().left(80));
                    note(QStringLiteral("-- ") + refused);
                    log.close();
                    db.Close();
                    AddErrorMessage(refused);
                    QFile::remove(script + QStringLiteral("_ERR.log"));
                    QFile::rename(logName, script + QStringLiteral("_ERR.log"));
                    return false;
                }
                from = place;
            }
            if (from > 0)
                note(QStringLiteral("-- ripreso dall'istruzione %1 di %2: le precedenti sono già state eseguite")
                         .arg(from + 1)
                         .arg(statements.size()));
        }
        // The place reached, written in the transaction that commits the statements before it.
        const auto keepPlace = [&](qsizetype next) {
            if (resumable)
                CSqlStatement::Exec(
                    &db,
                    QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) "
                                   "MATCHING (CHIAVE)"),
                    {resumeKey,
                     QString::number(next) + QLatin1Char(' ') + QString::fromLatin1(digests[size_t(next)])});
        };
        db.BeginTrans();
        for (qsizetype index = from; index < statements.size(); ++index) {
            const CDatabaseBuilder::ScriptStatement& s = statements[index];
            line = s.line;
            note(QStringLiteral("-- riga %1\n%2").arg(s.line).arg(s.text));
            if (ignored.match(s.text).hasMatch())
                continue;
            if (commit.match(s.text).hasMatch() || rollback.match(s.text).hasMatch()) {
                if (!commit.match(s.text).hasMatch()) {
                    db.Rollback();
                    db.BeginTrans();
                }
                keepPlace(index + 1);
                db.CommitTrans();
                db.BeginTrans();
                continue;
            }
            if (schema.match(s.text).hasMatch()) {
                // the data changes before it, then the change alone, each with its place
                keepPlace(index);
                db.CommitTrans();
                db.BeginTrans();
                db.ExecuteSQL(s.text);
                keepPlace(index + 1);
                db.CommitTrans();
                db.BeginTrans();
            } else if (listing.match(s.text).hasMatch()) {
                CSqlStatement rows(&db, s.text);
                rows.Open();
                const QStringList columns = rows.ColumnNames();
                int count = 0;
                while (rows.Next()) {
                    QStringList cells;
                    for (int c = 0; c < columns.size(); ++c) {
                        const QVariant value = rows.Value(c);
                        cells << columns.at(c) + '=' +
                                     (value.isNull() ? QStringLiteral("NULL") : value.toString());
                    }
                    note(QStringLiteral("-- ") + cells.join(QStringLiteral("; ")));
                    ++count;
                }
                note(QStringLiteral("-- righe elencate: %1").arg(count));
            } else {
                db.ExecuteSQL(s.text);
            }
        }
        // Through: its place kept as done for the archive it belongs to, or forgotten.
        if (resumable && keepDone)
            keepPlace(statements.size());
        else if (resumable)
            CSqlStatement::Exec(&db, QStringLiteral("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = ?"), {resumeKey});
        db.CommitTrans();
        note(QStringLiteral("-- eseguito"));
    } catch (const CDBException& e) {
        note(QStringLiteral("-- Statement failed, errore alla riga %1:\n%2").arg(line).arg(e.m_strError));
        log.close();
        if (db.IsInTransaction()) {
            try {
                db.Rollback();
            } catch (const CDBException&) {
            }
        }
        db.Close();
        AddErrorMessage(QStringLiteral("File <%1> errore alla linea: %2\n%3").arg(script).arg(line).arg(e.m_strError));
        QFile::remove(script + QStringLiteral("_ERR.log"));
        QFile::rename(logName, script + QStringLiteral("_ERR.log"));
        return false;
    }
    db.Close();
    return true;
}

bool CDbPatcherAdministrator::ZipPatchLogFiles(const QString& archive, const QString& folder) {
    QDir().mkpath(QFileInfo(archive).absolutePath());
    CZipper zip;
    if (!zip.OpenZip(archive)) {
        AddErrorMessage(QStringLiteral("Impossibile aprire il file compresso: %1").arg(archive));
        return false;
    }
    for (const QString& file : logFiles(folder))
        if (!zip.AddFileToZip(file))
            AddErrorMessage(QStringLiteral("Impossibile aggiungere/comprimere il file: %1").arg(file));
    const bool closed = zip.CloseZip();
    QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner);
    return closed;
}

bool CDbPatcherAdministrator::FinishRun(const QString& workFolder, const QString& name) {
    bool ok = true;
    // Two runs within one second keep both archives.
    QString archive = name;
    for (int n = 2; QFileInfo::exists(archive); ++n)
        archive = name.left(name.size() - 4) + QStringLiteral("_%1.zip").arg(n);
    if (!ZipPatchLogFiles(archive, workFolder)) {
        AddErrorMessage(QStringLiteral("Impossibile creare l'archivio dei file di log"));
        ok = false;
    }
    if (!QDir(workFolder).removeRecursively()) {
        AddErrorMessage(QStringLiteral("Impossibile eliminare i file temporanei"));
        ok = false;
    }
    return ok;
}

namespace {

// Why the package's scripts could not be extracted into a folder of the temporary folder
// `folder`: its disk without room for `needed` bytes (and a little more), named; else the plain
// failure.
QString extractionFailure(const QString& folder, qint64 needed) {
    const QString full = CFirebirdTool::ShortFolder({folder}, needed + 1024 * 1024);
    if (full.isEmpty())
        return QStringLiteral("Impossibile estrarre i file di patch.");
    return CFirebirdTool::DiskFullMessage(
        full, QStringLiteral("Impossibile estrarre i file di patch nella cartella "
                             "temporanea: l'aggiornamento non è stato eseguito e la "
                             "base dati non è stata modificata."));
}

} // namespace

int CDbPatcherAdministrator::PatchDB() {
    QTemporaryDir work(NewWorkFolder());
    if (!work.isValid()) {
        AddErrorMessage(extractionFailure(QDir::tempPath(), 0));
        return 0;
    }
    // The package's scripts, by bare name; a member that is not a plain .sql file is left.
    CUnzipper zip;
    QList<CUnzipper::Member> members;
    if (!zip.OpenZip(m_strPackage) || !zip.Members(members)) {
        AddErrorMessage(QStringLiteral("Impossibile estrarre i file di patch."));
        return 0;
    }
    // Room for the scripts in the temporary folder before any is extracted.
    qint64 needed = 0;
    for (const CUnzipper::Member& m : std::as_const(members))
        if (!m.isLink && !m.isFolder && m.name.endsWith(QLatin1String(".sql")))
            needed += m.size;
    if (!CFirebirdTool::ShortFolder({work.path()}, needed + 1024 * 1024).isEmpty()) {
        AddErrorMessage(extractionFailure(QDir::tempPath(), needed));
        return 0;
    }
    QList<QPair<CStringVersion, QString>> scripts;
    for (int i = 0; i < members.size(); ++i) {
        const CUnzipper::Member& m = members[i];
        const QString name = QFileInfo(m.name).fileName();
        if (m.isLink || m.isFolder || !name.endsWith(QLatin1String(".sql")))
            continue;
        const QString title = name.left(name.size() - 4);
        if (!isVersionTitle(title)) {
            AddErrorMessage(QStringLiteral("Il file di patch %1 non porta il nome di una versione.").arg(name));
            return 0;
        }
        if (!zip.ExtractMember(i, work.path() + '/' + name)) {
            AddErrorMessage(extractionFailure(QDir::tempPath(), m.size));
            return 0;
        }
        scripts.append({CStringVersion(title), title});
    }
    zip.CloseZip();
    // Version order: 1.9.0.0 before 1.10.0.0.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    bool ok = true;
    for (const auto& script : std::as_const(scripts))
        if (!CheckPatch(work.path() + '/' + script.second + QStringLiteral(".sql")))
            ok = false;
    {
        CDatabaseDetach detach(m_strDatabaseFile);
        if (ok && !m_bVersionRead && !ReadVersion()) {
            AddErrorMessage(QStringLiteral("Versione del DB non leggibile: nessun file di patch eseguito."));
            ok = false;
        }
        for (int i = 0; ok && i < scripts.size(); ++i) {
            const CStringVersion& version = scripts[i].first;
            if (!(version > m_CurrentVer))
                continue;
            // Never past the target version.
            if (m_NextVer.IsValid() && (!(m_NextVer > m_CurrentVer) || version > m_NextVer))
                break;
            const QString& title = scripts[i].second;
            if (!ApplyPatch(work.path() + '/' + title + QStringLiteral(".sql"))) {
                AddErrorMessage(QStringLiteral("Impossibile eseguire il file di patch: %1").arg(title));
                ok = false;
                break;
            }
            if (!ReadVersion()) {
                AddErrorMessage(QStringLiteral("Versione del DB non leggibile dopo il file di patch: %1").arg(title));
                ok = false;
            } else if (m_CurrentVer != version) {
                // A script must raise the version to its own, or it would run again.
                AddErrorMessage(
                    QStringLiteral("Il file di patch %1 non ha portato il DB alla versione %1").arg(title));
                ok = false;
            }
        }
        // Success means the database is at the version asked for, not only that no script failed.
        if (ok && m_NextVer.IsValid() && m_CurrentVer != m_NextVer) {
            AddErrorMessage(QStringLiteral("Il DB è alla versione %1: nessun file di patch lo porta alla versione %2.")
                                .arg(m_CurrentVer.GetStrVersion(), m_NextVer.GetStrVersion()));
            ok = false;
        }
    }
    ok = FinishRun(work.path(), m_strLogFolder + QStringLiteral("/pchlogs_") + patchStamp() + QStringLiteral(".zip")) &&
         ok;
    return ok ? 1 : 0;
}

int CDbPatcherAdministrator::PatchDBFromSql(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        AddErrorMessage(QStringLiteral("Impossibile trovare il file ") + path);
        return 0;
    }
    QTemporaryDir work(NewWorkFolder());
    const QString copy = work.path() + '/' + QFileInfo(path).fileName();
    if (!work.isValid() || !QFile::copy(path, copy)) {
        AddErrorMessage(QStringLiteral("pdbsql: ") + copy);
        return 0;
    }
    bool ok = CheckPatch(copy);
    if (ok) {
        CDatabaseDetach detach(m_strDatabaseFile);
        ok = ApplyPatch(copy);
        ReadVersion();
    }
    if (!ok)
        AddErrorMessage(QStringLiteral("Impossibile eseguire il file di patch"));
    const QString archive = m_strLogFolder + QStringLiteral("/LOG_") + patchStamp() + '_' +
                            QFileInfo(path).fileName().replace('.', '_') + QStringLiteral(".zip");
    ok = FinishRun(work.path(), archive) && ok;
    return ok ? 1 : 0;
}

int CDbPatcherAdministrator::PatchDBFromZip(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        AddErrorMessage(QStringLiteral("Impossibile trovare il file ") + path);
        return 0;
    }
    CUnzipper zip;
    QList<CUnzipper::Member> members;
    if (!zip.OpenZip(path) || !zip.Members(members)) {
        AddErrorMessage(QStringLiteral("Impossibile aprire il file compresso"));
        return 0;
    }
    // The whole archive is refused before anything is extracted when one member could
    // reach outside the working folder.
    for (const CUnzipper::Member& m : members)
        if (m.isLink || !isSafeMemberName(m.name)) {
            AddErrorMessage(QStringLiteral("Archivio di patch rifiutato: il file \"%1\" ha un percorso non ammesso.")
                                .arg(m.name));
            return 0;
        }
    QTemporaryDir work(NewWorkFolder());
    if (!work.isValid()) {
        AddErrorMessage(QStringLiteral("Impossibile estrarre il file di patch"));
        return 0;
    }
    const QString root = QDir(work.path()).canonicalPath();
    // Every script is extracted and checked before the first one runs; they run in the
    // archive's order.
    bool ok = true;
    QStringList targets;
    for (int i = 0; ok && i < members.size(); ++i) {
        const CUnzipper::Member& m = members[i];
        if (m.isFolder || !m.name.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            continue;
        const QString target = QDir::cleanPath(root + '/' + QString(m.name).replace('\\', '/'));
        if (!target.startsWith(root + '/') || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath().startsWith(root) ||
            !zip.ExtractMember(i, target)) {
            AddErrorMessage(QStringLiteral("Impossibile estrarre il file di patch"));
            ok = false;
            break;
        }
        targets << target;
    }
    for (const QString& target : std::as_const(targets))
        if (ok && !CheckPatch(target))
            ok = false;
    // An update archive done once is never run again; a failed or interrupted run of it is. One
    // update run at a time: while another workstation's run holds the lock, this one is refused
    // and writes nothing, not even the record of that run.
    const bool update = !m_strUpdateDigest.isEmpty();
    CUpdateRunLock runLock;
    if (ok && update) {
        QString why;
        bool busy = false;
        if (!runLock.Take(why, busy)) {
            AddErrorMessage(
                busy ? QStringLiteral("Un aggiornamento del DB è in corso su un'altra postazione: l'archivio "
                                      "di patch non viene eseguito. Riprovare quando è terminato.")
                     : QStringLiteral("Impossibile registrare l'esecuzione dell'archivio di patch: ") + why);
            ok = false;
        }
    }
    if (ok && update && !RecordUpdateRun())
        ok = false;
    else if (ok) {
        // Each script goes on where a failed run of this archive left it; its place is kept as
        // done until the whole archive is through, so that a script that ran is not run again.
        const QString digest = update ? m_strUpdateDigest : fileDigest(path);
        const QString places = digest.isEmpty() ? QString() : ResumeKey(digest) + QLatin1Char('/');
        const int errorsBefore = int(m_strError.size());
        const QString from = m_CurrentVer.GetStrVersion();
        {
            CDatabaseDetach detach(m_strDatabaseFile);
            for (int i = 0; i < targets.size(); ++i)
                if (!ApplyScript(targets[i], places.isEmpty() ? QString() : places + QString::number(i), true)) {
                    ok = false;
                    break;
                }
            ReadVersion();
            if (ok && m_NextVer.IsValid() && m_CurrentVer != m_NextVer) {
                AddErrorMessage(QStringLiteral("L'archivio di patch ha lasciato il DB alla versione %1 invece di "
                                               "portarlo alla versione %2.")
                                    .arg(m_CurrentVer.GetStrVersion(), m_NextVer.GetStrVersion()));
                ok = false;
            }
            if (ok && !places.isEmpty())
                ForgetResume(places);
        }
        if (update)
            RecordUpdateEnd(ok, m_strError.mid(errorsBefore).trimmed(), from);
    }
    runLock.Release();
    zip.CloseZip();
    const QString archive = m_strLogFolder + QStringLiteral("/LOG_") + patchStamp() + '_' +
                            QFileInfo(path).fileName().replace('.', '_') + QStringLiteral(".zip");
    ok = FinishRun(work.path(), archive) && ok;
    return ok ? 1 : 0;
}

QString CDbPatcherAdministrator::UpdateRunKey(const QString& digest) {
    return QStringLiteral("aggiornamento/archivio/") + digest.toLower();
}

bool CDbPatcherAdministrator::IsUpdateDue(const CStringVersion& target) {
    if (!m_bVersionRead && !ReadVersion())
        return true; // the run says why
    return target > m_CurrentVer;
}

QString CDbPatcherAdministrator::ResumeKey(const QString& digest) {
    return QStringLiteral("aggiornamento/ripresa/") + digest.toLower();
}

bool CDbPatcherAdministrator::RecordUpdateRun() {
    const QString key = UpdateRunKey(m_strUpdateDigest);
    const QString running = kRunning + CClock::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                            QStringLiteral(", dalla versione %1 alla versione %2")
                                .arg(m_CurrentVer.GetStrVersion(), m_NextVer.GetStrVersion());
    CDatabase db;
    try {
        if (!CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(db, QString()))
            throw CDBException(-1, QStringLiteral("Impossibile collegarsi al database."));
        const QVariant record = CSqlStatement::Scalar(
            &db, QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"), {key});
        const QString when = record.toString().trimmed();
        if (!record.isValid()) {
            // The key is the table's: a second run that got here as well fails on it.
            CSqlStatement::Exec(&db, QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?)"),
                                {key, running});
        } else if (when.startsWith(kFailed) || when.startsWith(kRunning)) {
            // A failed or interrupted run: this one takes it over, unless another took it first.
            if (CSqlStatement::Exec(&db, QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = ? WHERE CHIAVE = ? AND "
                                                        "VALORE = ?"),
                                    {running, key, record}) != 1)
                throw CDBException(-1, QStringLiteral("un'altra esecuzione dell'archivio è in corso."));
        } else {
            db.Close();
            AddErrorMessage(QStringLiteral("L'archivio di patch è già stato eseguito su questo DB (%1): non viene "
                                           "eseguito di nuovo.")
                                .arg(when));
            return false;
        }
    } catch (const CDBException& e) {
        db.Close();
        AddErrorMessage(QStringLiteral("Impossibile registrare l'esecuzione dell'archivio di patch: ") + e.m_strError);
        return false;
    }
    db.Close();
    return true;
}

void CDbPatcherAdministrator::RecordUpdateEnd(bool done, const QString& reason, const QString& from) {
    const QString now = CClock::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString value = done ? now + QStringLiteral(", dalla versione %1 alla versione %2").arg(from, m_NextVer.GetStrVersion())
                         : kFailed + now + QStringLiteral(": ") + QString(reason).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    value.truncate(255);
    CDatabase db;
    try {
        if (!CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(db, QString()))
            throw CDBException(-1, QStringLiteral("Impossibile collegarsi al database."));
        CSqlStatement::Exec(&db,
                            QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) "
                                           "MATCHING (CHIAVE)"),
                            {UpdateRunKey(m_strUpdateDigest), value});
    } catch (const CDBException& e) {
        AddErrorMessage(QStringLiteral("Impossibile registrare l'esito dell'archivio di patch: ") + e.m_strError);
    }
    db.Close();
}

void CDbPatcherAdministrator::ForgetResume(const QString& prefix) {
    CDatabase db;
    try {
        if (!CApplicationAdministrator::GetInstance()->GetConnection()->ConnectDatabase(db, QString()))
            throw CDBException(-1, QStringLiteral("Impossibile collegarsi al database."));
        if (db.Relation(QStringLiteral("CONFIGURAZIONE")).exists)
            CSqlStatement::Exec(&db, QStringLiteral("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH ?"), {prefix});
    } catch (const CDBException& e) {
        // the places left over are those of a run that is through: a later run finds nothing to do there
        AddErrorMessage(QStringLiteral("Impossibile eliminare i punti di ripresa dell'archivio di patch: ") +
                        e.m_strError);
    }
    db.Close();
}

int CDbPatcherAdministrator::PatchDBFromUpdate(const QString& path, const CStringVersion& target) {
    if (!target.IsValid()) {
        AddErrorMessage(QStringLiteral("L'archivio di patch non indica la versione a cui porta il DB."));
        return 0;
    }
    if (!m_bVersionRead && !ReadVersion()) {
        AddErrorMessage(QStringLiteral("Versione del DB non leggibile: nessun file di patch eseguito."));
        return 0;
    }
    if (!(target > m_CurrentVer))
        return 1;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        AddErrorMessage(QStringLiteral("Impossibile trovare il file ") + path);
        return 0;
    }
    file.close();
    m_strUpdateDigest = QString::fromLatin1(hash.result().toHex());
    const CStringVersion before = m_NextVer;
    m_NextVer = target;
    const int result = PatchDBFromZip(path);
    m_NextVer = before;
    m_strUpdateDigest.clear();
    return result;
}
