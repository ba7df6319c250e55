#pragma once
// GET over HTTPS only (libcurl): peer and host verified, redirects followed only to HTTPS,
// the body bounded in size. The update check and its downloads go through it.
#include <QByteArray>
#include <QString>
#include <functional>

class CHttpsClient {
public:
    struct Result {
        bool ok = false;  // status 200 and the whole body taken
        long status = 0;  // the HTTP status (0 when no reply came)
        QString error;    // an Italian text when not ok
    };
    // The body as it comes (false stops the transfer).
    using Sink = std::function<bool(const char*, qint64)>;
    // Progress: bytes received and expected (0 when unknown); false cancels.
    using Progress = std::function<bool(qint64, qint64)>;

    static Result Get(const QString& url, const Sink& sink, qint64 maxBytes, const Progress& progress = {});
    static Result Get(const QString& url, QByteArray& body, qint64 maxBytes);

    static bool IsHttps(const QString& url);
    // For tests: the certificates trusted in place of the system's (empty: the system's).
    static void SetTrustedCertificatesForTesting(const QString& caFile);
};
