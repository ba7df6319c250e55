#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/dbtools/CDatabaseDetach.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/dbtools/CRestoredCopyCheck.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CDataFolder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/MessageBox.h"
#include "prodb/CStringVersion.h"
#include "prodb/CUnzipper.h"
#include "prodb/ProgramVersion.h"
#include "prodb/CZipper.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include "platform/CDatabaseBuilder.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kToolTimeoutMs = 600000;

const QString kGbakNotStarted = QStringLiteral(
    "Errore durante la copia dei dati.\nImpossibile avviare il programma gbak dal percorso:\n\n<font color='red'>%1</font>");
const QString kGbakWaitFailed =
    QStringLiteral("Errore durante la copia dei dati.\nImpossibile determinare il risultato dell'esecuzione di "
                   "gbak.\ngbak è stato eseguito dal percorso:\n\n<font color='red'>%1</font>");
const QString kGbakRestoreNotStarted =
    QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile determinare il risultato dell'esecuzione di "
                   "gbak.\ngbak è stato eseguito dal percorso:\n\n<font color='red'>%1</font>");
const QString kGfixNotStarted =
    QStringLiteral("Errore durante l'impostazione della modalità di accesso della base dati.\nImpossibile avviare il "
                   "programma gfix dal percorso:\n\n<font color='red'>%1</font>");
const QString kGfixWaitFailed =
    QStringLiteral("Errore durante l'impostazione della modalità di accesso della base dati.\nImpossibile determinare "
                   "il risultato dell'esecuzione di gfix.\ngfix è stato eseguito dal percorso:\n\n<font "
                   "color='red'>%1</font>");

QString notFound(const QString& tool) {
    return QStringLiteral("il programma %1 non è stato trovato nel PATH").arg(tool);
}

QString stamp() {
    return CClock::Now().toString(QStringLiteral("yyyy_MM_dd-HH_mm_ss"));
}

// "dir/name" + suffix + ".ext" for a database path.
QString besideDatabase(const QString& database, const QString& suffix) {
    const QFileInfo fi(database);
    QString dir = database.left(database.size() - fi.fileName().size());
    const QString ext = fi.suffix();
    const QString base = ext.isEmpty() ? fi.fileName() : fi.fileName().left(fi.fileName().size() - ext.size() - 1);
    return dir + base + suffix + (ext.isEmpty() ? QString() : '.' + ext);
}

// Waits until a file (or a folder's entries) is on the disk; false when it cannot be.
bool syncToDisk(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path.isEmpty() ? QStringLiteral(".") : path).constData(),
                          (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

} // namespace

CBackupAdministrator::CBackupAdministrator() {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    CFirebirdTool::Target t;
    CFirebirdTool::ReadTarget(*registry, t);
    m_strMode = t.mode;
    m_strRootDir = t.root;
    m_strHost = t.host;
    m_strDatabase = t.database;
    m_strLogin = t.user;
    m_strPassword = t.password;
    // The tools come from the PATH in every mode (the installed Firebird's, never the
    // program's or the current folder).
    m_strGbakPath = CFirebirdTool::Find(QStringLiteral("gbak"));
    m_strGfixPath = CFirebirdTool::Find(QStringLiteral("gfix"));
    QString minimum;
    registry->GetApplicationStringValue(QStringLiteral("spaziominimomb"), minimum);
    bool ok = false;
    const qint64 mb = minimum.trimmed().toLongLong(&ok);
    m_iMinFreeBytes = (ok && mb >= 0 ? mb : 64) * 1024 * 1024;
}

QStringList CBackupAdministrator::SpaceFolders(bool backupFolder) const {
    QStringList folders{CFirebirdTool::LockFolder()};
    if (m_strHost.isEmpty() && !m_strDatabase.isEmpty())
        folders << QFileInfo(m_strDatabase).absolutePath();
    if (backupFolder && !m_bRemoto && !m_strBkpFile.isEmpty())
        folders << QFileInfo(m_strBkpFile).absolutePath();
    return folders;
}

QString CBackupAdministrator::DiskSpaceShortage(bool backupFolder) const {
    return CFirebirdTool::DiskSpaceShortage(SpaceFolders(backupFolder), m_iMinFreeBytes);
}

QString CBackupAdministrator::RanOutOfRoom(bool backupFolder, const QString& alsoFolder) const {
    // The folder the work writes to is named first (the lock folder lies on its disk, mostly).
    QStringList folders;
    if (!alsoFolder.isEmpty())
        folders << alsoFolder;
    const QStringList written = SpaceFolders(backupFolder);
    for (qsizetype i = written.size() - 1; i >= 0; --i)
        folders << written[i];
    // A disk that ran out of room during the work has next to nothing left (the check before
    // asked for the margin).
    const QString cut = CFirebirdTool::ShortFolder(folders, 1024 * 1024);
    if (!cut.isEmpty())
        return cut;
    // The engine's words in the log, when the room came back since (a partial file removed).
    QFile log(m_strLogFile);
    if (log.open(QIODevice::ReadOnly)) {
        const qint64 size = log.size();
        if (size > CFirebirdTool::kOutputLimit)
            log.seek(size - CFirebirdTool::kOutputLimit);
        const QByteArray tail = log.readAll();
        if (tail.contains("No space left on device") || tail.contains("Disk quota exceeded"))
            return folders.first();
    }
    return QString();
}

QString CBackupAdministrator::KeptDatabasesNote() const {
    if (!m_strHost.isEmpty() || m_strDatabase.isEmpty())
        return QString();
    const QFileInfo database(m_strDatabase);
    const QFileInfo kept(besideDatabase(m_strDatabase, QStringLiteral("-sostituito-")));
    const QRegularExpression name(
        '^' + QRegularExpression::escape(kept.completeBaseName()) +
        QStringLiteral("\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d") +
        QRegularExpression::escape(kept.suffix().isEmpty() ? QString() : '.' + kept.suffix()) + '$');
    int count = 0;
    qint64 bytes = 0;
    for (const QFileInfo& entry :
         QDir(database.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (!name.match(entry.fileName()).hasMatch())
            continue;
        ++count;
        bytes += entry.size();
    }
    if (count == 0)
        return QString();
    return QStringLiteral(
               "Le basi dati sostituite dai ripristini (%1, in tutto %2 MB) sono conservate fuori linea "
               "nella cartella:\n\n<b>%3</b>\n\nSe non servono più, eliminarle libera spazio su disco.")
        .arg(count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 file").arg(count))
        .arg((bytes + 1024 * 1024 - 1) / (1024 * 1024))
        .arg(database.absolutePath());
}

CBackupAdministrator::~CBackupAdministrator() = default;

QString CBackupAdministrator::Connect(const QString& path) const {
    return m_strHost.isEmpty() ? path : m_strHost + ':' + path;
}

QString CBackupAdministrator::ServiceManager() const {
    return m_strHost + QStringLiteral(":service_mgr");
}

QString CBackupAdministrator::GetFileDir(const QString& path) {
    const qsizetype slash = qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString CBackupAdministrator::GetLocalDBBackupDir() const {
    QString root = m_strRootDir.isEmpty() ? CDataFolder::Path() : m_strRootDir;
    if (!root.endsWith('/'))
        root += '/';
    const QString dir = root + QStringLiteral("DBBackup/");
    QDir().mkpath(dir);
    // No fall-back to the current folder: a backup goes where the user can find it.
    return dir;
}

QString CBackupAdministrator::GetDBBackupFilename(bool bCompressed) const {
    const QString name = QFileInfo(m_strDatabase).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    QString base = dot < 0 ? name : name.left(dot) + '_' + name.mid(dot + 1);
    return base + '-' + stamp() + (bCompressed ? QStringLiteral(".fbz") : QStringLiteral(".fbk"));
}

QString CBackupAdministrator::UncheckedFileNote(const QString& file) {
    if (file.trimmed().isEmpty() || QFileInfo(file).suffix().compare(QLatin1String("fbz"), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("Attenzione: file non verificabile. Un backup non compresso (.fbk) non ha un codice di "
                          "controllo (CRC) come il file compresso (.fbz): un suo danno emerge solo durante il "
                          "ripristino.");
}

void CBackupAdministrator::NewBkpFilename(bool bCompressed, bool bKeepLast) {
    if (!bKeepLast)
        m_strLastBkp.clear();
    QString folder;
    if (m_bRemoto) {
        folder = GetFileDir(m_strDatabase);
    } else {
        folder = GetFileDir(m_strLastBkp.isEmpty() ? m_strDatabase : m_strLastBkp);
        if (m_strLastBkp.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = GetLocalDBBackupDir();
    }
    SetBkpFilename(folder + GetDBBackupFilename(bCompressed));
}

void CBackupAdministrator::SetBkpFilename(const QString& name) {
    m_strBkpFile = name;
    m_strWorkFile.clear();
    if (m_bRemoto) {
        // gbak on the server writes the plain backup: remote backups are never compressed.
        m_strBkpFile.replace(QStringLiteral(".fbz"), QStringLiteral(".fbk"), Qt::CaseInsensitive);
        m_bCompressed = false;
        return;
    }
    const QFileInfo fi(name);
    m_bCompressed = fi.suffix().compare(QLatin1String("fbz"), Qt::CaseInsensitive) == 0;
    // The plain backup's name: the member of an archive.
    m_strWorkFile = fi.completeBaseName() + '.' + (m_bCompressed ? QStringLiteral("fbk") : fi.suffix());
}

const QString& CBackupAdministrator::GetLastBkpFilename() {
    GetLastBkpInfo();
    return m_strLastBkp;
}

void CBackupAdministrator::GetLastBkpInfo() {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    QString remote;
    registry->GetApplicationStringValue(QStringLiteral("lastbackup"), m_strLastBkp);
    registry->GetApplicationStringValue(QStringLiteral("remotebackup"), remote);
    m_bRemoto = remote.left(1) == QLatin1String("1");
}

QString CBackupAdministrator::NextLogFilename() const {
    // Logs stay on this machine, also for a remote operation (the server's folder may not
    // be reachable from here).
    QString root = m_strRootDir.isEmpty() ? CDataFolder::Path() : m_strRootDir;
    const QString folder = root + QStringLiteral("/log/");
    const QFileInfo fi(m_strBkpFile);
    return folder + fi.completeBaseName() + '_' + (m_bCompressed ? QStringLiteral("fbz") : fi.suffix()) +
           '-' + (m_bRestore ? QStringLiteral("restore") : QStringLiteral("backup")) +
           (m_bRemoto ? QStringLiteral("_remoto") : QString()) + QStringLiteral(".log");
}

void CBackupAdministrator::CreateLogFilename() {
    m_strLogFile = NextLogFilename();
    QDir().mkpath(QFileInfo(m_strLogFile).absolutePath());
}

void CBackupAdministrator::AppendLog(const QByteArray& text) {
    if (text.isEmpty() || m_strLogFile.isEmpty())
        return;
    QFile f(m_strLogFile);
    if (f.open(QIODevice::Append)) {
        f.write(text);
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

void CBackupAdministrator::ShowError(const QString& text, const QString& detail) {
    QString message = text;
    if (!detail.isEmpty())
        message += QStringLiteral("\n\n<b>Errore riportato dal sistema:</b>\n\n<font color='red'><b>") + detail +
                   QStringLiteral("</b></font>");
    AfxMessageBox(message, MB_ICONERROR);
}

void CBackupAdministrator::WriteBookkeeping(bool restore) {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    const QString flag = m_bRemoto ? QStringLiteral("1") : QStringLiteral("0");
    if (restore) {
        registry->SetApplicationStringValue(QStringLiteral("lastrestore"), m_strBkpFile);
        registry->SetApplicationStringValue(QStringLiteral("remoterestore"), flag);
    } else {
        m_strLastBkp = m_strBkpFile;
        registry->SetApplicationStringValue(QStringLiteral("lastbackup"), m_strBkpFile);
        registry->SetApplicationStringValue(QStringLiteral("remotebackup"), flag);
    }
}

int CBackupAdministrator::RunGfix(const QStringList& arguments, QByteArray* output) {
    if (m_strGfixPath.isEmpty()) {
        ShowError(kGfixNotStarted.arg(QStringLiteral("gfix")), notFound(QStringLiteral("gfix")));
        return -1;
    }
    const CFirebirdTool::Result r = CFirebirdTool::Run(
        m_strGfixPath, arguments, CFirebirdTool::Environment(m_strLogin, m_strPassword), kToolTimeoutMs);
    AppendLog(r.output);
    if (output)
        *output = r.output;
    if (!r.started) {
        ShowError(kGfixNotStarted.arg(m_strGfixPath), QStringLiteral("avvio non riuscito"));
        return -1;
    }
    if (!r.finished) {
        ShowError(kGfixWaitFailed.arg(m_strGfixPath), QStringLiteral("tempo di attesa scaduto"));
        return -1;
    }
    return r.exitCode;
}

bool CBackupAdministrator::RunGbak(const QStringList& arguments, CFirebirdTool::Result& r,
                                   const CFirebirdTool::Sink& sink, const CFirebirdTool::Source& source) {
    r = CFirebirdTool::Run(m_strGbakPath, arguments, CFirebirdTool::Environment(m_strLogin, m_strPassword),
                           kToolTimeoutMs, sink, source);
    AppendLog(r.output);
    if (!r.started) {
        ShowError((m_bRestore ? kGbakRestoreNotStarted : kGbakNotStarted).arg(m_strGbakPath),
                  QStringLiteral("avvio non riuscito"));
        return false;
    }
    if (!r.finished && !r.streamFailed) {
        ShowError(kGbakWaitFailed.arg(m_strGbakPath), QStringLiteral("tempo di attesa scaduto"));
        return false;
    }
    return true;
}

void CBackupAdministrator::ShowGbakFailed(int exitCode) {
    ShowError(QStringLiteral("Errore durante la copia dei dati.\ngbak ha terminato con errori (codice %1).\n"
                             "Dettagli nel file di log:\n\n<font color='red'>%2</font>")
                  .arg(exitCode)
                  .arg(m_strLogFile));
}

int CBackupAdministrator::CopyReadyOnServer(const QString& copy) {
    m_strRestoredCopy = copy;
    WriteBookkeeping(true);
    AfxMessageBox(QStringLiteral("La base dati non è stata modificata: il ripristino è stato verificato e salvato "
                                 "sul server accanto alla base dati:\n\n<b>%1</b>\n\nPer usarlo, sostituire il file "
                                 "della base dati con questo sul server, quando nessun utente è collegato.")
                      .arg(copy),
                  MB_ICONINFORMATION);
    return RestoreCopyReady;
}

void CBackupAdministrator::ShowCopyNotValid() {
    ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nLa copia ripristinata non ha superato la "
                             "verifica.\nLa base dati non è stata modificata. Dettagli nel file di log:\n\n"
                             "<font color='red'>%1</font>")
                  .arg(m_strLogFile));
}

bool CBackupAdministrator::ShutdownDB(bool bShutdown) {
    QStringList args;
    if (bShutdown)
        args << QStringLiteral("-shut") << QStringLiteral("full") << QStringLiteral("-attach") << QStringLiteral("0");
    else
        args << QStringLiteral("-online");
    args << Connect(m_strDatabase);
    return RunGfix(args) == 0;
}

bool CBackupAdministrator::Validate(const QString& connect) {
    QByteArray output;
    const int rc = RunGfix({QStringLiteral("-v"), QStringLiteral("-full"), connect}, &output);
    return rc == 0 && !output.toLower().contains("error");
}

int CBackupAdministrator::Backup() {
    if (m_bRestore)
        return 0;
    CreateLogFilename();
    QFile::remove(m_strLogFile);
    if (m_strGbakPath.isEmpty()) {
        ShowError(kGbakNotStarted.arg(QStringLiteral("gbak")), notFound(QStringLiteral("gbak")));
        return 0;
    }
    // Not on a full disk: the program detaches and attaches again around gbak.
    if (const QString shortage = DiskSpaceShortage(true); !shortage.isEmpty()) {
        AppendLog(shortage.toUtf8() + '\n');
        ShowError(shortage);
        return 0;
    }
    return m_bRemoto ? BackupRemote() : BackupLocal();
}

int CBackupAdministrator::BackupRemote() {
    CFirebirdTool::Result r;
    if (!RunGbak({QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-y"), m_strLogFile,
                  QStringLiteral("-se"), ServiceManager(), m_strDatabase, m_strBkpFile},
                 r))
        return 0;
    if (r.exitCode != 0) {
        ShowGbakFailed(r.exitCode);
        return 0;
    }
    if (m_bVerify && !VerifyBackup())
        return 0;
    WriteBookkeeping(false);
    return 1;
}

int CBackupAdministrator::BackupLocal() {
    const QFileInfo target(m_strBkpFile);
    // The backup is written under a temporary name beside its place and takes its name only
    // when whole: a failed backup leaves no good-looking file.
    // The process's id in the name lets the next start tell a partial file of a backup that was
    // cut off from one still at work.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".%1.XXXXXX").arg(::getpid()));
    if (!part.open()) {
        ShowError(QStringLiteral("Errore (003 openzip): impossibile aprire il file compresso:\n %1\ndurante il "
                                 "backup dei dati.")
                      .arg(m_strBkpFile));
        return 0;
    }
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    CZipper zip;
    qint64 written = 0;
    if (m_bCompressed) {
        if (!zip.OpenZip(part.fileName()) || !zip.OpenMember(m_strWorkFile, 1, true)) {
            ShowError(QStringLiteral("Errore (003 openzip): impossibile aprire il file compresso:\n %1\ndurante il "
                                     "backup dei dati.")
                          .arg(m_strBkpFile));
            return 0;
        }
    }
    const auto sink = [&](const char* data, qint64 n) {
        written += n;
        return m_bCompressed ? zip.WriteMember(data, n) : part.write(data, n) == n;
    };

    CFirebirdTool::Result r;
    QString full; // the folder whose disk ran out of room, when that cut the backup off
    {
        CDatabaseDetach detach(m_strHost.isEmpty() ? m_strDatabase : QString());
        const bool ran = RunGbak({QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-y"), m_strLogFile,
                                  Connect(m_strDatabase), QStringLiteral("stdout")},
                                 r, sink);
        if (!ran || r.exitCode != 0 || r.streamFailed) {
            // A backup cut off (a full disk, most often) gives its room back before the program
            // attaches again: the engine needs some for its lock files.
            full = RanOutOfRoom(true, target.absolutePath());
            if (m_bCompressed) {
                zip.CloseMember();
                zip.CloseZip();
            }
            part.remove();
        }
        if (!ran)
            return 0;
    }
    bool whole = !r.streamFailed && written > 0;
    if (m_bCompressed) {
        whole = zip.CloseMember() && whole;
        whole = zip.CloseZip() && whole;
        // The archive's directory must name the one member with every byte gbak wrote.
        CUnzipper check;
        QList<CUnzipper::Member> members;
        whole = whole && check.OpenZip(part.fileName()) && check.Members(members) && members.size() == 1 &&
                members.first().size == written;
    } else {
        whole = part.flush() && whole;
    }
    if (r.exitCode != 0 || !whole) {
        if (full.isEmpty())
            full = RanOutOfRoom(true, target.absolutePath());
        if (!full.isEmpty())
            ShowError(CFirebirdTool::DiskFullMessage(
                full,
                QStringLiteral(
                    "Il backup non è stato completato per mancanza di spazio: il file incompleto è stato "
                    "eliminato e la base dati non è stata modificata.")));
        else if (r.exitCode == 0 || r.streamFailed)
            ShowError(QStringLiteral("Errore (004 addfiletozip): impossibile aggiungere il file: \n%1\n"
                                     "all'archivio:\n%2\ndurante il backup dei dati.")
                          .arg(m_strWorkFile, m_strBkpFile));
        else
            ShowGbakFailed(r.exitCode);
        return 0;
    }
    if (!QFileInfo::exists(m_strLogFile)) {
        ShowError(QStringLiteral("Errore (005 findfile): impossibile trovare il file di log file:\n%1\ngenerato "
                                 "durante il backup dei dati.")
                      .arg(m_strLogFile));
        return 0;
    }
    part.close();
    // The backup is kept read-only and readable by its owner only.
    if (::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(m_strBkpFile).constData()) != 0) {
        ShowError(QStringLiteral("Errore durante la copia dei dati.\nImpossibile scrivere il file:\n\n<font "
                                 "color='red'>%1</font>")
                      .arg(m_strBkpFile));
        return 0;
    }
    part.setAutoRemove(false);
    QFile::setPermissions(m_strBkpFile, QFile::ReadOwner);
    if (m_bVerify && !VerifyBackup())
        return 0;
    WriteBookkeeping(false);
    return 1;
}

bool CBackupAdministrator::VerifyBackup() {
    const auto failed = [this] {
        ShowError(QStringLiteral("Errore durante la verifica del backup.\nIl backup non è stato ripristinato e "
                                 "verificato correttamente: non può essere considerato valido.\nFile di backup:\n\n"
                                 "<font color='red'>%1</font>\n\nDettagli nel file di log:\n\n<font "
                                 "color='red'>%2</font>")
                      .arg(m_strBkpFile, m_strLogFile));
        return false;
    };
    AppendLog("\n*** verifica del backup: ripristino di prova ***\n");
    if (m_bRemoto) {
        // The backup lies on the server: it is restored there, beside the database.
        const QString copy = besideDatabase(m_strDatabase, QStringLiteral("-verifica-") + stamp());
        return VerifyOnServer(copy,
                              {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-se"),
                               ServiceManager(), m_strBkpFile, copy},
                              {}) ||
               failed();
    }

    // The backup on this station, streamed into gbak as it is read.
    CUnzipper zip;
    QFile plain(m_strBkpFile);
    bool opened = false;
    if (m_bCompressed) {
        QList<CUnzipper::Member> members;
        if (zip.OpenZip(m_strBkpFile) && zip.Members(members) && members.size() == 1 &&
            members.first().name == m_strWorkFile)
            opened = zip.OpenMember(0);
    } else {
        opened = plain.open(QIODevice::ReadOnly);
    }
    if (!opened)
        return failed();
    const CFirebirdTool::Source source = [&](char* data, qint64 n) -> qint64 {
        return m_bCompressed ? zip.Read(data, n) : plain.read(data, n);
    };

    if (!m_strHost.isEmpty()) {
        const QString copy = besideDatabase(m_strDatabase, QStringLiteral("-verifica-") + stamp());
        return VerifyOnServer(
                   copy, {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("stdin"), Connect(copy)},
                   source) ||
               failed();
    }

    // On this station: a scratch database in the temporary folder, removed with it.
    // Qt gives an empty temporary path when TMPDIR names no folder: never the root instead.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty()) {
        AppendLog(QStringLiteral("cartella temporanea non disponibile: %1\n").arg(qEnvironmentVariable("TMPDIR")).toUtf8());
        return failed();
    }
    QTemporaryDir scratch(temp + QStringLiteral("/corvaBiz-verifica-%1-XXXXXX").arg(::getpid()));
    if (!scratch.isValid()) {
        AppendLog(QStringLiteral("cartella temporanea non disponibile: %1\n").arg(temp).toUtf8());
        return failed();
    }
    const QString copy = scratch.filePath(QStringLiteral("verifica.fdb"));
    CFirebirdTool::Result r;
    // As a restore: the indices built only once the copy has passed its check, what it is
    // compared with read meanwhile.
    std::thread reference(&CRestoredCopyCheck::PrepareReference);
    const bool ran =
        RunGbak({QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("stdin"), copy}, r, {}, source);
    reference.join();
    if (!ran)
        return failed();
    if (!r.finished || r.exitCode != 0 || r.streamFailed)
        return failed();
    CFirebirdTool::Result validation;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        validation = CFirebirdTool::ValidateLocal(copy, m_strLogin, m_strPassword);
        if (validation.exitCode == 0 || !validation.output.contains("\"lock\" operation"))
            break;
    }
    AppendLog(validation.output);
    if (!validation.finished || validation.exitCode != 0 || validation.output.toLower().contains("error"))
        return failed();
    if (!CheckVerifyCopy(copy))
        return failed();
    AppendLog("*** verifica del backup riuscita ***\n");
    return true;
}

bool CBackupAdministrator::CheckVerifyCopy(const QString& connect) {
    if (const QString reason = ForeignDatabaseReason(connect, m_strLogin, m_strPassword); !reason.isEmpty()) {
        AppendLog(QStringLiteral("copia di verifica rifiutata: %1\n").arg(reason).toUtf8());
        return false;
    }
    if (const QString unbuilt = CRestoredCopyCheck::ActivateIndices(connect, m_strLogin, m_strPassword);
        !unbuilt.isEmpty()) {
        AppendLog(
            QStringLiteral("indici della copia di verifica non ricostruiti: %1\n").arg(unbuilt).toUtf8());
        return false;
    }
    return true;
}

bool CBackupAdministrator::VerifyOnServer(const QString& copy, const QStringList& gbakArguments,
                                          const CFirebirdTool::Source& source) {
    CFirebirdTool::Result r;
    const bool restored = RunGbak(gbakArguments, r, {}, source) && r.finished && r.exitCode == 0 && !r.streamFailed;
    const bool valid = restored && Validate(Connect(copy)) && CheckVerifyCopy(Connect(copy));
    // The scratch copy is dropped whatever happened (gbak may have left part of it).
    DropOnServer(Connect(copy));
    if (valid)
        AppendLog("*** verifica del backup riuscita ***\n");
    return valid;
}

void CBackupAdministrator::DropOnServer(const QString& connect) {
    QString isql = CFirebirdTool::Find(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        isql = CFirebirdTool::Find(QStringLiteral("isql"));
    if (isql.isEmpty()) {
        AppendLog(QStringLiteral("isql non trovato: la copia di verifica %1 non è stata eliminata\n")
                      .arg(connect)
                      .toUtf8());
        return;
    }
    bool sent = false;
    const QByteArray statement = "DROP DATABASE;\n";
    const CFirebirdTool::Result r =
        CFirebirdTool::Run(isql, {QStringLiteral("-q"), QStringLiteral("-nodbtriggers"), connect},
                           CFirebirdTool::Environment(m_strLogin, m_strPassword), kToolTimeoutMs, {},
                           [&](char* data, qint64 n) -> qint64 {
                               if (sent)
                                   return 0;
                               sent = true;
                               const qint64 size = qMin<qint64>(n, statement.size());
                               std::memcpy(data, statement.constData(), static_cast<size_t>(size));
                               return size;
                           });
    AppendLog(r.output);
    if (!r.finished || r.exitCode != 0)
        AppendLog(QStringLiteral("la copia di verifica %1 non è stata eliminata\n").arg(connect).toUtf8());
}

int CBackupAdministrator::Restore(bool bShutdown, bool bReplace) {
    // The database is never overwritten in place: both switches lead to the same safe path
    // (a new file, validated, then swapped while the database is shut).
    Q_UNUSED(bShutdown);
    Q_UNUSED(bReplace);
    if (!m_bRestore)
        return 0;
    CreateLogFilename();
    QFile::remove(m_strLogFile);
    if (m_strGbakPath.isEmpty()) {
        ShowError(kGbakRestoreNotStarted.arg(QStringLiteral("gbak")), notFound(QStringLiteral("gbak")));
        return 0;
    }
    if (m_strGfixPath.isEmpty()) {
        ShowError(kGfixNotStarted.arg(QStringLiteral("gfix")), notFound(QStringLiteral("gfix")));
        return 0;
    }
    if (const QString shortage = DiskSpaceShortage(false); !shortage.isEmpty()) {
        AppendLog(shortage.toUtf8() + '\n');
        ShowError(shortage);
        return 0;
    }
    return m_bRemoto ? RestoreRemote() : RestoreLocal();
}

namespace {

const QString kJournal = QStringLiteral("ripristino.stato");

// A restore's hold on its copy's folder: an exclusive lock on the folder, kept for the whole
// restore and ended with its process by the system. A start tells a restore still at work by
// it (a process id may belong to another process after a reboot) and holds it itself while it
// finishes or undoes one, so that two starts never do it at once.
class CFolderLock {
public:
    explicit CFolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~CFolderLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;
    bool Held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// What tells one file from another on this machine (its device and inode, which a rename
// keeps); empty when there is no such file.
QString fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1:%2")
        .arg(static_cast<qulonglong>(st.st_dev))
        .arg(static_cast<qulonglong>(st.st_ino));
}

// Whether a process of this machine still runs.
bool processAlive(qint64 pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QMap<QString, QString> readJournal(const QString& folder) {
    QMap<QString, QString> values;
    QFile f(folder + '/' + kJournal);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    for (const QString& line : QString::fromUtf8(f.read(64 * 1024)).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// A leftover named by a process (its pid in the name) is removed once that process is gone;
// one without a pid (an older build's) once nobody has written it for an hour.
bool leftoverOfGoneProcess(const QFileInfo& entry, const QString& pid) {
    if (entry.ownerId() != ::getuid())
        return false;
    if (!pid.isEmpty())
        return !processAlive(pid.toLongLong());
    return entry.lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
}

// The folders an interrupted check or upgrade leaves in the temporary folder.
void removeTemporaryLeftovers() {
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return;
    const QRegularExpression ours(QStringLiteral("^(?:corvaBiz-(?:verifica|schema)-(\\d+)-|"
                                                 "HelmarkTmp_\\d{8}_\\d{6}_(?:(\\d+)_)?)[A-Za-z0-9]{6}$"));
    for (const QFileInfo& entry : QDir(temp).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = ours.match(entry.fileName());
        if (!m.hasMatch())
            continue;
        const QString pid = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (leftoverOfGoneProcess(entry, pid))
            QDir(entry.filePath()).removeRecursively();
    }
}

// The hidden partial files an interrupted backup leaves beside where it was going.
void removePartialBackups(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QRegularExpression partial(QStringLiteral("^\\..+\\.fb[kz]\\.(?:(\\d+)\\.)?[A-Za-z0-9]{6}$"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = partial.match(entry.fileName());
        if (m.hasMatch() && leftoverOfGoneProcess(entry, m.captured(1)))
            QFile::remove(entry.filePath());
    }
}

} // namespace

bool CBackupAdministrator::WriteRestoreJournal(const QString& folder, const QList<QPair<QString, QString>>& values) {
    QByteArray text = QStringLiteral("pid=%1\ndatabase=%2\nbackup=%3\n")
                          .arg(::getpid())
                          .arg(m_strDatabase, m_strBkpFile)
                          .toUtf8();
    for (const auto& [key, value] : values)
        text += (key + '=' + value + '\n').toUtf8();
    QSaveFile f(folder + '/' + kJournal);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
        return false;
    return syncToDisk(folder, true);
}

bool CBackupAdministrator::PrepareStart() {
    // The engine's root and lock folder of the installation before anything reaches the engine.
    CFirebirdEnvironment::EnsurePrepared();
    if (const QString shortage = CBackupAdministrator().DiskSpaceShortage(false); !shortage.isEmpty()) {
        AfxMessageBox(shortage, MB_ICONSTOP);
        return false;
    }
    CBackupAdministrator start;
    const QString told = start.RecoverInterruptedWork();
    if (!told.isEmpty())
        AfxMessageBox(told, start.FoundForeignDatabase() ? MB_ICONSTOP : MB_ICONEXCLAMATION);
    return !start.FoundForeignDatabase();
}

QString CBackupAdministrator::RecoverInterruptedWork() {
    CFirebirdEnvironment::EnsurePrepared();
    m_bForeignDatabase = false;
    QStringList told;
    if (m_strHost.isEmpty() && !m_strDatabase.isEmpty()) {
        const QFileInfo database(m_strDatabase);
        const QString copyName = QFileInfo(besideDatabase(m_strDatabase, QStringLiteral("-ripristino-"))).completeBaseName();
        const QRegularExpression restore('^' + QRegularExpression::escape(copyName) +
                                         QStringLiteral("\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d$"));
        const QFileInfoList folders =
            QDir(database.absolutePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& entry : folders) {
            if (!restore.match(entry.fileName()).hasMatch() || entry.ownerId() != ::getuid())
                continue;
            const CFolderLock hold(entry.filePath());
            if (!hold.Held())
                continue; // a restore still at work
            const QMap<QString, QString> journal = readJournal(entry.filePath());
            const QString state = journal.value(QStringLiteral("stato"));
            const QString copy = entry.filePath() + '/' + entry.fileName() +
                                 (database.suffix().isEmpty() ? QString() : '.' + database.suffix());
            const QString kept = journal.value(QStringLiteral("sostituito"));
            const QString backup = journal.value(QStringLiteral("backup"));
            const bool keptThere = !kept.isEmpty() && QFileInfo::exists(kept);
            // What the journal recorded of the database it took off line and of its verified
            // copy (a journal without them: what the names left tell).
            const QString replacedId = journal.value(QStringLiteral("identita"));
            const QString copyId = journal.value(QStringLiteral("identitacopia"));
            const QString inPlace = fileIdentity(m_strDatabase);
            bool finished = false;
            bool offline = state == QLatin1String("fuori linea") || state == QLatin1String("verificata");
            if (offline && inPlace.isEmpty()) {
                // Cut off between the two renames: the verified copy takes its place, else the
                // database gets its name back.
                if (state == QLatin1String("verificata") && QFileInfo::exists(copy) &&
                    QFile::rename(copy, m_strDatabase))
                    finished = true;
                else if (!(keptThere && (replacedId.isEmpty() || fileIdentity(kept) == replacedId) &&
                           QFile::rename(kept, m_strDatabase)))
                    continue; // nothing to bring back: the folder stays for whoever looks
            } else if (offline && (replacedId.isEmpty() ? !keptThere : inPlace == replacedId)) {
                // The database the restore took off line is in its place: the restore is undone.
            } else if (offline &&
                       (copyId.isEmpty() ? !QFileInfo::exists(copy) && keptThere : inPlace == copyId)) {
                finished = true; // swapped; only the journal was left
            } else if (offline) {
                // Neither the database the restore replaced nor its copy: something else made a
                // file under the database's name. Nothing is removed and nothing is opened.
                m_bForeignDatabase = true;
                told << QStringLiteral(
                            "ATTENZIONE!\n\nUn ripristino dei dati interrotto non può essere completato: il "
                            "file della base dati\n\n<b>%1</b>\n\nnon è quello che il ripristino ha "
                            "sostituito. Nessun file è stato eliminato: la copia verificata del backup è "
                            "nella cartella\n\n<b>%2</b>\n\ne la base dati sostituita è conservata con il "
                            "nome\n\n<b>%3</b>\n\nIl programma verrà chiuso: contattare "
                            "l'amministratore di sistema.")
                            .arg(m_strDatabase, entry.filePath(), kept);
                continue;
            }
            syncToDisk(database.absolutePath(), true);
            if (finished) {
                m_strBkpFile = backup;
                m_bRemoto = 0;
                WriteBookkeeping(true);
                told << QStringLiteral("Un ripristino dei dati interrotto è stato completato: la base dati contiene "
                                       "ora i dati del backup:\n\n<b>%1</b>\n\nLa base dati sostituita è conservata "
                                       "fuori linea con il nome:\n\n<b>%2</b>")
                            .arg(backup, kept);
            } else if (offline) {
                // The database the restore took off line is the one it had: back on line.
                const CFirebirdTool::Result online =
                    CFirebirdTool::AccessModeLocal(m_strDatabase, false, m_strLogin, m_strPassword);
                QList<QStringList> rows;
                QString error;
                if (!CFirebirdTool::ReadRows(m_strDatabase, m_strLogin, m_strPassword,
                                             QStringLiteral("SELECT 1 FROM RDB$DATABASE"), rows, &error)) {
                    told << QStringLiteral("ATTENZIONE!\n\nUn ripristino dei dati interrotto ha lasciato la base dati "
                                           "fuori linea e non è stato possibile rimetterla in linea:\n\n<font "
                                           "color='red'>%1</font>")
                                .arg(error.isEmpty() ? QString::fromUtf8(online.output) : error);
                    continue;
                }
                told << QStringLiteral("Un ripristino dei dati interrotto è stato annullato: la base dati non è "
                                       "stata modificata ed è di nuovo in linea.");
            }
            QDir(entry.filePath()).removeRecursively();
            syncToDisk(database.absolutePath(), true);
        }
    }
    removePartialBackups(GetLocalDBBackupDir());
    GetLastBkpInfo();
    if (!m_bRemoto && !m_strLastBkp.isEmpty())
        removePartialBackups(QFileInfo(m_strLastBkp).absolutePath());
    removeTemporaryLeftovers();
    return told.join(QStringLiteral("\n\n"));
}

QString CBackupAdministrator::ForeignDatabaseReason(const QString& path, const QString& user,
                                                    const QString& password) {
    return CRestoredCopyCheck::ForeignReason(path, user, password);
}

QString CBackupAdministrator::ForeignCopyReason(const QString& copy) {
    return ForeignDatabaseReason(copy, m_strLogin, m_strPassword);
}

void CBackupAdministrator::ShowCopyRefused(const QString& reason, bool online) {
    AppendLog(QStringLiteral("copia ripristinata rifiutata: %1\n").arg(reason).toUtf8());
    ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nIl backup non contiene una base dati "
                             "utilizzabile da questo programma:\n\n<font color='red'>%1</font>\n\nLa base dati non "
                             "è stata modificata%2.")
                  .arg(reason, online ? QString() : QStringLiteral(", ma non è stato possibile rimetterla in linea")));
}

void CBackupAdministrator::ShowIndicesNotBuilt(const QString& error, bool online) {
    AppendLog(QStringLiteral("indici della copia ripristinata non ricostruiti: %1\n").arg(error).toUtf8());
    ShowError(
        QStringLiteral("Errore durante il ripristino dei dati.\nNon è stato possibile ricostruire gli indici "
                       "della copia ripristinata:\n\n<font color='red'>%1</font>\n\nLa base dati non è stata "
                       "modificata%2.")
            .arg(error,
                 online ? QString() : QStringLiteral(", ma non è stato possibile rimetterla in linea")));
}

bool CBackupAdministrator::CheckCopyOnServer(const QString& copy) {
    // The copy on the server is checked and gets its indices as one on this station does; a
    // refused one is dropped there.
    const QString connect = Connect(copy);
    if (const QString reason = ForeignDatabaseReason(connect, m_strLogin, m_strPassword); !reason.isEmpty()) {
        DropOnServer(connect);
        ShowCopyRefused(reason, true);
        return false;
    }
    if (const QString unbuilt = CRestoredCopyCheck::ActivateIndices(connect, m_strLogin, m_strPassword);
        !unbuilt.isEmpty()) {
        DropOnServer(connect);
        ShowIndicesNotBuilt(unbuilt, true);
        return false;
    }
    return true;
}

int CBackupAdministrator::RestoreRemote() {
    const QString copy = besideDatabase(m_strDatabase, QStringLiteral("-ripristino-") + stamp());
    CFirebirdTool::Result r;
    // The copy's indices stay inactive until it has passed its check (-i): building an index
    // on an expression would run the copy's code on the server.
    if (!RunGbak({QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-v"), QStringLiteral("-y"),
                  m_strLogFile, QStringLiteral("-se"), ServiceManager(), m_strBkpFile, copy},
                 r))
        return 0;
    if (r.exitCode != 0) {
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\ngbak ha terminato con errori.\n"
                                 "La base dati non è stata modificata. Dettagli nel file di log:\n\n"
                                 "<font color='red'>%1</font>")
                      .arg(m_strLogFile));
        return 0;
    }
    if (!Validate(Connect(copy))) {
        ShowCopyNotValid();
        return 0;
    }
    if (!CheckCopyOnServer(copy))
        return 0;
    return CopyReadyOnServer(copy);
}

int CBackupAdministrator::RestoreLocal() {
    // The source: the archive's member named like the backup (else its first one), or the
    // plain backup; streamed into gbak as it is read.
    CUnzipper zip;
    QFile plain(m_strBkpFile);
    qint64 backupSize = 0; // what gbak reads
    if (m_bCompressed) {
        QList<CUnzipper::Member> members;
        if (!zip.OpenZip(m_strBkpFile) || !zip.Members(members) || members.isEmpty()) {
            ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile aprire il file compresso:\n\n"
                                     "<font color='red'>%1</font>")
                          .arg(m_strBkpFile));
            return 0;
        }
        int index = 0;
        for (int i = 0; i < members.size(); ++i)
            if (members[i].name == m_strWorkFile)
                index = i;
        if (members[index].isLink || members[index].isFolder || !zip.OpenMember(index)) {
            ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile estrarre il backup dal file "
                                     "compresso:\n\n<font color='red'>%1</font>")
                          .arg(m_strBkpFile));
            return 0;
        }
        backupSize = members[index].size;
    } else if (!plain.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile leggere il file:\n\n"
                                 "<font color='red'>%1</font>")
                      .arg(m_strBkpFile));
        return 0;
    } else {
        backupSize = plain.size();
    }
    if (m_strHost.isEmpty()) {
        // The restored database is made beside the database, which stays until the swap and is
        // kept after it: room for the new one (at least as large as the backup it comes from,
        // and as the database it replaces) and the margin every start asks for.
        const qint64 restored = qMax(backupSize, QFileInfo(m_strDatabase).size());
        if (const QString shortage = CFirebirdTool::DiskSpaceShortage(
                {QFileInfo(m_strDatabase).absolutePath()}, restored + m_iMinFreeBytes);
            !shortage.isEmpty()) {
            const QString kept = KeptDatabasesNote();
            AppendLog(shortage.toUtf8() + '\n');
            ShowError(shortage + (kept.isEmpty() ? QString() : QStringLiteral("\n\n") + kept));
            return 0;
        }
    }
    const auto source = [&](char* data, qint64 n) -> qint64 {
        return m_bCompressed ? zip.Read(data, n) : plain.read(data, n);
    };

    const bool local = m_strHost.isEmpty();
    QString copy = besideDatabase(m_strDatabase, QStringLiteral("-ripristino-") + stamp());
    // On this station the copy is made in a folder of its own that only its owner may enter:
    // the engine makes a new database readable by the owner's group, and a restore that
    // fails may leave part of one behind until it is removed.
    QString folder;
    std::optional<CFolderLock> hold;
    if (local) {
        const QFileInfo named(copy);
        folder = named.path() + '/' + named.completeBaseName();
        if (QFileInfo::exists(folder))
            QDir(folder).removeRecursively();
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile creare la cartella della "
                                     "copia ripristinata:\n\n<font color='red'>%1</font>\n\nLa base dati non è "
                                     "stata modificata.")
                          .arg(folder));
            return 0;
        }
        copy = folder + '/' + named.fileName();
        // Held until this restore ends: a start meanwhile leaves the folder alone.
        hold.emplace(folder);
        // Who works on the copy and for which database: what the next start reads if this
        // process ends before the copy's folder is gone.
        if (!hold->Held() ||
            !WriteRestoreJournal(folder, {{QStringLiteral("stato"), QStringLiteral("copia")}})) {
            QDir(folder).removeRecursively();
            ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile scrivere nella cartella "
                                     "della copia ripristinata:\n\n<font color='red'>%1</font>\n\nLa base dati "
                                     "non è stata modificata.")
                          .arg(folder));
            return 0;
        }
    }
    // The program's own embedded database is detached while the tools work on it.
    CDatabaseDetach detach(local ? m_strDatabase : QString());
    auto dropCopy = [&] {
        if (local)
            QDir(folder).removeRecursively();
    };
    // What the copy is compared with is read meanwhile (once per process).
    std::thread reference(&CRestoredCopyCheck::PrepareReference);
    struct Joined {
        std::thread& thread;
        ~Joined() { thread.join(); }
    } joined{reference};
    // gbak reads the backup in a process of its own (on this station on the program's own
    // engine root): a damaged or hostile backup that crashes it is a failed restore. The copy's
    // indices stay inactive (-i) until it has passed its check: building an index on an
    // expression would run the copy's code while the shop's databases can be reached.
    CFirebirdTool::Result r;
    if (!RunGbak({QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-v"), QStringLiteral("-y"),
                  m_strLogFile, QStringLiteral("stdin"), Connect(copy)},
                 r, {}, source)) {
        dropCopy();
        return 0;
    }
    if (!r.finished || r.exitCode != 0 || r.streamFailed) {
        if (const QString full = RanOutOfRoom(false); !full.isEmpty()) {
            dropCopy();
            ShowError(CFirebirdTool::DiskFullMessage(
                full,
                QStringLiteral("Il ripristino non è stato completato per mancanza di spazio: il backup non è "
                               "danneggiato e la base dati non è stata modificata.")));
            return 0;
        }
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nIl backup non è stato ripristinato (file "
                                 "danneggiato o incompleto, oppure errore di gbak).\nLa base dati non è stata "
                                 "modificata. Dettagli nel file di log:\n\n<font color='red'>%1</font>")
                      .arg(m_strLogFile));
        dropCopy();
        return 0;
    }
    if (!local) {
        // Behind a host the files cannot be swapped from here.
        if (!Validate(Connect(copy))) {
            ShowCopyNotValid();
            return 0;
        }
        if (!CheckCopyOnServer(copy))
            return 0;
        return CopyReadyOnServer(copy);
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    CopyRestored(copy);

    // gbak writes the copy without forced writes and turns them on (as the backup had them)
    // only at its end, so most of the copy may still be waiting in the system's cache: it is
    // written to the disk while it is validated, before it can take the database's place.
    bool synced = false;
    std::thread flush([&] { synced = syncToDisk(copy, false); });

    // The copy is validated, then the database goes off line with no attachment allowed
    // (which fails while anyone is connected); the swap needs both. Both run through this
    // process's own engine, as gfix -v -full and gfix -shut full -attach 0 would.
    // Two engines starting at once may meet on the lock folder: an attach refused by a lock
    // is tried again; a finding of the validation never is.
    CFirebirdTool::Result validation;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        validation = CFirebirdTool::ValidateLocal(copy, m_strLogin, m_strPassword);
        if (validation.exitCode == 0 || !validation.output.contains("\"lock\" operation"))
            break;
    }
    flush.join();
    AppendLog(validation.output);
    const bool valid = validation.finished && validation.exitCode == 0 && !validation.output.toLower().contains("error");
    if (valid && !synced) {
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile scrivere sul disco la copia "
                                 "ripristinata:\n\n<font color='red'>%1</font>\n\nLa base dati non è stata modificata.")
                      .arg(copy));
        dropCopy();
        return 0;
    }
    if (!valid) {
        ShowCopyNotValid();
        dropCopy();
        return 0;
    }
    if (!QFileInfo::exists(m_strDatabase)) {
        // A new database (a new configuration's): once the copy shows this program's schema,
        // it takes the database's place, no database to shut or to keep.
        const QString reason = ForeignCopyReason(copy);
        if (!reason.isEmpty()) {
            ShowCopyRefused(reason, true);
            dropCopy();
            return 0;
        }
        if (const QString unbuilt = CRestoredCopyCheck::ActivateIndices(copy, m_strLogin, m_strPassword);
            !unbuilt.isEmpty()) {
            ShowIndicesNotBuilt(unbuilt, true);
            dropCopy();
            return 0;
        }
        if (!QFile::rename(copy, m_strDatabase)) {
            ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile scrivere il file della "
                                     "base dati:\n\n<font color='red'>%1</font>")
                          .arg(m_strDatabase));
            dropCopy();
            return 0;
        }
        dropCopy();
        syncToDisk(GetFileDir(m_strDatabase), true);
        WriteBookkeeping(true);
        return RestoreReplaced;
    }
    // The database goes off line (no attachment allowed, which fails while anyone is
    // connected) before anything of the copy is opened, so that the copy can never reach it;
    // the next start brings it back if this process ends meanwhile (the journal says so).
    const QString kept = besideDatabase(m_strDatabase, QStringLiteral("-sostituito-") + stamp());
    // The journal names the database it takes off line by its identity, so that the next start
    // never takes another file for it.
    const QString replacedId = fileIdentity(m_strDatabase);
    const QList<QPair<QString, QString>> offLine = {{QStringLiteral("stato"), QStringLiteral("fuori linea")},
                                                    {QStringLiteral("sostituito"), kept},
                                                    {QStringLiteral("identita"), replacedId}};
    if (!WriteRestoreJournal(folder, offLine)) {
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile scrivere nella cartella della "
                                 "copia ripristinata:\n\n<font color='red'>%1</font>\n\nLa base dati non è stata "
                                 "modificata.")
                      .arg(folder));
        dropCopy();
        return 0;
    }
    CFirebirdTool::Result shut;
    // The program has just detached: a moment may still hold the file, so a refused
    // shutdown is tried twice more before it counts.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shut = CFirebirdTool::AccessModeLocal(m_strDatabase, true, m_strLogin, m_strPassword);
        if (shut.exitCode == 0)
            break;
    }
    AppendLog(shut.output);
    const auto backOnline = [&] {
        const CFirebirdTool::Result online = CFirebirdTool::AccessModeLocal(m_strDatabase, false, m_strLogin, m_strPassword);
        AppendLog(online.output);
        return online.exitCode == 0;
    };
    // A database left off line keeps the journal that says so (the copy goes): the next start
    // brings it back on line. Where the database is not in its place, the copy stays too, for
    // the next start to finish the restore.
    const auto dropCopyUnlessOffLine = [&](bool online) {
        if (online) {
            dropCopy();
            return;
        }
        if (fileIdentity(m_strDatabase) != replacedId)
            return;
        QFile::remove(copy);
        WriteRestoreJournal(folder, offLine);
    };
    if (!shut.finished || shut.exitCode != 0) {
        ShowError(QStringLiteral("ATTENZIONE!\n\nImpossibile mettere la base dati fuori linea: altri utenti o "
                                 "programmi sono collegati.\nIl ripristino è stato annullato e la base dati non è "
                                 "stata modificata."));
        dropCopy();
        return 0;
    }
    OffLine();
    // The copy is this program's database only when its catalogue says so; none of its code
    // runs to tell.
    const QString reason = ForeignCopyReason(copy);
    if (!reason.isEmpty()) {
        const bool online = backOnline();
        ShowCopyRefused(reason, online);
        dropCopyUnlessOffLine(online);
        return 0;
    }
    // Trusted now, the copy gets its indices, the database still shut.
    if (const QString unbuilt = CRestoredCopyCheck::ActivateIndices(copy, m_strLogin, m_strPassword);
        !unbuilt.isEmpty()) {
        const bool online = backOnline();
        ShowIndicesNotBuilt(unbuilt, online);
        dropCopy();
        return 0;
    }
    bool swapped = WriteRestoreJournal(folder, {{QStringLiteral("stato"), QStringLiteral("verificata")},
                                                {QStringLiteral("sostituito"), kept},
                                                {QStringLiteral("identita"), replacedId},
                                                {QStringLiteral("identitacopia"), fileIdentity(copy)}});
    if (swapped) {
        swapped = false;
        AboutToSwap(false);
        if (QFile::rename(m_strDatabase, kept)) {
            AboutToSwap(true);
            if (QFile::rename(copy, m_strDatabase))
                swapped = true;
            else
                QFile::rename(kept, m_strDatabase);
        }
    }
    if (!swapped) {
        const bool online = backOnline();
        ShowError(QStringLiteral("Errore durante il ripristino dei dati.\nImpossibile sostituire il file della base "
                                 "dati:\n\n<font color='red'>%1</font>\n\nLa base dati non è stata modificata%2.")
                      .arg(m_strDatabase,
                           online ? QStringLiteral(" ed è di nuovo in linea")
                                  : QStringLiteral(", ma non è stato possibile rimetterla in linea")));
        dropCopyUnlessOffLine(online);
        return 0;
    }
    // The new names are written to the disk, then the journal goes.
    syncToDisk(GetFileDir(m_strDatabase), true);
    Swapped();
    dropCopy();
    syncToDisk(GetFileDir(m_strDatabase), true);
    // The replaced database is kept off line under its dated name, so that nobody works on
    // it by mistake ("gfix -online" brings it back).
    m_strKeptDatabase = kept;
    WriteBookkeeping(true);
    return RestoreReplaced;
}
