#pragma once
// What the two folder synchronisations over the exchange page share: the page's list of
// files ("list.xml": elements "file" with "name", "size", "mtime", "md5"), fetched with the
// login in percent-encoded query parts, and the file requests. A request the server refuses
// (a plain text or HTML reply, or a status other than 200) logs the server's text and leaves
// the local file as it was; so does a reply beyond the download limit of the configuration.
#include "exchange/core/CDorvoImport.h"
#include "exchange/driver/CExchangeHttpTransfer.h"
#include <QMap>
#include <QString>
#include <functional>

class CDorvoHttpSync : public CDorvoImport {
    DECLARE_DYNAMIC(CDorvoHttpSync)
public:
    static constexpr const char* kUserAgent = "Helmark corvaBiz Dorvo/1.0";

protected:
    // The list's path: "list.xml" in the destination folder (or the working folder).
    QString ListPath() const;
    // Warns, once a run, that the login travels unencrypted over "http://".
    void WarnUnencrypted();
    // GET of the page with the login and `parts` into `localPath`; `name` names the request in
    // the lines. False, with lines, when it failed or the server refused it.
    bool GetIntoFile(const QString& name, const QString& localPath, const CExchangeHttpTransfer::QueryParts& parts);
    bool DownloadHttpFilesList(const QString& listPath);
    // Parses the list and hands each "file" element's attributes (name, mtime, size, md5)
    // to `entry`; false when the list is not well formed, declares a document type, or the
    // run was stopped.
    bool ReadList(const QString& listPath,
                  const std::function<void(const QString& name, const QString& mtime, const QString& size,
                                           const QString& md5)>& entry,
                  const QString& detailsIndent);
    // A name of the server's list that can be joined to a folder: not empty, no "/", "\" or "..".
    static bool IsPlainName(const QString& name);

    QMap<QString, QString> m_mapFiles;

private:
    bool m_bWarned = false;
};
