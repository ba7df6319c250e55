#pragma once
// The data folder of an installation: $CORVABIZ_HOME when set, else
// $XDG_DATA_HOME/corvaBiz (~/.local/share/corvaBiz). It holds corvaBiz.ini, db/, log/,
// DBBackup/, foto/, report/ and exchange/ (the data-exchange drivers), made on first start.
// It is its user's only (0700, an existing one closed at start), as is every folder made in it.
// The binaries stay read-only.
#include <QString>

class CDataFolder {
public:
    static QString Path();
    // Makes the folder and its subfolders (0700) and closes an existing data folder to group and
    // others; false with a message when it cannot make them.
    static bool Ensure(QString* error = nullptr);

    static QString IniFile();       // corvaBiz.ini
    static QString DatabaseFolder(); // db/
    static QString LogFolder();      // log/
    static QString BackupFolder();   // DBBackup/
    static QString PhotoFolder();    // foto/
    static QString ReportFolder();   // report/
    static QString FirebirdRoot();   // firebird/ (the embedded engine's root)

    // The folder of the shipped database scripts (share/corvaBiz/database beside the binaries).
    static QString SchemaFolder();
};
