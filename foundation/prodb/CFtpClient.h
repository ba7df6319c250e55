#pragma once
// Sends and fetches files over FTP (passive mode, binary transfers) for the data exchange.
// The user name and password go to the server only: never into a URL, a log or an error text.
#include <QString>
#include <QStringList>

class CFtpClient {
public:
    CFtpClient();
    virtual ~CFtpClient();
    CFtpClient(const CFtpClient&) = delete;
    CFtpClient& operator=(const CFtpClient&) = delete;

    // The server: a host name or address, optionally with ":port".
    void SetServer(const QString& server) { m_strServer = server; }
    void SetUsername(const QString& username) { m_strUsername = username; }
    void SetPassword(const QString& password) { m_strPassword = password; }
    // The error text of the last failure.
    const QString& GetLastError() const { return m_strLastError; }

    // Connects and logs in; false with the last error set when that fails.
    bool Open();
    bool Close();
    // Downloads `remote` into `local`, replacing it; an existing local file stays whole when
    // the download fails.
    bool GetFile(const QString& local, const QString& remote);
    // Uploads `local` as `remote`.
    bool PutFile(const QString& local, const QString& remote);

private:
    struct Transfer;

    QString Url(const QString& remote) const;
    // The text with the user name and password masked.
    QString Scrub(const QString& text) const;
    bool Perform(Transfer& transfer);
    void SetTransferError(int code, const QString& detail);
    void Release();

    void* m_session = nullptr; // the libcurl handle: session and connection
    bool m_connected = false;
    QString m_strUsername;
    QString m_strPassword;
    QString m_strServer;
    QString m_strLastError;
    QStringList m_responses; // the server's replies to the last command
};
