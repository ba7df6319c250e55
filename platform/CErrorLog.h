#pragma once
// The last resort for errors nothing else caught: a line in the program's error log in the
// data folder's log/ ("<program>-errori.log", readable by its owner only), so that the cause
// can be found after the user was told.
#include <QString>
#include <exception>

class CErrorLog {
public:
    CErrorLog() = delete;

    // Appends "<date and time> <text>" to the log; the log file's path, empty when it could not
    // be written.
    static QString Write(const QString& text);
    // The log file of this program.
    static QString File();
    // An exception that ends the program (one that left a thread, or main) is logged before the
    // program aborts.
    static void InstallTerminateHandler();
};
