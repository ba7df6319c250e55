#pragma once
// The wizard that turns an empty database into a usable one: the first own company, its main
// site, the first collaborator and that collaborator's credentials, written in one transaction
// with the company's numbering for the current year and the opening of that year. With a
// company already there it adds a further company (new-company mode).
#include "framework/wizards/CDorvoWizard.h"
#include <memory>

class CWzdConfInizPageAutenticazione;
class CWzdConfInizPageCollaboratore;
class CWzdConfInizPageFine;
class CWzdConfInizPageFineSocieta;
class CWzdConfInizPageIntro;
class CWzdConfInizPageSedeSocieta;
class CWzdConfInizPageSocieta;

class CWzdConfigurazioneIniziale : public CDorvoWizard {
    Q_OBJECT
    DECLARE_DYNCREATE(CWzdConfigurazioneIniziale)
public:
    static constexpr UINT IDD = 5563;

    CWzdConfigurazioneIniziale();
    CWzdConfigurazioneIniziale(QWidget* parent, CDatabase* database);
    ~CWzdConfigurazioneIniziale() override;

    // Set after a successful finish.
    const QString& GetUserNameA() const { return m_strUserName; }
    const QString& GetUserPassword() const { return m_strPassword; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    // Whether the wizard runs in initial mode (decided when it is shown).
    bool IsConfigurazioneIniziale() const { return m_bIniziale; }

    // "Username", "Password" (QString*); null for any other name.
    void* GetVirtualProperty(const QString& name) override;

    BOOL OnInitDialog() override;
    bool OnEventOK() override;

    CWzdConfInizPageSocieta& PageSocieta() { return *m_pPageSocieta; }
    CWzdConfInizPageSedeSocieta& PageSedeSocieta() { return *m_pPageSedeSocieta; }
    CWzdConfInizPageCollaboratore& PageCollaboratore() { return *m_pPageCollaboratore; }
    CWzdConfInizPageAutenticazione& PageAutenticazione() { return *m_pPageAutenticazione; }

private:
    void Build();
    // Decides the mode from SOCIETA and adds the pages.
    void OnCreate();
    // Writes everything; raises CDBException, or returns false with `message` set.
    bool Registra(QString& message);

    // The pages go before the window.
    std::unique_ptr<CWzdConfInizPageIntro> m_pPageIntro;
    std::unique_ptr<CWzdConfInizPageSocieta> m_pPageSocieta;
    std::unique_ptr<CWzdConfInizPageSedeSocieta> m_pPageSedeSocieta;
    std::unique_ptr<CWzdConfInizPageCollaboratore> m_pPageCollaboratore;
    std::unique_ptr<CWzdConfInizPageAutenticazione> m_pPageAutenticazione;
    std::unique_ptr<CWzdConfInizPageFine> m_pPageFine;
    std::unique_ptr<CWzdConfInizPageFineSocieta> m_pPageFineSocieta;
    bool m_bCreated = false;
    bool m_bIniziale = false;
    long m_lIdSocieta = -1;
    QString m_strUserName;
    QString m_strPassword;
};
