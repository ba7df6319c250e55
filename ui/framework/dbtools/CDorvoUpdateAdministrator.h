#pragma once
// The update check: asks the update server (the installer value "URLUpdateInfo", HTTPS
// only) whether there is something for this installation, shows the reply's messages and
// takes its files. A file is used only when its SHA-256 is listed in the manifest that its
// "update" element names, and the manifest's Ed25519 signature (manifest address + ".sig")
// verifies with the machine setting SOFTWARE\Helmark\Update "PublicKey". A verified
// database patch is applied; anything else, the update program included, is saved in the
// documents folder and never run: installing the program is the package manager's job.
//
// The manifest holds sha256sum lines ("<digest>  <name>"); a line may end with the action
// and the target version the file is signed for ("<digest>  <name>  action=patchdb
// version=1.0.20.0"). The reply's "action" (and "version", when the reply gives one) must be
// the ones signed with the file's digest: a database patch archive is used only from a line
// that names the action "patchdb" and its target version, and it is applied only while the
// database is below that version, once (CDbPatcherAdministrator::PatchDBFromUpdate). A plain
// line serves the files that are only saved.
#include <QList>
#include <QString>
#include <QStringList>

namespace xercesc_3_2 {
class DOMElement;
}

class CDorvoUpdateAdministrator {
public:
    CDorvoUpdateAdministrator();
    virtual ~CDorvoUpdateAdministrator();
    CDorvoUpdateAdministrator(const CDorvoUpdateAdministrator&) = delete;
    CDorvoUpdateAdministrator& operator=(const CDorvoUpdateAdministrator&) = delete;

    // The description was downloaded.
    bool GetUpdateInfo();
    // The description was read and every "update" element processed successfully.
    bool Run();
    const QString& GetStatusString() const { return m_strStatus; }

    // The request's address (update address and query), as it is sent.
    QString RequestUrl() const;
    // Where the files that are kept are saved (the documents folder).
    static QString DownloadFolder();
    // The largest reply and manifest taken.
    static constexpr qint64 kMaxDescription = 1 << 20;

protected:
    bool DOMElement_dorvoupdate(xercesc_3_2::DOMElement* root);
    bool DOMElement_update(xercesc_3_2::DOMElement* element);
    bool DOMElement_file(xercesc_3_2::DOMElement* element, const QString& manifest);
    QString DOMElement_message(xercesc_3_2::DOMElement* element, unsigned int& type);
    bool Process_File(const QString& url, const QString& action, const QString& manifest,
                      const QString& version = QString());

private:
    // A file as a verified manifest lists it: its digest and, when the line names them, the
    // action and the target version signed with it.
    struct SignedFile {
        QString digest;
        QString action;
        QString version;
    };
    // The files of a verified manifest; empty with `why` set when it cannot be trusted.
    QList<SignedFile> VerifiedFiles(const QString& manifest, QString& why);
    // True when the reply's action and version are the ones signed for the file.
    static bool SignedFor(const SignedFile& file, const QString& action, const QString& version);
    bool FromUpdateHost(const QString& url) const;
    static QString SafeFileName(const QString& url);
    static QString SaveWithoutOverwriting(const QString& file, const QString& name);

    QString m_strStatus;
    QString m_strUpdateAddress;
    QString m_strProductName;
    QString m_strProductVersion;
    QString m_strDescriptionFile;
    QString m_strStationKey;
    QString m_strInstallDate;
    QStringList m_companies;
};
