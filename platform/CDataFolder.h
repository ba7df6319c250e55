#pragma once
// The data folder of an installation: $CORVABIZ_HOME when set, else
// $XDG_DATA_HOME/corvaBiz (~/.local/share/corvaBiz). It holds corvaBiz.ini, db/, log/,
// DBBackup/, foto/, report/ and exchange/ (the data-exchange drivers), made on first start.
// The binaries stay read-only.
#include <QString>

class CDataFolder {
public:
    static QString Path();
    // Makes the folder and its subfolders; false with a message when it cannot.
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
