#pragma once
// What the program does before its main window: the data folder, a first configuration
// when there is no corvaBiz.ini (embedded mode, named by "Cfg" of section "Default"), a
// new database when its file is missing (and, for Run, the program's connection).
//
// A new database is never made under its final name: it is copied from the empty database
// made at build time (corvaBiz-vuoto.fdb beside the schema scripts), or built from the schema
// scripts where that is missing, into "<name>.part" (mode 0600 from its first byte), and
// renamed only when whole. A ".part" left by a start that was killed is removed by the next,
// which makes the database again. The progress hears the work done and stops it by answering
// false (a signal came): nothing is left behind then.
#include "platform/CDatabaseBuilder.h"

#include <QString>

class CDatabase;

class CFirstStart {
public:
    // The name of the configuration a first start writes.
    static const QString s_strFirstConfiguration;

    // The data folder, the first configuration, the engine prepared and what interrupted work
    // left finished or undone, then the embedded database of the default configuration when
    // missing; false with a message for the user when it cannot (an empty message when the
    // user has already been told).
    static bool Prepare(QString* error, const CDatabaseBuilder::Progress& progress = {});
    // Prepare, then opens the program's connection (the application administrator's).
    static bool Run(QString* error);

    // The empty database that a first start copies.
    static QString PrebuiltDatabase();
    // Makes the database file `path` (absent): copied or built, then renamed into place.
    static bool MakeDatabase(const QString& path, QString* error, const CDatabaseBuilder::Progress& progress = {});

    // The program's connection after Run.
    static CDatabase* Database();

    // The embedded database file of the current configuration (made absolute).
    static QString DatabaseFile();

private:
    static bool WriteFirstIni(QString* error);
};
