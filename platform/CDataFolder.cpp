#include "platform/CDataFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>

QString CDataFolder::Path() {
    const QString home = qEnvironmentVariable("CORVABIZ_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(xdg).absoluteFilePath(QStringLiteral("corvaBiz"));
}

bool CDataFolder::Ensure(QString* error) {
    // The shop's data are its user's only: the data folder and every folder made in it are
    // 0700, and a data folder an earlier version left open to others is closed at start (what
    // lies in it is then out of their reach, whatever its own mode).
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString base = Path();
    for (const QString& sub : {QString(), QStringLiteral("db"), QStringLiteral("log"), QStringLiteral("DBBackup"),
                               QStringLiteral("foto"), QStringLiteral("report"), QStringLiteral("exchange")}) {
        const QString dir = sub.isEmpty() ? base : base + '/' + sub;
        const bool made = QDir(dir).exists() || (sub.isEmpty() ? QDir().mkpath(dir) : QDir().mkdir(dir, ownerOnly));
        if (!made) {
            if (error)
                *error = QStringLiteral("Impossibile creare la cartella dei dati \"%1\".").arg(dir);
            return false;
        }
        // Where the file system keeps no modes (a FAT stick) it stays as it is.
        struct stat info {};
        const QByteArray name = QFile::encodeName(dir);
        if (sub.isEmpty() && ::stat(name.constData(), &info) == 0 && (info.st_mode & 0077) != 0)
            ::chmod(name.constData(), 0700);
    }
    return true;
}

QString CDataFolder::IniFile() { return Path() + QStringLiteral("/corvaBiz.ini"); }
QString CDataFolder::DatabaseFolder() { return Path() + QStringLiteral("/db"); }
QString CDataFolder::LogFolder() { return Path() + QStringLiteral("/log"); }
QString CDataFolder::BackupFolder() { return Path() + QStringLiteral("/DBBackup"); }
QString CDataFolder::PhotoFolder() { return Path() + QStringLiteral("/foto"); }
QString CDataFolder::ReportFolder() { return Path() + QStringLiteral("/report"); }
QString CDataFolder::FirebirdRoot() { return Path() + QStringLiteral("/firebird"); }

QString CDataFolder::SchemaFolder() {
    const QString env = qEnvironmentVariable("CORVABIZ_SCHEMA_DIR");
    if (!env.isEmpty())
        return env;
    QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (appDir.isEmpty())
        appDir = QDir::currentPath();
    return QDir::cleanPath(appDir + QStringLiteral("/../share/corvaBiz/database"));
}
