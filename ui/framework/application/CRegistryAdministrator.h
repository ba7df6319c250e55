#pragma once
// The settings store of every program: the named configurations of "corvaBiz.ini" (one
// section each, in the data folder), the user's values (HKEY_CURRENT_USER below
// "SOFTWARE\Helmark\<configuration>") and the machine's (HKEY_LOCAL_MACHINE, full key
// paths, among them the installer's uninstall key). Nothing is cached but the names and
// roots: every access reads or writes the file or the registry, and every write reports
// whether it really happened.
#include "platform/CIni.h"
#include "platform/CObject.h"
#include <QString>
#include <QStringList>

class CRegistryAdministrator : public CObject {
    DECLARE_DYNAMIC(CRegistryAdministrator)
    friend class CApplicationAdministrator;

public:
    // Where a value lives.
    enum EScope { scopeApplication = 1, scopeUser = 2, scopeGlobal = 3 };

    ~CRegistryAdministrator() override;
    virtual void Delete();

    // A configuration key (a `section` left empty means the current configuration).
    bool GetApplicationStringValue(const QString& name, QString& value, const QString& section = QString());
    bool SetApplicationStringValue(const QString& name, const QString& value,
                                   const QString& section = QString());
    // A per-user value below the user root; the name may carry a subkey ("Lista\ColumnsOrder").
    bool GetUserStringValue(const QString& name, QString& value);
    bool SetUserStringValue(const QString& name, const QString& value);
    // A machine value by full key path ("SOFTWARE\...\Name").
    bool GetGlobalApplicationStringValue(const QString& name, QString& value);
    bool SetGlobalApplicationStringValue(const QString& name, const QString& value);
    // A value of the installer's uninstall key (update address, display name, install date).
    bool GetInstallerStringValue(const QString& name, QString& value);

    QString GetConfigurationName() const { return m_strConfigurationName; }
    QString GetApplicationRoot() const { return m_strApplicationRoot; }
    QString GetUserRoot() const { return m_strUserRoot; }
    QString GetApplicationKey() const { return m_strApplicationKey; }
    void SetApplicationRoot(const QString& root) { m_strApplicationRoot = root; }
    void SetUserRoot(const QString& root) { m_strUserRoot = root; }
    void SetApplicationKey(const QString& key) { m_strApplicationKey = key; }
    QString GetInstallerKey() const { return m_strInstallerKey; }

    // Binds the ini file of the data folder and makes `name` current ("Default" or empty:
    // the default configuration). False when no configuration results.
    bool Initialize(const QString& name = QString());
    bool SetConfigurationName(const QString& name);
    int GetConfigurazioniCount();
    // Every section name, "Default" included, in file order.
    void GetINIConfigNames(QStringList& names);
    void GetConfigParamNames(QStringList& names, const QString& section = QString());
    static bool CheckConfigName(const QString& name);
    // A new configuration seeded from the template; false when the name is empty or not
    // valid, the section exists, or the file was not written.
    bool AddConfigName(const QString& name);
    bool DeleteConfigName(const QString& name);
    void GetDefaultConfig(QString& name);
    bool SetDefaultConfig(const QString& name);
    // Non-zero when a process whose program file has this name runs (case ignored).
    static int IsProcessRunning(const QString& programFile);

    // The configuration template: keys and values of a new section, in order. Its database
    // user and password come from the machine settings "SOFTWARE\Helmark\ConfigTemplate"
    // ("dbusername", "dbpassword"), "helmark" when not set.
    static QList<CIni::KeyValue> ConfigurationTemplate();

    static const QString s_strChars;

protected:
    CRegistryAdministrator();

    bool GetStringValue(const QString& name, QString& value, int scope, const QString& section = QString());
    bool SetStringValue(const QString& name, const QString& value, int scope,
                        const QString& section = QString());

private:
    // The first start writes its embedded configuration as the "Default" section itself:
    // such a section (one with "Modo") counts as the configuration named "Default" when
    // nothing else is named.
    bool DefaultIsConfiguration();
    QString DetectMode();

    CIni m_ini;
    QString m_strIniFileName;
    QString m_strRegistryBase;
    QString m_strConfigurationName;
    QString m_strApplicationRoot;
    QString m_strUserRoot;
    QString m_strApplicationKey;
    QString m_strApplicationId;
    QString m_strInstallerKey;
};
