#pragma once
// Sends the pictures of the source folder (jpg, jpeg, gif, png; names in lower case) that the
// exchange page's folder lacks or holds with another MD5 digest. Every file is tried; the run
// fails when the list or any upload failed (an upload succeeds only with status 200).
#include "exchange/sync/CDorvoHttpSync.h"

class CDorvoHttpUpload : public CDorvoHttpSync {
    DECLARE_DYNAMIC(CDorvoHttpUpload)
public:
    bool Run() override;

protected:
    bool MakeLocalFileList();
    bool ReadHttpFilesList(const QString& listPath);
    // Sends the file at `localPath` under the name `fileName`.
    bool UploadHttpFile(const QString& localPath, const QString& fileName);

    // The lower-case name of each picture: its path.
    QMap<QString, QString> m_mapPaths;
};
