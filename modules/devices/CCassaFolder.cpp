/*
 * Turns a workstation name into a folder under the data folder, through SafeName, Path and Ensure
 * in turn.
 */
#include "devices/CCassaFolder.h"
#include "platform/CDataFolder.h"
#include <QDir>

QString CCassaFolder::SafeName(const QString& postazione) {
    QString name;
    name.reserve(postazione.size());
    for (QChar c : postazione) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                          u == '_' || u == '.';
        name += keep ? c : QChar('_');
    }
    // An empty name becomes "_" and ".." becomes "_..", so the result cannot lead to the parent
    // folder.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    return name;
}

QString CCassaFolder::Path(const QString& postazione) {
    return QDir(CDataFolder::Path()).filePath(QStringLiteral("cassa/") + SafeName(postazione));
}

QString CCassaFolder::Ensure(const QString& postazione) {
    const QString path = Path(postazione);
    // mkpath also makes missing parents and succeeds when the folder already exists.
    return QDir().mkpath(path) ? path : QString();
}
