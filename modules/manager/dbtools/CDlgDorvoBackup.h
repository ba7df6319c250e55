#pragma once
// "Backup Manager": backs up the current configuration's database into a file, or restores
// it from one, through the framework's backup administrator, and lists the run's log. The
// run goes on a worker thread behind the progress dialog; the dialog stays open for further
// runs and is left with "Chiudi".
//
// A backup is reported done only after it has been restored into a scratch database and
// validated. "In remoto" (the tools on the server through its service manager) is offered
// only where the database lies behind a host.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>
#include <memory>

class CBackupAdministrator;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CDlgDorvoBackup : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgDorvoBackup)
public:
    explicit CDlgDorvoBackup(QWidget* parent = nullptr);
    ~CDlgDorvoBackup() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnEventInitButtons() override;

    void OnBackup();
    void OnRestore();
    void OnRemoto();
    void OnSelfilename();

    CBackupAdministrator& Administrator() { return *m_pBackup; }
    // The run's result: 1 backup made, RestoreReplaced or RestoreCopyReady, 0 failed; -1
    // when nothing ran.
    int LastResult() const { return m_nLastResult; }

    QRadioButton* m_radioBackup;
    QRadioButton* m_radioRestore;
    QLineEdit* m_editLogin;
    QLineEdit* m_editPassword;
    QCheckBox* m_checkRemoto;
    QLineEdit* m_editFile;
    QPushButton* m_btnSelFile;
    // Below the file: a plain backup cannot be checked before it is restored.
    QLabel* m_labelVerifica;
    QListWidget* m_listLog;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void SetTitle();
    void EnableRemote();
    void ViewLog();
    void ApplyListColours();
    void BackupModeSteps();
    void RestoreModeSteps();
    // Runs the administrator's operation on a worker behind the progress dialog.
    int RunOperation();

    int m_nMode = 0;
    QString m_strLogin;
    QString m_strPassword;
    int m_bRemoto = 0;
    QString m_strFile;
    QString m_strBaseTitle;
    int m_nLastResult = -1;
    std::unique_ptr<CBackupAdministrator> m_pBackup;
};
