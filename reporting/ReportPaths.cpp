/*
 * Finds the folder of the report templates and joins a template's name to it, refusing a path that
 * leaves the folder. JoinChecked applies the same test twice: to the cleaned text of the path,
 * then, when something exists there, to the real locations with links resolved. An empty string is
 * its only sign of refusal, so a caller has to test for it.
 */
#include "reporting/ReportPaths.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The slash takes part in the comparison: "/data/report" holds "/data/report/a.xml" but neither
// "/data/report2/a.xml" nor itself.
bool inside(const QString& root, const QString& path) {
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

namespace ReportPaths {

QString ReportFolder() {
    QString folder;
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Report Path"), folder);
    folder = folder.trimmed();
    if (folder.isEmpty())
        folder = CDataFolder::ReportFolder();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}

QString JoinChecked(const QString& folder, const QString& name) {
    QString file = name.trimmed();
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + file);
    if (!inside(root, path))
        return QString();
    // A link (the file or a folder on the way) leading out of the report folder.
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is missing; isSymLink() brings that
    // case in too, and its empty canonical path then refuses it.
    if (info.exists() || info.isSymLink()) {
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        const QString realPath = info.canonicalFilePath();
        if (realRoot.isEmpty() || realPath.isEmpty() || !inside(realRoot, realPath))
            return QString();
    }
    return path;
}

} // namespace ReportPaths
