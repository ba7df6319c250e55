/*
 * Checks the resolved program file first, then each folder from its own up to "/", and returns the
 * reason for the first refusal, or an empty string. Entries are read without following links, so a
 * link in the path fails the file or folder test.
 */
#include "exchange/driver/CTrustedProgram.h"
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

QString CTrustedProgram::Why(const QString& exefile, const QString& real, uid_t user, const EntryReader& read) {
    const auto entry = [&](const QString& path, struct stat& info) {
        const QByteArray name = QFile::encodeName(path);
        return read ? read(name, info) : ::lstat(name.constData(), &info) == 0;
    };
    struct stat st {};
    if (real.isEmpty() || !entry(real, st) || !S_ISREG(st.st_mode) ||
        ::access(QFile::encodeName(real).constData(), X_OK) != 0)
        return QStringLiteral("il programma %1 non esiste o non è un file eseguibile.").arg(exefile);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("il programma %1 è modificabile dal gruppo o da altri utenti.").arg(exefile);
    if (st.st_uid != 0 && st.st_uid != user)
        return QStringLiteral("il programma %1 appartiene a un altro utente.").arg(exefile);
    // `real` must be absolute: the walk ends only at "/", which is itself checked before the loop
    // is left.
    for (QString folder = QFileInfo(real).path();; folder = QFileInfo(folder).path()) {
        struct stat f {};
        if (!entry(folder, f) || !S_ISDIR(f.st_mode))
            return QStringLiteral("la cartella %1 del programma %2 non è leggibile o è un collegamento.")
                .arg(folder, exefile);
        if (f.st_uid != 0 && f.st_uid != user)
            return QStringLiteral("la cartella %1 del programma %2 appartiene a un altro utente.")
                .arg(folder, exefile);
        // A root-owned folder with mode 1777 passes; mode 0775 is refused, and so is 1777 under
        // the user's own ownership.
        if ((f.st_mode & (S_IWGRP | S_IWOTH)) && !(f.st_uid == 0 && (f.st_mode & S_ISVTX)))
            return QStringLiteral(
                       "la cartella %1 del programma %2 è modificabile dal gruppo o da altri utenti.")
                .arg(folder, exefile);
        if (folder == QLatin1String("/"))
            break;
    }
    return QString();
}
