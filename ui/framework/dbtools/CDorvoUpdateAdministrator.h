#pragma once
// The update check: asks the update server (the installer value "URLUpdateInfo", HTTPS
// only) whether there is something for this installation, shows the reply's messages and
// takes its files. A file is used only when its SHA-256 is listed in the manifest that its
// "update" element names, and the manifest's Ed25519 signature (manifest address + ".sig")
// verifies with the machine setting SOFTWARE\Helmark\Update "PublicKey". A verified
// database patch is applied; anything else, the update program included, is saved in the
// documents folder and never run: installing the program is the package manager's job.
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
    bool Process_File(const QString& url, const QString& action, const QString& manifest);

private:
    // The verified digests of a manifest; empty with `why` set when it cannot be trusted.
    QStringList VerifiedDigests(const QString& manifest, QString& why);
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
