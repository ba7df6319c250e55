/*
 * Runs the registry administrator against a real settings file and compares what it reports with
 * what the platform classes read from the same storage. A test usually writes an ini text, creates
 * an administrator and calls Initialize, which picks the current configuration; later reads and
 * writes without a section name then go to that configuration. Values of a configuration live in
 * the ini sections, while user and machine values are reached by backslash-separated key paths.
 * The platform's settings are reached through static calls, so they are shared by the
 * administrators of a test, and a change made through one object is visible outside it.
 */
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CApplicationSettings.h"
#include "platform/CRegistry.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Lets a test create administrators as local objects, each starting without a current
// configuration, instead of using the application's shared one.
class RegistryTestAdministrator : public CRegistryAdministrator {
public:
    RegistryTestAdministrator() = default;
};

// Only gives the suite its name; home(), iniPath(), writeIni() and readIni() come from the
// settings fixture.
class RegistryAdministrator : public SettingsFixture {};

// What the program's first start writes (embedded mode, the configuration in "Default").
QByteArray firstStartIni(const QString& home) {
    // One arg() call is enough, because it replaces all three occurrences of %1. The section has
    // connection keys of its own and no Cfg, which is what makes "Default" itself usable as a
    // configuration.
    return QStringLiteral("[Default]\n"
                          "Modo=embedded\n"
                          "dbhost=\n"
                          "database=db/corvaBiz.fdb\n"
                          "dbusername=SYSDBA\n"
                          "dbpassword=\n"
                          "RootDirectory=%1\n"
                          "Foto Dir=%1/foto\n"
                          "Report Path=%1/report\n")
        .arg(home)
        .toUtf8();
}

TEST_F(RegistryAdministrator, ChoosesTheConfigurationOfEachFileLayout) {
    // An empty requested name means "choose the default". An empty current name goes with a
    // refused Initialize.
    struct Case {
        const char* what;
        QByteArray ini; // empty: no file
        QString requested;
        bool initialized;
        QString current;
        QString defaultConfig;
        // Sections other than "Default". The first-start file therefore counts 0 although its
        // configuration initializes.
        int count;
    };
    // Cfg names the second section on purpose: choosing the first section by position would give
    // Negozio and fail the cases that expect Magazzino.
    const QByteArray twoWithCfg =
        "[Default]\nCfg=Magazzino\n[Negozio]\nModo=client\n[Magazzino]\nModo=server\n";
    const QByteArray twoWithoutCfg = "[Default]\n[Negozio]\nModo=client\n[Magazzino]\nModo=server\n";
    const QByteArray staleCfg = "[Default]\nCfg=Cancellata\n[Negozio]\nModo=client\n";
    // Cfg points to a section that does not exist and there is no other to fall back to, so
    // nothing can become current.
    const QByteArray onlyDefault = "[Default]\nCfg=Negozio\n";
    const QByteArray firstStart = firstStartIni(home());
    // With an empty request a valid Cfg wins, then the first other section, then a "Default" that
    // holds a configuration itself. Asking for "Default" by name skips the middle step: with
    // twoWithoutCfg the empty request gives Negozio, while "Default" is refused.
    const std::vector<Case> cases = {
        {"no file", {}, {}, false, {}, {}, 0},
        {"only Default, Cfg names nothing", onlyDefault, {}, false, {}, {}, 0},
        {"Cfg names the default", twoWithCfg, {}, true, "Magazzino", "Magazzino", 2},
        {"Default resolves through Cfg", twoWithCfg, "Default", true, "Magazzino", "Magazzino", 2},
        {"a named one", twoWithCfg, "Negozio", true, "Negozio", "Magazzino", 2},
        {"a name spelt otherwise", twoWithCfg, "NEGOZIO", true, "Negozio", "Magazzino", 2},
        {"a missing name", twoWithCfg, "Cassa", false, {}, "Magazzino", 2},
        {"no Cfg: the first other section", twoWithoutCfg, {}, true, "Negozio", "Negozio", 2},
        {"no Cfg: Default does not fall back", twoWithoutCfg, "Default", false, {}, "Negozio", 2},
        {"Cfg names a deleted section", staleCfg, {}, true, "Negozio", "Negozio", 1},
        {"Cfg names a deleted section, Default asked", staleCfg, "Default", false, {}, "Negozio", 1},
        {"first start", firstStart, {}, true, "Default", "Default", 0},
        {"first start, Default asked", firstStart, "Default", true, "Default", "Default", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so the file must go first for an empty ini to really mean "no
        // file".
        QFile::remove(iniPath());
        if (!c.ini.isEmpty())
            writeIni(c.ini);
        RegistryTestAdministrator reg;
        // A refusal must also leave the platform without a configuration: "Cassa" runs straight
        // after a case that ended on Negozio, and the checks below expect an empty name.
        EXPECT_EQ(reg.Initialize(c.requested), c.initialized);
        EXPECT_EQ(reg.GetConfigurationName(), c.current);
        // The engine reads the same configuration through the platform.
        EXPECT_EQ(CApplicationSettings::Configuration(), c.current);
        // The root is built from the section's own spelling: a request for "NEGOZIO" gives
        // SOFTWARE\Helmark\Negozio.
        EXPECT_EQ(reg.GetApplicationRoot(),
                  c.current.isEmpty() ? QString() : "SOFTWARE\\Helmark\\" + c.current);
        EXPECT_EQ(reg.GetUserRoot(), reg.GetApplicationRoot());
        QString def;
        // The default is known even when Initialize refused the requested name: asking for "Cassa"
        // still reports Magazzino.
        reg.GetDefaultConfig(def);
        EXPECT_EQ(def, c.defaultConfig);
        EXPECT_EQ(reg.GetConfigurazioniCount(), c.count);
    }
}

TEST_F(RegistryAdministrator, ReadsTheFirstStartConfiguration) {
    writeIni(firstStartIni(home()));
    RegistryTestAdministrator reg;
    ASSERT_TRUE(reg.Initialize());
    QString v;
    ASSERT_TRUE(reg.GetApplicationStringValue("Modo", v));
    EXPECT_EQ(v, QString("embedded"));
    ASSERT_TRUE(reg.GetApplicationStringValue("Foto Dir", v));
    EXPECT_EQ(v, home() + "/foto");
    QString engine;
    ASSERT_TRUE(CApplicationSettings::GetString("Foto Dir", engine));
    EXPECT_EQ(engine, home() + "/foto");
    // A key present with an empty value is found and gives true; ConnectString, which the section
    // lacks, gives false.
    ASSERT_TRUE(reg.GetApplicationStringValue("dbhost", v));
    EXPECT_TRUE(v.isEmpty());
    EXPECT_FALSE(reg.GetApplicationStringValue("ConnectString", v));
    // The names come back in the order of the file, without sorting.
    QStringList names;
    reg.GetConfigParamNames(names);
    EXPECT_EQ(names, QStringList({"Modo", "dbhost", "database", "dbusername", "dbpassword", "RootDirectory",
                                  "Foto Dir", "Report Path"}));

    // Choosing a default later keeps the configuration that lives in "Default".
    ASSERT_TRUE(reg.SetDefaultConfig("Default"));
    // The third argument names the section to read, in place of the current configuration.
    ASSERT_TRUE(reg.GetApplicationStringValue("database", v, "Default"));
    EXPECT_EQ(v, QString("db/corvaBiz.fdb"));
}

TEST_F(RegistryAdministrator, ConfigurationNamesAllowOnlyTheirCharacters) {
    // The empty name passes this check of characters; AddConfigName is what refuses it.
    for (const char* good : {"", "Negozio 2 (prova)-a.b_c", "ABCxyz09"})
        EXPECT_TRUE(CRegistryAdministrator::CheckConfigName(QString::fromUtf8(good))) << good;
    // These include the backslash that separates key paths, characters with a meaning in an ini
    // file, a control character and a letter outside ASCII.
    for (const char* bad : {"a/b", "a\\b", "Città", "a]b", "a=b", "a;b", "\tx"})
        EXPECT_FALSE(CRegistryAdministrator::CheckConfigName(QString::fromUtf8(bad))) << bad;
}

TEST_F(RegistryAdministrator, NewConfigurationIsSeededFromTheTemplate) {
    // The blank line and the spaces around "=" are there to show that adding a section does not
    // reformat the existing text.
    writeIni("[Default]\nCfg=Negozio\n\n[Negozio]\nModo=client\nFoto Dir = /dati/foto\n");
    RegistryTestAdministrator reg;
    ASSERT_TRUE(reg.Initialize());
    const QByteArray before = readIni();

    ASSERT_TRUE(reg.AddConfigName("Magazzino (2)"));
    QStringList names;
    reg.GetConfigParamNames(names, "Magazzino (2)");
    EXPECT_EQ(names, QStringList({"ConnectString", "database", "dbhost", "dbpassword", "dbusername",
                                  "Foto Dir", "Modo", "Report Path", "RootDirectory"}));
    // EXPECT is needed here, since a fatal ASSERT can't be used in a function that returns a
    // value.
    auto value = [&](const char* key) {
        QString v;
        EXPECT_TRUE(reg.GetApplicationStringValue(key, v, "Magazzino (2)")) << key;
        return v;
    };
    // The value contains semicolons and must come back whole, not cut at the first one as if a
    // comment began there.
    EXPECT_EQ(
        value("ConnectString"),
        QString(
            "DRIVER=Firebird/InterBase(r) driver;CHARSET=ISO8859_1;DIALECT=3;QUOTED=N;NOWAIT=N;READONLY=N"));
    EXPECT_EQ(value("database"), QString());
    EXPECT_EQ(value("dbhost"), QString("localhost"));
    EXPECT_EQ(value("dbusername"), QString("helmark"));
    EXPECT_EQ(value("dbpassword"), QString("helmark"));
    EXPECT_EQ(value("RootDirectory"), home());
    EXPECT_EQ(value("Foto Dir"), home() + "/foto");
    EXPECT_EQ(value("Report Path"), home() + "/report");
    // The current configuration's mode, without any detection.
    EXPECT_EQ(value("Modo"), QString("client"));
    // The existing sections are left exactly as they were.
    EXPECT_TRUE(readIni().startsWith(before));
    // The file holds database passwords, so group and others must have no read permission after
    // the write.
    EXPECT_EQ(QFile::permissions(iniPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // An existing name (in any spelling), an empty one and one with other characters are refused.
    const QByteArray after = readIni();
    EXPECT_FALSE(reg.AddConfigName("Negozio"));
    EXPECT_FALSE(reg.AddConfigName("negozio"));
    EXPECT_FALSE(reg.AddConfigName(""));
    EXPECT_FALSE(reg.AddConfigName("Cassa\\..\\Altro"));
    // Written unchecked, this name would close the section header early and add a Modo line of its
    // own.
    EXPECT_FALSE(reg.AddConfigName("Cassa]\nModo=server"));
    EXPECT_EQ(readIni(), after);

    // The template's database user and password are a machine setting.
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\ConfigTemplate", "dbusername",
                                       "cassa"));
    ASSERT_TRUE(
        CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\ConfigTemplate", "dbpassword", "x;y"));
    // The template is read at each addition: the first new section got "helmark", this one gets
    // the values just written.
    ASSERT_TRUE(reg.AddConfigName("Cassa"));
    EXPECT_EQ(reg.GetConfigurazioniCount(), 3);
    QString v;
    reg.GetApplicationStringValue("dbusername", v, "Cassa");
    EXPECT_EQ(v, QString("cassa"));
    reg.GetApplicationStringValue("dbpassword", v, "Cassa");
    EXPECT_EQ(v, QString("x;y"));
}

TEST_F(RegistryAdministrator, WritesKeepTheFileAndReportTheirOutcome) {
    // dbhost is the last key, so the expected text shows both outcomes: an existing key is
    // replaced on its line, a new one is appended to the section, and the spaced "Foto Dir" line
    // stays as it is.
    writeIni("[Default]\nCfg=Negozio\n\n[Negozio]\nModo=client\nFoto Dir = /dati/foto\ndbhost=srv\n");
    RegistryTestAdministrator reg;
    ASSERT_TRUE(reg.Initialize());
    ASSERT_TRUE(reg.SetApplicationStringValue("dbhost", "server2"));
    ASSERT_TRUE(reg.SetApplicationStringValue("lastbackup", "12/05/2024"));
    EXPECT_EQ(readIni(),
              QByteArray("[Default]\nCfg=Negozio\n\n[Negozio]\nModo=client\nFoto Dir = /dati/foto\n"
                         "dbhost=server2\nlastbackup=12/05/2024\n"));
    // A line break in the value would turn its second half into a separate Modo setting, so the
    // write is refused.
    EXPECT_FALSE(reg.SetApplicationStringValue("dbhost", "a\nModo=server"));

    // Without a current configuration there is no section to write to.
    RegistryTestAdministrator none;
    EXPECT_FALSE(none.SetApplicationStringValue("dbhost", "x"));
    EXPECT_FALSE(none.Initialize("Cassa"));
    EXPECT_FALSE(none.SetApplicationStringValue("dbhost", "x"));
    QString v;
    EXPECT_FALSE(none.GetApplicationStringValue("dbhost", v));

    // A settings file that cannot be written gives false.
    CRegistry::SetFiles("/proc/non-scrivibile/user.ini", "/proc/non-scrivibile/machine.ini");
    // SetFiles redirects the storage for the whole process, which is why these checks come last in
    // the test.
    EXPECT_FALSE(reg.SetUserStringValue("Lista\\ColumnsOrder", "1,0"));
    EXPECT_FALSE(reg.SetGlobalApplicationStringValue("SOFTWARE\\Helmark\\x", "y"));
}

TEST_F(RegistryAdministrator, UserAndMachineValuesFollowTheirKeyPaths) {
    writeIni("[Default]\nCfg=Negozio\n[Negozio]\nModo=client\n[Magazzino]\nModo=client\n");
    RegistryTestAdministrator reg;
    ASSERT_TRUE(reg.Initialize());

    // The last backslash separates key from value: "Lista Articoli" becomes a key under the
    // configuration's root and ColumnsOrder the value in it.
    ASSERT_TRUE(reg.SetUserStringValue("Lista Articoli\\ColumnsOrder", "0,2,1"));
    QString v;
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Negozio\\Lista Articoli",
                                      "ColumnsOrder", v));
    EXPECT_EQ(v, QString("0,2,1"));
    // With nothing before the backslash the value lies directly under the configuration's root.
    ASSERT_TRUE(reg.SetUserStringValue("\\username", "mario"));
    ASSERT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Negozio", "username", v));
    EXPECT_EQ(v, QString("mario"));

    ASSERT_TRUE(reg.GetUserStringValue("Lista Articoli\\ColumnsOrder", v));
    EXPECT_EQ(v, QString("0,2,1"));
    // A missing value under an existing key is an empty text; a missing key is false.
    v = "x";
    EXPECT_TRUE(reg.GetUserStringValue("Lista Articoli\\ColumnsWidth", v));
    EXPECT_TRUE(v.isEmpty());
    EXPECT_FALSE(reg.GetUserStringValue("Lista Clienti\\ColumnsWidth", v));

    // Values follow the current configuration; long values are kept whole.
    ASSERT_TRUE(reg.SetConfigurationName("Magazzino"));
    // Magazzino has no "Lista Articoli" key yet, so this is false rather than true with an empty
    // text.
    EXPECT_FALSE(reg.GetUserStringValue("Lista Articoli\\ColumnsOrder", v));
    const QString longText(5000, 'x');
    ASSERT_TRUE(reg.SetUserStringValue("Lista Articoli\\ColumnsWidth", longText));
    ASSERT_TRUE(reg.GetUserStringValue("Lista Articoli\\ColumnsWidth", v));
    EXPECT_EQ(v, longText);

    // Global paths are given in full from the machine root; no configuration name is put before
    // them.
    ASSERT_TRUE(
        reg.SetGlobalApplicationStringValue("SOFTWARE\\Helmark\\Aggiornamento\\Url", "https://example.org"));
    ASSERT_TRUE(CRegistry::ReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Aggiornamento", "Url", v));
    ASSERT_TRUE(reg.GetGlobalApplicationStringValue("SOFTWARE\\Helmark\\Aggiornamento\\Url", v));
    EXPECT_EQ(v, QString("https://example.org"));
    EXPECT_FALSE(reg.GetUserStringValue("SOFTWARE\\Helmark\\Aggiornamento\\Url", v));

    // Without an "AppId" beside the program the installer's values are read from the machine root.
    ASSERT_TRUE(reg.GetInstallerKey().isEmpty());
    ASSERT_TRUE(reg.GetInstallerStringValue("SOFTWARE\\Helmark\\Aggiornamento\\Url", v));
    EXPECT_EQ(v, QString("https://example.org"));
}

TEST_F(RegistryAdministrator, DeletingTheCurrentConfigurationMakesTheDefaultCurrent) {
    // The current configuration will be Negozio while Cfg names Magazzino, so the fallback after
    // the deletion can be told from staying put.
    writeIni("[Default]\nCfg=Magazzino\n[Negozio]\nModo=client\n[Magazzino]\nModo=server\n");
    RegistryTestAdministrator reg;
    ASSERT_TRUE(reg.Initialize("Negozio"));
    EXPECT_FALSE(reg.DeleteConfigName("Cassa"));
    ASSERT_TRUE(reg.DeleteConfigName("Negozio"));
    EXPECT_EQ(reg.GetConfigurationName(), QString("Magazzino"));
    // Now no configuration is left to fall back to, so the current name and the root become empty.
    ASSERT_TRUE(reg.DeleteConfigName("Magazzino"));
    EXPECT_EQ(reg.GetConfigurationName(), QString());
    EXPECT_EQ(reg.GetApplicationRoot(), QString());
    QStringList names;
    // Unlike GetConfigurazioniCount, this list includes "Default", which outlives the other
    // sections.
    reg.GetINIConfigNames(names);
    EXPECT_EQ(names, QStringList({"Default"}));

    // The name is stored without requiring that its section exists; Initialize copes with such a
    // Cfg, as the layouts tested above show.
    ASSERT_TRUE(reg.SetDefaultConfig("Cassa"));
    EXPECT_EQ(readIni(), QByteArray("[Default]\nCfg=Cassa\n"));
}

TEST_F(RegistryAdministrator, FindsRunningProgramsByTheirFileName) {
    // The test program itself is the one process sure to be running, whatever else the machine
    // runs.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_NE(CRegistryAdministrator::IsProcessRunning(self), 0);
    // File names are compared without regard to case, also where the file system distinguishes it.
    EXPECT_NE(CRegistryAdministrator::IsProcessRunning(self.toUpper()), 0);
    EXPECT_EQ(CRegistryAdministrator::IsProcessRunning("nessun-programma-con-questo-nome"), 0);
}

} // namespace
