#include "framework/application/CStationKey.h"
#include <QCryptographicHash>
#include <QFile>
#include <QMutex>

namespace {
QMutex g_mutex;
QString g_file;
} // namespace

QString CStationKey::FromMachineId(const QByteArray& machineId) {
    const QByteArray id = machineId.trimmed();
    if (id.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("corvaBiz station key\n");
    hash.addData(id);
    return QString::fromLatin1(hash.result().toHex().left(32).toUpper());
}

QString CStationKey::Get() {
    QStringList files;
    {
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
    return QString();
}

void CStationKey::SetMachineIdFileForTesting(const QString& path) {
    QMutexLocker lock(&g_mutex);
    g_file = path;
}
