/*
 * Checks how a named configuration in the ini file becomes a connection text, and then an open
 * Firebird connection. Tests that start from a configuration write the ini file first, then
 * initialize the registry administrator, and only then build the connection administrator on top
 * of it. The text returned by GetDefaultDSNString leaves the password out, while Connect and
 * ConnectDatabase log in with the configured one. Most tests only compare texts and parameters;
 * the last two open real databases, one through the embedded engine and one on a server started
 * for the test.
 */
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class TestRegistryAdministrator : public CRegistryAdministrator {
public:
    TestRegistryAdministrator() = default;
};

// Works on the registry administrator it is given by reference. That one is a member of the
// fixture and so outlives the local connection administrators of the tests.
class TestConnectionAdministrator : public CConnectionAdministrator {
public:
    explicit TestConnectionAdministrator(CRegistryAdministrator& r) : CConnectionAdministrator(r) {}
};

class ConnectionAdministrator : public SettingsFixture {
protected:
    // Returns the first column of the first row, or "<error>" when the statement fails or finds
    // nothing. Firebird pads CHAR values with blanks, hence the trimming before a comparison.
    QString scalar(CDatabase& db, const QString& sql) {
        QSqlQuery q(db.Connection());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<error>");
        return q.value(0).toString().trimmed();
    }
    TestRegistryAdministrator m_registry;
};

// Asks for neither NOWAIT nor READONLY, so the whole text passes unchanged into the expected
// results. It has no closing semicolon; the text built from it adds one before the next key.
const QString kConnect = QStringLiteral(
    "DRIVER=Firebird/InterBase(r) driver;CHARSET=ISO8859_1;DIALECT=3;QUOTED=N;NOWAIT=N;READONLY=N");

TEST_F(ConnectionAdministrator, BuildsTheConnectionTextOfSixValues) {
    struct Case {
        QString connect, user, password, host, database, client, expected;
    };
    // An empty argument leaves its key out altogether. The user name becomes upper case and the
    // host is trimmed and made lower case, while password and path keep their case. The host is
    // followed by a colon even without a database, as in "DBNAME=srv:;".
    const std::vector<Case> cases = {
        {{}, {}, {}, {}, {}, {}, {}},
        {"DIALECT=3",
         "helmark",
         "pw",
         " SrV1.Lan ",
         "/dati/corvaBiz.fdb",
         {},
         "DIALECT=3;UID=HELMARK;PWD=pw;DBNAME=srv1.lan:/dati/corvaBiz.fdb;"},
        {{}, {}, {}, "srv", {}, {}, "DBNAME=srv:;"},
        {{},
         "sysdba",
         {},
         {},
         "/dati/a.fdb",
         "/opt/lib/libfbclient.so.2",
         "UID=SYSDBA;DBNAME=/dati/a.fdb;CLIENT=/opt/lib/libfbclient.so.2;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConnectionAdministrator::GetDSNString(c.connect, c.user, c.password, c.host, c.database,
                                                         c.client),
                  c.expected);
}

TEST_F(ConnectionAdministrator, ConfigurationTextFollowsTheModeAndCarriesNoPassword) {
    const QString root = home() + "/programma";
    ASSERT_TRUE(QDir().mkpath(root));
    // "Vuoto" repeats "Server" without its mode, so the two must give the same text. "Client" has
    // no ConnectString. "Locale" has a relative database path, a host that embedded mode must
    // ignore, and a password hidden in its ConnectString. The two-argument arg() fills %1 and %2
    // in a single pass, so a percent sign in one value is not replaced by the other.
    writeIni(QStringLiteral(
                 "[Default]\nCfg=Server\n"
                 "[Server]\nModo=server\nConnectString=%1\ndbhost= DB.Lan \ndatabase=/srv/corvaBiz.fdb\n"
                 "dbusername=helmark\ndbpassword=segreta\nRootDirectory=%2\n"
                 "[Vuoto]\nConnectString=%1\ndbhost= DB.Lan \ndatabase=/srv/corvaBiz.fdb\n"
                 "dbusername=helmark\ndbpassword=segreta\nRootDirectory=%2\n"
                 "[Client]\nModo=client\ndbhost=db.lan/3051\ndatabase=/srv/corvaBiz.fdb\n"
                 "dbusername=helmark\ndbpassword=segreta\nRootDirectory=%2\n"
                 "[Locale]\nModo=embedded\nConnectString=ROLE=CASSA;PWD=segreta;READONLY=Y;NoWait=Y\ndbhost=db.lan\n"
                 "database=db/corvaBiz.fdb\ndbusername=sysdba\nRootDirectory=%2\n")
                 .arg(kConnect, root)
                 .toUtf8());
    ASSERT_TRUE(m_registry.Initialize());
    TestConnectionAdministrator conn(m_registry);

    // The configuration has a password, yet no PWD key is expected. The host " DB.Lan " arrives
    // trimmed and in lower case.
    const QString server = kConnect + ";UID=HELMARK;DBNAME=db.lan:/srv/corvaBiz.fdb;";
    EXPECT_EQ(conn.GetDefaultDSNString("Server"), server);
    // An empty name stands for the configuration that Cfg names under [Default], here "Server".
    EXPECT_EQ(conn.GetDefaultDSNString(""), server);
    // No mode: as "server".
    EXPECT_EQ(conn.GetDefaultDSNString("Vuoto"), server);
    // Client: the client library only when "RootDirectory" has it.
    EXPECT_EQ(conn.GetDefaultDSNString("Client"),
              QString("UID=HELMARK;DBNAME=db.lan/3051:/srv/corvaBiz.fdb;"));
    // An empty file is enough, since building the text only needs the library to be there. It has
    // to be created after the first "Client" check, which expects no CLIENT key, and it stays for
    // the embedded check below, which expects one.
    QFile lib(root + "/libfbclient.so.2");
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    EXPECT_EQ(conn.GetDefaultDSNString("Client"),
              "UID=HELMARK;DBNAME=db.lan/3051:/srv/corvaBiz.fdb;CLIENT=" + root + "/libfbclient.so.2;");
    // Embedded: no host, the file in the data folder; a password in the connect text is left out
    // too, and so are READONLY and NOWAIT, which the connection cannot honour.
    EXPECT_EQ(conn.GetDefaultDSNString("Locale"), "ROLE=CASSA;UID=SYSDBA;DBNAME=" + home() +
                                                      "/db/corvaBiz.fdb;CLIENT=" + root +
                                                      "/libfbclient.so.2;");
    EXPECT_EQ(conn.GetDefaultDSNString("Manca"), QString());
    // For an unknown configuration the text is merely empty, but connecting throws.
    EXPECT_THROW(conn.Connect("Manca"), CDBException);
}

TEST_F(ConnectionAdministrator, ReportTextLeavesOutTheOptionsTheConnectionCannotKeep) {
    // Transactions are always read-write and waiting: asking otherwise is left out of the text
    // the reports receive; asking for just that is kept.
    struct Case {
        QString connect, kept;
    };
    // Y, True and 1 all count as yes, in either case and with blanks around key or value; N and 0
    // do not, so "NOWAIT=0" is kept. The whole key has to match, which is why READONLYX stays. The
    // kept keys hold their order, and each ends with a semicolon.
    const std::vector<Case> cases = {
        {"DIALECT=3;READONLY=Y;NOWAIT=Y", "DIALECT=3;"},
        {" readonly = y ;NoWait=True;QUOTED=N", "QUOTED=N;"},
        {"READONLY=1;NOWAIT=0", "NOWAIT=0;"},
        {"READONLY=N;NOWAIT=N", "READONLY=N;NOWAIT=N;"},
        {"NOWAIT=Y", ""},
        {"READONLYX=Y;ROLE=CASSA", "READONLYX=Y;ROLE=CASSA;"},
    };
    // Each case becomes a configuration of its own, C0, C1 and so on, so that one file and one
    // Initialize serve them all. The database need not exist, because only the text is built.
    QString ini = QStringLiteral("[Default]\nCfg=C0\n");
    for (size_t i = 0; i < cases.size(); ++i)
        ini += QStringLiteral("[C%1]\nModo=server\nConnectString=%2\ndbhost=db.lan\ndatabase=/srv/a.fdb\n")
                   .arg(i)
                   .arg(cases[i].connect);
    writeIni(ini.toUtf8());
    ASSERT_TRUE(m_registry.Initialize());
    TestConnectionAdministrator conn(m_registry);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(conn.GetDefaultDSNString(QStringLiteral("C%1").arg(i)), cases[i].kept + "DBNAME=db.lan:/srv/a.fdb;")
            << cases[i].connect.toStdString();
}

TEST_F(ConnectionAdministrator, ConnectTextSuppliesOnlyTheKeysTheConfigurationLacks) {
    CDatabaseParams p = CConnectionAdministrator::MakeParams("ROLE=CASSA;UID=altro;PWD=x", "mario", "a;b=c",
                                                             " 127.0.0.1/3051 ", "/srv/a.fdb");
    EXPECT_EQ(p.user, QString("MARIO"));
    EXPECT_EQ(p.password, QString("a;b=c"));
    EXPECT_EQ(p.role, QString("CASSA"));
    EXPECT_EQ(p.host, QString("127.0.0.1"));
    EXPECT_EQ(p.port, 3051);
    EXPECT_EQ(p.path, QString("/srv/a.fdb"));

    // With empty arguments everything comes from the connect text: DBNAME is split into host srv,
    // port 3052 and the path after the colon. A user name from here keeps its case, unlike the
    // argument above.
    p = CConnectionAdministrator::MakeParams("UID=altro;PWD=x;DBNAME=srv/3052:/srv/b.fdb", {}, {}, {}, {});
    EXPECT_EQ(p.user, QString("altro"));
    EXPECT_EQ(p.password, QString("x"));
    EXPECT_EQ(p.host, QString("srv"));
    EXPECT_EQ(p.port, 3052);
    EXPECT_EQ(p.path, QString("/srv/b.fdb"));
}

TEST_F(ConnectionAdministrator, OpensTheFirstStartEmbeddedConfiguration) {
    ASSERT_TRUE(QDir().mkpath(home() + "/db"));
    // The test opens a copy, so the template stays as it is. QFile::copy takes over the
    // permissions of its source, so the owner's right to write is set explicitly.
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), home() + "/db/corvaBiz.fdb"));
    QFile::setPermissions(home() + "/db/corvaBiz.fdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The settings stand directly under [Default], with no Cfg entry pointing elsewhere. The
    // relative database path is resolved against the home folder, as the check of GetDatabaseName
    // below shows.
    writeIni(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=db/corvaBiz.fdb\ndbusername=SYSDBA\n"
                            "dbpassword=\nRootDirectory=%1\nFoto Dir=%1/foto\nReport Path=%1/report\n")
                 .arg(home())
                 .toUtf8());
    ASSERT_TRUE(m_registry.Initialize());
    TestConnectionAdministrator conn(m_registry);
    ASSERT_TRUE(conn.Connect(""));
    CDatabase* db = conn.GetDatabase();
    ASSERT_TRUE(db->IsOpen());
    EXPECT_EQ(db->GetDatabaseName(), home() + "/db/corvaBiz.fdb");
    // Finding the table in Firebird's system catalogue shows that the copied template was opened
    // and not a new, empty database.
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONFIGURAZIONE'"),
              QString("1"));

    // A private connection on the same configuration.
    CDatabase other;
    // The connection belongs to the caller's object and is separate from the one GetDatabase
    // returns.
    ASSERT_TRUE(conn.ConnectDatabase(other, "Default"));
    EXPECT_TRUE(other.IsOpen());
    EXPECT_TRUE(conn.Disconnect());
    // The pointer is still used after Disconnect: the database object remains, only its connection
    // is closed.
    EXPECT_FALSE(db->IsOpen());
}

TEST_F(ConnectionAdministrator, ClientModeReachesARealServer) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    // "Negozio" is the current configuration, with blanks around the host that must not prevent
    // the connection. "Errata" reaches the same database with a wrong password, and "Nuova" has an
    // empty mode for the last check.
    writeIni(QStringLiteral("[Default]\nCfg=Negozio\n"
                            "[Negozio]\nModo=client\nConnectString=%1\ndbhost= %2 \ndatabase=%3\n"
                            "dbusername=sysdba\ndbpassword=%4\nRootDirectory=%5\n"
                            "[Errata]\nModo=client\ndbhost=%2\ndatabase=%3\n"
                            "dbusername=SYSDBA\ndbpassword=sbagliata-Xq7\n"
                            "[Nuova]\nModo=\n")
                 .arg(kConnect, server.HostAndPort(), path, server.Password(), home())
                 .toUtf8());
    ASSERT_TRUE(m_registry.Initialize());
    TestConnectionAdministrator conn(m_registry);
    ASSERT_TRUE(conn.Connect(""));
    CDatabase* db = conn.GetDatabase();
    // The engine itself reports how this attachment reached it. An embedded attachment has no
    // remote protocol, so "TCPv4" proves that the connection went through the server.
    EXPECT_EQ(
        scalar(
            *db,
            "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
        QString("TCPv4"));
    EXPECT_EQ(scalar(*db, "SELECT CURRENT_USER FROM RDB$DATABASE"), QString("SYSDBA"));
    EXPECT_FALSE(conn.GetDefaultDSNString("").contains(server.Password()));

    // A wrong password: the engine's error reaches the caller, without the password.
    CDatabase wrong;
    // Caught by hand and not with EXPECT_THROW, because the text of the exception is examined too.
    try {
        conn.ConnectDatabase(wrong, "Errata");
        ADD_FAILURE() << "no exception";
    } catch (const CDBException& e) {
        EXPECT_FALSE(e.m_strError.isEmpty());
        EXPECT_FALSE(e.m_strError.contains("sbagliata-Xq7"));
    }
    EXPECT_FALSE(wrong.IsOpen());
    // The failed login concerns only its own CDatabase; the administrator's connection stays open.
    EXPECT_TRUE(db->IsOpen());

    // With a server running and no mode in the current configuration, a new one is "server".
    ASSERT_TRUE(m_registry.SetConfigurationName("Nuova"));
    ASSERT_TRUE(m_registry.AddConfigName("Magazzino"));
    QString mode;
    // The mode is read from "Magazzino" by name, since "Nuova" was the one made current.
    ASSERT_TRUE(m_registry.GetApplicationStringValue("Modo", mode, "Magazzino"));
    EXPECT_EQ(mode, QString("server"));
}

} // namespace
