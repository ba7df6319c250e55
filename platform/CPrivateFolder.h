#pragma once
// What a program of the system keeps to its user alone: the files and folders it makes, and
// the folder of its sockets and instance locks. Plain Qt Core and POSIX, so that the programs
// that link no library of the system's (the keyboard) compile it in.
#include <QString>
#include <sys/stat.h>

class CPrivateFolder {
public:
    // Once at the start of every program of the system (and of every test program): the
    // process's file-mode mask becomes 077, so that every file and folder it makes, the engine's
    // and the tools' it starts included, is readable by its user only.
    static void RestrictNewFiles();

    // Makes `path` (and its missing parents) with mode 0700 when missing, and accepts it only
    // when it is a folder (no link), owned by this user and closed to group and others. False,
    // with the reason in `error`, otherwise: such a folder is refused, never used nor changed.
    static bool Ensure(const QString& path, QString* error = nullptr);

    // The folder of the user's sockets and instance locks: "$XDG_RUNTIME_DIR/corvaBiz" where the
    // runtime folder is the user's own and private, else "$XDG_CACHE_HOME/corvaBiz/run"
    // ("~/.cache/corvaBiz/run"), never a shared folder. Made by Ensure; empty, with the reason in
    // `error`, when it is refused.
    static QString Runtime(QString* error = nullptr);

    // True when `file` is missing or is a regular file (no link) of this user: a lock file
    // that is not is neither taken nor believed.
    static bool IsOwnOrMissing(const QString& file);

    // The decisions the calls above take on what lstat read of an entry, `user` being this
    // process's user: a folder of the user that group and others may not enter; a regular file
    // of the user.
    static bool IsPrivateFolder(const struct stat& info, uid_t user);
    static bool IsOwnFile(const struct stat& info, uid_t user);
};
