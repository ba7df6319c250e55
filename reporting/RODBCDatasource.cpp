/*
 * Connects a report's data source to the configured database and hands out record sets whose reads
 * can share one snapshot transaction. The sets hold that transaction and the source refers to it
 * weakly, so it ends with its last holder, or earlier when the source is closed or destroyed.
 * Database errors while opening are shown in a message box and reach the caller as false or as a
 * closed set.
 */
#include "reporting/RODBCDatasource.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CRecordsetStatement.h"
#include "platform/MessageBox.h"
#include "reporting/RODBCRecordset.h"

RODBCDatasource::RODBCDatasource() = default;

RODBCDatasource::~RODBCDatasource() {
    EndReading();
    CDatabase::Close();
}

std::shared_ptr<CSharedReadTransaction> RODBCDatasource::BeginReading() {
    std::shared_ptr<CSharedReadTransaction> reading = m_pReading.lock();
    if (!reading) {
        reading = CRecordsetStatement::beginShared(Connection());
        // Only the weak reference is stored; the returned pointer keeps the transaction alive, so
        // a set has to hold it for as long as it reads.
        m_pReading = reading;
    }
    return reading;
}

void RODBCDatasource::EndReading() {
    // The cursors of sets still open end with it, before the connection closes.
    if (std::shared_ptr<CSharedReadTransaction> reading = m_pReading.lock())
        CRecordsetStatement::endShared(*reading);
    m_pReading.reset();
}

bool RODBCDatasource::Open() {
    try {
        CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
        const QString own = connection->GetDefaultDSNString(QString());
        // Two empty texts are equal too, hence the separate tests: a missing connection text does
        // not match a missing configuration.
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
    EndReading();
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
