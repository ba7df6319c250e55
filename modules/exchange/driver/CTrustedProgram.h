#pragma once
// Which programs a transfer's command may run: the file and every folder above it belong to root
// or to this user, and neither group nor others may write them (a folder owned by root with the
// sticky bit excepted, like /tmp).
#include <QString>
#include <functional>
#include <sys/stat.h>

class CTrustedProgram {
public:
    // What the check reads of an entry without following a link: true with `info` filled, false
    // when it cannot be read. The file system's lstat unless a caller gives its own.
    using EntryReader = std::function<bool(const QByteArray& path, struct stat& info)>;

    // Why the program at `real` (a resolved path, `exefile` as the driver named it) may not run
    // for the user `user`; empty when it may.
    static QString Why(const QString& exefile, const QString& real, uid_t user, const EntryReader& read = {});
};
