#pragma once
// A connection a report template declares, under its name, with the connection text the
// template gives.
#include <QString>

class IRecordset;

class IDatasource {
public:
    virtual ~IDatasource() = default;

    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;
    // A data set on this connection opened on the statement, whether the open succeeded or
    // not (the caller asks IsOpen); the caller owns it.
    virtual IRecordset* Execute(const char* sql) = 0;
    // A data set on this connection, not opened; the caller owns it.
    virtual IRecordset* CreateRecordset() = 0;

    QString m_strName;
    QString m_strConnect;
};
