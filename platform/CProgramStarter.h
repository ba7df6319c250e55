#pragma once
// Starting another program of the system (a side program beside the main one): detached, from
// an argument list, never through a shell, and only from the folder of the system's programs.
// The walk driver and the tests put a handler in its place that records the start.
#include <QString>
#include <QStringList>
#include <functional>

class CProgramStarter {
public:
    using Handler = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;

    // Starts `program` (a full path) detached, in `folder`; false when it cannot be started.
    static bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder);
    // Installs a handler in place of the start; returns the previous (empty: the real start).
    static Handler SetHandler(Handler handler);

    // The folder of the system's programs: the running program's own, unless a test named
    // another (empty: back to the program's own).
    static QString ProgramFolder();
    static void SetProgramFolder(const QString& folder);
};
