#pragma once
// What the program does before its main window: the data folder, a first configuration
// when there is no corvaBiz.ini (embedded mode, named by "Cfg" of section "Default"), a
// new database when its file is missing, and the program's connection.
#include <QString>

class CDatabase;

class CFirstStart {
public:
    // The name of the configuration a first start writes.
    static const QString s_strFirstConfiguration;

    // Prepares and opens the program's connection (the application administrator's);
    // false with a message for the user when it cannot.
    static bool Run(QString* error);

    // The program's connection after Run.
    static CDatabase* Database();

    // The embedded database file of the current configuration (made absolute).
    static QString DatabaseFile();

private:
    static bool WriteFirstIni(QString* error);
};
