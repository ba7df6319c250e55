#include "CFirstStart.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabaseBuilder.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

namespace {
const char* kDatabaseFile = "db/corvaBiz.fdb";
}

bool CFirstStart::WriteDefaultIni(QString* error) {
    const QString base = CDataFolder::Path();
    QSaveFile f(CDataFolder::IniFile());
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Impossibile scrivere il file di configurazione \"%1\".").arg(CDataFolder::IniFile());
        return false;
    }
    QString text;
    text += QStringLiteral("[Default]\n");
    text += QStringLiteral("Modo=embedded\n");
    text += QStringLiteral("dbhost=\n");
    text += QStringLiteral("database=%1\n").arg(QLatin1String(kDatabaseFile));
    text += QStringLiteral("dbusername=SYSDBA\n");
    text += QStringLiteral("dbpassword=\n");
    text += QStringLiteral("RootDirectory=%1\n").arg(base);
    text += QStringLiteral("Foto Dir=%1\n").arg(CDataFolder::PhotoFolder());
    text += QStringLiteral("Report Path=%1\n").arg(CDataFolder::ReportFolder());
    f.write(text.toUtf8());
    // The file may hold the database password: readable by its owner only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit()) {
        *error = QStringLiteral("Impossibile scrivere il file di configurazione \"%1\".").arg(CDataFolder::IniFile());
        return false;
    }
    return true;
}

QString CFirstStart::DatabaseFile() {
    QSettings ini(CDataFolder::IniFile(), QSettings::IniFormat);
    QString file = ini.value(QStringLiteral("Default/database"), QLatin1String(kDatabaseFile)).toString();
    if (file.isEmpty())
        file = QLatin1String(kDatabaseFile);
    return QDir(CDataFolder::Path()).absoluteFilePath(file);
}

bool CFirstStart::Run(CDatabase& db, QString* error) {
    if (!CDataFolder::Ensure(error))
        return false;
    if (!QFile::exists(CDataFolder::IniFile()) && !WriteDefaultIni(error))
        return false;
    CDatabaseParams params;
    params.path = DatabaseFile();
    if (!QFile::exists(params.path)) {
        QString why;
        if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &why)) {
            *error = QStringLiteral("Impossibile creare il database \"%1\".\n\n%2").arg(params.path, why);
            return false;
        }
        QFile::setPermissions(params.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        db.Open(params);
    } catch (const CDBException& e) {
        *error = QStringLiteral("Impossibile aprire il database \"%1\".\n\n%2").arg(params.path, e.m_strError);
        return false;
    }
    return true;
}
