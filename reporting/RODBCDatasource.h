#pragma once
// The data source of a report over the program's database. A template cannot choose the
// database or the credentials: the only connection text it may give is the one of the
// current configuration (what callers pass as the report parameter "p_dsn"), which opens
// the configuration's database with its stored credentials; any other text is refused.
#include "platform/CDatabase.h"
#include "reporting/IDatasource.h"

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
};
