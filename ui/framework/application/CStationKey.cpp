/*
 * Derives a stable key for this workstation from an identity file. Get tries the system's machine
 * id files, or only the file set for testing, and takes the first that yields a key; failing that,
 * it reads or creates an identity in the data folder. All sources pass through FromMachineId,
 * where an empty result means that the source is unusable.
 */
#include "framework/application/CStationKey.h"
#include "platform/CDataFolder.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>

namespace {
QMutex g_mutex;
QString g_file;
} // namespace

QString CStationKey::FromMachineId(const QByteArray& machineId) {
    // The files end with a line break; trimming it keeps the key independent of how the file was
    // written.
    const QByteArray id = machineId.trimmed();
    if (id.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // This text is part of each key: changing it, or the cut to 32 of the 64 hex digits, would
    // give every workstation a new key.
    hash.addData("corvaBiz station key\n");
    hash.addData(id);
    return QString::fromLatin1(hash.result().toHex().left(32).toUpper());
}

QString CStationKey::Get() {
    QStringList files;
    {
        // The lock covers only the copy of the path, so no file is read while it is held.
        QMutexLocker lock(&g_mutex);
        if (!g_file.isEmpty())
            files << g_file;
    }
    if (files.isEmpty())
        files << QStringLiteral("/etc/machine-id") << QStringLiteral("/var/lib/dbus/machine-id");
    for (const QString& path : files) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QString key = FromMachineId(f.read(4096));
            if (!key.isEmpty())
                return key;
        }
    }
    // No identity of the machine: the data folder's own, made once.
    const QString own = DataFolderIdFile();
    // The first round may only create the file; the second reads it back. The key thus comes from
    // what is on disk, whichever process wrote it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile f(own);
        if (f.open(QIODevice::ReadOnly)) {
            const QString key = FromMachineId(f.read(4096));
            if (!key.isEmpty())
                return key;
            f.close();
            QFile::remove(own); // empty or cut short: made again
        }
        if (!CDataFolder::Ensure())
            return QString();
        quint32 random[4];
        QRandomGenerator::system()->fillRange(random);
        // Four 32-bit numbers are 16 bytes, so 32 hex digits and a line break.
        const QByteArray id = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex() + '\n';
        QFile made(own);
        // Another process that made it first wins: its identity is read back.
        if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // A partly written identity is removed, so that a later read does not take it for a
            // whole one.
            const bool written = made.write(id) == id.size() && made.flush();
            made.close();
            if (!written)
                QFile::remove(own);
        }
    }
    return QString();
}

QString CStationKey::DataFolderIdFile() {
    return QDir(CDataFolder::Path()).filePath(QStringLiteral("postazione.id"));
}

void CStationKey::SetMachineIdFileForTesting(const QString& path) {
    QMutexLocker lock(&g_mutex);
    g_file = path;
}
