// corvaBizAdministrator's dialogs on a private data folder: the configurations, the commands
// and a new configuration made from a backup.
#include "administrator/CDlgDorvoAdministrator.h"
#include "administrator/CDlgNuovaConfigurazione.h"
#include "controls/CColorComboBox.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/tests/HostileBackups.h"
#include "platform/CDatabaseBuilder.h"
#include "framework/tests/ToolFixture.h"
#include "platform/CErrorLog.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Administrator : public ToolFixture {
protected:
    // Three configurations: "prova" (embedded, current and default), "seconda" and "terza".
    void configureThree() {
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=embedded\ndatabase=db/prova.fdb\n"
                                "dbusername=SYSDBA\nRootDirectory=%1\n\n[seconda]\nModo=embedded\n"
                                "database=db/manca.fdb\ndbusername=SYSDBA\nRootDirectory=%1\n\n[terza]\n"
                                "Modo=embedded\ndatabase=db/prova.fdb\ndbusername=SYSDBA\nRootDirectory=%1\n")
                     .arg(home())
                     .toUtf8());
        ASSERT_TRUE(registry()->Initialize("prova"));
    }
    QStringList combo(const CDlgDorvoAdministrator& dlg) {
        QStringList out;
        for (int i = 0; i < dlg.m_comboConfigurazioni->count(); ++i)
            out << dlg.m_comboConfigurazioni->itemText(i);
        return out;
    }
    void select(CDlgDorvoAdministrator& dlg, const QString& name) {
        dlg.m_comboConfigurazioni->setCurrentIndex(dlg.m_comboConfigurazioni->findText(name));
        dlg.OnSelchangeConfigurazione();
    }
    // The modal window opened next: its class name, then it is closed.
    static void closeNextModal(QString& shown) {
        QTimer::singleShot(0, [&shown] {
            if (auto* modal = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->EndDialog(IDCANCEL);
            }
        });
    }
    CMessageBoxResponder m_messages;
};

// The combo lists every section but "Default", the default one coloured; choosing one makes
// it current; "Predefinita" asks first, and asks nothing on the default one; deleting the
// current one makes the default one current.
TEST_F(Administrator, Configurations) {
    configureThree();
    CDlgDorvoAdministrator dlg;
    dlg.show();
    EXPECT_EQ(combo(dlg), (QStringList{"prova", "seconda", "terza"}));
    EXPECT_EQ(dlg.m_comboConfigurazioni->GetItemColor(0), RGB(192, 240, 192));
    EXPECT_EQ(dlg.m_comboConfigurazioni->GetItemColor(1), CLR_NONE);
    EXPECT_EQ(dlg.windowTitle(), "corvaBizAdministrator [prova]");
    EXPECT_EQ(dlg.m_listComandi->count(), 6);

    dlg.OnPredefinita();
    EXPECT_EQ(m_messages.Count(), 0);

    select(dlg, "seconda");
    EXPECT_EQ(registry()->GetConfigurationName(), "seconda");
    EXPECT_EQ(dlg.windowTitle(), "corvaBizAdministrator [seconda]");
    m_messages.Answer(IDNO);
    dlg.OnPredefinita();
    EXPECT_EQ(dlg.DefaultName(), "prova");
    m_messages.Answer(IDYES);
    dlg.OnPredefinita();
    EXPECT_EQ(dlg.DefaultName(), "seconda");
    EXPECT_EQ(dlg.m_comboConfigurazioni->GetItemColor(1), RGB(192, 240, 192));
    EXPECT_EQ(dlg.m_comboConfigurazioni->GetItemColor(0), CLR_NONE);

    // A refused single-user check brings the previous configuration back.
    dlg.SetInstanceCheck([] { return false; });
    select(dlg, "terza");
    EXPECT_EQ(dlg.CurrentName(), "seconda");
    EXPECT_EQ(registry()->GetConfigurationName(), "seconda");
    EXPECT_EQ(dlg.m_comboConfigurazioni->currentText(), "seconda");
    dlg.SetInstanceCheck({});

    select(dlg, "terza");
    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg.OnElimina();
    EXPECT_EQ(m_messages.Requests().first().type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(combo(dlg), (QStringList{"prova", "seconda"}));
    EXPECT_EQ(dlg.CurrentName(), "seconda");
    EXPECT_FALSE(readIni().contains("[terza]"));
}

// Each command of the list opens its window on the current configuration; without one, none
// runs; the commands that reach outside say why they could not.
TEST_F(Administrator, Commands) {
    configureThree();
    CDlgDorvoAdministrator dlg;
    dlg.show();
    const struct {
        int number;
        const char* window;
    } windows[] = {{CDlgDorvoAdministrator::eConfigurazione, "CDlgDorvoConfigurazione"},
                   {CDlgDorvoAdministrator::eCopie, "CDlgDorvoBackup"},
                   {CDlgDorvoAdministrator::eCorrezioni, "CDlgDorvoDBPatcher"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        QString shown;
        closeNextModal(shown);
        dlg.RunCommand(w.number);
        EXPECT_EQ(shown, w.window);
    }
    // Enter on the selected item runs it.
    dlg.m_listComandi->setCurrentRow(1);
    QString shown;
    closeNextModal(shown);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.m_listComandi, &enter);
    EXPECT_EQ(shown, "CDlgDorvoBackup");
    // Tab wraps from the last item to the first.
    dlg.m_listComandi->setCurrentRow(5);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dlg.m_listComandi, &tab);
    EXPECT_EQ(dlg.m_listComandi->currentRow(), 0);
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
    closeNextModal(shown);
    dlg.OnAbout();
    EXPECT_EQ(shown, "CDlgAboutMain");

    dlg.RunCommand(CDlgDorvoAdministrator::eHomePage);
    EXPECT_EQ(m_messages.LastText(), "Impossibile trovare la URL per il collegamento.");
    dlg.RunCommand(CDlgDorvoAdministrator::eTeleassistenza);
    EXPECT_EQ(m_messages.LastText(), "Impossibile eseguire il programma di assistenza remota!");

    dlg.m_comboConfigurazioni->setCurrentIndex(-1);
    dlg.OnSelchangeConfigurazione();
    m_messages.Clear();
    dlg.RunCommand(CDlgDorvoAdministrator::eCopie);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!\nConfigurazione non valida!");
}

// The connection test: success said only when the database opened.
TEST_F(Administrator, ConnectionTest) {
    configureThree();
    CDlgDorvoAdministrator dlg;
    dlg.show();
    dlg.OnProvaConnessione();
    EXPECT_EQ(m_messages.LastText(), "La connessione ha avuto successo!");
    EXPECT_FALSE(CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->IsOpen());
    m_messages.Clear();
    select(dlg, "seconda");
    dlg.OnProvaConnessione();
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_NE(m_messages.LastText(), "La connessione ha avuto successo!");
    EXPECT_EQ(m_messages.Requests().first().type & MB_ICONMASK, MB_ICONERROR);
}

// A server that never answers (nothing listens on its port): each press says that the server
// named in the configuration could not be reached, never that a connection broke off, and the
// error log keeps the engine's reason.
TEST_F(Administrator, ConnectionTestOnAServerNeverReachedAnswersEachPress) {
    configure("server", "127.0.0.1/1", "/dati/corvaBiz.fdb", "SYSDBA", "segreta");
    CDlgDorvoAdministrator dlg;
    dlg.show();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        dlg.OnProvaConnessione();
        ASSERT_EQ(m_messages.Count(), press);
        const QString text = m_messages.LastText();
        EXPECT_TRUE(text.contains("Impossibile collegarsi al server della base dati \"127.0.0.1/1\""))
            << text.toStdString();
        EXPECT_FALSE(text.contains("si è interrotta")) << text.toStdString();
        EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, MB_ICONERROR);
    }
    QFile log(CErrorLog::File());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count("\"127.0.0.1/1\" non riuscita: Unable to complete network request to host"), 2)
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("Failed to establish a connection")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("segreta"));
}

// A new configuration: a bad name is refused with the allowed characters; a good one points
// to the chosen file, and with "Crea un nuovo database" the database is made from the backup.
TEST_F(Administrator, NewConfiguration) {
    configureThree();
    CBackupAdministrator backup;
    backup.NewBkpFilename(false, false);
    ASSERT_EQ(backup.Backup(), 1) << m_messages.LastText().toStdString();
    m_messages.Clear();

    {
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        EXPECT_EQ(dlg.m_editBackup->text(), home() + "/db/DORVOBK.FBK");
        EXPECT_FALSE(dlg.m_editBackup->isEnabled());
        // A plain backup has no checksum: the dialog says so below it; a compressed one has.
        EXPECT_TRUE(dlg.m_labelVerifica->isVisible());
        EXPECT_TRUE(dlg.m_labelVerifica->text().contains("file non verificabile"));
        dlg.m_editBackup->setText(home() + "/db/copia.fbz");
        EXPECT_FALSE(dlg.m_labelVerifica->isVisible());
        // The two paths are chosen, never typed, and look it.
        for (QLineEdit* path : {dlg.m_editDatabase, dlg.m_editBackup}) {
            EXPECT_TRUE(path->isReadOnly());
            EXPECT_EQ(path->palette().color(QPalette::Base), path->palette().color(QPalette::Window));
        }
        EXPECT_NE(dlg.m_editNome->palette().color(QPalette::Base), dlg.m_editNome->palette().color(QPalette::Window));
        dlg.m_editNome->setText("negozio/2");
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(m_messages.LastText().startsWith("ATTENZIONE!\n\nI caratteri permessi"));
        EXPECT_FALSE(readIni().contains("[negozio/2]"));
    }
    {
        m_messages.Clear();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText("negozio nuovo");
        dlg.m_editDatabase->setText(home() + "/db/nuovo.fdb");
        dlg.m_checkCrea->click();
        EXPECT_TRUE(dlg.m_editBackup->isEnabled());
        dlg.m_editBackup->setText(backup.GetBkpFilename());
        dlg.OnOK();
        ASSERT_FALSE(dlg.isVisible()) << m_messages.LastText().toStdString();
        EXPECT_EQ(registry()->GetConfigurationName(), "negozio nuovo");
        EXPECT_EQ(ini("database"), home() + "/db/nuovo.fdb");
        EXPECT_EQ(scalar(embedded(home() + "/db/nuovo.fdb"), "SELECT COUNT(*) FROM REGIONE"),
                  scalar(embedded(), "SELECT COUNT(*) FROM REGIONE"));
    }
    {
        // Another program's database that defines the version procedure: refused by its
        // catalogue, no database file made, the user told why.
        CDatabaseParams other = embedded(home() + "/altro.fdb");
        CDatabaseBuilder::CreateEmptyDatabase(other);
        execute(other, {"CREATE TABLE CLIENTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                        "CREATE PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS BEGIN "
                        "VERSIONE = '1.0.0.0'; SUSPEND; END"});
        const QString foreign = home() + "/altro.fbk";
        const CFirebirdTool::Result made = CFirebirdTool::Run(CFirebirdTool::Find("gbak"), {"-b", other.path, foreign},
                                                              CFirebirdTool::Environment("SYSDBA", {}), 60000);
        ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
        m_messages.Clear();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText("negozio altrui");
        dlg.m_editDatabase->setText(home() + "/db/altrui.fdb");
        dlg.m_checkCrea->click();
        dlg.m_editBackup->setText(foreign);
        dlg.OnOK();
        ASSERT_GE(m_messages.Count(), 2);
        EXPECT_TRUE(m_messages.Requests()[m_messages.Count() - 2].text.contains(
            "non è una base dati di questo programma"))
            << m_messages.Requests()[m_messages.Count() - 2].text.toStdString();
        EXPECT_TRUE(m_messages.LastText().contains("durante la creazione del nuovo database"));
        EXPECT_EQ(QDir(home() + "/db").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .filter("altrui"),
                  QStringList());
    }
    {
        m_messages.Clear();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText("solo file");
        dlg.m_editDatabase->setText(home() + "/db/altro.fdb");
        dlg.OnOK();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(QFileInfo::exists(home() + "/db/altro.fdb"));
        EXPECT_EQ(ini("database"), home() + "/db/altro.fdb");
    }
    {
        // No database chosen: refused with its message, nothing written, the dialog stays.
        m_messages.Clear();
        const QByteArray before = readIni();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText("senza database");
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_EQ(m_messages.LastText(),
                  "ATTENZIONE!\n\nIndicare il file di database della nuova configurazione (pulsante \"...\").");
        EXPECT_EQ(readIni(), before);
        EXPECT_EQ(registry()->GetConfigurationName(), "solo file");
        // Blanks are no path either.
        dlg.m_editDatabase->setText("   ");
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(m_messages.Count(), 2);
        EXPECT_EQ(readIni(), before);
    }
    {
        // The name exists already.
        m_messages.Clear();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText("seconda");
        dlg.m_editDatabase->setText(home() + "/db/altro.fdb");
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(m_messages.LastText().contains("durante l'aggiunta della nuova configurazione"));
    }
}

// "Nuova configurazione" from a backup whose index on an expression calls a function that
// writes the current configuration's database and another's through an external data source:
// refused by its catalogue before any index of it is built, no row of either changed, no file
// made, the user told why; one whose function runs for minutes is refused as promptly.
TEST_F(Administrator, NewConfigurationFromAHostileBackupRunsNothingOfIt) {
    configureThree();
    const QString count = "SELECT COUNT(*) FROM CONFIGURAZIONE";
    const QString other = home() + "/db/negozio2.fdb";
    ASSERT_TRUE(QFile::copy(m_database, other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    const QString rows = scalar(embedded(), count);
    const QString writing =
        hostile::writingIndexBackup(home() + "/ostili", {m_database, other}, {"DELETE FROM CONFIGURAZIONE"});
    const QString looping = hostile::loopingIndexBackup(home() + "/ostili");
    int n = 0;
    for (const QString& file : {writing, looping}) {
        SCOPED_TRACE(file.toStdString());
        m_messages.Clear();
        CDlgNuovaConfigurazione dlg;
        dlg.show();
        dlg.m_editNome->setText(QStringLiteral("ostile %1").arg(++n));
        dlg.m_editDatabase->setText(home() + "/db/nuova.fdb");
        dlg.m_checkCrea->click();
        dlg.m_editBackup->setText(file);
        dlg.OnOK();
        ASSERT_GE(m_messages.Count(), 2);
        EXPECT_TRUE(m_messages.Requests()[m_messages.Count() - 2].text.contains(
            "indici su espressioni che il programma non prevede"))
            << m_messages.Requests()[m_messages.Count() - 2].text.toStdString();
        EXPECT_TRUE(m_messages.LastText().contains("durante la creazione del nuovo database"));
        EXPECT_FALSE(QFileInfo::exists(home() + "/db/nuova.fdb"));
        EXPECT_EQ(scalar(embedded(), count), rows);
        EXPECT_EQ(scalar(embedded(other), count), rows);
    }
}

} // namespace
