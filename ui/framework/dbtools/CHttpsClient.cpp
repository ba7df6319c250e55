/*
 * Fetches one HTTPS address with a blocking libcurl transfer and hands the body to a sink piece by
 * piece. Get checks the address, sets up the handle and runs it; onData enforces the size limit
 * and feeds the sink, onProgress lets the caller cancel, and both leave their state in a Transfer
 * on Get's stack. The final error text comes from those flags, the curl code and the HTTP status.
 * The certificate file is the one state shared between calls, guarded by g_mutex.
 */
#include "framework/dbtools/CHttpsClient.h"
#include <QMutex>
#include <QUrl>
#include <curl/curl.h>

namespace {

QMutex g_mutex;
QString g_caFile;

struct Transfer {
    const CHttpsClient::Sink* sink;
    const CHttpsClient::Progress* progress;
    qint64 maxBytes;
    qint64 received = 0;
    bool tooLarge = false;
    bool sinkFailed = false;
};

// Returning a count other than the one received makes libcurl stop with a write error; the flags
// record which cause it was. With maxBytes 1000 and 900 received, a piece of 200 makes 1100 and is
// refused whole, while a piece of 100 still fits.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    if (t->received + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->received += n;
    if (!(*t->sink)(data, n)) {
        t->sinkFailed = true;
        return 0;
    }
    return static_cast<size_t>(n);
}

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK. Progress is optional, so an
// empty function is tested before the call.
int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->progress && *t->progress && !(*t->progress)(now, total))
        return 1;
    return 0;
}

} // namespace

bool CHttpsClient::IsHttps(const QString& url) {
    const QUrl u(url);
    return u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty();
}

void CHttpsClient::SetTrustedCertificatesForTesting(const QString& caFile) {
    QMutexLocker lock(&g_mutex);
    g_caFile = caFile;
}

CHttpsClient::Result CHttpsClient::Get(const QString& url, const Sink& sink, qint64 maxBytes,
                                       const Progress& progress) {
    Result r;
    if (!IsHttps(url)) {
        r.error = QStringLiteral("Indirizzo non ammesso: sono accettati solo indirizzi HTTPS (%1).").arg(url);
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("Impossibile inizializzare la connessione.");
        return r;
    }
    QString caFile;
    {
        // Copied under the lock, so that the mutex is not held for the length of the transfer.
        QMutexLocker lock(&g_mutex);
        caFile = g_caFile;
    }
    const QByteArray address = QUrl(url).toEncoded();
    const QByteArray ca = caFile.toLocal8Bit();
    Transfer t{&sink, &progress, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // IsHttps sees only the first address; this keeps each redirect on HTTPS too.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "DorvoUpdate");
    // Keeps libcurl from using signals for its timeouts, which matters when Get runs on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // There is no limit on the total time: a slow download may go on, but one below 1 byte per
    // second for 120 seconds is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 120L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // libcurl leaves progress off by default; without this onProgress would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    // Only a 200 reply is taken: another status stops the transfer before its body.
    struct StatusCheck {
        // Runs for each header line, and each reply's status line overwrites the last: "HTTP/1.1
        // 302 Found" stores 302, then "HTTP/1.1 200 OK" after the redirect stores 200. The data
        // has no terminating zero, hence the explicit length.
        static size_t header(char* data, size_t size, size_t count, void* user) {
            auto* status = static_cast<long*>(user);
            const QByteArray line(data, static_cast<qsizetype>(size * count));
            if (line.startsWith("HTTP/")) {
                const QList<QByteArray> parts = line.split(' ');
                *status = parts.size() > 1 ? parts[1].toLong() : 0;
            }
            return size * count;
        }
    };
    long lastStatus = 0;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &StatusCheck::header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &lastStatus);

    // Returning true for another status drops the piece without marking a sink failure; onData has
    // already counted it towards maxBytes.
    Sink guarded = [&](const char* data, qint64 n) {
        if (lastStatus != 200)
            return true; // the body of a redirect or an error page is not the file
        return sink(data, n);
    };
    t.sink = &guarded;
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    // The two flags are tested before the curl code, which would report both cases as the same
    // write error.
    if (t.tooLarge)
        r.error = QStringLiteral("La risposta del server supera la dimensione ammessa.");
    else if (t.sinkFailed)
        r.error = QStringLiteral("Impossibile scrivere i dati ricevuti.");
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        r.error = QStringLiteral("Operazione annullata.");
    else if (rc != CURLE_OK)
        r.error = QStringLiteral("Errore di connessione: %1")
                      .arg(errorText[0] ? QString::fromLocal8Bit(errorText)
                                        : QString::fromLatin1(curl_easy_strerror(rc)));
    else if (r.status != 200)
        r.error = QStringLiteral("Il server ha risposto con lo stato HTTP %1.").arg(r.status);
    else
        r.ok = true;
    return r;
}

// The body is collected in memory. After a failure it may hold the part received so far, so it
// counts only when the result is ok.
CHttpsClient::Result CHttpsClient::Get(const QString& url, QByteArray& body, qint64 maxBytes) {
    body.clear();
    return Get(
        url,
        [&](const char* data, qint64 n) {
            body.append(data, n);
            return true;
        },
        maxBytes);
}
