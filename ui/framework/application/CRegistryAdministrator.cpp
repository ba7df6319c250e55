/*
 * Reads and writes settings in three places chosen by a scope: the ini file, the user's registry
 * branch and the machine's. The public getters and setters are thin wrappers that end in
 * GetStringValue and SetStringValue. Initialize must run first, since it binds the ini file and
 * picks a configuration; SetConfigurationName then derives the registry roots that later user
 * accesses are built on. The same current name is handed to CApplicationSettings, so the two have
 * to change together. The configuration methods below work on the sections of that ini file.
 */
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CApplicationSettings.h"
#include "platform/CDataFolder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CRegistryAdministrator, CObject)

const QString CRegistryAdministrator::s_strChars =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ()-._");

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kCfg = QStringLiteral("Cfg");
const QString kModo = QStringLiteral("Modo");
// The program file of a running Firebird server on Linux.
const QString kServerProcess = QStringLiteral("firebird");
// Where the template's database user and password can be set for a whole machine.
const QString kTemplateKey = QStringLiteral("SOFTWARE\\Helmark\\ConfigTemplate");
const QString kTemplateCredentialDefault = QStringLiteral("helmark");

// Splits "sub\key\Name" into the key path below `base` and the value name.
void splitValueName(const QString& base, const QString& name, QString& keyPath, QString& valueName) {
    // With base "SOFTWARE\Helmark\Ditta" and name "Lista\ColumnsOrder" the key path becomes
    // "SOFTWARE\Helmark\Ditta\Lista" and the value name "ColumnsOrder". A name without a backslash
    // leaves the base as the key path.
    keyPath = base;
    valueName = name;
    const qsizetype last = name.lastIndexOf('\\');
    if (last < 0)
        return;
    QString sub = name.left(last);
    // One leading backslash is dropped so that joining to the base does not double the separator.
    if (sub.startsWith('\\'))
        sub.remove(0, 1);
    valueName = name.mid(last + 1);
    if (sub.isEmpty())
        return;
    if (!keyPath.isEmpty() && !keyPath.endsWith('\\'))
        keyPath += '\\';
    keyPath += sub;
}

bool readRegistry(HKEY root, const QString& keyPath, const QString& valueName, QString& value) {
    // Cleared first, so a missing key leaves no old text with the caller.
    value.clear();
    if (!CRegistry::KeyExists(root, keyPath))
        return false;
    // A missing value under an existing key reads as an empty text.
    CRegistry::ReadString(root, keyPath, valueName, value);
    return true;
}

QString baseName(QString path) {
    // Linux appends this 10-character mark to the exe link of a process whose program file was
    // replaced or removed while it runs; without the cut, a server still running after an upgrade
    // would not match by its link.
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

CRegistryAdministrator::CRegistryAdministrator()
    : m_strIniFileName(QStringLiteral("corvaBiz.ini")),
      m_strRegistryBase(QStringLiteral("SOFTWARE\\Helmark\\")) {}

CRegistryAdministrator::~CRegistryAdministrator() = default;

void CRegistryAdministrator::Delete() {
    delete this;
}

bool CRegistryAdministrator::GetStringValue(const QString& name, QString& value, int scope,
                                            const QString& section) {
    // On every false return the caller's text is empty, not what it held before.
    value.clear();
    if (scope == scopeApplication) {
        const QString s = section.isEmpty() ? m_strConfigurationName : section;
        // False means that no section is named or the key is missing; a key that exists with an
        // empty text returns true.
        if (s.isEmpty() || !m_ini.IsKeyExist(s, name))
            return false;
        value = m_ini.GetString(s, name);
        return true;
    }
    QString keyPath, valueName;
    if (scope == scopeUser) {
        // SetConfigurationName gives both roots the same path, so the application root matters
        // only after SetUserRoot or SetApplicationRoot has set them apart.
        splitValueName(m_strUserRoot.isEmpty() ? m_strApplicationRoot : m_strUserRoot, name, keyPath,
                       valueName);
        return readRegistry(HKEY_CURRENT_USER, keyPath, valueName, value);
    }
    if (scope == scopeGlobal) {
        // No base here: the name itself carries the whole key path, split at its last backslash.
        splitValueName(QString(), name, keyPath, valueName);
        return readRegistry(HKEY_LOCAL_MACHINE, keyPath, valueName, value);
    }
    return false;
}

bool CRegistryAdministrator::SetStringValue(const QString& name, const QString& value, int scope,
                                            const QString& section) {
    if (scope == scopeApplication) {
        const QString s = section.isEmpty() ? m_strConfigurationName : section;
        // Without a section and without a current configuration nothing is written and the result
        // is false.
        return !s.isEmpty() && m_ini.WriteString(s, name, value);
    }
    QString keyPath, valueName;
    if (scope == scopeUser) {
        splitValueName(m_strUserRoot.isEmpty() ? m_strApplicationRoot : m_strUserRoot, name, keyPath,
                       valueName);
        return CRegistry::WriteString(HKEY_CURRENT_USER, keyPath, valueName, value);
    }
    if (scope == scopeGlobal) {
        splitValueName(QString(), name, keyPath, valueName);
        return CRegistry::WriteString(HKEY_LOCAL_MACHINE, keyPath, valueName, value);
    }
    return false;
}

bool CRegistryAdministrator::GetApplicationStringValue(const QString& name, QString& value,
                                                       const QString& section) {
    return GetStringValue(name, value, scopeApplication, section);
}

bool CRegistryAdministrator::SetApplicationStringValue(const QString& name, const QString& value,
                                                       const QString& section) {
    return SetStringValue(name, value, scopeApplication, section);
}

bool CRegistryAdministrator::GetUserStringValue(const QString& name, QString& value) {
    return GetStringValue(name, value, scopeUser);
}

bool CRegistryAdministrator::SetUserStringValue(const QString& name, const QString& value) {
    return SetStringValue(name, value, scopeUser);
}

bool CRegistryAdministrator::GetGlobalApplicationStringValue(const QString& name, QString& value) {
    return GetStringValue(name, value, scopeGlobal);
}

bool CRegistryAdministrator::SetGlobalApplicationStringValue(const QString& name, const QString& value) {
    return SetStringValue(name, value, scopeGlobal);
}

bool CRegistryAdministrator::GetInstallerStringValue(const QString& name, QString& value) {
    QString keyPath, valueName;
    // m_strInstallerKey ends with a backslash, so the name can be appended directly; the split
    // then cuts the joined text at its last backslash again.
    splitValueName(QString(), m_strInstallerKey + name, keyPath, valueName);
    return readRegistry(HKEY_LOCAL_MACHINE, keyPath, valueName, value);
}

bool CRegistryAdministrator::Initialize(const QString& name) {
    // applicationDirPath needs an application object; before one exists the working folder stands
    // in for the program's folder.
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    QFile appId(programFolder + QStringLiteral("/AppId"));
    if (appId.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Only the first line counts, and trimming takes off its line end, which would otherwise
        // become part of the registry key. Without the file both the id and the installer key keep
        // their earlier values.
        m_strApplicationId = QString::fromUtf8(appId.readLine()).trimmed();
        m_strInstallerKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
                            m_strApplicationId + QStringLiteral("_is1\\");
    }
    // Must come before any choice of a configuration: the lookups below all read through m_ini.
    m_ini.SetPathName(CDataFolder::IniFile());

    QString config = name;
    if (config == kDefault) {
        // An explicit "Default" follows "Cfg" without testing that its section exists;
        // SetConfigurationName below returns false if it does not. An empty name goes through
        // GetDefaultConfig instead, which tests the section and can move on to another one.
        config = m_ini.GetString(kDefault, kCfg);
        if (config.isEmpty() && DefaultIsConfiguration())
            config = kDefault;
    } else if (config.isEmpty()) {
        GetDefaultConfig(config);
    }
    if (config.isEmpty()) {
        // Nothing to switch to: the current name, which may be empty, stays as it is and is passed
        // on so that the platform settings agree with it.
        CApplicationSettings::SetConfiguration(m_strConfigurationName);
        return false;
    }
    return SetConfigurationName(config);
}

bool CRegistryAdministrator::SetConfigurationName(const QString& name) {
    // Everything is cleared before the name is looked up, so a failed switch leaves no current
    // configuration at all, not the previous one.
    m_strConfigurationName.clear();
    m_strApplicationRoot.clear();
    m_strUserRoot.clear();
    CApplicationSettings::SetConfiguration(QString());
    if (name.isEmpty())
        return false;
    // The section as the file spells it, so that the registry root does not depend on how
    // the name was typed.
    QString section;
    for (const QString& s : m_ini.GetSectionNames())
        if (QString::compare(s, name, Qt::CaseInsensitive) == 0) {
            // Typing "ditta" for a section written "Ditta" gives the root
            // "SOFTWARE\Helmark\Ditta". With several matches the first in the list wins.
            section = s;
            break;
        }
    if (section.isEmpty())
        return false;
    m_strConfigurationName = section;
    m_strApplicationRoot = m_strRegistryBase + section;
    m_strUserRoot = m_strRegistryBase + section;
    // The engine libraries read their settings of this configuration through the platform.
    CApplicationSettings::SetConfiguration(section);
    return true;
}

int CRegistryAdministrator::GetConfigurazioniCount() {
    int n = 0;
    // "Default" is not counted even when it holds a configuration, so the count can be 0 while
    // Initialize still finds one to use.
    for (const QString& s : m_ini.GetSectionNames())
        if (s != kDefault)
            ++n;
    return n;
}

void CRegistryAdministrator::GetINIConfigNames(QStringList& names) {
    names = m_ini.GetSectionNames();
}

void CRegistryAdministrator::GetConfigParamNames(QStringList& names, const QString& section) {
    const QString s = section.isEmpty() ? m_strConfigurationName : section;
    names = s.isEmpty() ? QStringList() : m_ini.GetKeyNames(s);
}

bool CRegistryAdministrator::CheckConfigName(const QString& name) {
    // An empty name passes this loop, so callers test for that themselves, as AddConfigName does.
    // The set has no backslash, which would split the registry key, and no square brackets, which
    // delimit an ini section.
    for (const QChar c : name)
        if (!s_strChars.contains(c))
            return false;
    return true;
}

QList<CIni::KeyValue> CRegistryAdministrator::ConfigurationTemplate() {
    QString user, password;
    // User and password fall back separately: one can come from the machine settings while the
    // other takes the default.
    if (!CRegistry::ReadString(HKEY_LOCAL_MACHINE, kTemplateKey, QStringLiteral("dbusername"), user))
        user = kTemplateCredentialDefault;
    if (!CRegistry::ReadString(HKEY_LOCAL_MACHINE, kTemplateKey, QStringLiteral("dbpassword"), password))
        password = kTemplateCredentialDefault;
    return {
        {QStringLiteral("ConnectString"),
         QStringLiteral(
             "DRIVER=Firebird/InterBase(r) driver;CHARSET=ISO8859_1;DIALECT=3;QUOTED=N;NOWAIT=N;READONLY=N")},
        {QStringLiteral("database"), QString()},
        {QStringLiteral("dbhost"), QStringLiteral("localhost")},
        {QStringLiteral("dbpassword"), password},
        {QStringLiteral("dbusername"), user},
        {QStringLiteral("Foto Dir"), QString()},
        {kModo, QString()},
        {QStringLiteral("Report Path"), QString()},
        {QStringLiteral("RootDirectory"), QString()},
    };
}

QString CRegistryAdministrator::DetectMode() {
    // Both signs are needed for "server": a running firebird process without the engine's
    // "plugins" folder still gives "embedded".
    const bool running = IsProcessRunning(kServerProcess) != 0;
    const bool installed =
        QFileInfo::exists(CFirebirdEnvironment::InstalledEngineFolder() + QStringLiteral("/plugins"));
    return running && installed ? QStringLiteral("server") : QStringLiteral("embedded");
}

bool CRegistryAdministrator::AddConfigName(const QString& name) {
    // The name becomes an ini section and a registry key: only the allowed characters.
    if (name.isEmpty() || !CheckConfigName(name))
        return false;
    if (m_ini.GetPathName().isEmpty() || m_ini.IsSectionExist(name))
        return false;

    // No section is passed, so this reads the mode of the current configuration: a new one
    // inherits it, and detection runs only when there is none or it is empty.
    QString mode;
    GetApplicationStringValue(kModo, mode);
    if (mode.isEmpty())
        mode = DetectMode();

    QList<CIni::KeyValue> keys = ConfigurationTemplate();
    // The template leaves these values empty because they depend on this machine's folders and
    // mode. They are matched by key, so the template's order can change freely.
    for (CIni::KeyValue& kv : keys) {
        if (kv.first == QLatin1String("RootDirectory"))
            kv.second = CDataFolder::Path();
        else if (kv.first == QLatin1String("Foto Dir"))
            kv.second = CDataFolder::PhotoFolder();
        else if (kv.first == QLatin1String("Report Path"))
            kv.second = CDataFolder::ReportFolder();
        else if (kv.first == kModo)
            kv.second = mode;
    }
    // One write: the section appears whole or not at all.
    return m_ini.WriteSection(name, keys);
}

bool CRegistryAdministrator::DeleteConfigName(const QString& name) {
    const bool deleted = m_ini.DeleteSection(name);
    // Deleting the current configuration has to move to another. The section is already gone here,
    // so GetDefaultConfig cannot return it, even if "Cfg" still names it. When none is left the
    // name is empty and SetConfigurationName clears the current state.
    if (deleted && QString::compare(name, m_strConfigurationName, Qt::CaseInsensitive) == 0) {
        QString def;
        GetDefaultConfig(def);
        SetConfigurationName(def);
    }
    return deleted;
}

bool CRegistryAdministrator::DefaultIsConfiguration() {
    // The presence of the key decides, not its text.
    return m_ini.IsKeyExist(kDefault, kModo);
}

void CRegistryAdministrator::GetDefaultConfig(QString& name) {
    name.clear();
    // Three choices in order: the section "Cfg" names, if it still exists; the first section other
    // than "Default"; "Default" itself, if it holds a configuration. Otherwise the name stays
    // empty.
    if (m_ini.IsSectionExist(kDefault)) {
        const QString cfg = m_ini.GetString(kDefault, kCfg);
        if (!cfg.isEmpty() && m_ini.IsSectionExist(cfg)) {
            name = cfg;
            return;
        }
    }
    for (const QString& s : m_ini.GetSectionNames())
        if (s != kDefault) {
            name = s;
            return;
        }
    if (DefaultIsConfiguration())
        name = kDefault;
}

bool CRegistryAdministrator::SetDefaultConfig(const QString& name) {
    // A "Default" section that holds a configuration keeps it: only "Cfg" is written.
    if (DefaultIsConfiguration())
        return m_ini.WriteString(kDefault, kCfg, name);
    return m_ini.WriteSection(kDefault, {{kCfg, name}});
}

int CRegistryAdministrator::IsProcessRunning(const QString& programFile) {
    // Backslashes become slashes first, so a path in either style is reduced to its file name:
    // "/usr/sbin/firebird" is looked for as "firebird".
    const QString wanted = baseName(QString(programFile).replace('\\', '/'));
    if (wanted.isEmpty())
        return 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        // Only the entries of /proc with a number for a name are processes; the others, such as
        // "sys", are skipped.
        if (!numeric)
            continue;
        const QString dir = proc.absoluteFilePath(entry);
        // The program file, when this user may see it; else the first word of the command line.
        const QString exe = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty() && QString::compare(baseName(exe), wanted, Qt::CaseInsensitive) == 0)
            return 1;
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray args = cmdline.read(4096);
        // The arguments in cmdline are separated by null bytes, so the text before the first one
        // is the program as it was started. Kernel threads have an empty command line and do not
        // match here.
        const QString argv0 = QString::fromLocal8Bit(args.left(args.indexOf('\0')));
        if (!argv0.isEmpty() && QString::compare(baseName(argv0), wanted, Qt::CaseInsensitive) == 0)
            return 1;
    }
    return 0;
}
