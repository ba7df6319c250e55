#pragma once
// Until the initial-configuration wizard and the workstation form are installed, the program
// registers these two small windows under their actions, so that a new data folder can be
// started: the first user (name and password, stored as a hash) and this PC's workstation
// (its name). Registered only for an action no plug-in has taken.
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

    // Registers both windows for the actions that have none.
    static void RegisterWhereMissing();

private:
    QLineEdit* m_editUser;
    QLineEdit* m_editPassword;
    QLineEdit* m_editConfirm;
    QString m_strUser;
    QString m_strPassword;
};

class CDlgPostazioneIniziale : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPostazioneIniziale)
public:
    CDlgPostazioneIniziale();
    ~CDlgPostazioneIniziale() override;
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

private:
    QLineEdit* m_editName;
    QString m_strProdotto;
    QString m_strNome;
    QString m_strId;
};
