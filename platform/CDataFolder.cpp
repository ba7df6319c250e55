#include "platform/CDataFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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
    const QString base = Path();
    for (const QString& sub : {QString(), QStringLiteral("db"), QStringLiteral("log"), QStringLiteral("DBBackup"),
                               QStringLiteral("foto"), QStringLiteral("report"), QStringLiteral("exchange")}) {
        const QString dir = sub.isEmpty() ? base : base + '/' + sub;
        // The database folder is its owner's only, like the database file it holds.
        constexpr QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const bool made = sub != QLatin1String("db") ? QDir().mkpath(dir)
                                                      : QDir(dir).exists() || QDir().mkdir(dir, ownerOnly);
        if (!made) {
            if (error)
                *error = QStringLiteral("Impossibile creare la cartella dei dati \"%1\".").arg(dir);
            return false;
        }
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
