/*
 * Logs a user in and holds who that is for the rest of the program. Password and token logins
 * share authenticate, which clears the members, looks for an active user row that the given check
 * accepts, and then follows the ids from collaborator to company, invoicing site and workstation.
 * Tokens are kept in CONFIGURAZIONE under a key made from the user name. Queries throw
 * CDBException, which the public methods turn into a message. ChangeUser copies the members first,
 * because a login attempt clears them.
 */
#include "framework/application/CUserAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CStationKey.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "prodb/CPasswordHash.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Runs a query with bound values; a failure throws the engine's error.
QSqlQuery runQuery(CDatabase* database, const QString& sql, const QVariantList& values) {
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw CDatabase::MakeException(q.lastError());
    // The values are bound by position, so their order must be that of the "?" marks in the
    // statement.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    return q;
}

// Reads a number through its text, with blanks around it dropped. A NULL, an empty text or one
// that is no number gives -1, the same value that stands for "no id" in the members.
long toLong(const QVariant& v) {
    bool ok = false;
    const long n = v.toString().trimmed().toLong(&ok);
    return ok ? n : -1;
}

CDatabase* applicationDatabase() {
    return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
}

} // namespace

CUserAdministrator::CUserAdministrator() = default;

CUserAdministrator::~CUserAdministrator() = default;

void CUserAdministrator::Reset() {
    m_lIDUSER = m_lIDREFERENCE = m_lIDSOCIETA = m_lIDSEDESOCIETA = m_lIDSEDEFATTURAZIONE = -1;
    m_strNOMESOCIETA.clear();
    m_strUSERNAME.clear();
    m_strSURNAME.clear();
    m_strNAME.clear();
    m_strUserType.clear();
    m_strRAGIONESOCIALESOCIETA.clear();
    m_strIDPOSTAZIONE.clear();
}

bool CUserAdministrator::CheckAuthentication(const QString& user, const QString& password) {
    return CheckAuthentication(applicationDatabase(), user, password);
}

bool CUserAdministrator::CheckAuthentication(CDatabase* database, const QString& user, const QString& password) {
    return authenticate(database, user, [&password](const QString& stored) { return CPasswordHash::Verify(password, stored); });
}

namespace {

const QString kTokenKey = QStringLiteral("accesso/token/");

QByteArray sha256Hex(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// What the database keeps of a token: its hash, and the hash of the stored password it was
// issued under, so that a new password ends it wherever the password is changed.
QString tokenRecord(const QString& token, const QString& storedPassword) {
    // The result is two hashes of 64 hexadecimal characters with ":" between them, 129 characters
    // in all. CheckLoginToken builds it again from the offered token and the password stored now,
    // so a change to either half breaks the match.
    return QString::fromLatin1(sha256Hex(token.toUtf8()) + ':' + sha256Hex(storedPassword.toUtf8()));
}

bool sameInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // The differences of all bytes are gathered before the answer, so the time taken does not tell
    // how many leading characters were right. Leaving the loop at the first difference would lose
    // that.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QString storedToken(CDatabase* database, const QString& user) {
    QSqlQuery q = runQuery(database, QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"),
                           {kTokenKey + user});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

bool CUserAdministrator::CheckLoginToken(const QString& user, const QString& token) {
    CDatabase* database = applicationDatabase();
    // IssueLoginToken makes tokens of 64 characters; an empty or much shorter text is refused
    // before any query.
    if (!database || !database->IsOpen() || token.size() < 32)
        return false;
    QString record;
    try {
        record = storedToken(database, user);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    // Without a stored record there is nothing to compare with, and the login stops here with the
    // members untouched.
    if (record.isEmpty())
        return false;
    // The stored password comes from the user row that authenticate is looking at, so a token also
    // fails for a user who is no longer active.
    return authenticate(database, user, [&](const QString& stored) {
        return sameInConstantTime(tokenRecord(token, stored).toLatin1(), record.toLatin1());
    });
}

QString CUserAdministrator::IssueLoginToken(const QString& user) {
    CDatabase* database = applicationDatabase();
    if (!database || !database->IsOpen())
        return QString();
    // Eight 32-bit numbers from the system's generator are 32 random bytes, written as 64
    // hexadecimal characters.
    quint32 random[8];
    QRandomGenerator::system()->fillRange(random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    try {
        QSqlQuery q = runQuery(database,
                               QStringLiteral("SELECT PASSWD FROM CC_REAL_USER WHERE USERNAME = ? AND STATUS = 'A'"),
                               {user});
        if (!q.next())
            return QString();
        const QString record = tokenRecord(token, q.value(0).toString());
        // The SELECT is closed before the write on the same connection.
        q.finish();
        // MATCHING (CHIAVE) replaces the user's existing row, so a new token ends the one before
        // it, on whichever machine that was remembered.
        runQuery(database, QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)"),
                 {kTokenKey + user, record});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return QString();
    }
    return token;
}

void CUserAdministrator::RevokeLoginToken(const QString& user) {
    CDatabase* database = applicationDatabase();
    if (!database || !database->IsOpen())
        return;
    try {
        runQuery(database, QStringLiteral("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = ?"), {kTokenKey + user});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

bool CUserAdministrator::authenticate(CDatabase* database, const QString& user,
                                      const std::function<bool(const QString&)>& matches) {
    if (!database || !database->IsOpen())
        return false;
    // The clearing comes after the connection check: with no open database the members keep their
    // values, while any later failure has already lost the previous user.
    Reset();
    bool result = false;
    try {
        {
            QSqlQuery q = runQuery(database,
                                   QStringLiteral("SELECT ID, ID_REFERENCE, USER_TYPE, PASSWD FROM CC_REAL_USER "
                                                  "WHERE USERNAME = ? AND STATUS = 'A'"),
                                   {user});
            // Each active row with this name is tried until one matches, so a row whose password
            // differs does not hide a later one.
            while (q.next()) {
                if (!matches(q.value(3).toString()))
                    continue;
                result = true;
                m_strUSERNAME = user;
                m_strUserType = q.value(2).toString();
                m_lIDUSER = q.value(0).isNull() ? -1 : toLong(q.value(0));
                m_lIDREFERENCE = q.value(1).isNull() ? -1 : toLong(q.value(1));
                break;
            }
        }
        // Only a user of type "COL" with a reference has a collaborator row to read. For others
        // the company and site ids stay -1 and the next query is skipped too.
        if (m_strUserType == QLatin1String("COL") && m_lIDREFERENCE > 0) {
            QSqlQuery q = runQuery(database,
                                   QStringLiteral("SELECT IDSOCIETA, IDSEDESOCIETA, NOMESOCIETA, COGNOME, NOME, "
                                                  "RAGIONESOCIALESOCIETA FROM COLLABORATORE_COMPLETO WHERE ID = ?"),
                                   {qlonglong(m_lIDREFERENCE)});
            if (q.next()) {
                m_lIDSOCIETA = toLong(q.value(0));
                m_lIDSEDESOCIETA = toLong(q.value(1));
                m_strNOMESOCIETA = q.value(2).toString();
                m_strSURNAME = q.value(3).toString();
                m_strNAME = q.value(4).toString();
                m_strRAGIONESOCIALESOCIETA = q.value(5).toString();
            }
        }
        // The descending order puts a site with SEDEFATTURAZIONE 1 before one with 0, and the
        // lowest ID decides between equals. A company with no marked site therefore still gets its
        // first one.
        if (m_lIDSOCIETA > 0) {
            QSqlQuery q = runQuery(database,
                                   QStringLiteral("SELECT ID FROM SEDE_SOCIETA WHERE IDSOCIETA = ? "
                                                  "ORDER BY SEDEFATTURAZIONE DESC, ID"),
                                   {qlonglong(m_lIDSOCIETA)});
            if (q.next())
                m_lIDSEDEFATTURAZIONE = toLong(q.value(0));
        }
        // The answer is not used: a PC without a workstation row does not stop the login, and
        // CheckPostazione asks again later. A database error here does make the login fail.
        ReadPostazione(database);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return result;
}

bool CUserAdministrator::ReadPostazione(CDatabase* database) {
    const QString key = CStationKey::Get();
    // An empty key would stand for no particular machine, so it is never searched for.
    if (key.isEmpty())
        return false;
    QSqlQuery q = runQuery(database, QStringLiteral("SELECT ID FROM POSTAZIONE WHERE PRODOTTO = ?"), {key});
    if (!q.next())
        return false;
    m_strIDPOSTAZIONE = q.value(0).toString();
    return true;
}

bool CUserAdministrator::CheckPostazione() {
    CDatabase* database = applicationDatabase();
    if (!database->IsOpen())
        return false;
    try {
        return ReadPostazione(database);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
}

bool CUserAdministrator::ChangeUser(const QString& user, const QString& password, const QString& token) {
    // These copies must cover each member that Reset clears. A member added to Reset needs a copy
    // here and a line in the restoring part below, or a refused change of user would lose it.
    const long idUser = m_lIDUSER, idReference = m_lIDREFERENCE, idSocieta = m_lIDSOCIETA;
    const long idSedeSocieta = m_lIDSEDESOCIETA, idSedeFatturazione = m_lIDSEDEFATTURAZIONE;
    const QString nomeSocieta = m_strNOMESOCIETA, userName = m_strUSERNAME, surname = m_strSURNAME;
    const QString name = m_strNAME, userType = m_strUserType, ragioneSociale = m_strRAGIONESOCIALESOCIETA;
    const QString idPostazione = m_strIDPOSTAZIONE;
    // A typed password takes precedence; the token counts only when the password is empty.
    const bool byToken = password.isEmpty() && !token.isEmpty();
    if (byToken ? CheckLoginToken(user, token) : CheckAuthentication(user, password))
        return true;
    m_lIDUSER = idUser;
    m_lIDREFERENCE = idReference;
    m_lIDSOCIETA = idSocieta;
    m_lIDSEDESOCIETA = idSedeSocieta;
    m_lIDSEDEFATTURAZIONE = idSedeFatturazione;
    m_strNOMESOCIETA = nomeSocieta;
    m_strUSERNAME = userName;
    m_strSURNAME = surname;
    m_strNAME = name;
    m_strUserType = userType;
    m_strRAGIONESOCIALESOCIETA = ragioneSociale;
    m_strIDPOSTAZIONE = idPostazione;
    return false;
}
