#include "prodb/CFileAdministrator.h"

#include <QFile>
#include <QFileInfo>

CFileAdministrator::~CFileAdministrator() = default;

QString CFileAdministrator::WithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

bool CFileAdministrator::RemoveFile(QString folder, QString name) {
    if (name.isEmpty())
        return false;
    // Only a file of the archive folder itself: a name with a path in it could reach
    // any file of the user.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QString path = WithSeparator(folder) + name;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(path);
}

QString CFileAdministrator::GetFileName(QString folder, const QString& prefix, const QString& key,
                                        const QString& source, bool unique) {
    folder = WithSeparator(folder);
    // The extension of the file name itself: a '.' in a folder name does not count.
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);

    QString cleanKey = key.toUpper();
    for (QChar& c : cleanKey) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (!digit && !letter)
            c = QLatin1Char('_');
    }

    QString name = QStringLiteral("%1_%2.%3").arg(prefix, cleanKey, extension);
    if (unique) {
        for (int n = 1; QFileInfo::exists(folder + name); ++n)
            name = QStringLiteral("%1_%2-%3.%4").arg(prefix, cleanKey).arg(n).arg(extension);
    }
    return name;
}

bool CFileAdministrator::ArchiveFile(QString folder, QString prefix, QString key, QString source,
                                     QString& archivedName, bool overwrite) {
    archivedName.clear();
    const QFileInfo sourceInfo(source);
    if (source.isEmpty() || !sourceInfo.isFile())
        return false;
    folder = WithSeparator(folder);
    const QString name = GetFileName(folder, prefix, key, source, !overwrite);
    const QString target = folder + name;

    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath()) {
        // The source is already the archived file: copying it onto itself would destroy it.
        archivedName = name;
        return true;
    }

    // Copy beside the target first, so that a failed copy leaves an existing file whole.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        QFile::remove(partial);
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        return false;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    archivedName = name;
    return true;
}
