#include "reporting/RODBCDatasource.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "reporting/RODBCRecordset.h"

RODBCDatasource::RODBCDatasource() = default;

RODBCDatasource::~RODBCDatasource() {
    CDatabase::Close();
}

bool RODBCDatasource::Open() {
    try {
        CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
        const QString own = connection->GetDefaultDSNString(QString());
        if (!m_strConnect.isEmpty() && !own.isEmpty() && m_strConnect == own &&
            connection->ConnectDatabase(*this, QString()) && CDatabase::IsOpen())
            return true;
        AfxMessageBox(QStringLiteral("Impossibile stabilire la connessione al datasource ") + m_strName);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError);
    }
    return false;
}

bool RODBCDatasource::IsOpen() const {
    return CDatabase::IsOpen();
}

bool RODBCDatasource::Close() {
    CDatabase::Close();
    return true;
}

IRecordset* RODBCDatasource::Execute(const char* sql) {
    auto* set = new RODBCRecordset(this);
    try {
        set->Open(sql);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError); // the caller finds the set closed
    }
    return set;
}

IRecordset* RODBCDatasource::CreateRecordset() {
    return new RODBCRecordset(this);
}
