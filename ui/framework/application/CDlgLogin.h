#pragma once
// "Autenticazione utente": user name, password and, when allowed, the configuration the
// program will use (a list of the ini file's configurations, the default one on light
// green). Shows the program's name, version and legal notice; remembers the user name and,
// when "Salva password" is ticked, a login token (never the password) per user and
// configuration (in the user's settings file, readable by its owner only): the password
// field then stays empty ("password salvata") and typing into it sets the token aside.
// Registered as "?module=sistema&action=logindialog"; the caller passes and reads
// "Configurazione", "Username", "Password", "Token" (the remembered login to check, when no
// password was typed), "SalvaPassword" and "LockConfigurazione" as virtual properties.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>

class CColorComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;

class CDlgLogin : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgLogin)
public:
    static constexpr UINT IDD = 6614;
    static constexpr int IDC_CONFIGURAZIONE = 6746;
    static constexpr int IDC_SALVA_PASSWORD = 6747;
    static constexpr int IDC_USERNAME = 6750;
    static constexpr int IDC_PASSWORD = 6751;
    static constexpr int IDC_APPLICATION = 6752;
    static constexpr int IDC_ICON = 6753;
    static constexpr int IDC_INFORMATION = 6754;
    static constexpr int IDC_COMMENTS = 6755;

    explicit CDlgLogin(QWidget* parent = nullptr);
    ~CDlgLogin() override;

    // The program's legal notice the dialog shows.
    static QString GetLegalNotice();

    void LockConfigurazione(bool lock) { m_bLockConfigurazione = lock; }
    void DisableConfigChange(bool disable) { m_bDisableConfigChange = disable; }
    void SetConfigurazione(const QString& name) { m_strConfigurazione = name; }
    const QString& GetConfigurazione() const { return m_strConfigurazione; }
    const QString& GetUserNameA() const { return m_strUserName; }
    const QString& GetPassword() const { return m_strPassword; }

    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnCbnSelchangeLoginConfigurazione();

    // The name of a value of the remembered login ("username", "token") among the user's
    // settings of the current configuration: its data folder's own.
    static QString ValoreAccesso(const char* name);
    // The remembered login of the current configuration: the user name and the token.
    static void LoadCredenzialiAccesso(QString& user, QString& token, int& save);
    static void StoreCredenzialiAccesso(const QString& user, const QString& token, int save);
    void LoadComboConfigurazione();

    CColorComboBox* GetConfigurationList() const { return m_cmbConfigurazione; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLabel* m_stcIcon;
    QLineEdit* m_editPassword;
    QLineEdit* m_editUserName;
    QLabel* m_stcApplication;
    QLabel* m_stcInformation;
    QLabel* m_stcComments;
    QCheckBox* m_chkSalvaPassword;
    CColorComboBox* m_cmbConfigurazione;

    void ShowRememberedLogin();

    QString m_strPassword;
    QString m_strToken;
    QString m_strUserName;
    QString m_strApplication;
    QString m_strInformation;
    QString m_strComments;
    int m_nSalvaPassword = 0;
    bool m_bLockConfigurazione = true;
    bool m_bDisableConfigChange = false;
    QString m_strConfigurazione;
};
