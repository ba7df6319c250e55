#pragma once
// Brings the destination folder up to date with the exchange page's folder: the files the
// page lists that are missing locally or whose MD5 digest differs are downloaded. Every file
// is tried; the run fails when the list or any file failed.
#include "exchange/sync/CDorvoHttpSync.h"

class CDorvoHttpDownload : public CDorvoHttpSync {
    DECLARE_DYNAMIC(CDorvoHttpDownload)
public:
    bool Run() override;

protected:
    bool ReadHttpFilesList(const QString& listPath);
    bool MakeDownloadFileList();
    bool DownloadHttpFile(const QString& name);
};
