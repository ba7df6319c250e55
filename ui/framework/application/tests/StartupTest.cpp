// The start-up of a program with windows: configuration choice, connection, login, first
// user, workstation; on a private database with the real login dialog.
#include "controls/CColorComboBox.h"
#include "framework/application/CDlgConfigurazioneConnessioneServer.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/tests/StartupFixture.h"
#include "platform/CErrorLog.h"
#include "platform/CPrivateFolder.h"
#include "platform/CRegistry.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPython.h"
#include "prodb/CZipper.h"
#include "prodb/ProgramVersion.h"
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <pwd.h>

IMPLEMENT_DYNCREATE(TestFirstRunWindow, CDorvoDialog)
IMPLEMENT_DYNCREATE(TestWorkstationWindow, CDorvoDialog)

TestWindowScript& wizardScript() {
    static TestWindowScript s;
    return s;
}
TestWindowScript& workstationScript() {
    static TestWindowScript s;
    return s;
}

int TestFirstRunWindow::DoModal() {
    TestWindowScript& s = wizardScript();
    ++s.shown;
    if (s.result == IDOK) {
        GetDatabase()->ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) VALUES (NEXT VALUE FOR GEN_CC_USER_ID, ?, ?, 'ADM', 'A')",
                                  {s.user, CPasswordHash::Make(s.password, 1000)});
        m_user = s.user;
        m_password = s.password;
    }
    return s.result;
}

void* TestFirstRunWindow::GetVirtualProperty(const QString& name) {
    if (name == "Username")
        return &m_user;
    if (name == "Password")
        return &m_password;
    return nullptr;
}

int TestWorkstationWindow::DoModal() {
    TestWindowScript& s = workstationScript();
    ++s.shown;
    s.operation = static_cast<long>(GetOperation());
    s.prodotto = m_prodotto;
    s.nome = m_nome;
    s.lockProdotto = m_lock;
    if (s.result == IDOK) {
        GetDatabase()->ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES (?, ?)", {m_nome, m_prodotto});
        m_id = m_nome;
    }
    return s.result;
}

void* TestWorkstationWindow::GetVirtualProperty(const QString& name) { return name == "id" ? &m_id : nullptr; }

void TestWorkstationWindow::SetVirtualProperty(const QString& name, void* value) {
    if (name == "prodotto")
        m_prodotto = *static_cast<QString*>(value);
    else if (name == "nome")
        m_nome = *static_cast<QString*>(value);
    else if (name == "lockProdotto")
        m_lock = *static_cast<bool*>(value);
}

namespace {

using Pairs = QList<std::pair<QString, QString>>;

class Startup : public StartupFixture {};

// Login with one configuration (no dialog before connecting; the first dialog comes with the
// configuration locked): the right pair at the first or the third attempt goes on, three
// wrong pairs end, an inactive user never logs in. A database with users and no company
// asks for credentials all the same.
TEST_F(Startup, LoginAttempts) {
    struct Case {
        const char* name;
        Pairs pairs;
        bool started;
        int wrongMessages;
        int dialogs;
    };
    const std::vector<Case> cases = {
        {"right at the first", {{"mario", "Segreta1"}}, true, 0, 1},
        {"right at the third", {{"mario", "x"}, {"MARIO", "Segreta1"}, {"mario", "Segreta1"}}, true, 2, 3},
        // The third refusal says why the program ends (its own message).
        {"three wrong", {{"mario", "x"}, {"mario", "y"}, {"luigi", "Segreta1"}, {"mario", "Segreta1"}}, false, 2, 3},
        {"inactive", {{"luigi", "Segreta1"}}, false, 1, 2},
        {"annulla", {}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure();
        restart();
        addUser("mario", "Segreta1");
        addUser("luigi", "Segreta1", "I");
        addWorkstation();
        m_loginListEnabled.clear();
        m_loginsShown = 0;
        m_responder->Clear();
        answerLogins(c.pairs);
        EXPECT_EQ(app().Start(), c.started ? TRUE : FALSE) << messages().join(" | ").toStdString();
        EXPECT_EQ(count(kWrongCredentials), c.wrongMessages);
        EXPECT_EQ(m_loginsShown, c.dialogs);
        EXPECT_EQ(anyContains("rifiutate per tre volte: per sicurezza il programma verrà chiuso"),
                  c.dialogs == 3 && !c.started);
        for (bool enabled : m_loginListEnabled)
            EXPECT_FALSE(enabled); // the configuration is locked once connected
        if (c.started) {
            CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
            EXPECT_EQ(user->GetUSERNAME(), "mario");
            EXPECT_EQ(user->GetIDPOSTAZIONE(), "Cassa 1");
        }
        m_app.reset();
    }
}

// "Salva password" keeps a random token, never the password: the next start logs in with it
// (no password typed); a new password ends it (the login is asked again); a login without
// the tick ends it in the settings and in the database.
TEST_F(Startup, TheRememberedLoginIsAToken) {
    configure();
    restart();
    addUser("mario", "Segreta1");
    addWorkstation();
    // The login dialogs to come: (password typed or empty, tick).
    QList<std::pair<QString, bool>> answers;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CDlgLogin*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        ++m_loginsShown;
        if (answers.isEmpty()) {
            dialog->OnCancel();
            return;
        }
        const auto answer = answers.takeFirst();
        static_cast<QLineEdit*>(dialog->GetDlgItem(CDlgLogin::IDC_USERNAME))->setText("mario");
        if (!answer.first.isEmpty())
            QTest::keyClicks(static_cast<QLineEdit*>(dialog->GetDlgItem(CDlgLogin::IDC_PASSWORD)), answer.first);
        static_cast<QAbstractButton*>(dialog->GetDlgItem(CDlgLogin::IDC_SALVA_PASSWORD))->setChecked(answer.second);
        dialog->OnOK();
    });
    timer.start(10);
    auto startAgain = [&] {
        m_app.reset();
        CApplicationAdministrator::GetInstance()->Delete();
        ASSERT_TRUE(registry()->Initialize("prova"));
        registerActions();
        m_responder->Clear();
        m_loginsShown = 0;
    };
    auto setting = [&](const char* name) {
        QString v;
        registry()->GetUserStringValue(QLatin1String(name) == QLatin1String("password") ? QString::fromLatin1(name)
                                                                                          : CDlgLogin::ValoreAccesso(name),
                                       v);
        return v;
    };
    auto tokenRows = [&] {
        CDatabase db;
        db.Open(embedded());
        QSqlQuery q(db.Connection());
        q.exec("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'accesso/token/mario'");
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        q.finish();
        return rows;
    };

    answers = {{"Segreta1", true}};
    ASSERT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    const QString token = setting("token");
    EXPECT_EQ(token.size(), 64);
    EXPECT_EQ(setting("password"), "");
    QFile settings(CRegistry::File(HKEY_CURRENT_USER));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("Segreta1"));
    settings.close();
    QStringList rows = tokenRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows.first().contains(token)) << "the database keeps a hash only";

    // The next start: the remembered login, no password typed.
    startAgain();
    answers = {{"", true}};
    EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    EXPECT_EQ(m_loginsShown, 1);
    EXPECT_EQ(count(kWrongCredentials), 0);
    EXPECT_EQ(CApplicationAdministrator::GetInstance()->GetUser()->GetUSERNAME(), "mario");
    EXPECT_EQ(setting("token"), token) << "kept";

    // A new password ends the token: refused, then the new password without the tick.
    execute(embedded(), {"UPDATE CC_USER SET PASSWD = '" + CPasswordHash::Make("Nuova!2", 1000) + "' WHERE USERNAME = 'mario'"});
    startAgain();
    answers = {{"", true}, {"Nuova!2", false}};
    EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    EXPECT_EQ(m_loginsShown, 2);
    EXPECT_EQ(count(kWrongCredentials), 1);
    EXPECT_EQ(setting("token"), "");
    EXPECT_TRUE(tokenRows().isEmpty());

    // An old token typed back into the settings opens nothing.
    registry()->SetUserStringValue(CDlgLogin::ValoreAccesso("token"), token);
    startAgain();
    answers = {{"", true}};
    EXPECT_EQ(app().Start(), FALSE);
    EXPECT_EQ(count(kWrongCredentials), 1);
    m_app.reset();
}

// Two configurations: the login dialog comes first with the list enabled; its pair is the
// first attempt. No configuration at all ends at once with the message.
TEST_F(Startup, ConfigurationChoice) {
    {
        SCOPED_TRACE("two configurations");
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=embedded\ndatabase=db/prova.fdb\n"
                                "dbusername=SYSDBA\n\n[altra]\nModo=embedded\ndatabase=db/altra.fdb\n"
                                "dbusername=SYSDBA\n")
                     .toUtf8());
        registerActions();
        addUser("mario", "Segreta1");
        addWorkstation();
        answerLogins({{"mario", "Segreta1"}});
        EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
        EXPECT_EQ(m_loginsShown, 1);
        EXPECT_EQ(m_loginListEnabled, QList<bool>{true});
        EXPECT_EQ(registry()->GetConfigurationName(), "prova");
        m_app.reset();
    }
    {
        SCOPED_TRACE("no configuration");
        CApplicationAdministrator::GetInstance()->Delete();
        writeIni("[Default]\n");
        m_responder->Clear();
        EXPECT_EQ(app().Start(), FALSE);
        EXPECT_TRUE(anyContains("Impossibile inizializzare l'applicazione")) << messages().join(" | ").toStdString();
    }
}

// No user yet (companies or not): the first-run window runs, its pair logs in and its user
// name is remembered in a file only its owner can read (the password never, and no token:
// "Salva password" is left off); Annulla there ends; without the window the start-up ends
// with its message.
TEST_F(Startup, FirstRunWithoutUsers) {
    configure();
    execute(embedded(), {"INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Ditta')"});
    registerActions(true, true);
    addWorkstation();
    EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    EXPECT_EQ(wizardScript().shown, 1);
    EXPECT_EQ(m_loginsShown, 0);
    EXPECT_EQ(CApplicationAdministrator::GetInstance()->GetUser()->GetUSERNAME(), "primo");
    QString saved;
    registry()->GetUserStringValue(CDlgLogin::ValoreAccesso("username"), saved);
    EXPECT_EQ(saved, "primo");
    saved.clear();
    registry()->GetUserStringValue("password", saved);
    EXPECT_EQ(saved, "");
    registry()->GetUserStringValue(CDlgLogin::ValoreAccesso("token"), saved);
    EXPECT_EQ(saved, "");
    QFile settings(CRegistry::File(HKEY_CURRENT_USER));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("Prima!Volta"));
    EXPECT_EQ(QFileInfo(CRegistry::File(HKEY_CURRENT_USER)).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    restart();
    wizardScript() = {};
    wizardScript().result = IDCANCEL;
    EXPECT_EQ(app().Start(), FALSE);
    EXPECT_EQ(wizardScript().shown, 1);
    restart(false, true);
    EXPECT_EQ(app().Start(), FALSE);
    EXPECT_TRUE(anyContains("Impossibile individiuare il componente per la configurazione iniziale"));
}

// No workstation for this PC: the form opens in insert mode with the station key (locked) and
// the computer's name; the id it gives is kept. Annulla ends the start-up.
TEST_F(Startup, WorkstationRegistration) {
    configure();
    registerActions();
    addUser("mario", "Segreta1");
    answerLogins({{"mario", "Segreta1"}});
    EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    const TestWindowScript& s = workstationScript();
    EXPECT_EQ(s.shown, 1);
    EXPECT_EQ(s.operation, 1);
    EXPECT_EQ(s.prodotto, CStationKey::Get());
    EXPECT_FALSE(s.prodotto.isEmpty());
    EXPECT_EQ(s.nome, QSysInfo::machineHostName().left(512));
    EXPECT_TRUE(s.lockProdotto);
    EXPECT_TRUE(anyContains("non è stato impostato il nome della postazione"));
    EXPECT_EQ(CApplicationAdministrator::GetInstance()->GetUser()->GetIDPOSTAZIONE(), s.nome);
    restart();
    addUser("mario", "Segreta1");
    workstationScript() = {};
    workstationScript().result = IDCANCEL;
    answerLogins({{"mario", "Segreta1"}});
    EXPECT_EQ(app().Start(), FALSE);
    EXPECT_EQ(workstationScript().shown, 1);
}

// A failed connection: only "client" (exactly) offers the server dialog, again after every
// failure; a corrected host connects and is written to the configuration, Annulla ends. Other
// modes ("Embedded" included) end after the connection message.
TEST_F(Startup, FailedConnectionByMode) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase("startup.fdb");
    {
        CDatabase db;
        db.Open(server.Params(path));
        db.ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) VALUES (NEXT VALUE FOR GEN_CC_USER_ID, ?, ?, 'ADM', 'A')",
                      {"mario", CPasswordHash::Make("Segreta1", 1000)});
        db.ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES (?, ?)", {"Cassa 1", CStationKey::Get()});
    }
    for (const QString mode : {"server", "Embedded", "altro"}) {
        SCOPED_TRACE(mode.toStdString());
        configure(mode, "127.0.0.1/1", "/non/esiste.fdb", "SYSDBA", server.Password());
        m_responder->Clear();
        int serverDialogs = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<CDlgConfigurazioneConnessioneServer*>(QApplication::activeModalWidget())) {
                ++serverDialogs;
                d->OnCancel();
            }
        });
        watch.start(10);
        EXPECT_EQ(app().Start(), FALSE);
        EXPECT_EQ(serverDialogs, 0);
        EXPECT_TRUE(anyContains("Impossibile stabilire la connessione con il database!")) << messages().join(" | ").toStdString();
        m_app.reset();
    }
    for (const bool corrected : {false, true}) {
        SCOPED_TRACE(corrected ? "corrected" : "annulla");
        CApplicationAdministrator::GetInstance()->Delete();
        configure("client", "127.0.0.1/1", path, "SYSDBA", server.Password());
        registerActions();
        answerLogins({{"mario", "Segreta1"}});
        m_responder->Clear();
        int serverDialogs = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* d = qobject_cast<CDlgConfigurazioneConnessioneServer*>(QApplication::activeModalWidget());
            if (!d || d->property("answered").toBool())
                return;
            d->setProperty("answered", true);
            ++serverDialogs;
            auto* host = static_cast<QLineEdit*>(d->GetDlgItem(CDlgConfigurazioneConnessioneServer::IDC_HOST));
            EXPECT_EQ(host->text(), serverDialogs == 1 ? "127.0.0.1/1" : "127.0.0.1/2");
            if (!corrected && serverDialogs == 2) {
                d->OnCancel();
                return;
            }
            // First a host that fails again, then the right one.
            host->setText(serverDialogs == 1 ? "127.0.0.1/2" : server.HostAndPort());
            d->OnOK();
        });
        watch.start(10);
        EXPECT_EQ(app().Start(), corrected ? TRUE : FALSE) << messages().join(" | ").toStdString();
        EXPECT_EQ(serverDialogs, 2);
        EXPECT_EQ(ini("dbhost"), corrected ? server.HostAndPort() : "127.0.0.1/2");
        m_app.reset();
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->Close();
    }
}

// A server at a port where nothing listens, started twice: each start says that the server it
// names could not be reached (not that a connection broke off), and the error log the message
// points to keeps the engine's reason.
TEST_F(Startup, AServerNeverReachedIsToldAsSuchAtEachStart) {
    configure("server", "127.0.0.1/1", "/dati/corvaBiz.fdb", "SYSDBA", "segreta");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        m_responder->Clear();
        EXPECT_EQ(app().Start(), FALSE);
        const QString all = messages().join(" | ");
        EXPECT_TRUE(anyContains("Impossibile stabilire la connessione con il database!"))
            << all.toStdString();
        EXPECT_TRUE(anyContains("Impossibile collegarsi al server della base dati \"127.0.0.1/1\""))
            << all.toStdString();
        EXPECT_TRUE(anyContains(CErrorLog::File())) << all.toStdString();
        EXPECT_FALSE(anyContains("si è interrotta")) << all.toStdString();
        m_app.reset();
    }
    QFile log(CErrorLog::File());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_GE(logged.count("\"127.0.0.1/1\" non riuscita: Unable to complete network request to host"), 2)
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("Failed to establish a connection")) << logged.toStdString();
}

// A restore cut off once it had taken the database off line (its process gone, its journal and
// copy left beside the database): the start brings the database back on line and says so before
// it connects, the copy goes, and the login goes on.
TEST_F(Startup, ARestoreCutOffIsUndoneBeforeTheConnection) {
    configure();
    restart();
    addUser("mario", "Segreta1");
    addWorkstation();
    const QString database = embedded().path;
    const CFirebirdTool::Result shut = CFirebirdTool::AccessModeLocal(database, true, "SYSDBA", {});
    ASSERT_EQ(shut.exitCode, 0) << shut.output.toStdString();
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForFinished(60000));
    const QString folder = QFileInfo(database).absolutePath() + "/prova-ripristino-2026_01_02-03_04_05";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(database, folder + "/prova-ripristino-2026_01_02-03_04_05.fdb"));
    {
        QFile journal(folder + "/ripristino.stato");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QStringLiteral("pid=%1\ndatabase=%2\nbackup=/x.fbz\nstato=verificata\nsostituito=%3\n")
                          .arg(gone.processId())
                          .arg(database, QFileInfo(database).absolutePath() + "/prova-sostituito-2026_01_02-03_04_05.fdb")
                          .toUtf8());
    }
    answerLogins({{"mario", "Segreta1"}});
    EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
    EXPECT_TRUE(anyContains("Un ripristino dei dati interrotto è stato annullato")) << messages().join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    m_app.reset();
}

// Message types: without icon bits OK, OK/Cancel, Yes/No/Cancel and Yes/No get the exclamation
// icon; Abort/Retry/Ignore gets none; an icon already set stays.
TEST_F(Startup, DoMessageBoxIconRule) {
    struct Case {
        UINT type, shown;
    };
    const std::vector<Case> cases = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {0x104, 0x104 | MB_ICONEXCLAMATION},
        {MB_ICONERROR, MB_ICONERROR},
        {MB_ICONINFORMATION, MB_ICONINFORMATION},
        {0x24, 0x24},
        {0x111, 0x111},
        {MB_ABORTRETRYIGNORE | MB_ICONQUESTION, MB_ABORTRETRYIGNORE | MB_ICONQUESTION},
    };
    app();
    for (const Case& c : cases) {
        m_responder->Clear();
        m_responder->Answer(IDNO);
        const int answer = AfxMessageBox("testo", c.type);
        ASSERT_EQ(m_responder->Count(), 1);
        EXPECT_EQ(m_responder->Requests().first().type, c.shown) << std::hex << c.type;
        EXPECT_EQ(answer, IDNO);
    }
    // Without the application object the box is shown as asked.
    m_app.reset();
    m_responder->Clear();
    AfxMessageBox("testo", MB_OK);
    EXPECT_EQ(m_responder->Requests().first().type, UINT(MB_OK));
}

// The frame's bars and placement, saved at the end as the frame saves them (no placement of
// its own: the frame's normal geometry), come back at the next start.
TEST_F(Startup, TheFramesBarsAndPlacementComeBack) {
    const auto frame = [](QMainWindow& w) {
        auto* bar = new QToolBar(QStringLiteral("Strumenti"), &w);
        bar->setObjectName(QStringLiteral("Strumenti"));
        w.addToolBar(Qt::TopToolBarArea, bar);
        w.setCentralWidget(new QWidget(&w));
        return bar;
    };
    QMainWindow saved;
    QToolBar* bar = frame(saved);
    saved.addToolBar(Qt::LeftToolBarArea, bar);
    saved.setGeometry(40, 50, 640, 480);
    saved.show();
    ASSERT_TRUE(app().ProfileBarStateSave(&saved, nullptr));

    QMainWindow loaded;
    QToolBar* again = frame(loaded);
    WINDOWPLACEMENT placement {};
    ASSERT_TRUE(app().ProfileBarStateLoad(&loaded, &placement));
    EXPECT_EQ(loaded.toolBarArea(again), Qt::LeftToolBarArea);
    EXPECT_EQ(placement.showCmd, DWORD(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition, saved.normalGeometry());
}

// The user administrator: a name with a quote, a collaborator with company and sites (the
// invoicing site first), a user that is no collaborator, a stored
// value that is no hash, two workstations with one key.
TEST_F(Startup, UserAdministratorReadsTheUser) {
    configure();
    CDatabase* db = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    db->Open(embedded());
    db->ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
    db->ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Vuota', 'Vuota S.p.A.')");
    db->ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, SEDEFATTURAZIONE) VALUES (10, 1, 0)");
    db->ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, SEDEFATTURAZIONE) VALUES (11, 1, 1)");
    db->ExecuteSQL("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (5, 'Rossi', 'Anna', 10)");
    db->ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, SEDEFATTURAZIONE) VALUES (21, 1, 0)");
    db->ExecuteSQL("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (6, 'Bianchi', 'Ugo')");
    addUser("d'Amico", "Pass'1", "A", "COL", 5);
    addUser("ospite", "Ospite1", "A", "ADM");
    addUser("vecchio", "x", "A", "ADM");
    db->ExecuteSQL("UPDATE CC_USER SET PASSWD = 'in chiaro' WHERE USERNAME = 'vecchio'");
    addWorkstation("Cassa A");
    addWorkstation("Cassa B");

    CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    ASSERT_TRUE(user->CheckAuthentication("d'Amico", "Pass'1"));
    EXPECT_EQ(user->GetUSERNAME(), "d'Amico");
    EXPECT_EQ(user->GetIDREFERENCE(), 5);
    EXPECT_EQ(user->GetIDSOCIETA(), 1);
    EXPECT_EQ(user->GetIDSEDESOCIETA(), 10);
    EXPECT_EQ(user->GetIDSEDEFATTURAZIONE(), 11);
    EXPECT_EQ(user->GetSURNAME(), "Rossi");
    EXPECT_EQ(user->GetNAME(), "Anna");
    EXPECT_EQ(user->GetNOMESOCIETA(), "Ditta");
    EXPECT_EQ(user->GetRAGIONESOCIALESOCIETA(), "Ditta S.r.l.");
    EXPECT_EQ(user->GetIDPOSTAZIONE(), "Cassa A");

    ASSERT_TRUE(user->CheckAuthentication("ospite", "Ospite1"));
    EXPECT_EQ(user->GetIDSOCIETA(), -1);
    EXPECT_EQ(user->GetIDSEDESOCIETA(), -1);
    EXPECT_EQ(user->GetIDSEDEFATTURAZIONE(), -1);
    EXPECT_EQ(user->GetNOMESOCIETA(), "");

    EXPECT_FALSE(user->CheckAuthentication("vecchio", "in chiaro"));
    EXPECT_FALSE(user->CheckAuthentication("d'Amico", "pass'1"));
    EXPECT_FALSE(user->CheckAuthentication("x' OR '1'='1", "x' OR '1'='1"));
    EXPECT_EQ(user->GetIDUSER(), -1);
    EXPECT_TRUE(user->CheckPostazione());

    db->ExecuteSQL("DELETE FROM POSTAZIONE");
    EXPECT_FALSE(user->CheckPostazione());
    db->Close();
    EXPECT_FALSE(user->CheckPostazione());
    EXPECT_FALSE(user->CheckAuthentication("ospite", "Ospite1"));
}

} // namespace

namespace {

// The version check and the update at start-up, with a patch package of the test's own
// (beside the schema folder, where the program finds its shipped one).
class StartupVersions : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        m_oldSchema = qgetenv("CORVABIZ_SCHEMA_DIR");
        m_oldTmp = qgetenv("TMPDIR");
        QDir().mkpath(home() + "/share/database");
        QDir().mkpath(home() + "/tmp");
        qputenv("CORVABIZ_SCHEMA_DIR", (home() + "/share/database").toLocal8Bit());
        qputenv("TMPDIR", (home() + "/tmp").toLocal8Bit());
    }
    void TearDown() override {
        qputenv("CORVABIZ_SCHEMA_DIR", m_oldSchema);
        qputenv("TMPDIR", m_oldTmp);
        StartupFixture::TearDown();
    }
    // The package: one script per (version, text).
    void package(const QList<std::pair<QString, QString>>& scripts) {
        CZipper zip;
        ASSERT_TRUE(zip.OpenZip(home() + "/share/pch"));
        for (const auto& s : scripts) {
            const QByteArray text = s.second.toUtf8();
            ASSERT_TRUE(zip.OpenMember(s.first + ".sql"));
            ASSERT_TRUE(zip.WriteMember(text.constData(), text.size()));
            ASSERT_TRUE(zip.CloseMember());
        }
        ASSERT_TRUE(zip.CloseZip());
    }
    void setVersion(const QString& v) {
        execute(embedded(), {QStringLiteral("UPDATE VERSIONE_DATABASE SET VERSIONE = '%1' WHERE ID = 1").arg(v)});
    }
    QString version() { return scalar(embedded(), "SELECT VERSIONE FROM SP_DORVO_GET_VERSION"); }
    QStringList backups() { return QDir(home() + "/DBBackup").entryList(QDir::Files); }
    // A start-up up to the version check: a user that logs in and this PC's workstation.
    void prepare(const QString& mode, const QString& dbVersion) {
        configure(mode);
        restart();
        addUser("mario", "Segreta1");
        addWorkstation();
        setVersion(dbVersion);
        answerLogins({{"mario", "Segreta1"}});
    }

    QByteArray m_oldSchema, m_oldTmp;
};

const QString kProgram = ProgramVersion().GetStrVersion();

QString script(const QString& version, const QString& extra = {}) {
    return extra + QStringLiteral("UPDATE VERSIONE_DATABASE SET VERSIONE = '%1' WHERE ID = 1;\n").arg(version);
}

// Versions by mode: an older database is offered the update in "server" and "embedded" mode
// only (Annulla ends), a newer one never; the texts name both versions.
TEST_F(StartupVersions, DifferentVersionsByMode) {
    struct Case {
        QString mode, dbVersion;
        bool offered;
        QString advice;
    };
    const std::vector<Case> cases = {
        {"embedded", "0.9.0.5", true, "Aggiornare il DATABASE alla versione " + kProgram},
        {"server", "0.9.0.5", true, "Aggiornare il DATABASE alla versione " + kProgram},
        {"client", "0.9.0.5", false, "Aggiornare il DATABASE alla versione " + kProgram},
        {"Embedded", "0.9.0.5", false, "Aggiornare il DATABASE alla versione " + kProgram},
        {"embedded", "99.0.0.0", false, "Aggiornare l'APPLICATIVO alla versione 99.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + " " + c.dbVersion).toStdString());
        configure(c.mode);
        restart();
        setVersion(c.dbVersion);
        CDatabase* db = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
        db->Open(embedded());
        for (const int answer : {IDCANCEL, IDOK}) {
            m_responder->Clear();
            m_responder->Answer(answer);
            EXPECT_EQ(app().CheckVersions(db), c.offered && answer == IDOK ? 2 : 0);
            ASSERT_EQ(m_responder->Count(), 1);
            const MessageBoxRequest r = m_responder->Requests().last();
            EXPECT_TRUE(r.text.contains("La versione del DATABASE (" + c.dbVersion + ") è " +
                                        (c.dbVersion.startsWith("99") ? "successiva" : "precedente")))
                << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(c.advice)) << r.text.toStdString();
            EXPECT_EQ(r.text.contains("Premere OK per aggiornare il DATABASE"), c.offered);
            EXPECT_EQ(r.text.contains("Contattare l'amministratore di sistema"), !c.offered);
            EXPECT_EQ(r.type, c.offered ? 0x111u : 0x10u);
        }
        db->Close();
        EXPECT_TRUE(backups().isEmpty());
        EXPECT_EQ(version(), c.dbVersion);
    }
    // Equal versions: 1 without a message.
    configure("embedded");
    restart();
    CDatabase* db = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    db->Open(embedded());
    EXPECT_EQ(app().CheckVersions(db), 1);
    EXPECT_EQ(m_responder->Count(), 0);
    db->Close();
}

// The update accepted: backup in DBBackup, the scripts applied, success told, the start-up
// goes on at the program's version. A failing script: "terminato con errori" after the
// patcher's lines, then the versions compared again end the start-up (no second offer). A
// database without a version row ends with a message.
TEST_F(StartupVersions, UpdateAtStartUp) {
    {
        SCOPED_TRACE("accepted");
        package({{kProgram, script(kProgram)}});
        prepare("embedded", "0.9.0.0");
        m_responder->Answer(IDOK);
        EXPECT_EQ(app().Start(), TRUE) << messages().join(" | ").toStdString();
        EXPECT_EQ(count("Aggiornamento del DATABASE terminato con successo."), 1);
        EXPECT_EQ(backups().size(), 1);
        EXPECT_TRUE(CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->IsOpen());
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->Close();
        EXPECT_EQ(version(), kProgram);
    }
    {
        SCOPED_TRACE("failing script");
        QDir(home() + "/DBBackup").removeRecursively();
        package({{"0.9.5.0", script("0.9.5.0")}, {kProgram, script(kProgram, "INSERT INTO NON_ESISTE VALUES (1);\n")}});
        prepare("embedded", "0.9.0.0");
        m_responder->Answer(IDOK);
        EXPECT_EQ(app().Start(), FALSE);
        const QStringList m = messages();
        const qsizetype errors = m.indexOf("Aggiornamento del DATABASE terminato con errori.");
        ASSERT_GE(errors, 1) << m.join(" | ").toStdString();
        EXPECT_TRUE(m[errors - 1].startsWith("ATTENZIONE!\n\nDurante l'aggiornamento del DATABASE\nsi sono verificati "
                                             "i seguenti errori:\n"));
        EXPECT_TRUE(m[errors - 1].contains("errore alla linea")) << m[errors - 1].toStdString();
        ASSERT_GT(m.size(), errors + 1);
        EXPECT_TRUE(m.last().contains("La versione del DATABASE (0.9.5.0) è precedente"));
        EXPECT_FALSE(m.last().contains("Premere OK"));
        EXPECT_EQ(m.filter("Premere OK").size(), 1);
        EXPECT_EQ(backups().size(), 1);
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->Close();
        EXPECT_EQ(version(), "0.9.5.0");
    }
    {
        SCOPED_TRACE("no version row");
        prepare("embedded", kProgram);
        execute(embedded(), {"DELETE FROM VERSIONE_DATABASE"});
        EXPECT_EQ(app().Start(), FALSE);
        EXPECT_TRUE(anyContains("Impossibile leggere la versione del DATABASE")) << messages().join(" | ").toStdString();
    }
}

// The disk without room (the configuration asks more free space than the disk has, as a full
// disk would): once the update is accepted the backup is refused with its message, "Sì" to go
// on without it stops before any patch with its message, and the start ends before it would
// attach again; the database keeps its version, no backup is left. At the next start, still
// without room, the program ends with the message before it attaches.
TEST_F(StartupVersions, AFullDiskStopsTheUpdateWithAMessage) {
    package({{kProgram, script(kProgram)}});
    prepare("embedded", "0.9.0.0");
    // The disk fills once the update is accepted.
    MessageBoxHandler responder = CMessageBoxService::SetHandler({});
    CMessageBoxService::SetHandler([&](const MessageBoxRequest& r) {
        if (r.text.contains("Premere OK per aggiornare il DATABASE"))
            registry()->SetApplicationStringValue("spaziominimomb", "999999999999");
        return responder(r);
    });
    m_responder->Answer(IDOK);  // the update
    m_responder->Answer(IDOK);  // the backup's message
    m_responder->Answer(IDYES); // "continuare?"
    EXPECT_EQ(app().Start(), FALSE);
    CMessageBoxService::SetHandler(responder);
    const QStringList m = messages();
    EXPECT_GE(m.filter("Spazio su disco insufficiente").size(), 3) << m.join(" | ").toStdString();
    EXPECT_EQ(m.filter("Si vuole continuare con l'aggiornameto del DATABASE?").size(), 1);
    EXPECT_EQ(m.filter("L'aggiornamento del DATABASE non è stato eseguito.").size(), 1);
    EXPECT_TRUE(m.last().contains("Spazio su disco insufficiente")) << m.last().toStdString();
    EXPECT_TRUE(QDir(home() + "/DBBackup").entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(version(), "0.9.0.0");

    m_app.reset();
    m_responder->Clear();
    EXPECT_EQ(app().Start(), FALSE);
    ASSERT_EQ(m_responder->Count(), 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(m_responder->LastText().contains("Spazio su disco insufficiente"));
    EXPECT_FALSE(CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->IsOpen());
    registry()->SetApplicationStringValue("spaziominimomb", "");
}

} // namespace

namespace {

// One embedded data folder, two application objects in this process: the first holds the
// single-user lock, the second is a second start.
class SingleInstance : public StartupFixture {
protected:
    // Lets the first instance take what the second sent.
    void deliver() {
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }
};

TEST_F(SingleInstance, SecondStartHandsOverAndEnds) {
    configure();
    TestStartupApp first;
    ASSERT_EQ(first.CheckAndInitEmbeddedInstance(), TRUE);
    QWidget mainWindow;
    first.m_pMainWnd = &mainWindow;
    mainWindow.showMinimized();
    deliver();
    const QString file = home() + "/ordine.txt";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QStringList arguments;
        BOOL goesOn;
        QStringList opened;
    };
    // The second start's arguments are relative to its current folder.
    QDir::setCurrent(home());
    const std::vector<Case> cases = {
        {"no argument", {}, FALSE, {}},
        {"a file", {"ordine.txt"}, FALSE, {file}},
        {"a missing file", {"manca.txt"}, FALSE, {}},
        {"a folder", {"db"}, FALSE, {}},
        {"print", {"/p", "ordine.txt"}, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.opened.clear();
        m_responder->Clear();
        mainWindow.showMinimized();
        TestStartupApp second;
        second.SetArguments(c.arguments);
        EXPECT_EQ(second.CheckAndInitEmbeddedInstance(), c.goesOn);
        deliver();
        EXPECT_EQ(first.opened, c.opened);
        if (!c.goesOn) {
            ASSERT_EQ(m_responder->Count(), 1);
            const QString text = m_responder->LastText();
            EXPECT_TRUE(text.contains("in modalità SINGOLO UTENTE")) << text.toStdString();
            // The program holding the lock is named: this test program.
            EXPECT_TRUE(text.contains("(" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                      ")"))
                << text.toStdString();
        }
        if (!c.goesOn) {
            EXPECT_FALSE(mainWindow.isMinimized());
        }
    }
    first.m_pMainWnd = nullptr;
}

// Only an embedded configuration ("embedded" exactly) is single-user; another data folder
// never meets the first; a lock left by a process that died does not block.
TEST_F(SingleInstance, WhoMeetsWhom) {
    configure();
    TestStartupApp first;
    ASSERT_EQ(first.CheckAndInitEmbeddedInstance(), TRUE);
    for (const QString mode : {"client", "server", "Embedded"}) {
        configure(mode);
        TestStartupApp second;
        EXPECT_EQ(second.CheckAndInitEmbeddedInstance(), TRUE) << mode.toStdString();
    }
    configure();
    {
        QTemporaryDir other;
        const QByteArray home = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", other.path().toLocal8Bit());
        TestStartupApp second;
        EXPECT_EQ(second.CheckAndInitEmbeddedInstance(), TRUE);
        qputenv("CORVABIZ_HOME", home);
    }
    // Client mode lets the lock go.
    configure("client");
    EXPECT_EQ(first.CheckAndInitEmbeddedInstance(), TRUE);
    configure();
    {
        TestStartupApp second;
        EXPECT_EQ(second.CheckAndInitEmbeddedInstance(), TRUE);
    }
    // A lock left by a holder that died.
    first.UnregisterInstance();
    const QString lockPath = first.InstancePath(CWinAppEx::s_szEmbeddedInstanceName) + ".lock";
    QProcess dead;
    dead.start(TestPython(),
               {"-c", "import os, sys\nopen(sys.argv[1], 'w').write('%d\\ncorvaBiz\\n\\n' % os.getpid())\n", lockPath});
    ASSERT_TRUE(dead.waitForFinished(kHangLimitMs));
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    TestStartupApp after;
    EXPECT_EQ(after.CheckAndInitEmbeddedInstance(), TRUE);
    TestStartupApp again;
    EXPECT_EQ(again.CheckAndInitEmbeddedInstance(), FALSE);
}

// The hand-over socket answers only its own user and lies in the user's private folder.
TEST_F(SingleInstance, HandOverIsPrivate) {
    configure();
    TestStartupApp first;
    ASSERT_EQ(first.CheckAndInitEmbeddedInstance(), TRUE);
    const QDir runtime(CPrivateFolder::Runtime());
    ASSERT_EQ(QFileInfo(first.InstancePath(CWinAppEx::s_szEmbeddedInstanceName)).path(), runtime.path());
    EXPECT_EQ(QFileInfo(runtime.path()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    const QStringList sockets = runtime.entryList({"corvaBiz-*.sock"}, QDir::System);
    ASSERT_FALSE(sockets.isEmpty());
    for (const QString& s : sockets)
        EXPECT_EQ(QFileInfo(runtime.filePath(s)).permissions() &
                      (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                  QFile::Permissions())
            << s.toStdString();
}

// Without a runtime folder the lock and the socket stay in the user's private folder: what
// waits in the shared temporary folder, a lock under the name the lock once had there (held by a
// running process) and a file where Qt's fallback runtime folder would be made, stops nothing; a
// lock file in the private folder that is not the user's own regular file (here a link to that
// held lock) is not believed. Whose the files are is the private folder's decision, tested
// there: these are the user's own, so the case needs no second user.
TEST_F(SingleInstance, AnotherUsersFilesInTheTemporaryFolderStopNothing) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    const auto giveBack = qScopeGuard([&] {
        savedTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
        savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    });
    configure();
    const QString own = TestStartupApp().InstancePath(CWinAppEx::s_szEmbeddedInstanceName);
    const QString planted = tmp.filePath(QFileInfo(own).fileName() + ".lock");
    // A lock naming a running process (this one) is held.
    const QByteArray runningLock = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                   QCoreApplication::applicationName().toUtf8() + '\n' +
                                   QSysInfo::machineHostName().toUtf8() + '\n';
    const struct passwd* user = ::getpwuid(::getuid());
    for (const QString& path : {planted, tmp.filePath(QStringLiteral("runtime-") + (user ? user->pw_name : ""))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(runningLock);
    }
    {
        QLockFile held(planted);
        ASSERT_FALSE(held.tryLock(0)) << "the planted lock must be held";
    }

    {
        TestStartupApp first;
        EXPECT_EQ(first.CheckAndInitEmbeddedInstance(), TRUE);
        EXPECT_TRUE(QFileInfo::exists(own + ".lock"));
        TestStartupApp second;
        EXPECT_EQ(second.CheckAndInitEmbeddedInstance(), FALSE) << "the guard holds";
        EXPECT_EQ(m_responder->Count(), 1);
    }

    // A lock in the private folder that is a link to a held lock.
    QFile::remove(own + ".lock");
    ASSERT_TRUE(QFile::link(planted, own + ".lock"));
    m_responder->Clear();
    TestStartupApp third;
    EXPECT_EQ(third.CheckAndInitEmbeddedInstance(), TRUE);
    EXPECT_EQ(m_responder->Count(), 0);
    EXPECT_EQ(QFileInfo(own + ".lock").symLinkTarget(), planted) << "left as it was";
    QFile::remove(own + ".lock");
}

} // namespace

namespace {

// The login dialog on its own: the configuration list, the lock, the remembered login.
class LoginDialog : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        CApplicationAdministrator::GetInstance()->Delete();
        writeIni("[Default]\nCfg=Sede\n\n[Sede]\nModo=embedded\n\n[Negozio]\nModo=embedded\n\n"
                 "[Magazzino]\nModo=client\n");
        ASSERT_TRUE(registry()->Initialize());
    }
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }
    CRegistryAdministrator* registry() { return CApplicationAdministrator::GetInstance()->GetRegistry(); }
    // A value among the user's settings of the configuration.
    QString plain(const char* name) {
        QString v;
        registry()->GetUserStringValue(QString::fromLatin1(name), v);
        return v;
    }
    // A value of the remembered login of this data folder.
    QString user(const char* name) {
        QString v;
        registry()->GetUserStringValue(CDlgLogin::ValoreAccesso(name), v);
        return v;
    }
    QLineEdit* edit(CDlgLogin& d, int id) { return static_cast<QLineEdit*>(d.GetDlgItem(id)); }
    CMessageBoxResponder m_messages;
};

// Sections "Default", Sede, Negozio, Magazzino with Sede the default: the list holds the
// three configurations sorted, Sede on light green, never "Default"; the lock decides.
TEST_F(LoginDialog, ConfigurationList) {
    struct Case {
        bool lock, disable, enabled;
    };
    for (const Case& c : std::vector<Case>{{false, true, true}, {true, false, false}, {false, false, true}}) {
        CDlgLogin d;
        d.LockConfigurazione(c.lock);
        d.DisableConfigChange(c.disable);
        d.show();
        CColorComboBox* list = d.GetConfigurationList();
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, QStringList({"Magazzino", "Negozio", "Sede"}));
        EXPECT_EQ(list->GetItemColor(2), RGB(192, 240, 192));
        EXPECT_EQ(list->GetItemColor(0), CLR_NONE);
        EXPECT_EQ(list->currentText(), "Sede");
        EXPECT_EQ(d.GetConfigurazione(), "Sede");
        EXPECT_EQ(list->isEnabled(), c.enabled);
    }
    // A name that is no configuration is emptied.
    CDlgLogin d;
    QString name = "Altrove";
    d.SetVirtualProperty("Configurazione", &name);
    d.show();
    EXPECT_EQ(d.GetVirtualPropertyAsString("Configurazione"), "");
}

// The remembered login: the user name always, written when the dialog goes (after Annulla
// too), never the password; a remembered token shows as an empty field with "password
// salvata" and the tick on, and typing a password sets it aside; another configuration
// switches at once and brings its own; the password field takes 128 characters; an empty
// name is refused.
TEST_F(LoginDialog, RememberedLogin) {
    {
        CDlgLogin d;
        d.show();
        edit(d, CDlgLogin::IDC_USERNAME)->setText("mario");
        edit(d, CDlgLogin::IDC_PASSWORD)->setText("Segreta1");
        static_cast<QAbstractButton*>(d.GetDlgItem(CDlgLogin::IDC_SALVA_PASSWORD))->setChecked(true);
        d.OnOK();
        EXPECT_EQ(d.result(), IDOK);
        EXPECT_EQ(d.GetUserNameA(), "mario");
        EXPECT_EQ(d.GetVirtualPropertyAsString("Password"), "Segreta1");
        EXPECT_EQ(*static_cast<int*>(d.GetVirtualProperty("SalvaPassword")), 1);
    }
    EXPECT_EQ(user("username"), "mario");
    EXPECT_EQ(plain("password"), "");
    EXPECT_EQ(QFileInfo(CRegistry::File(HKEY_CURRENT_USER)).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A token given after a login (and a password an older version kept, which goes).
    registry()->SetUserStringValue(CDlgLogin::ValoreAccesso("token"), QString(64, 'a'));
    registry()->SetUserStringValue("password", "Vecchia1");
    {
        CDlgLogin d;
        d.show();
        EXPECT_EQ(edit(d, CDlgLogin::IDC_USERNAME)->text(), "mario");
        EXPECT_EQ(edit(d, CDlgLogin::IDC_PASSWORD)->text(), "");
        EXPECT_EQ(edit(d, CDlgLogin::IDC_PASSWORD)->placeholderText(), "password salvata");
        EXPECT_TRUE(static_cast<QAbstractButton*>(d.GetDlgItem(CDlgLogin::IDC_SALVA_PASSWORD))->isChecked());
        EXPECT_EQ(d.GetVirtualPropertyAsString("Token"), QString(64, 'a'));
        QTest::keyClicks(edit(d, CDlgLogin::IDC_PASSWORD), "x");
        EXPECT_EQ(d.GetVirtualPropertyAsString("Token"), "") << "typing sets the token aside";
        d.OnCancel();
    }
    EXPECT_EQ(plain("password"), "");
    {
        CDlgLogin d;
        d.LockConfigurazione(false);
        d.show();
        // The field takes 128 characters, as every password field.
        edit(d, CDlgLogin::IDC_PASSWORD)->setText(QString(129, 'x'));
        EXPECT_EQ(edit(d, CDlgLogin::IDC_PASSWORD)->text(), QString(128, 'x'));
        edit(d, CDlgLogin::IDC_USERNAME)->setText("");
        edit(d, CDlgLogin::IDC_PASSWORD)->setText("x");
        d.OnOK();
        EXPECT_EQ(m_messages.LastText(), "ATTENZIONE\n\nIl campo Nome utente non può essere vuoto");
        EXPECT_TRUE(d.isVisible());
        // Another configuration: current at once, with its own (empty) login.
        d.GetConfigurationList()->setCurrentIndex(1);
        d.OnCbnSelchangeLoginConfigurazione();
        EXPECT_EQ(registry()->GetConfigurationName(), "Negozio");
        EXPECT_EQ(edit(d, CDlgLogin::IDC_USERNAME)->text(), "");
        edit(d, CDlgLogin::IDC_USERNAME)->setText("anna");
        d.OnCancel();
    }
    EXPECT_EQ(user("username"), "anna");
    ASSERT_TRUE(registry()->SetConfigurationName("Sede"));
    EXPECT_EQ(user("username"), "mario");
}

// Two data folders of one user whose configurations share a name (two shops, a copy to try
// things on): each offers the user name last used with it, never the other's, and a token
// remembered in one opens nothing in the other.
TEST_F(LoginDialog, TheNameOfferedIsTheOneLastUsedWithThisDataFolder) {
    const QByteArray first = qgetenv("CORVABIZ_HOME");
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const auto login = [&](const QString& name) {
        CDlgLogin d;
        d.show();
        const QString offered = edit(d, CDlgLogin::IDC_USERNAME)->text();
        if (!name.isEmpty())
            edit(d, CDlgLogin::IDC_USERNAME)->setText(name);
        d.OnCancel();
        return offered;
    };
    EXPECT_EQ(login("mario"), "");
    registry()->SetUserStringValue(CDlgLogin::ValoreAccesso("token"), QString(64, 'a'));
    qputenv("CORVABIZ_HOME", other.path().toLocal8Bit());
    EXPECT_EQ(login("anna"), "") << "the other data folder's name";
    QString user, token;
    int save = -1;
    CDlgLogin::LoadCredenzialiAccesso(user, token, save);
    EXPECT_EQ(user, "anna");
    EXPECT_EQ(token, "");
    EXPECT_EQ(save, 0);
    qputenv("CORVABIZ_HOME", first);
    EXPECT_EQ(login(QString()), "mario");
    CDlgLogin::LoadCredenzialiAccesso(user, token, save);
    EXPECT_EQ(token, QString(64, 'a'));
    qputenv("CORVABIZ_HOME", other.path().toLocal8Bit());
    EXPECT_EQ(login(QString()), "anna");
    qputenv("CORVABIZ_HOME", first);
}

} // namespace
