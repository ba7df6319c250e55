#pragma once
// The system's settings (table CONFIGURAZIONE, key CHIAVE, value VALORE) as the domain
// objects read them: straight from their own connection, so that they need no application
// around them and see what the settings dialogs stored.
#include <QString>

class CDatabase;

class CConfigReader {
public:
    // The value of the key; empty when the key is missing or there is no open connection.
    // Database errors are thrown as CDBException.
    static QString GetParam(CDatabase* database, const QString& key);
    // The value's leading integer (blanks skipped, optional sign), as the application's
    // configuration reads it; 0 when there is none.
    static int GetParamAsInt(CDatabase* database, const QString& key);
};
