/*
 * Builds a private root folder for the embedded Firebird engine, points this process at it through
 * environment variables, and looks after the disk room of the engine's lock files. Prepare works
 * under a mutex for this process's threads and a lock file for other processes, and sets the
 * variables only after the earlier steps have succeeded. EnsurePrepared runs it on demand, before
 * a connection. The disk room methods find the lock folder through the variable that Prepare sets,
 * or fall back on the data folder's root.
 */
#include "platform/CFirebirdEnvironment.h"
#include "platform/CDataFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <fcntl.h>
#include <ibase.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
QMutex g_mutex;
bool g_prepared = false;

bool ensureLink(const QString& target, const QString& link) {
    QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return true;
    // exists() follows the link and is false for a dangling one, as after the engine has moved, so
    // isSymLink is asked too. QFile::link does not overwrite, so the old entry has to go first.
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    return QFile::link(target, link);
}

bool ensureCopy(const QString& from, const QString& to) {
    QFileInfo src(from), dst(to);
    // Equal size and a time not older than the source count as up to date, which spares the copy
    // on later starts.
    if (dst.exists() && dst.size() == src.size() && dst.lastModified() >= src.lastModified())
        return true;
    QFile::remove(to);
    // Its user's only, as all in the data folder (a copy keeps the installed file's mode).
    return QFile::copy(from, to) && QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

QString CFirebirdEnvironment::InstalledEngineFolder() {
    // The override is returned unchecked here; Prepare tests it for a plugins folder like any
    // other result.
    const QString env = qEnvironmentVariable("CORVABIZ_FIREBIRD_ENGINE");
    if (!env.isEmpty())
        return env;
    const QStringList candidates = {
        QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/i386-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/firebird/3.0"),
    };
    for (const QString& c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins")))
            return c;
    // Covers architectures outside the fixed list by trying each folder under /usr/lib.
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString& arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString c = lib.absoluteFilePath(arch + QStringLiteral("/firebird/3.0"));
        if (QFileInfo::exists(c + QStringLiteral("/plugins")))
            return c;
    }
    // With no engine found a path still comes back, so that Prepare's failure message has a folder
    // to name.
    return candidates.first();
}

bool CFirebirdEnvironment::Prepare(const QString& root, const QString& udfFolder, QString* error,
                                   const QByteArray& settings) {
    QMutexLocker lock(&g_mutex);
    auto fail = [&](const QString& what) {
        if (error)
            *error = QStringLiteral("Impossibile preparare il motore Firebird in \"%1\": %2").arg(root, what);
        return false;
    };
    const QString engine = InstalledEngineFolder();
    if (!QFileInfo::exists(engine + QStringLiteral("/plugins")))
        return fail(QStringLiteral("il motore Firebird 3 non è installato (%1).").arg(engine));
    QDir dir;
    if (!dir.mkpath(root + QStringLiteral("/intl")) || !dir.mkpath(root + QStringLiteral("/lock")))
        return fail(QStringLiteral("cartella non scrivibile."));
    // Several processes of one installation may start at once: one prepares, the others wait.
    QLockFile guard(root + QStringLiteral("/prepare.lock"));
    // A lock left behind by a process that died counts as stale after 30 seconds, so it does not
    // block later starts for good.
    guard.setStaleLockTime(30000);
    if (!guard.lock())
        return fail(QStringLiteral("preparazione bloccata da un altro processo."));

    // QSaveFile writes to a temporary file and puts it in place at commit, so no process reads a
    // half-written configuration. It also remembers a failed write and reports it from commit.
    QSaveFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("firebird.conf non scrivibile."));
    QByteArray text = "# Written by corvaBiz: the embedded engine of this installation.\n"
                      "ServerMode = Super\n";
    text += "UdfAccess = Restrict " + QDir(udfFolder).absolutePath().toUtf8() + "\n";
    // Added verbatim after a finished line, so the caller's settings must carry their own line
    // breaks.
    text += settings;
    conf.write(text);
    if (!conf.commit())
        return fail(QStringLiteral("firebird.conf non scrivibile."));

    if (!ensureLink(engine + QStringLiteral("/plugins"), root + QStringLiteral("/plugins")) ||
        !ensureLink(engine + QStringLiteral("/firebird.msg"), root + QStringLiteral("/firebird.msg")))
        return fail(QStringLiteral("collegamenti ai plugin non creati."));
    // canonicalFilePath resolves links and is empty for a missing file. A missing plugins.conf or
    // fbintl.conf is therefore skipped, while the character set library itself is required.
    const QString plugins = QFileInfo(engine + QStringLiteral("/plugins.conf")).canonicalFilePath();
    if (!plugins.isEmpty() && !ensureCopy(plugins, root + QStringLiteral("/plugins.conf")))
        return fail(QStringLiteral("plugins.conf non copiato."));
    const QString intl = engine + QStringLiteral("/intl/libfbintl.so");
    const QString intlConf = QFileInfo(engine + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath();
    if (!ensureCopy(intl, root + QStringLiteral("/intl/libfbintl.so")) ||
        (!intlConf.isEmpty() && !ensureCopy(intlConf, root + QStringLiteral("/intl/fbintl.conf"))))
        return fail(QStringLiteral("set di caratteri non copiati."));

    // Absolute paths keep the root valid if the working directory changes later.
    qputenv("FIREBIRD", QDir(root).absolutePath().toLocal8Bit());
    qputenv("FIREBIRD_LOCK", QDir(root + QStringLiteral("/lock")).absolutePath().toLocal8Bit());
    g_prepared = true;
    return true;
}

void CFirebirdEnvironment::EnsurePrepared() {
    {
        // The inner block releases the mutex before Prepare takes it again; it is not recursive,
        // so holding it across the call would deadlock. Two threads may both get past this test,
        // and the second then just repeats the preparation.
        QMutexLocker lock(&g_mutex);
        if (g_prepared || !qEnvironmentVariableIsEmpty("FIREBIRD"))
            return;
    }
    // applicationDirPath needs an application object; without one the current folder is used.
    const QString udf = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    CDataFolder::Ensure();
    Prepare(CDataFolder::FirebirdRoot(), udf);
}

bool CFirebirdEnvironment::ShutdownEngine(unsigned timeoutMs) {
    return fb_shutdown(timeoutMs, fb_shutrsn_app_stopped) == 0;
}

namespace {
QString lockFolder() {
    const QString lock = qEnvironmentVariable("FIREBIRD_LOCK");
    return lock.isEmpty() ? CDataFolder::FirebirdRoot() + QStringLiteral("/lock") : lock;
}
} // namespace

QString CFirebirdEnvironment::AttachRoomShortage() {
    // A folder not made yet is made on the file system of its nearest existing parent.
    QString folder = QDir::cleanPath(QDir(lockFolder()).absolutePath());
    // With only /data present, /data/fb/lock is measured at /data. The root is its own parent, so
    // it has to end the loop explicitly.
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    struct statvfs fs {};
    // When the file system cannot be measured no shortage is reported, and the attachment goes
    // ahead.
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return QString();
    // Blocks open to ordinary users times the block unit, widened to 64 bits before multiplying.
    // 2048 blocks of 4096 bytes are 8 MB, below the 16 MB limit, so the message is built.
    const qint64 free = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    if (free >= kEngineRoom)
        return QString();
    return QStringLiteral("ATTENZIONE!\n\nSpazio su disco insufficiente nella cartella:\n\n<b>%1</b>\n\nSono "
                          "liberi %2 MB, "
                          "ne servono almeno %3 MB per collegarsi alla base dati: liberare spazio su disco e "
                          "riprovare.")
        .arg(folder)
        .arg(free / (1024 * 1024))
        .arg(kEngineRoom / (1024 * 1024));
}

void CFirebirdEnvironment::ReserveLockFiles() {
    const QDir folder(lockFolder());
    // Best effort: a file that cannot be opened or extended with blocks is passed over, and the
    // caller is told nothing.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (entry.ownerId() != ::geteuid())
            continue;
        // O_NOFOLLOW covers an entry that became a link after the listing; O_CLOEXEC keeps the
        // descriptor out of programs started meanwhile.
        const int fd =
            ::open(QFile::encodeName(entry.filePath()).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st {};
        // The holes of the file get their blocks; what it holds and its size stay as they are.
        // The system's call only: where a file system lacks it, nothing is written in its stead
        // (the C library's stand-in writes into the file, which the engine is using).
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            ::fallocate(fd, 0, 0, st.st_size);
        ::close(fd);
    }
}
