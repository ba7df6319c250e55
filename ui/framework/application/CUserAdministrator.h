#pragma once
// The logged-in user: ids and names of the user, the collaborator the user stands for,
// that collaborator's company and site, the company's invoicing site and this PC's
// workstation. The application administrator owns the one instance; before a login the
// ids are -1 and the texts empty.
#include "platform/CObject.h"
#include <QString>
#include <functional>

class CDatabase;

class CUserAdministrator : public CObject {
    friend class CApplicationAdministrator;

public:
    // True when an active user (STATUS 'A') has this name and the password matches the stored
    // hash of CC_USER.PASSWD (a stored value that is no hash never matches). The ids and names
    // of the user, its collaborator, company, invoicing site and this PC's workstation are
    // read afresh (whatever the result); the password is not kept. On the application's
    // connection, or on `database`. A database error is shown and gives false.
    bool CheckAuthentication(const QString& user, const QString& password);
    bool CheckAuthentication(CDatabase* database, const QString& user, const QString& password);
    // The remembered login ("Salva password"): a random token given to the user's settings,
    // of which the database keeps only a hash (with the hash of the password it was issued
    // under: a new password ends it). CheckLoginToken logs in as CheckAuthentication does;
    // IssueLoginToken (after a login) gives a new token, empty when it cannot; RevokeLoginToken
    // ends the user's token. On the application's connection.
    bool CheckLoginToken(const QString& user, const QString& token);
    QString IssueLoginToken(const QString& user);
    void RevokeLoginToken(const QString& user);
    // A change of user while the program runs: logs in as CheckAuthentication (with the
    // remembered login's token when no password is given), and when that fails the user
    // logged in before stays, with all its ids and names.
    bool ChangeUser(const QString& user, const QString& password, const QString& token = QString());
    // True when a workstation row holds this PC's station key (its ID is kept as the
    // workstation id). A database error is shown and gives false.
    bool CheckPostazione();

    long GetIDUSER() const { return m_lIDUSER; }
    long GetIDREFERENCE() const { return m_lIDREFERENCE; }
    long GetIDSOCIETA() const { return m_lIDSOCIETA; }
    long GetIDSEDESOCIETA() const { return m_lIDSEDESOCIETA; }
    long GetIDSEDEFATTURAZIONE() const { return m_lIDSEDEFATTURAZIONE; }
    const QString& GetNOMESOCIETA() const { return m_strNOMESOCIETA; }
    const QString& GetUSERNAME() const { return m_strUSERNAME; }
    const QString& GetSURNAME() const { return m_strSURNAME; }
    const QString& GetNAME() const { return m_strNAME; }
    const QString& GetRAGIONESOCIALESOCIETA() const { return m_strRAGIONESOCIALESOCIETA; }
    const QString& GetIDPOSTAZIONE() const { return m_strIDPOSTAZIONE; }
    void SetIDPOSTAZIONE(const QString& id) { m_strIDPOSTAZIONE = id; }

protected:
    long m_lIDUSER = -1;
    long m_lIDREFERENCE = -1;
    long m_lIDSOCIETA = -1;
    long m_lIDSEDESOCIETA = -1;
    long m_lIDSEDEFATTURAZIONE = -1;
    QString m_strNOMESOCIETA;
    QString m_strUSERNAME;
    QString m_strSURNAME;
    QString m_strNAME;
    QString m_strUserType;
    QString m_strRAGIONESOCIALESOCIETA;
    QString m_strIDPOSTAZIONE;

private:
    void Reset();
    // The login of an active user whose stored password `matches`.
    bool authenticate(CDatabase* database, const QString& user, const std::function<bool(const QString&)>& matches);
    // Reads the workstation of this PC; true when found.
    bool ReadPostazione(CDatabase* database);

    CUserAdministrator();
    ~CUserAdministrator() override;
};
