#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

IMPLEMENT_DYNAMIC(CConnectionAdministrator, CObject)

const QString CConnectionAdministrator::s_strClientLibrary = QStringLiteral("libfbclient.so.2");

namespace {

// The items of an ODBC-style text "KEY=value;...", keys upper-cased; the first of two
// equal keys counts.
QList<QPair<QString, QString>> connectItems(const QString& connect) {
    QList<QPair<QString, QString>> out;
    for (const QString& part : connect.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf('=');
        if (eq <= 0)
            continue;
        out << qMakePair(part.left(eq).trimmed().toUpper(), part.mid(eq + 1).trimmed());
    }
    return out;
}

QString connectItem(const QList<QPair<QString, QString>>& items, const QString& key) {
    for (const auto& kv : items)
        if (kv.first == key)
            return kv.second;
    return QString();
}

bool isPasswordKey(const QString& key) {
    return key == QLatin1String("PWD") || key == QLatin1String("PASSWORD");
}

// Options of the ODBC connection text that the connection cannot honour: Qt's Firebird driver
// starts every transaction read-write and waiting, whatever is asked ("=N" says just that).
bool isUnsupportedOption(const QString& key, const QString& value) {
    const QString v = value.trimmed().toUpper();
    const bool asked = v.startsWith(u'Y') || v.startsWith(u'T') || v == QLatin1String("1");
    return asked && (key == QLatin1String("READONLY") || key == QLatin1String("NOWAIT"));
}

// The connection text as it is passed on (to reports): no password, and no option that the
// connection does not keep.
QString withoutPassword(const QString& connect) {
    QStringList kept;
    for (const QString& part : connect.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf('=');
        const QString key = eq > 0 ? part.left(eq).trimmed().toUpper() : QString();
        if (eq > 0 && (isPasswordKey(key) || isUnsupportedOption(key, part.mid(eq + 1))))
            continue;
        kept << part;
    }
    return kept.join(';');
}

// "host" or "host/port" (a port that is not a number stays part of the host).
void setHost(CDatabaseParams& p, const QString& host) {
    p.host = host;
    const qsizetype slash = host.lastIndexOf('/');
    if (slash > 0) {
        bool ok = false;
        const int port = host.mid(slash + 1).toInt(&ok);
        if (ok && port > 0) {
            p.host = host.left(slash);
            p.port = port;
        }
    }
}

} // namespace

CConnectionAdministrator::CConnectionAdministrator(CRegistryAdministrator& registry) : m_registry(registry) {}

CConnectionAdministrator::~CConnectionAdministrator() {
    CConnectionLoss::SetHandler({});
    try {
        m_database.Close();
    } catch (...) {
        // The engine ended the attachment already (shut down at the end of the program).
    }
}

void CConnectionAdministrator::Delete() {
    delete this;
}

QString CConnectionAdministrator::GetDSNString(const QString& connect, const QString& user,
                                               const QString& password, const QString& host,
                                               const QString& database, const QString& client) {
    const QString u = user.toUpper();
    const QString h = host.trimmed().toLower();
    QString out;
    if (!connect.isEmpty())
        out += connect + ';';
    if (!u.isEmpty())
        out += QStringLiteral("UID=") + u + ';';
    if (!password.isEmpty())
        out += QStringLiteral("PWD=") + password + ';';
    const QString name = h.isEmpty() ? database : h + ':' + database;
    if (!name.isEmpty())
        out += QStringLiteral("DBNAME=") + name + ';';
    if (!client.isEmpty())
        out += QStringLiteral("CLIENT=") + client + ';';
    return out;
}

CDatabaseParams CConnectionAdministrator::MakeParams(const QString& connect, const QString& user,
                                                     const QString& password, const QString& host,
                                                     const QString& database) {
    const auto items = connectItems(connect);
    CDatabaseParams p;
    if (!user.isEmpty())
        p.user = user.toUpper();
    else if (const QString uid = connectItem(items, QStringLiteral("UID")); !uid.isEmpty())
        p.user = uid;
    p.password = !password.isEmpty() ? password : connectItem(items, QStringLiteral("PWD"));
    p.role = connectItem(items, QStringLiteral("ROLE"));

    const QString h = host.trimmed().toLower();
    if (!h.isEmpty() || !database.isEmpty()) {
        if (!h.isEmpty())
            setHost(p, h);
        p.path = database;
    } else {
        // The connect text's own DBNAME: "host:path", "host/port:path" or a path.
        const QString dbname = connectItem(items, QStringLiteral("DBNAME"));
        const qsizetype colon = dbname.indexOf(':');
        if (colon > 1) {
            setHost(p, dbname.left(colon));
            p.path = dbname.mid(colon + 1);
        } else {
            p.path = dbname;
        }
    }
    return p;
}

bool CConnectionAdministrator::ReadConfiguration(const QString& configName, Configuration& c) {
    const QString section = configName.isEmpty() ? m_registry.GetConfigurationName() : configName;
    if (section.isEmpty())
        return false;
    QStringList sections;
    m_registry.GetINIConfigNames(sections);
    if (!sections.contains(section, Qt::CaseInsensitive))
        return false;

    auto read = [&](const char* key) {
        QString v;
        m_registry.GetApplicationStringValue(QString::fromLatin1(key), v, section);
        return v;
    };
    const QString mode = read("Modo");
    c.connect = read("ConnectString");
    c.user = read("dbusername");
    c.password = read("dbpassword");
    c.host = read("dbhost");
    c.database = read("database");
    const QString clientLibrary = read("RootDirectory") + '/' + s_strClientLibrary;

    c.client.clear();
    if (mode == QLatin1String("embedded")) {
        // The database file lies in the data folder unless the path is absolute.
        c.host.clear();
        if (!c.database.isEmpty() && QDir::isRelativePath(c.database))
            c.database = QDir::cleanPath(CDataFolder::Path() + '/' + c.database);
        c.client = clientLibrary;
    } else if (mode == QLatin1String("client")) {
        if (QFileInfo::exists(clientLibrary))
            c.client = clientLibrary;
    }
    return true;
}

QString CConnectionAdministrator::GetDefaultDSNString(const QString& configName) {
    Configuration c;
    if (!ReadConfiguration(configName, c))
        return QString();
    return GetDSNString(withoutPassword(c.connect), c.user, QString(), c.host, c.database, c.client);
}

bool CConnectionAdministrator::ConnectDatabaseEx(CDatabase& db, const QString& connect, const QString& user,
                                                 const QString& password, const QString& host,
                                                 const QString& database, const QString& client) {
    // The client library is the one the program is linked with; `client` only names it.
    return db.Open(MakeParams(connect, user, password, host, database)) && db.IsOpen();
}

bool CConnectionAdministrator::ConnectDatabase(CDatabase& db, const QString& configName) {
    Configuration c;
    if (!ReadConfiguration(configName, c)) {
        const QString name = configName.isEmpty() ? m_registry.GetConfigurationName() : configName;
        throw CDBException(
            -1, QStringLiteral("La configurazione \"%1\" non è presente nel file corvaBiz.ini.").arg(name));
    }
    return ConnectDatabaseEx(db, c.connect, c.user, c.password, c.host, c.database, c.client);
}

bool CConnectionAdministrator::Connect(const QString& configName) {
    const bool ok = ConnectDatabase(m_database, configName);
    if (ok && qobject_cast<QApplication*>(QCoreApplication::instance()))
        CConnectionLoss::SetHandler([this] {
            // Once the operation that failed has unwound: its statements are gone by then.
            QTimer::singleShot(0, QCoreApplication::instance(), [this] { ReattachOrClose(); });
        });
    return ok;
}

bool CConnectionAdministrator::ReattachOrClose() {
    if (m_reattaching)
        return true;
    m_reattaching = true;
    bool ok = true;
    while (!m_database.Reattach()) {
        const int answer = AfxMessageBox(
            QStringLiteral("Il server della base dati non risponde.\n\n"
                           "Riprovare il collegamento? Scegliendo \"No\" il programma si chiude."),
            MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            ok = false;
            break;
        }
    }
    m_reattaching = false;
    if (ok)
        return true;
    // As "Esci": the main window closes and every event loop returns (from the program's loop;
    // called outside any loop, as a test does, the next loop would end at once).
    if (QWidget* main = CMessageBoxUtility::MainWindow())
        main->close();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    return false;
}

bool CConnectionAdministrator::Disconnect() {
    m_database.Close();
    return true;
}
