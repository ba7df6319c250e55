#pragma once
// The data source of a report built for an automation client: every data set's statement,
// with its bound values, goes to the client, which runs it on its own connection and sends
// the typed rows back (DorvoPrintProtocol). A set reads forward, a batch of rows at a time.
#include "reporting/IDatasource.h"
#include <QPointer>

class CDorvoPrintConnection;

class CRemoteDatasource : public IDatasource {
public:
    explicit CRemoteDatasource(CDorvoPrintConnection* connection);
    // Ends the layout's reads on the client.
    ~CRemoteDatasource() override;

    bool Open() override;
    bool IsOpen() const override;
    bool Close() override;
    IRecordset* Execute(const char* sql) override;
    IRecordset* CreateRecordset() override;

private:
    QPointer<CDorvoPrintConnection> m_pConnection;
    bool m_bOpen = false;
};
