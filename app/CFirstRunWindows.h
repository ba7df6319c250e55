#pragma once
// Until the initial-configuration wizard is installed, the program registers this small window
// under its action, so that a new data folder can be started: the first user (name and
// password, stored as a hash). Registered only while no plug-in has taken the action.
#include "framework/CDorvoDialog.h"
#include <QString>

class QLineEdit;

class CDlgPrimoUtente : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPrimoUtente)
public:
    CDlgPrimoUtente();
    ~CDlgPrimoUtente() override;
    void* GetVirtualProperty(const QString& name) override;
    bool OnEventOK() override;

    // Registers the window when the action has none.
    static void RegisterWhereMissing();

private:
    QLineEdit* m_editUser;
    QLineEdit* m_editPassword;
    QLineEdit* m_editConfirm;
    QString m_strUser;
    QString m_strPassword;
};
