/*
 * Capture reads the administrators once and fills a plain value object; the lookups afterwards
 * touch only that copy. Each configuration becomes one entry with its connection parameters and
 * its "database" value, and both lookups go through find, which ignores case. SetConnection fills
 * the same list by hand, so a run can do without Capture.
 */
#include "exchange/core/CExchangeEnvironment.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"

namespace {

// The PWD item of an ODBC-style connection text.
QString connectPassword(const QString& connect) {
    // The name is matched without regard to case and the value starts after the first "=", so
    // "DSN=x;pwd=a=b" gives "a=b". An item without a name before the "=" is passed over.
    for (const QString& part : connect.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

// A limit of the configuration: a positive whole number, else the default.
qint64 limitValue(CRegistryAdministrator* registry, const QString& name, qint64 fallback) {
    QString text;
    registry->GetApplicationStringValue(name, text);
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // With a fallback of 1024, " 2048 " gives 2048, while "0", "-5", "12MB" and an empty text all
    // give 1024.
    return ok && value > 0 ? value : fallback;
}

} // namespace

const QString CExchangeEnvironment::s_strMaxDataFileMB = QStringLiteral("ExchangeMaxDataFileMB");
const QString CExchangeEnvironment::s_strMaxValueChars = QStringLiteral("ExchangeMaxValueChars");

// The caller gets an independent copy: changes made to the user or the registry after this call do
// not reach a run already prepared.
CExchangeEnvironment CExchangeEnvironment::Capture() {
    CExchangeEnvironment e;
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CUserAdministrator* user = app->GetUser();
    e.m_lIdUser = user->GetIDUSER();
    e.m_strUserName = user->GetUSERNAME();
    e.m_lIdCollaboratore = user->GetIDREFERENCE();
    e.m_lIdSocieta = user->GetIDSOCIETA();
    e.m_lIdSedeSocieta = user->GetIDSEDESOCIETA();
    e.m_strIdPostazione = user->GetIDPOSTAZIONE();

    CRegistryAdministrator* registry = app->GetRegistry();
    e.m_strConfigurationName = registry->GetConfigurationName();
    registry->GetApplicationStringValue(QStringLiteral("RootDirectory"), e.m_strRootDirectory);
    e.m_llMaxDataFileMB = limitValue(registry, s_strMaxDataFileMB, kDefaultMaxDataFileMB);
    e.m_llMaxValueChars = limitValue(registry, s_strMaxValueChars, kDefaultMaxValueChars);
    e.m_limits = CExchangeLimits::Read(registry);
    QStringList names;
    registry->GetINIConfigNames(names);
    for (const QString& name : names) {
        // The connection the administrator would open, without its password (which that
        // text never carries), then the password as the configuration keeps it.
        const QString dsn = app->GetConnection()->GetDefaultDSNString(name);
        // A configuration without a connection text gets no entry, so FindConnection later answers
        // false for its name.
        if (dsn.isEmpty())
            continue;
        QString password;
        registry->GetApplicationStringValue(QStringLiteral("dbpassword"), password, name);
        // The "dbpassword" value wins; the PWD item of "ConnectString" is consulted only when that
        // is empty.
        if (password.isEmpty()) {
            QString connect;
            registry->GetApplicationStringValue(QStringLiteral("ConnectString"), connect, name);
            password = connectPassword(connect);
        }
        Configuration c;
        c.name = name;
        c.params = CConnectionAdministrator::MakeParams(dsn, QString(), password, QString(), QString());
        registry->GetApplicationStringValue(QStringLiteral("database"), c.database, name);
        e.m_configurations << c;
    }
    e.m_captured = true;
    return e;
}

// The first match wins. The pointer leads into m_configurations, so it must not be kept across a
// change of the list; the callers here copy what they need at once.
const CExchangeEnvironment::Configuration* CExchangeEnvironment::find(const QString& configuration) const {
    for (const Configuration& c : m_configurations)
        if (c.name.compare(configuration, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool CExchangeEnvironment::FindConnection(const QString& configuration, CDatabaseParams& params) const {
    const Configuration* c = find(configuration);
    // On false, params keeps whatever the caller had in it.
    if (!c)
        return false;
    params = c->params;
    return true;
}

QString CExchangeEnvironment::DatabaseValue(const QString& configuration) const {
    const Configuration* c = find(configuration);
    return c ? c->database : QString();
}

void CExchangeEnvironment::SetConnection(const QString& configuration, const CDatabaseParams& params,
                                         const QString& database) {
    // A name already present, in whatever case, is overwritten in place and keeps its original
    // spelling, so the list gains no second entry for it. m_captured needs no change here, since
    // an entry exists only after Capture or an earlier call.
    for (Configuration& c : m_configurations)
        if (c.name.compare(configuration, Qt::CaseInsensitive) == 0) {
            c.params = params;
            c.database = database;
            return;
        }
    m_configurations << Configuration{configuration, params, database};
    m_captured = true;
}
