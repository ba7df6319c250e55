#include "CFirstStart.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CErrorLog.h"
#include "platform/CIni.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

QString CFirstStart::PrebuiltDatabase() {
    return QDir::cleanPath(CDataFolder::SchemaFolder() + QStringLiteral("/../corvaBiz-vuoto.fdb"));
}

namespace {

// Copies `from` into the new file `to` (0600 from its first byte, flushed to the disk),
// reporting the bytes; false when it could not or was stopped.
bool copyWhole(const QString& from, const QString& to, QString* error, const CDatabaseBuilder::Progress& progress) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) ||
        !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("Impossibile copiare il database vuoto \"%1\" in \"%2\".").arg(from, to);
        return false;
    }
    const qint64 total = in.size();
    constexpr qint64 chunk = 1 << 20;
    QByteArray buffer;
    for (qint64 done = 0;;) {
        if (progress && !progress(static_cast<int>(done / 1024), static_cast<int>(total / 1024))) {
            *error = QStringLiteral("Interrotto.");
            return false;
        }
        buffer = in.read(chunk);
        if (buffer.isEmpty())
            break;
        if (out.write(buffer) != buffer.size()) {
            *error = QStringLiteral("Impossibile scrivere il database \"%1\": %2").arg(to, out.errorString());
            return false;
        }
        done += buffer.size();
    }
    if (in.error() != QFileDevice::NoError || !out.flush() || ::fsync(out.handle()) != 0) {
        *error = QStringLiteral("Impossibile scrivere il database \"%1\".").arg(to);
        return false;
    }
    return true;
}

} // namespace

bool CFirstStart::MakeDatabase(const QString& path, QString* error, const CDatabaseBuilder::Progress& progress) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part); // left by a start that was killed
    // A folder made here is its owner's only.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool made = false;
    QString why;
    if (QFile::exists(PrebuiltDatabase())) {
        made = copyWhole(PrebuiltDatabase(), part, &why, progress);
    } else {
        // Built from the scripts: the engine makes the file, with no access for others.
        CDatabaseParams params;
        params.path = part;
        const mode_t mask = ::umask(077);
        made = CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &why, progress);
        ::umask(mask);
        // The engine gives its new files group access of its own accord: taken back before the
        // file gets its name (the folder it sits in is its owner's only).
        made = made && QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A signal that came during the last step stops it too.
    if (made && progress && !progress(1, 1)) {
        made = false;
        why = QStringLiteral("Interrotto.");
    }
    if (!made || ::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        if (made)
            why = QStringLiteral("Impossibile rinominare \"%1\".").arg(part);
        // The engine's own words go to the log; the user reads where to find them.
        CErrorLog::Write(QStringLiteral("Creazione del database \"%1\" non riuscita: %2").arg(path, why));
        *error = QStringLiteral("Impossibile creare il database \"%1\".\n\nI dettagli sono nel registro degli "
                                "errori:\n%2")
                     .arg(path, CErrorLog::File());
        return false;
    }
    return true;
}

bool CFirstStart::Prepare(QString* error, const CDatabaseBuilder::Progress& progress) {
    if (!CDataFolder::Ensure(error))
        return false;
    if (!QFile::exists(CDataFolder::IniFile()) && !WriteFirstIni(error))
        return false;
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetRegistry()->Initialize()) {
        *error = QStringLiteral("Nessuna configurazione nel file \"%1\".").arg(CDataFolder::IniFile());
        return false;
    }
    // What an interrupted restore left is finished or undone before a database may be made
    // where the file is missing (a restore cut between its renames leaves no file in place).
    if (!CBackupAdministrator::PrepareStart()) {
        error->clear(); // the user has been told
        return false;
    }
    QString mode;
    app->GetRegistry()->GetApplicationStringValue(QStringLiteral("Modo"), mode);
    if (mode == QLatin1String("embedded")) {
        const QString path = DatabaseFile();
        if (!QFile::exists(path) && !MakeDatabase(path, error, progress))
            return false;
    }
    return true;
}
