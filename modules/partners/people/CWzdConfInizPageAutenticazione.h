#pragma once
// The credentials page of the initial configuration: the first collaborator's user name and
// password, with its confirmation.
#include "framework/wizards/CDorvoWizardPage.h"

class QLineEdit;

class CWzdConfInizPageAutenticazione : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5529;
    enum { IDC_USERNAME = 1401, IDC_PASSWORD = 1402, IDC_CONFERMA = 1403 };

    explicit CWzdConfInizPageAutenticazione(CDatabase* database = nullptr);

    LRESULT OnWizardNext() override;

    QString m_strUsername;
    QString m_strPassword;
    QString m_strConferma;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editUsername;
    QLineEdit* m_editPassword;
    QLineEdit* m_editConferma;
};
