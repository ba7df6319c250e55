#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop logout, `timeout`, Ctrl+C in the terminal, the
// terminal closed) end the program
// through its event loop: every running loop, modal ones included, returns and the program's
// main goes on to its orderly end (windows, connection, embedded engine).
//
// The database client library takes both signals for itself when it first attaches a database
// (and then keeps the program running): Install takes them back at once when called again
// (after a connection opened) and, in any case, within a second.
class CTerminationSignals {
public:
    CTerminationSignals() = delete;

    // Call on the GUI thread once the application object exists; again to take the signals
    // back at once.
    static void Install();
    // The signal that came; 0 while none came.
    static int Received();

    // While held (the program's start-up, when a new database must not be cut short), both
    // signals wait on the calling thread; Release takes them back (Install) and lets one that
    // came meanwhile arrive. Threads started while held (the database engine's) never receive
    // them, so they always reach the program's own handler.
    static void Hold();
    static void Release();
    // The signal that came or waits while held; 0 when none. Long start-up work asks it
    // between steps, to stop at once (leaving nothing half made).
    static int Pending();
};
