/*
 * Makes folders reserved to the current user and tests whether folders and files are the user's
 * own. Ensure creates first and inspects afterwards, so a folder already there must pass the same
 * test as a new one; Runtime picks a place from the environment and hands it to Ensure. The
 * records tested here come from lstat, which does not follow links, so a link fails both tests.
 */
#include "platform/CPrivateFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user that neither group nor others may enter.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && CPrivateFolder::IsPrivateFolder(info, ::getuid());
}

// Makes `path` and its missing parents, each 0700 whatever the mask.
bool makeFolders(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // EEXIST says only that something has this name, perhaps a plain file; Ensure finds out what
    // with isPrivateFolder.
    if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const QString parent = QFileInfo(path).path();
    // The parent of "/" is "/" itself, which ends the recursion.
    if (parent == path || !makeFolders(parent))
        return false;
    // EEXIST here means that another process made the folder in the meantime.
    return ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

// The mask holds for the whole process: a file created with 0666 gets 0600.
void CPrivateFolder::RestrictNewFiles() { ::umask(077); }

bool CPrivateFolder::Ensure(const QString& path, QString* error) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (!makeFolders(folder)) {
        if (error)
            *error = QStringLiteral("Impossibile creare la cartella %1").arg(folder);
        return false;
    }
    if (!isPrivateFolder(QFile::encodeName(folder))) {
        if (error)
            *error = QStringLiteral("La cartella %1 non è riservata all'utente").arg(folder);
        return false;
    }
    return true;
}

QString CPrivateFolder::Runtime(QString* error) {
    QString folder;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A runtime folder that is not the user's own and private (one left from another user's
    // session, or a shared one) is passed over.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(QFile::encodeName(runtime))) {
        folder = QDir(runtime).filePath(QStringLiteral("corvaBiz"));
    } else {
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
            cache = QDir::homePath() + QStringLiteral("/.cache");
        folder = QDir(cache).filePath(QStringLiteral("corvaBiz/run"));
    }
    return Ensure(folder, error) ? folder : QString();
}

bool CPrivateFolder::IsOwnOrMissing(const QString& file) {
    struct stat info {};
    // A missing file counts as good; other failures, such as a folder that may not be searched,
    // give false.
    if (::lstat(QFile::encodeName(file).constData(), &info) != 0)
        return errno == ENOENT;
    return IsOwnFile(info, ::getuid());
}

bool CPrivateFolder::IsPrivateFolder(const struct stat& info, uid_t user) {
    // 0750 & 0077 leaves 0050 and is refused; 0700 leaves 0.
    return S_ISDIR(info.st_mode) && info.st_uid == user && (info.st_mode & 0077) == 0;
}

bool CPrivateFolder::IsOwnFile(const struct stat& info, uid_t user) {
    return S_ISREG(info.st_mode) && info.st_uid == user;
}
