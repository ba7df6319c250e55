/*
 * Starts a program with windows on its configuration and database, and lets a running instance
 * take over a later start. Initialize is the long path: configuration, single-user lock,
 * unfinished backup work, database, login, version and upgrade, first set-up, workstation,
 * plugins. Each step builds on those before it, and a failure ends the start with FALSE. The
 * instance part pairs a lock file with a local socket: the lock's holder listens, and a later
 * start sends its file name there. What arrives passes through PreTranslateMessage to
 * OnAnotherInstanceMessage. The rest keeps the main frame's layout and shows message boxes.
 */
#include "framework/application/CWinAppEx.h"
#include "controls/CDlgBusyProgress.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/application/CDlgConfigurazioneConnessioneServer.h"
#include "framework/application/CDlgLogin.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStationKey.h"
#include "framework/application/CUserAdministrator.h"
#include "dblib/CDorvoImageHelper.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CErrorLog.h"
#include "platform/CPrivateFolder.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"
#include "platform/LocalPeer.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMainWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CWinAppEx, CWinApp)

const char* const CWinAppEx::s_szEmbeddedInstanceName = "Gguxu-{8849137C-P819-06CY-494D-S6KA4YAF0692}";

namespace {

const QString kLoginAction = QStringLiteral("?module=sistema&action=logindialog");
const QString kFirstConfigurationAction = QStringLiteral("?module=sistema&action=configurazioneiniziale");
const QString kWorkstationAction = QStringLiteral("?module=sistema&action=postazione");
const QString kWrongCredentials = QStringLiteral("ATTENZIONE!\n\nDati autenticazione non corretti");
const QString kNoLoginDialog =
    QStringLiteral("Impossibile creare la finestra di dialogo della verifica delle credenziali operatore.\n"
                   "Verificare la configruazione di sistema!!");
// The longest hand-over accepted (a path).
constexpr qint64 kMaxHandOver = 64 * 1024;

using CFrameworkWindow = CDorvoWindow<CDialog>;

CApplicationAdministrator* administrator() { return CApplicationAdministrator::GetInstance(); }

// The configuration's working mode, read afresh at each call. The code compares it with "client",
// "server" and "embedded"; a text that is none of these gets neither the connection dialog, nor
// the upgrade offer, nor the single-user lock.
QString mode() {
    QString value;
    administrator()->GetRegistry()->GetApplicationStringValue(QStringLiteral("Modo"), value);
    return value;
}

CFrameworkWindow* makeWindow(const QString& action) {
    return administrator()->GetObjecAsWindow<CFrameworkWindow>(CDorvoActionString(action));
}

// The program name of a running process (its executable's file name without folder and
// extension); empty when the process is gone.
QString programName(qint64 pid) {
    // The link /proc/<pid>/exe gives the full program name but can be unreadable for another
    // user's process. The comm file is then the fallback; Linux cuts that name to 15 characters.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)));
    if (!exe.fileName().isEmpty())
        return exe.completeBaseName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromUtf8(comm.readAll()).trimmed();
    return QString();
}

} // namespace

// The first argument is the program's own path and is dropped. The arguments come from
// QCoreApplication, which must therefore exist before this object.
CWinAppEx::CWinAppEx() : CWinApp(nullptr) { m_arguments = QCoreApplication::arguments().mid(1); }

CWinAppEx::CWinAppEx(const char* appName) : CWinApp(appName) { m_arguments = QCoreApplication::arguments().mid(1); }

// ExitInstance normally has released the lock already; a second call finds nothing to release and
// does nothing.
CWinAppEx::~CWinAppEx() { UnregisterInstance(); }

// ---------------------------------------------------------------------------------------
// Start and end

BOOL CWinAppEx::InitInstance() {
    if (!CWinApp::InitInstance())
        return FALSE;
    SetupUiAdvancedOptions();
    administrator()->LoadPlugins();
    CDorvoImageHelper::Startup();
    FixListviewComctl32Ver6();
    return TRUE;
}

// Run calls this after a refused InitInstance as well, so these steps must bear a start that
// stopped early. The administrator is deleted after both unloads, because they are calls on it.
int CWinAppEx::ExitInstance() {
    CDorvoImageHelper::Shutdown();
    UnregisterInstance();
    CApplicationAdministrator* app = administrator();
    app->UnloadInterfacePlugins();
    app->UnloadPlugins();
    app->Delete();
    return CWinApp::ExitInstance();
}

// Shows the login window and brings back its values. The caller's user and password are written
// only after OK; false means that the window could not be made or was left without OK. The
// remembered token and the wish to save the login go into members, where Initialize and
// RememberLogin pick them up.
bool CWinAppEx::RunLoginDialog(bool lockConfiguration, QString& config, QString& user, QString& password) {
    CFrameworkWindow* dialog = makeWindow(kLoginAction);
    if (!dialog) {
        AfxMessageBox(kNoLoginDialog, MB_ICONSTOP);
        return false;
    }
    // This variable and config are handed to the window by address, so both have to stay alive
    // until the dialog has closed.
    bool lock = lockConfiguration;
    dialog->SetVirtualProperty(QStringLiteral("LockConfigurazione"), &lock);
    dialog->SetVirtualProperty(QStringLiteral("Configurazione"), &config);
    if (dialog->DoModal() != IDOK) {
        dialog->Delete();
        return false;
    }
    // The answers are fetched before Delete() gives the window up.
    user = dialog->GetVirtualPropertyAsString(QStringLiteral("Username"));
    password = dialog->GetVirtualPropertyAsString(QStringLiteral("Password"));
    config = dialog->GetVirtualPropertyAsString(QStringLiteral("Configurazione"));
    // A typed password wins over the remembered login.
    m_strLoginToken = password.isEmpty() ? dialog->GetVirtualPropertyAsString(QStringLiteral("Token")) : QString();
    // The property is a pointer to an int, and a null pointer counts as "do not save".
    const auto* save = static_cast<const int*>(dialog->GetVirtualProperty(QStringLiteral("SalvaPassword")));
    m_bSaveLogin = save && *save != 0;
    dialog->Delete();
    return true;
}

// Brings the remembered login into line with the user's choice after a successful login. Without
// the wish to save, the token ends in the database and the local copy is emptied. After a password
// login a new token is issued and stored; after a token login both sides stay as they are.
void CWinAppEx::RememberLogin(const QString& user, bool byToken) {
    CUserAdministrator* users = administrator()->GetUser();
    if (!m_bSaveLogin) {
        users->RevokeLoginToken(user);
        CDlgLogin::StoreCredenzialiAccesso(user, QString(), 0);
        return;
    }
    if (byToken)
        return; // the token stays good
    const QString token = users->IssueLoginToken(user);
    // When no token could be issued, an empty one is stored with 0, so that the settings do not
    // promise a login that would fail.
    CDlgLogin::StoreCredenzialiAccesso(user, token, token.isEmpty() ? 0 : 1);
}

BOOL CWinAppEx::Initialize(CDorvoCommandLineInfo& cmdInfo) {
    QString user;
    QString password;
    if (!CheckMinOSVersion()) {
        AfxMessageBox(QStringLiteral("Questa applicazione non può essere eseguita \ncon un sistema operativo "
                                     "precedente a ") +
                          GetMinOSVersionName(),
                      MB_ICONSTOP);
        return FALSE;
    }
    // The command line is read before the configuration is opened, because it can name the
    // configuration to use.
    CCommandLineInfo::ParseCommandLine(cmdInfo, m_arguments);
    QString config = cmdInfo.m_strConfigurazione;

    CApplicationAdministrator* app = administrator();
    CRegistryAdministrator* registry = app->GetRegistry();
    if (!registry->Initialize(config)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\nImpossibile inizializzare l'applicazione\ncon i parametri di "
                                     "configuazione (") +
                          registry->GetConfigurationName() + QStringLiteral(") corretti."),
                      MB_ICONSTOP);
        return FALSE;
    }
    // With one configuration there is nothing to choose: its default is taken and the user stays
    // empty, which makes the login loop below open the dialog. With several, the dialog asks for
    // configuration and user together, and the loop first checks what was typed there.
    if (registry->GetConfigurazioniCount() <= 1) {
        registry->GetDefaultConfig(config);
    } else if (!RunLoginDialog(false, config, user, password)) {
        return FALSE;
    }
    if (!registry->SetConfigurationName(config)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\nImpossibile impostare ") + registry->GetConfigurationName() +
                          QStringLiteral(" come configurazione dell'applicazione."),
                      MB_ICONSTOP);
        return FALSE;
    }
    // The mode belongs to the chosen configuration, so this check follows SetConfigurationName. It
    // precedes every use of the database, which an embedded configuration lends to one program at
    // a time.
    if (!CheckAndInitEmbeddedInstance())
        return FALSE;
    // On a full disk the program ends before it attaches; what an interrupted restore, backup
    // or upgrade left is finished or undone before the database is opened (a restore cut off
    // at its swap leaves the database off line).
    if (!CBackupAdministrator::PrepareStart())
        return FALSE;

    OnStartupStep(QStringLiteral("Apertura del database..."));
    if (!ConnettiDatabase()) {
        // Only a client can correct the server's settings here. The dialog returns after each
        // failed attempt until the connection succeeds or the user leaves it without OK; the other
        // modes end at the first failure.
        if (mode() != QLatin1String("client"))
            return FALSE;
        do {
            CDlgConfigurazioneConnessioneServer dialog(m_pMainWnd);
            if (dialog.DoModal() != IDOK)
                return FALSE;
        } while (!ConnettiDatabase());
    }

    CDatabase* db = app->GetConnection()->GetDatabase();
    bool hasUser = false;
    try {
        hasUser = VerificaPresenzaUtente();
    } catch (const CDBException& e) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile determinare le informazioni sulla SOCIETÀ nella "
                                     "configurazione corrente.\nERRORE: %1\nProvare ad avviare il programma con "
                                     "un'altra configurazione.\n")
                          .arg(e.m_strError),
                      MB_ICONSTOP);
        return FALSE;
    }

    CUserAdministrator* users = app->GetUser();
    if (hasUser) {
        // Up to three pairs are checked; the dialog asks for one when none is known or the
        // last one was wrong.
        int checks = 0;
        // With no user known at first, the turns are: dialog, check 1, dialog, check 2, dialog,
        // check 3, end. With a user from the first dialog, check 1 comes straight away. A dialog
        // left without OK ends the program at any turn.
        for (;;) {
            if (!user.isEmpty()) {
                ++checks;
                // This is worked out before the password and the token are cleared, since
                // RememberLogin and the forgetting of a bad token still need to know which way was
                // tried.
                const bool byToken = password.isEmpty() && !m_strLoginToken.isEmpty();
                const bool loggedIn =
                    byToken ? users->CheckLoginToken(user, m_strLoginToken) : users->CheckAuthentication(user, password);
                password.clear(); // the checked password is not kept
                m_strLoginToken.clear();
                if (loggedIn) {
                    RememberLogin(user, byToken);
                    break;
                }
                if (byToken) // ended (a new password) or not this user's: forgotten
                    CDlgLogin::StoreCredenzialiAccesso(user, QString(), 0);
                if (checks == 3) {
                    AfxMessageBox(kWrongCredentials + QStringLiteral("\n\nLe credenziali sono state rifiutate per tre "
                                                                     "volte: per sicurezza il programma verrà chiuso."),
                                  MB_ICONSTOP);
                    return FALSE;
                }
                AfxMessageBox(kWrongCredentials, MB_OK);
            }
            if (!RunLoginDialog(true, config, user, password))
                return FALSE;
        }
    }

    OnStartupStep(QStringLiteral("Controllo della versione del database..."));
    // 1 goes on, 2 means that the user accepted the upgrade, and any other answer ends the start
    // after CheckVersions has told the user why.
    switch (CheckVersions(db)) {
    case 1:
        break;
    case 2: {
        // The backup and the patches run while the program's own connection is closed;
        // ConnettiDatabase opens it again afterwards.
        db->Close();
        {
            CDlgBusyProgress busy(nullptr);
            busy.SetInterruptible(false);
            busy.SetWorkingThreadFunction(&CWinAppEx::BackupUpdateDB);
            // The dialog's result is the number the worker gave to QuitDialog: 1 for a complete
            // upgrade, 2 for anything else.
            if (busy.DoModal() == 1)
                AfxMessageBox(QStringLiteral("Aggiornamento del DATABASE terminato con successo."),
                              MB_ICONINFORMATION);
            else
                AfxMessageBox(QStringLiteral("Aggiornamento del DATABASE terminato con errori."), MB_OK);
        }
        // The backup may have filled the disk.
        if (const QString shortage = CBackupAdministrator().DiskSpaceShortage(false); !shortage.isEmpty()) {
            AfxMessageBox(shortage, MB_ICONSTOP);
            return FALSE;
        }
        // The db pointer taken before the upgrade is used again below, so reconnecting has to keep
        // the same database object.
        if (!ConnettiDatabase())
            return FALSE;
        // Never go on with a database that is not at the program's version.
        if (CheckVersions(db, false) != 1)
            return FALSE;
        break;
    }
    default:
        return FALSE;
    }

    // An empty user table leads to the first set-up. It comes after the version check, so the
    // wizard writes into a database that is at the program's version.
    if (!hasUser) {
        CFrameworkWindow* wizard = makeWindow(kFirstConfigurationAction);
        if (!wizard) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile individiuare il componente per la "
                                         "configurazione iniziale.\nContattare il fornitore del software.\n"
                                         "L'applicazione verrà terminata"),
                          MB_ICONEXCLAMATION);
            return FALSE;
        }
        // Only a cancel ends the start here. After any other answer the login below decides
        // whether the wizard really left a usable user.
        if (wizard->DoModal() == IDCANCEL) {
            wizard->Delete();
            return FALSE;
        }
        user = wizard->GetVirtualPropertyAsString(QStringLiteral("Username"));
        password = wizard->GetVirtualPropertyAsString(QStringLiteral("Password"));
        wizard->Delete();
        // Besides checking the new user, this login fills the ids and names that a normal start
        // gets from the login loop.
        if (!users->CheckAuthentication(user, password)) {
            AfxMessageBox(kWrongCredentials, MB_OK);
            return FALSE;
        }
        // The first user's password is never remembered: the next start asks for it.
        CDlgLogin::StoreCredenzialiAccesso(user, QString(), 0);
        password.clear();
    }

    // The loop ends only when the database holds a row with this PC's station key. After the form
    // is confirmed the check runs again, so a registration that was not stored shows the message
    // once more instead of passing.
    while (!users->CheckPostazione()) {
        if (AfxMessageBox(QStringLiteral("Il sistema ha rilevato che per il computer in uso\nnon è stato impostato "
                                         "il nome della postazione.\n\nPer completare la configurazione si prega "
                                         "di\nregistrare la postazione tramite la finestra che\nverrà mostrata di "
                                         "seguito.\n"),
                          MB_ICONINFORMATION) != IDOK)
            return FALSE;
        QString computer = QSysInfo::machineHostName().left(512);
        CFrameworkWindow* form = makeWindow(kWorkstationAction);
        if (!form) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\n\nImpossibile individiuare il componente per la "
                                         "registrazione dela postazione.\nContattare il fornitore del software.\n"
                                         "L'applicazione verrà terminata"),
                          MB_ICONEXCLAMATION);
            return FALSE;
        }
        // The form gets the same key that CheckPostazione searches for, and it is locked: a
        // changed key would give a row that the next check does not find.
        QString key = CStationKey::Get();
        bool lockKey = true;
        form->SetOperation(static_cast<EDorvoWindowOperation>(1));
        form->SetVirtualProperty(QStringLiteral("prodotto"), &key);
        form->SetVirtualProperty(QStringLiteral("nome"), &computer);
        form->SetVirtualProperty(QStringLiteral("lockProdotto"), &lockKey);
        if (form->DoModal() != IDOK) {
            form->Delete();
            return FALSE;
        }
        users->SetIDPOSTAZIONE(form->GetVirtualPropertyAsString(QStringLiteral("id")));
        form->Delete();
    }

    // The interface plugins load last, when user, database version and workstation are settled.
    // The plugins loaded in InitInstance were there before any of this.
    OnStartupStep(QStringLiteral("Caricamento dei moduli..."));
    LoadStdProfileSettings(4);
    app->GetConfig();
    app->LoadInterfacePlugins();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Messages

int CWinAppEx::DoMessageBox(const QString& text, UINT type, UINT) {
    // A box with one of the four common button sets and no icon gets the exclamation icon. A type
    // that names its own icon, or that has other buttons, is passed on unchanged.
    const UINT buttons = type & MB_TYPEMASK;
    if ((type & MB_ICONMASK) == 0 &&
        (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO))
        type |= MB_ICONEXCLAMATION;
    // Should this call ask CMessageBoxService for a box in turn, Route sees its routing flag set
    // and uses the earlier handler instead of coming back here.
    return CMessageBoxUtility::AfxMessageBox(GetMessageOwner(), text, type, 0);
}

// ---------------------------------------------------------------------------------------
// Saved state of the main frame

QString CWinAppEx::RegistryKey() const {
    // Loading and saving both build their key here. The three parts must be set before the first
    // load and stay the same, or the saved layout is not found again.
    return QStringLiteral("SOFTWARE\\%1\\%2\\%3").arg(m_strRegCompany, m_strRegProduct, m_strRegProfile);
}

void CWinAppEx::SetProfileName(const char* name) {
    m_pszProfileName = QString::fromUtf8(name ? name : "");
}

// Restores the bars directly on the frame, but only reports the window's rectangle and show
// command through placement; applying them is left to the caller. True means that at least one of
// the two parts was found, so a true answer does not promise a filled placement.
bool CWinAppEx::ProfileBarStateLoad(QMainWindow* frame, WINDOWPLACEMENT* placement) {
    if (!frame)
        return false;
    // Read together, as they were written: one read of the user's settings file.
    const CRegistry::Values saved = CRegistry::ReadValues(HKEY_CURRENT_USER, RegistryKey());
    QByteArray state;
    QByteArray geometry;
    const bool hasState = saved.Binary(QStringLiteral("BarState"), state);
    const bool hasGeometry = saved.Binary(QStringLiteral("Placement"), geometry);
    if (hasState)
        frame->restoreState(state);
    if (hasGeometry && placement) {
        // A saved rectangle without a show command is read as a normal window.
        DWORD showCmd = SW_SHOWNORMAL;
        saved.DWord(QStringLiteral("ShowCmd"), showCmd);
        // The bytes hold a single QRect written by QDataStream in ProfileBarStateSave; both sides
        // must keep the same content and order.
        QDataStream in(geometry);
        QRect normal;
        in >> normal;
        placement->showCmd = showCmd;
        placement->rcNormalPosition = normal;
    }
    return hasState || hasGeometry;
}

bool CWinAppEx::ProfileBarStateSave(QMainWindow* frame, WINDOWPLACEMENT* placement) {
    if (!frame)
        return false;
    QByteArray geometry;
    QDataStream out(&geometry, QIODevice::WriteOnly);
    // A show command of 0 marks a placement that was not filled, and the frame is asked instead.
    // For a maximised frame, normalGeometry() is the rectangle it returns to, so the next run can
    // open maximised and still shrink to the old size.
    const QRect normal = placement && placement->showCmd != 0 ? placement->rcNormalPosition : frame->normalGeometry();
    out << normal;
    const DWORD showCmd = placement && placement->showCmd != 0 ? placement->showCmd
                          : frame->isMaximized()                ? SW_SHOWMAXIMIZED
                                                                : SW_SHOWNORMAL;
    // One write of the user's file for the window's whole state.
    return CRegistry::WriteValues(HKEY_CURRENT_USER, RegistryKey(),
                                  {{QStringLiteral("BarState"), frame->saveState()},
                                   {QStringLiteral("Placement"), geometry},
                                   {QStringLiteral("ShowCmd"), showCmd}});
}

bool CWinAppEx::SerializeState(bool) {
    // Commands are not customised by the user: there is no command state to keep.
    return true;
}

// ---------------------------------------------------------------------------------------
// Database at start-up

bool CWinAppEx::ConnettiDatabase() {
    QString message = QStringLiteral("ATTENZIONE!\n\nImpossibile stabilire la connessione con il database!\n\n");
    bool connected = false;
    CConnectionAdministrator* connection = administrator()->GetConnection();
    try {
        // Success needs both a positive answer from Connect and a database that is open. When one
        // is missing without an exception, the user sees just the general message.
        connected = connection->Connect(QString()) && connection->GetDatabase()->IsOpen();
    } catch (const CDBException& e) {
        // The engine's own text goes to the log, never to the user.
        const QString engine = e.m_strEngineError.isEmpty() ? e.m_strError : e.m_strEngineError;
        CErrorLog::Write(QStringLiteral("Connessione al database non riuscita: %1")
                             .arg(e.m_strEngineError.isEmpty()
                                      ? e.m_strError
                                      : e.m_strError + QStringLiteral(" - ") + engine));
        // The engine's text is searched in lower case, so "Lock" and "LOCK" count alike. A
        // connection that was never made is sorted out first and keeps its own wording, even if
        // its text has one of these words.
        const QString lower = engine.toLower();
        if (e.m_kind == CDBException::Kind::ConnectionNotMade)
            // (names the server the configuration reaches)
            message +=
                e.m_strError +
                QStringLiteral("\n\nI dettagli sono nel registro degli errori:\n%1").arg(CErrorLog::File());
        else if (lower.contains(QLatin1String("lock")) || lower.contains(QLatin1String("in use")))
            message += QStringLiteral(
                "Il database è in uso da un altro programma: riprovare quando questo sarà terminato.");
        else
            message += QStringLiteral("Il database non può essere aperto. I dettagli sono nel registro degli errori:\n%1")
                           .arg(CErrorLog::File());
        connected = false;
    }
    if (!connected) {
        AfxMessageBox(message, MB_ICONSTOP);
        return false;
    }
    return true;
}

// Any row in CC_USER counts, whatever its status: with inactive users alone the program asks for a
// login and does not open the first set-up. A failing query throws, and Initialize tells the user.
bool CWinAppEx::VerificaPresenzaUtente() {
    CDatabase* db = administrator()->GetConnection()->GetDatabase();
    QSqlQuery q(db->Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 ID FROM CC_USER")))
        throw CDatabase::MakeException(q.lastError());
    return q.next();
}

int CWinAppEx::CheckVersions(CDatabase* database) { return CheckVersions(database, true); }

// Compares the database's version with the program's. Gives 1 when they are equal, 2 when the
// database is older and the user accepts the upgrade, and 0 when the start must end, in which case
// a message has been shown.
int CWinAppEx::CheckVersions(CDatabase* database, bool offerUpdate) {
    QString text;
    {
        // The query lives in this inner block, so it is gone before the user is asked and before
        // Initialize closes the database for an upgrade.
        QSqlQuery q(database->Connection());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT VERSIONE FROM SP_DORVO_GET_VERSION"))) {
            AfxMessageBox(CDatabase::MakeException(q.lastError()).m_strError, MB_ICONEXCLAMATION);
            return 0;
        }
        // No row, or a row without a version (the procedure's answer when the table is empty).
        if (!q.next() || q.value(0).isNull() || q.value(0).toString().trimmed().isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile leggere la versione del DATABASE.\n\n"
                                         "Contattare l'amministratore di sistema."),
                          MB_ICONSTOP);
            return 0;
        }
        text = q.value(0).toString().trimmed();
    }
    const CStringVersion dbVersion(text);
    const CStringVersion programVersion = ProgramVersion();
    if (dbVersion == programVersion)
        return 1;
    // The older side is the one to be updated. With database 5.1 and program 5.2 the text says to
    // bring the database to 5.2; with the two swapped it says to bring the program to the
    // database's 5.2.
    const bool older = dbVersion < programVersion;
    QString message =
        QStringLiteral("ATTENZIONE!\n\nLa versione del DATABASE (%1) è %2\nalla versione dell'APPLICATIVO (%3):\n"
                       "alcune funzionalità potrebbero generare degli ERRORI irreversibili.\n\n"
                       "Aggiornare %4 alla versione %5.\n\n")
            .arg(dbVersion.GetStrVersion(), older ? QStringLiteral("precedente") : QStringLiteral("successiva"),
                 programVersion.GetStrVersion(),
                 older ? QStringLiteral("il DATABASE") : QStringLiteral("l'APPLICATIVO"),
                 older ? programVersion.GetStrVersion() : dbVersion.GetStrVersion());
    const QString modo = mode();
    // The upgrade is offered only where the mode is "server" or "embedded"; a client is sent to
    // the administrator. The check after an upgrade passes false for offerUpdate, so a failed
    // upgrade is not offered again in the same start.
    if (offerUpdate && older && (modo == QLatin1String("server") || modo == QLatin1String("embedded"))) {
        message += QStringLiteral("Premere OK per aggiornare il DATABASE, altrimenti Annulla per uscire.\n"
                                  "\nNOTA: Prima dell'aggiornamento verrà effetuata una copia di\n"
                                  "sicurezza (backup) del DATABASE.\n"
                                  "Una volta avviata l'operazione non sarà possibile interromperla.");
        // Cancel is the default button, so pressing Enter by habit does not start an operation
        // that cannot be interrupted.
        return AfxMessageBox(message, MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) == IDOK ? 2 : 0;
    }
    message += QStringLiteral("Contattare l'amministratore di sistema per effettuare l'aggiornamento.");
    AfxMessageBox(message, MB_ICONSTOP);
    return 0;
}

// The work behind the busy dialog: backup, check of the free space, patches. Its messages go
// through the dialog's ShowMessage, and each way out after the null check passes through
// QuitDialog, which closes the dialog with 1 for success or 2 for failure.
UINT CWinAppEx::BackupUpdateDB(void* dialog) {
    auto* busy = static_cast<CDlgBusyProgress*>(dialog);
    if (!busy)
        return static_cast<UINT>(-1);
    busy->SetWorking(true);
    busy->SetText(QStringLiteral("Backup del DATABASE in corso... attendere!"));
    {
        CBackupAdministrator backup;
        // The patches attach and write: never on a full disk (the engine would end the
        // program), whether the backup was made or the user goes on without it.
        const auto noRoom = [&] {
            const QString shortage = backup.DiskSpaceShortage(false);
            if (shortage.isEmpty())
                return false;
            busy->StopAnimation();
            busy->ShowMessage(shortage + QStringLiteral("\n\nL'aggiornamento del DATABASE non è stato eseguito."),
                              MB_ICONSTOP);
            return true;
        };
        backup.NewBkpFilename(true, false);
        // A failed backup does not end the upgrade by itself: the user may go on without a copy,
        // but "No" is the default button and leaves with 2 before any patch runs.
        if (backup.Backup() != 1) {
            busy->StopAnimation();
            const int answer = busy->ShowMessage(
                QStringLiteral("ATTENZIONE!\n\nSi sono verificati degli errori durante il backup del DATABASE.\n"
                               "Per ulteriori informazioni controllare il file di log:\n%1\n\n"
                               "Si vuole continuare con l'aggiornameto del DATABASE?")
                    .arg(backup.GetLogFilename()),
                MB_YESNO | MB_DEFBUTTON2);
            if (answer != IDYES)
                return static_cast<UINT>(busy->QuitDialog(2));
            busy->StartAnimation();
        }
        if (noRoom())
            return static_cast<UINT>(busy->QuitDialog(2));
    }
    busy->SetText(QStringLiteral("Aggiornamento del DATABASE in corso... attendere!"));
    CDbPatcherAdministrator patcher;
    patcher.m_bContinueOnError = true;
    // The patches aim at the program's own version, which is what Initialize demands of the
    // database right afterwards.
    patcher.SetDbNextVer(ProgramVersion());
    const int patched = patcher.PatchDB();
    busy->StopAnimation();
    if (patched == 1)
        return static_cast<UINT>(busy->QuitDialog(1));
    // A disk that filled meanwhile is the cause to tell (the engine's errors follow from it).
    if (const QString full = CBackupAdministrator().RanOutOfRoom(false); !full.isEmpty()) {
        busy->ShowMessage(
            CFirebirdTool::DiskFullMessage(
                full, QStringLiteral("L'aggiornamento del DATABASE non è stato completato per mancanza "
                                     "di spazio: riprenderà al prossimo avvio del programma.")),
            MB_ICONSTOP);
        return static_cast<UINT>(busy->QuitDialog(2));
    }
    busy->ShowMessage(QStringLiteral("ATTENZIONE!\n\nDurante l'aggiornamento del DATABASE\nsi sono verificati i "
                                     "seguenti errori:\n") +
                          patcher.m_strError,
                      MB_OK);
    return static_cast<UINT>(busy->QuitDialog(2));
}

// ---------------------------------------------------------------------------------------
// Single-user mode of an embedded configuration

BOOL CWinAppEx::IsEmbeddedMode() { return mode() == QLatin1String("embedded"); }

// Only the embedded mode keeps the lock. In the other modes a lock taken earlier by this process
// is released, so that it does not block other programs.
BOOL CWinAppEx::CheckAndInitEmbeddedInstance() {
    if (IsEmbeddedMode()) {
        if (!RegisterAndCheckInstance(s_szEmbeddedInstanceName)) {
            ShowEmbeddedWarning();
            return FALSE;
        }
        return TRUE;
    }
    UnregisterInstance();
    return TRUE;
}

// Gives the process id of the lock's holder and fills in its name. It depends on
// FindAnotherInstance having met a held lock before; without that the result is 0 and the name
// empty. The own name and the prefix do not affect the answer.
unsigned CWinAppEx::GetRunningDorvoAppName(const QString& ownName, QString& name, const QString& prefix) {
    Q_UNUSED(ownName);
    Q_UNUSED(prefix);
    name.clear();
    if (m_lockHolderPid <= 0)
        return 0;
    // The program that holds the lock: its program file's name while it runs, else the name
    // it wrote into the lock.
    name = programName(m_lockHolderPid);
    if (name.isEmpty())
        name = m_strLockHolderApp;
    return static_cast<unsigned>(m_lockHolderPid);
}

void CWinAppEx::ShowEmbeddedWarning() {
    const QString own = m_pszAppName;
    QString other;
    GetRunningDorvoAppName(own, other, QStringLiteral("corvaBiz"));
    // When the holder's name cannot be found, the message names this program in its place.
    if (other.isEmpty())
        other = own;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nQuesta configurazione di %1 è attualmente in modalità SINGOLO "
                                 "UTENTE.\nIn questa modalità le applicazioni del pacchetto corvaBiz \npossono "
                                 "essere eseguite soltanto una per volta.\n\nSe si vuole avviare %1 con questa "
                                 "configurazione:\n1. interrompere prima l'applicazione già in esecuzione (%2),\n"
                                 "2. quindi riavviare %1.")
                      .arg(own, other),
                  MB_ICONSTOP);
}

// ---------------------------------------------------------------------------------------
// Single instance

QString CWinAppEx::InstancePath(const QString& name) const {
    // In the user's own private folder, never in a shared one where another user could make
    // the lock or the socket first.
    QString why;
    // Without a private folder the path is empty. The callers take that as "no other instance", so
    // the program starts without the check rather than not at all.
    const QString folder = CPrivateFolder::Runtime(&why);
    if (folder.isEmpty()) {
        CErrorLog::Write(QStringLiteral("Controllo di un'altra istanza non eseguito: %1").arg(why));
        return QString();
    }
    const QString dataFolder = QFileInfo(CDataFolder::Path()).absoluteFilePath();
    // The digest covers the name and the absolute data folder: programs with the same name on
    // different data folders get different locks and can run together. The 24 characters keep the
    // path short, since a Unix socket path has room for only about 100.
    const QByteArray digest =
        QCryptographicHash::hash((name + QLatin1Char('\n') + dataFolder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return folder + QStringLiteral("/corvaBiz-") + QString::fromLatin1(digest);
}

// TRUE means go on, FALSE means that another instance runs and this start should end. An empty
// name asks for no check and gives TRUE.
BOOL CWinAppEx::RegisterAndCheckInstance(const char* name) {
    if (!name || !*name)
        return TRUE;
    // The number lies between 0xC000 and 0xFFFE: a hash of 0x4000 leaves the remainder 1 and gives
    // 0xC001. It is used inside this process alone, so two programs need not agree on it, and 0
    // remains the sign of "not registered".
    if (m_nInstanceMessage == 0)
        m_nInstanceMessage = 0xC000u + (qHash(QByteArray(name)) % 0x3FFFu);
    if (!FindAnotherInstance(name))
        return TRUE;
    CDorvoCommandLineInfo info;
    CCommandLineInfo::ParseCommandLine(info, m_arguments);
    // Only a plain start or the opening of a file gives way to the running instance. A start with
    // another shell command goes on beside it.
    if (info.m_nShellCommand != CCommandLineInfo::FileNew && info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return TRUE;
    QString file;
    // The path is made absolute here because the receiving program may have another current
    // folder.
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen && !info.m_strFileName.isEmpty())
        file = QFileInfo(info.m_strFileName).absoluteFilePath();
    // The result is not looked at: this start ends even when the running instance could not be
    // reached.
    PostInstanceMessage(file.isEmpty() ? 0 : 1, file);
    return FALSE;
}

// TRUE only when another process holds the lock. When the lock is free, this call also takes it
// and starts listening, so looking for an instance registers this one.
BOOL CWinAppEx::FindAnotherInstance(const char* name) {
    // A second lock object on the same file would fail against this process's own lock and report
    // it as another instance.
    if (m_hInstanceMutex)
        return FALSE; // this process holds it
    m_strInstanceName = QString::fromUtf8(name);
    const QString path = InstancePath(m_strInstanceName);
    if (path.isEmpty())
        return FALSE;
    // A lock file that is not this user's own regular file tells of no instance of his: it is
    // neither taken nor believed.
    const QString lockPath = path + QStringLiteral(".lock");
    if (!CPrivateFolder::IsOwnOrMissing(lockPath)) {
        CErrorLog::Write(
            QStringLiteral("Controllo di un'altra istanza non eseguito: il file %1 non appartiene all'utente")
                .arg(lockPath));
        return FALSE;
    }
    auto* lock = new QLockFile(lockPath);
    lock->setStaleLockTime(0); // a running holder keeps it however long it runs
    // The attempt does not wait. On success the lock object passes to the member, and
    // UnregisterInstance deletes it.
    if (lock->tryLock(0)) {
        m_hInstanceMutex = lock;
        StartInstanceServer(path + QStringLiteral(".sock"));
        return FALSE;
    }
    // Only a lock held by someone counts as another instance. Other errors, such as a folder that
    // cannot be written, let the program start.
    const bool held = lock->error() == QLockFile::LockFailedError;
    if (held) {
        QString host;
        // The holder's process id and program name are kept for ShowEmbeddedWarning, which reads
        // them through GetRunningDorvoAppName.
        lock->getLockInfo(&m_lockHolderPid, &host, &m_strLockHolderApp);
    }
    delete lock;
    return held ? TRUE : FALSE;
}

void CWinAppEx::UnregisterInstance() {
    // The server goes before the lock. Once the lock is free another process may listen on the
    // same path, and closing our server then would remove its socket file.
    StopInstanceServer();
    if (m_hInstanceMutex) {
        m_hInstanceMutex->unlock();
        delete m_hInstanceMutex;
        m_hInstanceMutex = nullptr;
    }
}

void CWinAppEx::StartInstanceServer(const QString& socketPath) {
    StopInstanceServer();
    // A socket left by a holder that died is ours to replace: we hold the lock now.
    QLocalServer::removeServer(socketPath);
    m_pInstanceServer = new QLocalServer;
    // The access option has to be set before listen(), which creates the socket file with these
    // rights.
    m_pInstanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed listen() leaves the lock in force: later starts still find an instance but cannot
    // hand a file over to it.
    if (!m_pInstanceServer->listen(socketPath)) {
        delete m_pInstanceServer;
        m_pInstanceServer = nullptr;
        return;
    }
    QObject::connect(m_pInstanceServer, &QLocalServer::newConnection, m_pInstanceServer,
                     [this] { OnInstanceConnection(); });
}

void CWinAppEx::StopInstanceServer() {
    if (!m_pInstanceServer)
        return;
    m_pInstanceServer->close();
    delete m_pInstanceServer;
    m_pInstanceServer = nullptr;
}

// Takes each waiting connection and collects what it sends. The end of the connection marks the
// end of the text, so the message is built when the socket disconnects, not when data arrives.
void CWinAppEx::OnInstanceConnection() {
    while (QLocalSocket* socket = m_pInstanceServer->nextPendingConnection()) {
        // This is connected before the check of the sender, so that a refused socket is deleted as
        // well when abort() disconnects it.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Only a process of the same user may hand anything over.
        if (!LocalPeer::IsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // The buffer belongs to the two handlers below, and the disconnect handler deletes it.
        auto* received = new QByteArray;
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
            received->append(socket->readAll());
            // abort() can run the disconnect handler at once, and that frees the buffer, so
            // nothing may use it after this. The handler checks the size again and drops a text
            // that was too long.
            if (received->size() > kMaxHandOver)
                socket->abort();
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, received] {
            MSG msg;
            msg.message = m_nInstanceMessage;
            if (received->size() <= kMaxHandOver) {
                msg.text = QString::fromUtf8(*received);
                // An empty text means that the later start had no file, and wParam 0 then just
                // brings the window forward.
                msg.wParam = msg.text.isEmpty() ? 0 : 1;
                PreTranslateMessage(&msg);
            }
            delete received;
        });
    }
}

// The sending side of the hand-over. It relies on the name that FindAnotherInstance stored, so
// that both processes work out the same socket path. The first argument is not used: the receiver
// derives it from the text.
BOOL CWinAppEx::PostInstanceMessage(WPARAM, const QString& file) {
    const QString path = InstancePath(m_strInstanceName);
    if (path.isEmpty())
        return FALSE;
    QLocalSocket socket;
    socket.connectToServer(path + QStringLiteral(".sock"));
    // Connecting, writing and closing wait at most two seconds each, so a holder that does not
    // answer delays this start by about six seconds at worst.
    if (!socket.waitForConnected(2000))
        return FALSE;
    socket.write(file.toUtf8());
    // With an empty file name there is nothing to write and the wait gives false; no bytes left to
    // send therefore counts as success too.
    const bool written = socket.waitForBytesWritten(2000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return written ? TRUE : FALSE;
}

BOOL CWinAppEx::PreTranslateMessage(MSG* msg) {
    // The test for 0 keeps ordinary messages numbered 0 from being taken for a hand-over before an
    // instance name was registered.
    if (msg && m_nInstanceMessage != 0 && msg->message == m_nInstanceMessage)
        return OnAnotherInstanceMessage(msg);
    return CWinApp::PreTranslateMessage(msg);
}

BOOL CWinAppEx::OnAnotherInstanceMessage(MSG* msg) {
    if (msg->wParam != 0) {
        m_lpCmdLine = msg->text.left(4096);
        // Only an existing regular file is opened; either way the window comes forward, so
        // that what the file opened is seen (a minimised program would otherwise open it unseen).
        const QFileInfo file(m_lpCmdLine);
        if (file.isFile()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            OpenDocumentFile(file.absoluteFilePath());
            QApplication::restoreOverrideCursor();
        }
    }
    if (m_pMainWnd) {
        if (QWidget* popup = QApplication::activeModalWidget())
            popup->raise();
        // A hidden window is shown in its normal size. For a minimised one only the minimised flag
        // is removed, so a window that was maximised before comes back maximised.
        if (m_pMainWnd->isHidden())
            m_pMainWnd->showNormal();
        else if (m_pMainWnd->isMinimized())
            m_pMainWnd->setWindowState((m_pMainWnd->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_pMainWnd->show();
        m_pMainWnd->raise();
        m_pMainWnd->activateWindow();
        // Activating the main window can put it over an open modal dialog. The dialog is the
        // window that takes input, so it is raised and activated again; it is looked up anew
        // because opening the file may have changed it.
        if (QWidget* popup = QApplication::activeModalWidget()) {
            popup->raise();
            popup->activateWindow();
        }
    }
    return TRUE;
}
