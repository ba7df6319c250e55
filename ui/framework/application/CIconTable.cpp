#include "framework/application/CIconTable.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>

namespace {

// The numbers that have a picture in the resource file.
constexpr UINT kIcons[] = {
    11346, // OK button
    11401, // Cancel button
    11369, // further management functions ("Gestioni...")
    6629,  // control panel
    11507, // zoom cursor
    11366, // insert
    11364, // modify
    11377, // show
    11360, // delete
    11355, // refresh
    11372, // print
    11373, // clear the filters
    11393, // search title
    11405, // put into a list
    11398, // take out of a list
    11381, // move up
    11310, // move down
    11311, // move to a position
    11394, // totals
    11358, // save
    11404, // choose a room
};

} // namespace

bool CIconTable::Contains(UINT id) {
    for (UINT known : kIcons) {
        if (known == id)
            return true;
    }
    return false;
}

QString CIconTable::GetPath(UINT id) {
    return Contains(id) ? QStringLiteral(":/DorvoRes/%1.png").arg(id) : QString();
}

QIcon CIconTable::GetIcon(UINT id) {
    // The pictures do not change while the program runs: each is read once and then shared
    // (kept to the end, never destroyed after the application).
    static QMutex lock;
    static auto* const read = new QHash<UINT, QIcon>;
    const QMutexLocker guard(&lock);
    const auto known = read->constFind(id);
    if (known != read->constEnd())
        return *known;
    const QString path = GetPath(id);
    const QIcon icon = path.isEmpty() ? QIcon() : QIcon(path);
    read->insert(id, icon);
    return icon;
}

QPixmap CIconTable::GetPixmap(UINT id, int cx, int cy) {
    const QString path = GetPath(id);
    if (path.isEmpty())
        return QPixmap();
    const QImage image(path);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QCursor CIconTable::GetCursor(UINT id) {
    const QString path = GetPath(id);
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, picture.width() / 2, picture.height() / 2);
}
