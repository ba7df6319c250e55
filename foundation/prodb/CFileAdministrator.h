#pragma once
// Files such as photos copied into an archive folder under generated names, and removed again.
#include <QString>

class CFileAdministrator {
public:
    virtual ~CFileAdministrator();

    // Deletes folder/name when it exists. True when the file is gone (or never was); false
    // for an empty name, a name that is not a bare file name, or a failed deletion.
    static bool RemoveFile(QString folder, QString name);
    // The name (without folder) under which `source` is archived: prefix_KEY.ext, and with
    // `unique` the first free prefix_KEY-n.ext when that exists.
    static QString GetFileName(QString folder, const QString& prefix, const QString& key,
                               const QString& source, bool unique);
    // Copies `source` into the folder under GetFileName(..., !overwrite), replacing a file of
    // that name; `archivedName` receives the name on success and is empty otherwise.
    static bool ArchiveFile(QString folder, QString prefix, QString key, QString source,
                            QString& archivedName, bool overwrite);

protected:
    CFileAdministrator() = default;

private:
    // The folder with a trailing '/', unless it is empty or already ends with a separator.
    static QString WithSeparator(const QString& folder);
};
