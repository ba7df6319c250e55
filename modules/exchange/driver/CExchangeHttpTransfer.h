#pragma once
// The one HTTP client of the data transfers (libcurl): a GET into a file and a multipart
// POST. Every transfer verifies TLS, follows no redirect, speaks only HTTP and HTTPS, sends
// an empty "Expect:" header and the caller's user agent, gives up a connection after the
// connect time-out and a transfer that moves less than 1 byte a second for the low-speed
// time, and stops when the progress function says so. A download goes to a temporary file
// beside the target, which replaces the target only when the whole reply arrived and the
// caller accepted it: a refused, broken, stopped or too large download leaves the old file as
// it was. A reply larger than the caller's limit is given up as soon as it is known to be
// (its announced length, or the bytes received so far).
//
// Credentials go in percent-encoded query parts or form fields; no text this class returns
// holds the address it was given.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <limits>

class CExchangeHttpTransfer {
public:
    struct Result {
        // The transfer completed (whatever the status).
        bool completed = false;
        // Stopped by the progress function.
        bool stopped = false;
        // Given up because the reply passed the limit of SetMaxBody.
        bool tooLarge = false;
        long status = 0;
        QString contentType;
        // libcurl's code and text when the transfer failed.
        int errorCode = 0;
        QString errorText;
        // The reply's body: a POST's whole, a download's first bytes when it was not kept.
        QByteArray body;
        // A download's reply was accepted and is now the target.
        bool kept = false;
    };
    // One part of a multipart form: a field, or a file sent as a file part.
    struct FormPart {
        QString name;
        QString value;
        QString filePath;
        // The file name the part carries; the last part of filePath when empty.
        QString fileName;
    };
    using QueryParts = QList<QPair<QString, QString>>;

    explicit CExchangeHttpTransfer(const QString& userAgent);

    void SetConnectTimeout(long seconds) { m_connectTimeout = seconds; }
    void SetLowSpeedTime(long seconds) { m_lowSpeedTime = seconds; }
    // Called as bytes move (total may be 0 when unknown); false stops the transfer.
    void SetProgress(std::function<bool(qint64 total, qint64 now)> progress) { m_progress = std::move(progress); }
    // The most bytes a reply's body may have.
    void SetMaxBody(qint64 bytes) { m_maxBody = bytes; }

    // Whether a reply of this content type is the server's error text rather than the file
    // asked for: plain text and HTML pages. Other text types (CSV, XML) are data the
    // exchange moves.
    static bool IsErrorText(const QString& contentType);

    // The url with the parts appended: after "?", or "&" when it has a query already;
    // names and values percent-encoded.
    static QString WithQuery(const QString& url, const QueryParts& parts);

    // GET `url` into `target`; `accept` (status, content type) says whether the reply is the
    // file. A reply that cannot be written (the folder refuses the temporary file) fails with
    // `fileError` set to the system's error number.
    Result Download(const QString& url, const QString& target,
                    const std::function<bool(long status, const QString& contentType)>& accept, int& fileError);
    // POST a multipart form to `url`.
    Result Post(const QString& url, const QList<FormPart>& parts);

    // The library's text for a code of its own.
    static QString ErrorText(int code);

private:
    QString m_userAgent;
    long m_connectTimeout = 30;
    long m_lowSpeedTime = 60;
    qint64 m_maxBody = std::numeric_limits<qint64>::max();
    std::function<bool(qint64, qint64)> m_progress;
};
