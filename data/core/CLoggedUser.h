#pragma once
// The logged-in user as the engine sees it: the user's company, the company's invoicing
// site and the user's own site, the person the user stands for, and the company's name and
// business name. The program fills it once the login succeeded (the framework's user
// administrator lives above the engine); tests set it directly. Before a login the keys
// are -1 and the texts empty.
#include <QString>

class CLoggedUser {
public:
    long GetIDSOCIETA() const { return m_lIDSOCIETA; }
    long GetIDSEDEFATTURAZIONE() const { return m_lIDSEDEFATTURAZIONE; }
    long GetIDSEDESOCIETA() const { return m_lIDSEDESOCIETA; }
    long GetIDREFERENCE() const { return m_lIDREFERENCE; }
    const QString& GetNOMESOCIETA() const { return m_strNOMESOCIETA; }
    const QString& GetRAGIONESOCIALESOCIETA() const { return m_strRAGIONESOCIALESOCIETA; }

    void SetIDSOCIETA(long id) { m_lIDSOCIETA = id; }
    void SetIDSEDEFATTURAZIONE(long id) { m_lIDSEDEFATTURAZIONE = id; }
    void SetIDSEDESOCIETA(long id) { m_lIDSEDESOCIETA = id; }
    void SetIDREFERENCE(long id) { m_lIDREFERENCE = id; }
    void SetNOMESOCIETA(const QString& name) { m_strNOMESOCIETA = name; }
    void SetRAGIONESOCIALESOCIETA(const QString& name) { m_strRAGIONESOCIALESOCIETA = name; }

    // The user of this process.
    static const CLoggedUser& Current();
    static void SetCurrent(const CLoggedUser& user);
    // Back to no user.
    static void Reset();

private:
    long m_lIDSOCIETA = -1;
    long m_lIDSEDEFATTURAZIONE = -1;
    long m_lIDSEDESOCIETA = -1;
    long m_lIDREFERENCE = -1;
    QString m_strNOMESOCIETA;
    QString m_strRAGIONESOCIALESOCIETA;
};
