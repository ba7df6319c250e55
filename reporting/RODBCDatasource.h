#pragma once
// The data source of a report over the program's database. A template cannot choose the
// database or the credentials: the only connection text it may give is the one of the
// current configuration (what callers pass as the report parameter "p_dsn"), which opens
// the configuration's database with its stored credentials; any other text is refused.
//
// A print reads only: the sets of the report read in a read-only snapshot transaction on
// this connection, begun when a set opens while none is open and ended when the last open
// set closes (sets open together read one snapshot).
#include "platform/CDatabase.h"
#include "reporting/IDatasource.h"
#include <memory>

struct CSharedReadTransaction;

class RODBCDatasource : public CDatabase, public IDatasource {
public:
    RODBCDatasource();
    ~RODBCDatasource() override;

    // Connects; on failure shows "Impossibile stabilire la connessione al datasource " and
    // the name (or the database's error text) and answers false.
    bool Open() override;
    bool IsOpen() const override;
    bool Close() override;
    IRecordset* Execute(const char* sql) override;
    IRecordset* CreateRecordset() override;

    // The read-only snapshot the sets read in, begun when no open set holds one; it ends
    // with its last holder. Throws CDBException when the engine refuses it.
    std::shared_ptr<CSharedReadTransaction> BeginReading();

private:
    void EndReading();

    std::weak_ptr<CSharedReadTransaction> m_pReading;
};
