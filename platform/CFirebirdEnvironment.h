#pragma once
// The embedded engine's own Firebird root. The program points the client library at it
// (FIREBIRD, FIREBIRD_LOCK) before its first connection:
//  - firebird.conf with ServerMode = Super: one process at a time opens an embedded
//    database file (the engine keeps it exclusively, and its page cache with it), which
//    keeps a file whole when a writer is killed; a tool (gbak, gfix, isql-fb) works on the
//    program's own database only while the program is detached from it. UdfAccess is
//    restricted to the folder of the system's server functions;
//  - the installed engine's plugins and messages linked in, its character sets copied
//    (they do not load through a link);
//  - one lock folder shared by every process of the installation.
#include <QByteArray>
#include <QString>

class CFirebirdEnvironment {
public:
    // Makes the root (idempotent) and points this process at it. udfFolder: where the
    // server-functions library lies; settings: further lines of its firebird.conf (none for
    // the program). Returns false with a message when it cannot.
    static bool Prepare(const QString& root, const QString& udfFolder, QString* error = nullptr,
                        const QByteArray& settings = QByteArray());

    // Before a connection: when the process has no Firebird root yet (neither prepared nor
    // FIREBIRD set), prepares the data folder's one with the program's folder for UDFs.
    static void EnsurePrepared();

    // Shuts the engine of this process down (an embedded database's pages written, its files
    // closed), waiting at most `timeoutMs`; for the end of a program, after its connections
    // closed. False when the engine reported a failure.
    static bool ShutdownEngine(unsigned timeoutMs = 5000);

    // The engine maps its lock files (in FIREBIRD_LOCK) into memory and writes them without
    // checking the disk: a page of them that finds no room on the disk ends the process by
    // SIGBUS. Before an attachment on this station: the message for the user when the lock
    // folder has less than kEngineRoom free (the attachment must not be tried), else empty.
    static QString AttachRoomShortage();
    static constexpr qint64 kEngineRoom = 16 * 1024 * 1024;
    // Gives every page of the engine's lock files of this user its room on the disk now, so
    // that a disk filled meanwhile by another writer cannot end the process while the engine
    // works with them.
    static void ReserveLockFiles();

    // The folder of the installed Firebird 3 engine (plugins, intl, firebird.msg).
    static QString InstalledEngineFolder();
};
