#pragma once
// The application base of every program of the system with windows. InitInstance loads the
// plug-ins; Initialize runs the start-up proper: configuration choice, single-user check of
// an embedded configuration, connection (the server dialog in client mode), login, database
// version check with backup and update, first user, workstation of this PC, interface
// plug-ins. ExitInstance undoes what InitInstance did. Every message box of the process goes
// through DoMessageBox.
//
// Single instance: per instance name and data folder, a lock file (held while the program
// runs; a dead holder does not count) and a local socket in the user's runtime folder,
// reachable by the same user only. A second start hands the absolute path of its file
// argument (or nothing) to the first and ends; the first opens an existing regular file
// through its document templates, else brings its main window forward.
#include "framework/application/CWinApp.h"
#include "platform/widgets/WINDOWPLACEMENT.h"
#include <QString>
#include <QStringList>

class CDatabase;
class CDorvoCommandLineInfo;
class QLocalServer;
class QLockFile;
class QMainWindow;

class CWinAppEx : public CWinApp {
    DECLARE_DYNCREATE(CWinAppEx)

public:
    CWinAppEx();
    ~CWinAppEx() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    int ExitInstance() override;
    // The framework's box; a type without icon bits gets the exclamation icon unless its
    // buttons are Abort/Retry/Ignore.
    int DoMessageBox(const QString& text, UINT type, UINT promptId) override;
    virtual BOOL OnAnotherInstanceMessage(MSG* msg);

    // The frame's bar state and placement, kept per user under the three names.
    bool ProfileBarStateLoad(QMainWindow* frame, WINDOWPLACEMENT* placement);
    bool ProfileBarStateSave(QMainWindow* frame, WINDOWPLACEMENT* placement);
    bool SerializeState(bool save);
    void SetProfileName(const char* name);
    void FixListviewComctl32Ver6() {}
    bool CheckMinOSVersion() const { return true; }
    QString GetMinOSVersionName() const { return QStringLiteral("Windows 2000"); }

    // The database at start-up.
    bool ConnettiDatabase();
    // True when the database has a user (first run means no user). Database errors pass on.
    bool VerificaPresenzaUtente();
    // 1 versions equal; 2 the user accepted the update of an older database; 0 otherwise.
    int CheckVersions(CDatabase* database);
    // The busy dialog's worker: backup, then the patch scripts up to the program's version.
    static UINT BackupUpdateDB(void* dialog);
    BOOL IsEmbeddedMode();
    BOOL CheckAndInitEmbeddedInstance();
    void ShowEmbeddedWarning();
    // The process id of the program holding this data folder's single-user lock and its
    // program name in `name`; 0 and an empty name when none is known.
    unsigned GetRunningDorvoAppName(const QString& ownName, QString& name, const QString& prefix);

    BOOL RegisterAndCheckInstance(const char* name);
    void UnregisterInstance();
    BOOL FindAnotherInstance(const char* name);
    // Hands `file` (empty: none) to the instance holding the name; FALSE when it cannot.
    BOOL PostInstanceMessage(WPARAM wParam, const QString& file);
    BOOL EnableTokenPrivilege(const char*, BOOL) { return FALSE; }
    void RegisterShellFileTypes(BOOL) {}
    void RegisterShellFileTypesEx(BOOL, BOOL) {}
    void UnregisterShellFileTypes() {}

    // The command line's arguments without the program (the process's by default).
    void SetArguments(const QStringList& arguments) { m_arguments = arguments; }
    const QStringList& GetArguments() const { return m_arguments; }

    static const char* const s_szEmbeddedInstanceName;

    // The lock and socket path (without ".lock" / ".sock") of an instance name in this data
    // folder, in the user's private runtime folder (CPrivateFolder::Runtime); empty, the reason
    // in the error log, when that folder is refused.
    QString InstancePath(const QString& name) const;

protected:
    explicit CWinAppEx(const char* appName);
    BOOL Initialize(CDorvoCommandLineInfo& cmdInfo);
    void SetupUiAdvancedOptions() {}
    // The version check; after an update no second update is offered.
    int CheckVersions(CDatabase* database, bool offerUpdate);
    // Initialize is at one of its long steps (the program shows that it is starting).
    virtual void OnStartupStep(const QString& text) { Q_UNUSED(text); }

    UINT m_nInstanceMessage = 0;
    QString m_strRegCompany;
    QString m_strRegProduct;
    QString m_strRegProfile;
    QLockFile* m_hInstanceMutex = nullptr;

private:
    // Shows the login dialog; false when it cannot be made or is not confirmed. The remembered
    // login it offers and its "Salva password" are kept for the check.
    bool RunLoginDialog(bool lockConfiguration, QString& config, QString& user, QString& password);
    // After a login: "Salva password" ticked gives (or keeps) the token, else the token ends.
    void RememberLogin(const QString& user, bool byToken);
    void StartInstanceServer(const QString& name);
    void StopInstanceServer();
    void OnInstanceConnection();
    QString RegistryKey() const;

    QStringList m_arguments;
    QString m_strLoginToken;
    bool m_bSaveLogin = false;
    QLocalServer* m_pInstanceServer = nullptr;
    QString m_strInstanceName;
    qint64 m_lockHolderPid = 0;
    QString m_strLockHolderApp;
};
