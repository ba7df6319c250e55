#include "framework/application/CUserAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CStationKey.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "prodb/CPasswordHash.h"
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
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    return q;
}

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
    if (!database || !database->IsOpen())
        return false;
    Reset();
    bool result = false;
    try {
        {
            QSqlQuery q = runQuery(database,
                                   QStringLiteral("SELECT ID, ID_REFERENCE, USER_TYPE, PASSWD FROM CC_REAL_USER "
                                                  "WHERE USERNAME = ? AND STATUS = 'A'"),
                                   {user});
            while (q.next()) {
                if (!CPasswordHash::Verify(password, q.value(3).toString()))
                    continue;
                result = true;
                m_strUSERNAME = user;
                m_strUserType = q.value(2).toString();
                m_lIDUSER = q.value(0).isNull() ? -1 : toLong(q.value(0));
                m_lIDREFERENCE = q.value(1).isNull() ? -1 : toLong(q.value(1));
                break;
            }
        }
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
        if (m_lIDSOCIETA > 0) {
            QSqlQuery q = runQuery(database,
                                   QStringLiteral("SELECT ID FROM SEDE_SOCIETA WHERE IDSOCIETA = ? "
                                                  "ORDER BY SEDEFATTURAZIONE DESC, ID"),
                                   {qlonglong(m_lIDSOCIETA)});
            if (q.next())
                m_lIDSEDEFATTURAZIONE = toLong(q.value(0));
        }
        ReadPostazione(database);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return result;
}

bool CUserAdministrator::ReadPostazione(CDatabase* database) {
    const QString key = CStationKey::Get();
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
