#pragma once
// What the program does before its main window: the data folder, a first configuration
// when there is no corvaBiz.ini (section "Default", embedded mode), a new database when
// its file is missing, and the connection.
#include "platform/CDatabase.h"
#include <QString>

class CFirstStart {
public:
    // Prepares and opens `db`; false with a message for the user when it cannot.
    static bool Run(CDatabase& db, QString* error);

    // The embedded database file of the "Default" configuration (made absolute).
    static QString DatabaseFile();

private:
    static bool WriteDefaultIni(QString* error);
};
