// The transport and command steps of the driver interpreter: "zipfile", "delfile",
// "command", "httpupload", "httpdownload" and "localexecute".
//
// What arrives is outside input: an archive extracts only below the run's folder (an entry
// with an absolute path, "..", or a link refuses the whole archive, and so does a folder of
// the run that is a link), and only within the configuration's limits and the free space,
// all checked before the first byte is written; a download replaces its target only when
// the server sent the file, within the download limit; a program runs only from an absolute
// path whose file and folders no one else may change, never one the run brought, without a
// shell, in a process group of its own that is ended whole at its time-out or a stop.
#include "exchange/core/CExchangeLimits.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include "exchange/driver/CExchangeHttpTransfer.h"
#include "exchange/driver/CTrustedProgram.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include "prodb/ProgramVersion.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace {

QString transportAttribute(const xercesc::DOMElement* element, const char16_t* name) {
    const XMLCh* v = element->getAttribute(name);
    return v ? QString::fromUtf16(v) : QString();
}

QString line68() {
    return QString(68, QLatin1Char('-'));
}

// True when `path` is `folder` or lies below it (both canonical).
bool isBelow(const QString& path, const QString& folder) {
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return false;
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString canonicalFolder(const QString& folder) {
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

// Why an archive's entry may not be extracted; empty when it may.
QString refusedEntry(const CUnzipper::Member& m) {
    if (m.isLink)
        return QStringLiteral("collegamento simbolico");
    QString name = m.name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return QStringLiteral("percorso assoluto");
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("percorso che esce dalla cartella");
    return QString();
}

// Why an archive may not be extracted into `folder` by the limits; empty when it may.
QString refusedByLimits(const QList<CUnzipper::Member>& members, qint64 archiveSize, const QString& folder,
                        const CExchangeLimits& limits) {
    const auto setting = [](const char* name) {
        return QStringLiteral(" (impostazione %1).").arg(QLatin1String(name));
    };
    const auto limitMB = [](qint64 bytes) { return QString::number(bytes / CExchangeLimits::kMB); };
    if (members.size() > limits.m_nMaxArchiveEntries)
        return QStringLiteral("- Archivio rifiutato: %1 voci, oltre il limite di %2")
                   .arg(members.size())
                   .arg(limits.m_nMaxArchiveEntries) +
               setting(CExchangeLimits::kMaxArchiveEntries);
    qint64 total = 0;
    for (const CUnzipper::Member& m : members) {
        if (m.size > limits.m_nMaxArchiveEntryBytes)
            return QStringLiteral("- Archivio rifiutato: la voce %1 misura %2 MB, oltre il limite di %3 MB")
                       .arg(m.name, CExchangeLimits::MB(m.size), limitMB(limits.m_nMaxArchiveEntryBytes)) +
                   setting(CExchangeLimits::kMaxArchiveEntryMB);
        total = m.size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                    : total + m.size;
        if (total > limits.m_nMaxArchiveBytes)
            break;
    }
    if (total > limits.m_nMaxArchiveBytes)
        return QStringLiteral("- Archivio rifiutato: il contenuto supera il limite di %1 MB")
                   .arg(limitMB(limits.m_nMaxArchiveBytes)) +
               setting(CExchangeLimits::kMaxArchiveMB);
    const qint64 ratio = total / qMax<qint64>(archiveSize, 1);
    if (total > CExchangeLimits::kRatioFloorBytes && ratio > limits.m_nMaxCompressionRatio)
        return QStringLiteral(
                   "- Archivio rifiutato: il contenuto è %1 volte l'archivio, oltre il limite di %2")
                   .arg(ratio)
                   .arg(limits.m_nMaxCompressionRatio) +
               setting(CExchangeLimits::kMaxCompressionRatio);
    QString why;
    const qint64 available = CExchangeLimits::FreeBytes(folder, &why);
    if (available < 0)
        return QStringLiteral("- Archivio rifiutato: ") + why;
    if (total > available)
        return QStringLiteral(
                   "- Archivio rifiutato: il contenuto misura %1 MB, lo spazio libero in %2 è di %3 MB.")
            .arg(CExchangeLimits::MB(total), folder, CExchangeLimits::MB(available));
    return QString();
}

// The folders of `relative` (entries "/" separated, "" and "." skipped) made below `root`
// one at a time; none may be a link or anything but a folder. The last folder in `made`.
// False with the reason when one is refused or cannot be made. Without `create`, only checks
// the folders already there (true once one is missing: it would be made).
bool makeFolders(const QString& root, const QStringList& relative, QString& made, QString& why, bool create = true) {
    made = root;
    for (const QString& part : relative) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        made += QLatin1Char('/') + part;
        const QByteArray path = QFile::encodeName(made);
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                why = QStringLiteral("percorso attraverso un collegamento");
                return false;
            }
            if (!S_ISDIR(st.st_mode)) {
                why = QStringLiteral("cartella occupata da un file");
                return false;
            }
            continue;
        }
        if (!create && errno == ENOENT)
            return true;
        if (errno != ENOENT || ::mkdir(path.constData(), 0777) != 0) {
            why = QStringLiteral("cartella non creata");
            return false;
        }
    }
    return true;
}

// Ends the process group `group` led by `process`: TERM, and KILL to what is left after
// `graceMs`.
void endGroup(QProcess& process, pid_t group, int graceMs) {
    ::kill(-group, SIGTERM);
    QDeadlineTimer grace(graceMs);
    while (!grace.hasExpired()) {
        process.waitForFinished(50);
        if (process.state() == QProcess::NotRunning && ::kill(-group, 0) != 0)
            return;
    }
    ::kill(-group, SIGKILL);
    process.waitForFinished(30000);
}

// The command line as the log shows it: the program quoted, arguments with blanks or quotes
// quoted.
QString shownCommand(const QString& program, const QStringList& args) {
    QString line = QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString& a : args) {
        line += QLatin1Char(' ');
        if (a.isEmpty() || a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('"'))) {
            QString q = a;
            q.replace(QLatin1Char('"'), QStringLiteral("\\\""));
            line += QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            line += a;
        }
    }
    return line;
}

QString userAgent() {
    return QStringLiteral("corvaBiz/") + ProgramVersion().GetStrVersion();
}

} // namespace

// Statements ---------------------------------------------------------------------------------

QString CDorvoExchangeXML::ElementStatement(xercesc::DOMElement* element, QVariantList& values) const {
    QString sql;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            sql += QString::fromUtf16(n->getNodeValue());
    sql.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return BindStatement(sql.trimmed(), values);
}

bool CDorvoExchangeXML::ExecuteLocally(const QString& sql, const QVariantList& values, bool source) {
    Log(QStringLiteral("- Avvio esecuzione locale query ") + sql, 0);
    if (source ? !(IsSrcDatabaseOpen() || OpenSrcDatabase(false)) : !(IsDestDatabaseOpen() || OpenDestDatabase(false))) {
        Log(source ? QStringLiteral("- Impossibile aprire il database sorgente.")
                   : QStringLiteral("- Impossibile aprire il database destinazione."),
            2);
        return false;
    }
    bool ok = true;
    try {
        (source ? GetSrcDatabase() : GetDestDatabase())->ExecuteSQL(sql, values);
    } catch (const CDBException& e) {
        Log(QStringLiteral("-- Errore durante l'esecuzione locale della query: ") +
                QStringLiteral("%1 %2").arg(e.m_nRetCode).arg(e.m_strError),
            2);
        ok = false;
    }
    Log(QStringLiteral("- Fine esecuzione locale query ") + sql, 0);
    return ok;
}

bool CDorvoExchangeXML::DOMElement_driverfile_localexecute(xercesc::DOMElement* element) {
    QVariantList values;
    const QString sql = ElementStatement(element, values);
    const bool source = transportAttribute(element, u"targetdb") == QLatin1String("srcdb");
    return ExecuteLocally(sql, values, source);
}

bool CDorvoExchangeXML::Process_driverfile_Localexecute(const QString& sql, const QString& targetdb) {
    return ExecuteLocally(sql, {}, targetdb == QLatin1String("srcdb"));
}

// Archives ---------------------------------------------------------------------------------

bool CDorvoExchangeXML::DOMElement_driverfile_zipfile(xercesc::DOMElement* element) {
    QString filename = transportAttribute(element, u"filename");
    CheckForFilterParams(filename);
    ZipFileName = filename;
    const QString action = transportAttribute(element, u"action");
    if (action == QLatin1String("compress"))
        return Process_driverfile_ZipFileCompress(filename);
    if (action == QLatin1String("extract"))
        return Process_driverfile_ZipFileExtract(filename);
    return true;
}

bool CDorvoExchangeXML::Process_driverfile_ZipFileCompress(const QString& filename) {
    Log(line68(), 0);
    Log(QStringLiteral("+ Creazione archivio compresso [") + filename + QStringLiteral("]."), 0);
    if (filename.isEmpty()) {
        Log(QStringLiteral("- Il nome dell'archivio compresso non è stato specificato."), 2);
    } else if (MakeZipFile(filename)) {
        Log(line68(), 0);
        return true;
    } else {
        Log(QStringLiteral("- Impossibile creare l'archivio compresso."), 2);
    }
    Log(QStringLiteral("- Impossibile procedere con il trasferimento dati."), 2);
    Log(line68(), 0);
    return false;
}

bool CDorvoExchangeXML::MakeZipFile(const QString& filename) {
    Log(QStringLiteral("- Creazione archivio compresso ") + filename + QStringLiteral(" in corso"), 0);
    CZipper zip;
    if (!zip.OpenZip(ResolvePath(filename))) {
        Log(QStringLiteral("- Creazione archivio fallita: impossibile creare l'archivio"), 2);
        return false;
    }
    Log(QStringLiteral("- Creazione archivio compresso in corso ..."), 0);
    for (const QString& file : DataFiles) {
        const QString name = QFileInfo(file).fileName();
        if (!zip.AddFileToZip(ResolvePath(file), true)) {
            Log(QStringLiteral("- Creazione archivio fallita: impossibile aggiungere il file di dati ") + name, 2);
            zip.CloseZip();
            QFile::remove(ResolvePath(filename));
            return false;
        }
        Log(QStringLiteral("- File ") + name + QStringLiteral(" aggiunto all'archivio"), 0);
    }
    if (!zip.CloseZip()) {
        Log(QStringLiteral("- Creazione archivio fallita: impossibile creare l'archivio"), 2);
        return false;
    }
    return true;
}

bool CDorvoExchangeXML::Process_driverfile_ZipFileExtract(const QString& filename) {
    Log(QStringLiteral("- Estrazione archivio compresso ") + filename + QStringLiteral(" in corso"), 0);
    const QString failed = QStringLiteral("- Estrazione archivio fallita!");
    const QString folder = canonicalFolder(m_strWorkingDirectory.isEmpty() ? QDir::currentPath() : m_strWorkingDirectory);
    const QString archive = ResolvePath(filename);
    CUnzipper unzip;
    QList<CUnzipper::Member> members;
    m_nArchiveEntriesRead = 0;
    if (!QFileInfo(archive).isFile() || !unzip.OpenZip(archive) || !unzip.Members(members)) {
        Log(failed, 2);
        return false;
    }
    // Every entry and the limits checked before the first is written: a refused archive
    // writes nothing.
    for (const CUnzipper::Member& m : members) {
        const QString why = refusedEntry(m);
        if (!why.isEmpty()) {
            Log(failed, 2);
            Log(QStringLiteral("- Voce dell'archivio rifiutata (%1): %2").arg(why, m.name), 2);
            return false;
        }
    }
    const QString limit =
        refusedByLimits(members, QFileInfo(archive).size(), folder, GetEnvironment().m_limits);
    if (!limit.isEmpty()) {
        Log(failed, 2);
        Log(limit, 2);
        return false;
    }
    // Where each entry goes: its folders below the run's folder and its file name (none for a folder).
    struct Place {
        QStringList folders;
        QString file;
    };
    QList<Place> places;
    for (const CUnzipper::Member& m : members) {
        QString name = m.name;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString file = m.isFolder || parts.isEmpty() ? QString() : parts.takeLast();
        places.append({parts, file});
    }
    // The entries against each other, before anything is written: a name both a file's and a
    // folder's, or two files' (the case aside, as on a disk that ignores it), would have one
    // entry overwrite another, or fail halfway through the moves.
    {
        const auto key = [](const QStringList& parts) {
            QStringList kept;
            for (const QString& part : parts)
                if (part != QLatin1String("."))
                    kept << part.toCaseFolded();
            return kept.join(QLatin1Char('/'));
        };
        QSet<QString> folders;
        QSet<QString> files;
        for (const Place& place : places) {
            QStringList path;
            for (const QString& part : place.folders) {
                path << part;
                folders.insert(key(path));
            }
        }
        for (int i = 0; i < members.size(); ++i) {
            if (places[i].file.isEmpty())
                continue;
            const QString file = key(places[i].folders + QStringList{places[i].file});
            QString why;
            if (folders.contains(file))
                why = QStringLiteral("nome di un file e di una cartella");
            else if (files.contains(file))
                why = QStringLiteral("nome di più voci");
            files.insert(file);
            if (!why.isEmpty()) {
                Log(failed, 2);
                Log(QStringLiteral("- Voce dell'archivio rifiutata (%1): %2").arg(why, members[i].name), 2);
                return false;
            }
        }
    }
    // Folders made one level at a time: one already there that is a link is not followed, nor a
    // file that is a link or a folder replaced.
    const auto refusedPlace = [&folder](const Place& place, bool create, QString& parent) {
        QString why;
        if (!makeFolders(folder, place.folders, parent, why, create))
            return why;
        const QString target = parent + QLatin1Char('/') + place.file;
        struct stat st {};
        if (!place.file.isEmpty() && ::lstat(QFile::encodeName(target).constData(), &st) == 0 &&
            (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)))
            return S_ISLNK(st.st_mode) ? QStringLiteral("percorso attraverso un collegamento")
                                       : QStringLiteral("file occupato da una cartella");
        return QString();
    };
    for (int i = 0; i < members.size(); ++i) {
        QString parent;
        const QString why = refusedPlace(places[i], false, parent);
        if (!why.isEmpty()) {
            Log(failed, 2);
            Log(QStringLiteral("- Voce dell'archivio rifiutata (%1): %2").arg(why, members[i].name), 2);
            return false;
        }
    }
    // Every entry is read into a private folder of the run first (beside its place, so that a
    // move puts it there whole): an entry that does not read right (its CRC, its size) leaves
    // nothing of the archive in the run's folder.
    QTemporaryDir staging(folder + QStringLiteral("/.estrazione-XXXXXX"));
    if (!staging.isValid()) {
        Log(failed, 2);
        Log(QStringLiteral("- Impossibile creare la cartella di estrazione in %1").arg(folder), 2);
        return false;
    }
    const auto staged = [&staging](int i) { return staging.path() + QStringLiteral("/%1").arg(i); };
    for (int i = 0; i < members.size(); ++i) {
        if (IsStopped()) {
            Log(failed, 2);
            return false;
        }
        // Not synced file by file: the run reads what it extracted at once, and a run cut
        // short is run again.
        if (!places[i].file.isEmpty() && !unzip.ExtractMember(i, staged(i), false)) {
            Log(failed, 2);
            Log(QStringLiteral("- Impossibile estrarre la voce %1").arg(members[i].name), 2);
            m_nArchiveEntriesRead = unzip.EntriesRead();
            return false;
        }
    }
    // The whole archive read right: each entry moves to its place.
    for (int i = 0; i < members.size(); ++i) {
        QString parent;
        const QString why = refusedPlace(places[i], true, parent);
        if (!why.isEmpty()) {
            Log(failed, 2);
            Log(QStringLiteral("- Voce dell'archivio rifiutata (%1): %2").arg(why, members[i].name), 2);
            m_nArchiveEntriesRead = unzip.EntriesRead();
            return false;
        }
        if (!m_listUntrustedFolders.contains(parent))
            m_listUntrustedFolders << parent;
        const QString target = parent + QLatin1Char('/') + places[i].file;
        if (!places[i].file.isEmpty() &&
            ::rename(QFile::encodeName(staged(i)).constData(), QFile::encodeName(target).constData()) != 0) {
            Log(failed, 2);
            Log(QStringLiteral("- Impossibile estrarre la voce %1: %2").arg(members[i].name, QString::fromLocal8Bit(std::strerror(errno))),
                2);
            m_nArchiveEntriesRead = unzip.EntriesRead();
            return false;
        }
    }
    m_nArchiveEntriesRead = unzip.EntriesRead();
    Log(QStringLiteral("- Estrazione archivio compresso completata"), 0);
    return true;
}

// Files --------------------------------------------------------------------------------------

bool CDorvoExchangeXML::DOMElement_driverfile_delfile(xercesc::DOMElement* element) {
    QString filename = transportAttribute(element, u"filename");
    CheckForFilterParams(filename);
    if (filename.isEmpty())
        return true;
    QString path = ResolvePath(filename);
    FindFile(path);
    errno = 0;
    if (::remove(QFile::encodeName(path).constData()) == 0) {
        Log(QStringLiteral("- File [") + path + QStringLiteral("] eliminato."), 0);
    } else {
        const int error = errno ? errno : EACCES;
        Log(QStringLiteral("- Impossibile rimuovere il file [") + path + QStringLiteral("]: "), 2);
        Log(QStringLiteral("--") + GetSystemError(DWORD(error)), 2);
    }
    return true;
}

// Programs -----------------------------------------------------------------------------------

bool CDorvoExchangeXML::DOMElement_driverfile_command(xercesc::DOMElement* element) {
    QString exefile = transportAttribute(element, u"exefile");
    CheckForFilterParams(exefile);
    // The arguments are split as written; a substituted value stays one argument.
    QStringList args = QProcess::splitCommand(transportAttribute(element, u"args"));
    for (QString& a : args)
        CheckForFilterParams(a);
    const bool checkreturnvalue = transportAttribute(element, u"checkreturnvalue") == QLatin1String("yes");
    const QString command = shownCommand(exefile, args);
    Log(QStringLiteral("- Esecuzione comando [") + command + QStringLiteral("]."), 0);

    auto refuse = [&](const QString& why) {
        Log(QStringLiteral("- Esecuzione comando rifiutata: ") + why, 2);
        return false;
    };
    if (!QDir::isAbsolutePath(exefile))
        return refuse(QStringLiteral("il programma deve essere indicato con il percorso assoluto."));
    const QFileInfo info(exefile);
    // The resolved path is the one checked and the one run: a link changed after the check
    // changes nothing, and no one else may change what it resolved to.
    const QString real = info.canonicalFilePath();
    const QString why = CTrustedProgram::Why(exefile, real, ::geteuid());
    if (!why.isEmpty())
        return refuse(why);
    QStringList untrusted = m_listUntrustedFolders;
    untrusted << canonicalFolder(m_strWorkingDirectory.isEmpty() ? QDir::currentPath() : m_strWorkingDirectory)
              << canonicalFolder(GetExchangeDirectory());
    for (const QString& folder : untrusted)
        if (isBelow(real, folder) || isBelow(QDir::cleanPath(info.absoluteFilePath()), folder))
            return refuse(QStringLiteral("il programma %1 si trova in una cartella del trasferimento dati.").arg(exefile));
    if (real != exefile)
        Log(QStringLiteral("- Programma eseguito: ") + real, 0);

    QProcess process;
    process.setProgram(real);
    process.setArguments(args);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setWorkingDirectory(m_strWorkingDirectory.isEmpty() ? QDir::currentPath() : m_strWorkingDirectory);
    // A group of its own, so that what it starts ends with it at a time-out or a stop.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(30000)) {
        Log(QStringLiteral("- Tentativo di esecuzione comando fallito: ERRORE ") + process.errorString(), 2);
        return false;
    }
    const pid_t group = pid_t(process.processId());
    auto drain = [&] {
        // The output as it comes, so that a full pipe never holds the program up.
        while (process.bytesAvailable() > 0) {
            const QByteArray piece = process.read(511);
            if (!piece.isEmpty())
                Log(QString::fromLocal8Bit(piece), 0);
        }
    };
    QDeadlineTimer deadline(m_nCommandTimeoutMs);
    bool stopped = false;
    bool timedOut = false;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        drain();
        if (process.state() == QProcess::NotRunning)
            break;
        if (IsStopped()) {
            stopped = true;
            break;
        }
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
    }
    if (stopped || timedOut) {
        endGroup(process, group, m_nCommandGraceMs);
        drain();
        Log(timedOut ? QStringLiteral("- Tentativo di esecuzione comando fallito: ERRORE il programma non è terminato "
                                      "entro %1 secondi ed è stato chiuso.")
                           .arg(m_nCommandTimeoutMs / 1000.0)
                     : QStringLiteral("- Esecuzione comando interrotta: il programma è stato chiuso."),
            2);
        return false;
    }
    process.waitForFinished(-1);
    drain();
    if (!checkreturnvalue)
        return true;
    if (process.exitStatus() != QProcess::NormalExit) {
        Log(QStringLiteral("- Esecuzione comando fallita: ERRORE il programma è terminato in modo anomalo."), 2);
        return false;
    }
    if (process.exitCode() != 0) {
        Log(QStringLiteral("- Esecuzione comando fallita: ERRORE codice di uscita %1").arg(process.exitCode()), 2);
        return false;
    }
    return true;
}

// HTTP ---------------------------------------------------------------------------------------

namespace {

struct HttpStep {
    QString server, url, username, password, filename;
};

HttpStep readHttpStep(const CDorvoExchangeXML& procedure, const xercesc::DOMElement* element) {
    HttpStep s{transportAttribute(element, u"server"), transportAttribute(element, u"url"),
               transportAttribute(element, u"username"), transportAttribute(element, u"password"),
               transportAttribute(element, u"filename")};
    for (QString* v : {&s.server, &s.url, &s.username, &s.password, &s.filename})
        procedure.CheckForFilterParams(*v);
    return s;
}

// A text with the password, as given and percent-encoded, shown as "****".
QString withoutPassword(QString text, const QString& password) {
    if (!password.isEmpty()) {
        text.replace(password, QStringLiteral("****"));
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(password)), QStringLiteral("****"));
    }
    return text;
}

// The line of a reply given up at the download limit.
QString tooLargeLine(const CExchangeLimits& limits, const QString& what) {
    return QStringLiteral("- Trasferimento rifiutato: %1 supera il limite di %2 MB (impostazione %3).")
        .arg(what)
        .arg(limits.m_nMaxDownloadBytes / CExchangeLimits::kMB)
        .arg(QLatin1String(CExchangeLimits::kMaxDownloadMB));
}

bool unencrypted(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

} // namespace

bool CDorvoExchangeXML::DOMElement_driverfile_httpupload(xercesc::DOMElement* element) {
    HttpStep s = readHttpStep(*this, element);
    QString path = ResolvePath(s.filename);
    if (!s.filename.isEmpty())
        FindFile(path);
    return Process_driverfile_HttpUpload(s.server, s.url, s.username, s.password, s.filename.isEmpty() ? s.filename : path);
}

bool CDorvoExchangeXML::Process_driverfile_HttpUpload(const QString& server, const QString& url,
                                                      const QString& username, const QString& password,
                                                      const QString& filename) {
    Log(line68(), 0);
    Log(QStringLiteral("+ Caricamento del file [") + filename + QStringLiteral("] sul server via HTTP."), 0);
    auto fail = [&](const QStringList& lines) {
        for (const QString& l : lines)
            Log(withoutPassword(l, password), 2);
        Log(QStringLiteral("- Impossibile procedere con il trasferimento dati."), 2);
        Log(line68(), 2);
        return false;
    };
    if (filename.isEmpty())
        return fail({QStringLiteral("- Il nome del file da trasferire non è stato specificato.")});
    const QString address = server + url;
    if (unencrypted(address) && (!username.isEmpty() || !password.isEmpty()))
        Log(QStringLiteral("- ATTENZIONE: nome utente e password viaggiano in chiaro (connessione HTTP non cifrata)."), 2);
    CExchangeHttpTransfer transfer(userAgent());
    transfer.SetConnectTimeout(m_lHttpConnectTimeout);
    transfer.SetLowSpeedTime(m_lHttpLowSpeedTime);
    transfer.SetMaxBody(GetEnvironment().m_limits.m_nMaxDownloadBytes);
    transfer.SetProgress([this](qint64 total, qint64 now) {
        return ProgressCallbackUpload(this, 0, 0, double(total), double(now)) == 0;
    });
    const CExchangeHttpTransfer::Result r =
        transfer.Post(address, {{QStringLiteral("datafile"), QString(), filename, QString()},
                                {QStringLiteral("login"), username, QString(), QString()},
                                {QStringLiteral("password"), password, QString(), QString()},
                                {QStringLiteral("dorvo"), ProgramVersion().GetStrVersion(), QString(), QString()}});
    const QString failedLine = QStringLiteral("- Trasferimento file [") + filename + QStringLiteral("] fallito.");
    if (r.stopped)
        return fail({QStringLiteral("- Trasferimento interrotto dall'utente."), failedLine});
    if (r.tooLarge)
        return fail(
            {tooLargeLine(GetEnvironment().m_limits, QStringLiteral("la risposta del server")), failedLine});
    if (!r.completed)
        return fail({QStringLiteral("- ERRORE CURL: ") + r.errorText, failedLine});
    if (!r.body.isEmpty())
        Log(withoutPassword(QString::fromUtf8(r.body), password), 0);
    if (r.status != 200)
        return fail({QStringLiteral("- ERRORE CURL: il server ha segnalato un errore: codice %1").arg(r.status),
                     failedLine});
    Log(QStringLiteral("- Trasferimento file [") + filename + QStringLiteral("] completato."), 0);
    Log(line68(), 0);
    return true;
}

bool CDorvoExchangeXML::DOMElement_driverfile_httpdownload(xercesc::DOMElement* element) {
    const HttpStep s = readHttpStep(*this, element);
    return Process_driverfile_HttpDownload(s.server, s.url, s.username, s.password, s.filename);
}

bool CDorvoExchangeXML::Process_driverfile_HttpDownload(const QString& server, const QString& url,
                                                        const QString& username, const QString& password,
                                                        const QString& filename) {
    Log(QStringLiteral("- Trasferimento file ") + filename + QStringLiteral(" via HTTP in corso ..."), 0);
    const QString failedLine = QStringLiteral("- Trasferimento file ") + filename + QStringLiteral(" fallito");
    if (filename.isEmpty()) {
        Log(QStringLiteral("- Il nome del file da trasferire non è stato specificato."), 2);
        Log(failedLine, 2);
        return false;
    }
    const QString address =
        CExchangeHttpTransfer::WithQuery(server + url, {{QStringLiteral("login"), username},
                                                        {QStringLiteral("password"), password},
                                                        {QStringLiteral("dorvo"), ProgramVersion().GetStrVersion()}});
    if (unencrypted(server + url) && (!username.isEmpty() || !password.isEmpty()))
        Log(QStringLiteral("- ATTENZIONE: nome utente e password viaggiano in chiaro (connessione HTTP non cifrata)."), 2);
    CExchangeHttpTransfer transfer(userAgent());
    transfer.SetConnectTimeout(m_lHttpConnectTimeout);
    transfer.SetLowSpeedTime(m_lHttpLowSpeedTime);
    transfer.SetMaxBody(GetEnvironment().m_limits.m_nMaxDownloadBytes);
    transfer.SetProgress([this](qint64 total, qint64 now) {
        return ProgressCallbackDownload(this, double(total), double(now), 0, 0) == 0;
    });
    const QString target = ResolvePath(filename);
    int fileError = 0;
    const CExchangeHttpTransfer::Result r = transfer.Download(
        address, target,
        [](long status, const QString& type) {
            return status == 200 && !CExchangeHttpTransfer::IsErrorText(type);
        },
        fileError);
    if (fileError) {
        Log(QStringLiteral("- ERRORE %1 %2 - %3").arg(filename).arg(fileError).arg(GetSystemError(DWORD(fileError)).trimmed()),
            2);
        Log(failedLine, 2);
        return false;
    }
    if (r.stopped) {
        Log(QStringLiteral("- Trasferimento interrotto dall'utente."), 2);
        Log(failedLine, 2);
        return false;
    }
    if (r.tooLarge) {
        Log(tooLargeLine(GetEnvironment().m_limits, QStringLiteral("il file")), 2);
        Log(failedLine, 2);
        return false;
    }
    if (!r.completed) {
        Log(withoutPassword(QStringLiteral("- ERRORE %1 - %2").arg(r.errorCode).arg(r.errorText), password), 2);
        Log(failedLine, 2);
        return false;
    }
    Log(QStringLiteral("- Content-type: ") + r.contentType, 0);
    if (r.kept) {
        const QString folder = canonicalFolder(QFileInfo(target).path());
        if (!m_listUntrustedFolders.contains(folder))
            m_listUntrustedFolders << folder;
        Log(QStringLiteral("- Trasferimento file ") + filename + QStringLiteral(" completato"), 0);
        return true;
    }
    // The reply is the server's error text; the file stays as it was.
    if (r.status != 200)
        Log(QStringLiteral("- ERRORE: il server ha risposto con il codice %1").arg(r.status), 2);
    for (const QString& l : QString::fromUtf8(r.body).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        Log(withoutPassword(l.trimmed(), password), 0);
    Log(failedLine, 2);
    return false;
}
