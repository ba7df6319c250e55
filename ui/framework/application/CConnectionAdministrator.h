#pragma once
// The one database connection of the program, opened from a named configuration of
// corvaBiz.ini by its mode: "embedded" opens the database file (a relative "database" is
// taken in the data folder) inside this process, "client" and "server" reach the server
// named by "dbhost" ("host" or "host/port") with the path "database". The section's
// "ConnectString" supplies the connection keys the section does not (ROLE, UID, PWD, DBNAME).
//
// The database password never leaves the configuration as text: connections are opened
// from the values themselves, and the connection text of a configuration
// (GetDefaultDSNString, what reports receive) carries no "PWD=".
#include "platform/CDatabase.h"
#include "platform/CObject.h"
#include <QString>

class CRegistryAdministrator;

class CConnectionAdministrator : public CObject {
    DECLARE_DYNAMIC(CConnectionAdministrator)
    friend class CApplicationAdministrator;

public:
    ~CConnectionAdministrator() override;
    virtual void Delete();

    CDatabase* GetDatabase() { return &m_database; }

    // Open the program's connection, or `db`, on a configuration (empty: the current one).
    // A failed open throws CDBException with the engine's message; so does a configuration
    // that is not in the ini file.
    bool Connect(const QString& configName);
    bool Disconnect();

    // After the first message of a lost connection (the server stopped or restarted), at the
    // next turn of the event loop: the program's connection attaches again with the same
    // configuration (the user, workstation and settings stay); while the server does not
    // answer the user is asked "Riprovare?", and "No" closes the program as "Esci" does.
    // Connect installs it in a program with windows; returns false when the user chose to close.
    bool ReattachOrClose();
    bool ConnectDatabase(CDatabase& db, const QString& configName);
    bool ConnectDatabaseEx(CDatabase& db, const QString& connect, const QString& user,
                           const QString& password, const QString& host, const QString& database,
                           const QString& client);

    // The connection text of a configuration, without the password; empty when the
    // configuration is not in the ini file.
    QString GetDefaultDSNString(const QString& configName);
    // The connection text of these values ("PWD=" included when a password is given: never
    // log it or pass it on).
    static QString GetDSNString(const QString& connect, const QString& user, const QString& password,
                                const QString& host, const QString& database, const QString& client);

    // The connection parameters of these values, as GetDSNString would name them.
    static CDatabaseParams MakeParams(const QString& connect, const QString& user, const QString& password,
                                      const QString& host, const QString& database);

    // The name of the Firebird client library looked for in a configuration's "RootDirectory".
    static const QString s_strClientLibrary;

protected:
    explicit CConnectionAdministrator(CRegistryAdministrator& registry);

private:
    struct Configuration {
        QString connect, user, password, host, database, client;
    };
    // The configuration's values as they are sent; false when the section does not exist.
    bool ReadConfiguration(const QString& configName, Configuration& c);

    CRegistryAdministrator& m_registry;
    CDatabase m_database;
    bool m_reattaching = false;
};
