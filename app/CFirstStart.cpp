#include "CFirstStart.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CIni.h"
#include <QDir>
#include <QFile>

const QString CFirstStart::s_strFirstConfiguration = QStringLiteral("corvaBiz");

namespace {
const char* kDatabaseFile = "db/corvaBiz.fdb";
}

bool CFirstStart::WriteFirstIni(QString* error) {
    QList<CIni::KeyValue> keys = CRegistryAdministrator::ConfigurationTemplate();
    for (CIni::KeyValue& kv : keys) {
        if (kv.first == QLatin1String("Modo"))
            kv.second = QStringLiteral("embedded");
        else if (kv.first == QLatin1String("database"))
            kv.second = QLatin1String(kDatabaseFile);
        else if (kv.first == QLatin1String("dbhost"))
            kv.second.clear();
        else if (kv.first == QLatin1String("dbusername"))
            kv.second = QStringLiteral("SYSDBA");
        else if (kv.first == QLatin1String("dbpassword"))
            kv.second.clear(); // the embedded engine asks for none
        else if (kv.first == QLatin1String("RootDirectory"))
            kv.second = CDataFolder::Path();
        else if (kv.first == QLatin1String("Foto Dir"))
            kv.second = CDataFolder::PhotoFolder();
        else if (kv.first == QLatin1String("Report Path"))
            kv.second = CDataFolder::ReportFolder();
    }
    CIni ini(CDataFolder::IniFile());
    if (!ini.WriteSection(s_strFirstConfiguration, keys) ||
        !ini.WriteSection(QStringLiteral("Default"), {{QStringLiteral("Cfg"), s_strFirstConfiguration}})) {
        *error = QStringLiteral("Impossibile scrivere il file di configurazione \"%1\".").arg(CDataFolder::IniFile());
        return false;
    }
    return true;
}

QString CFirstStart::DatabaseFile() {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    QString file;
    registry->GetApplicationStringValue(QStringLiteral("database"), file);
    if (file.isEmpty())
        file = QLatin1String(kDatabaseFile);
    return QDir(CDataFolder::Path()).absoluteFilePath(file);
}

CDatabase* CFirstStart::Database() {
    return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
}

bool CFirstStart::Run(QString* error) {
    if (!Prepare(error))
        return false;
    try {
        CApplicationAdministrator::GetInstance()->GetConnection()->Connect(QString());
    } catch (const CDBException& e) {
        *error = QStringLiteral("Impossibile aprire il database.\n\n%1").arg(e.m_strError);
        return false;
    }
    return true;
}

bool CFirstStart::Prepare(QString* error) {
    if (!CDataFolder::Ensure(error))
        return false;
    if (!QFile::exists(CDataFolder::IniFile()) && !WriteFirstIni(error))
        return false;
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetRegistry()->Initialize()) {
        *error = QStringLiteral("Nessuna configurazione nel file \"%1\".").arg(CDataFolder::IniFile());
        return false;
    }
    QString mode;
    app->GetRegistry()->GetApplicationStringValue(QStringLiteral("Modo"), mode);
    if (mode == QLatin1String("embedded")) {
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
    }
    return true;
}
