#pragma once
// What the program does before its main window: the data folder, a first configuration
// when there is no corvaBiz.ini (embedded mode, named by "Cfg" of section "Default"), a
// new database when its file is missing (and, for Run, the program's connection).
#include <QString>

class CDatabase;

class CFirstStart {
public:
    // The name of the configuration a first start writes.
    static const QString s_strFirstConfiguration;

    // The data folder, the first configuration and the embedded database of the default
    // configuration when missing; false with a message for the user when it cannot.
    static bool Prepare(QString* error);
    // Prepare, then opens the program's connection (the application administrator's).
    static bool Run(QString* error);

    // The program's connection after Run.
    static CDatabase* Database();

    // The embedded database file of the current configuration (made absolute).
    static QString DatabaseFile();

private:
    static bool WriteFirstIni(QString* error);
};
