/*
 * Runs one blocking libcurl transfer per call, on a handle made and freed within that call;
 * between calls the object keeps only the user agent, time-outs, size limit and progress function.
 * Download and Post each prepare a Sink for the reply's bytes and a Progress for the caller's
 * function, pass through commonOptions and add their own HTTP method. During curl_easy_perform,
 * writeSink and progressSink can end the transfer through their return values, leaving the reason
 * in those structs. finish then turns libcurl's code, the structs and the reply's headers into a
 * Result.
 */
#include "exchange/driver/CExchangeHttpTransfer.h"
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// Of a refused download's reply, what is kept to be read as the server's error text.
constexpr qsizetype kKeptBody = 64 * 1024;

// Global set-up must happen once, before the first handle is made; the constructor calls this, and
// call_once covers objects built on several threads.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

struct CurlRelease {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistRelease {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeRelease {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// What writeSink needs and what it leaves behind. `file` is null for a POST, `keep` caps the bytes
// held in `body`, and `max` caps the bytes accepted in total.
struct Sink {
    QSaveFile* file = nullptr;
    QByteArray body;
    qsizetype keep = 0;
    qint64 max = 0;
    qint64 received = 0;
    bool tooLarge = false;
    bool failed = false;
    int error = 0;
};

// Called by libcurl for each piece of the reply. Returning a number other than the one received
// makes libcurl end the transfer with a write error, so the flags set here tell a passed limit
// from a disk failure.
size_t writeSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const qint64 bytes = qint64(size * count);
    sink->received += bytes;
    // Checked before anything is stored, so a piece that crosses the limit is dropped whole. With
    // a limit of 100, pieces of 60 and 40 pass and one more byte stops the transfer.
    if (sink->received > sink->max) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->body.size() < sink->keep)
        sink->body.append(data, qsizetype(std::min<qint64>(bytes, sink->keep - sink->body.size())));
    if (sink->file) {
        // Cleared first so that an old errno is not taken for this write's error; EIO stands in
        // when the failed write set none.
        errno = 0;
        if (sink->file->write(data, bytes) != bytes) {
            sink->failed = true;
            sink->error = errno ? errno : EIO;
            return 0;
        }
    }
    return size * count;
}

struct Progress {
    const std::function<bool(qint64, qint64)>* callback = nullptr;
    bool upload = false;
    bool stopped = false;
};

int progressSink(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* p = static_cast<Progress*>(user);
    if (!p->callback || !*p->callback)
        return 0;
    // A POST reports the bytes sent and a GET the bytes received; the other direction is not shown
    // to the caller.
    const bool go = p->upload ? (*p->callback)(qint64(ulTotal), qint64(ulNow))
                              : (*p->callback)(qint64(dlTotal), qint64(dlNow));
    // A non-zero return makes libcurl abort; the flag lets finish tell a stop asked for by the
    // caller from other failures.
    if (!go)
        p->stopped = true;
    return go ? 0 : 1;
}

} // namespace

CExchangeHttpTransfer::CExchangeHttpTransfer(const QString& userAgent) : m_userAgent(userAgent) {
    globalInit();
}

QString CExchangeHttpTransfer::WithQuery(const QString& url, const QueryParts& parts) {
    QString out = url;
    bool first = !url.contains(QLatin1Char('?'));
    // Only the first part can take "?": "a?x=1" with the part n, "b c" becomes "a?x=1&n=b%20c".
    // Encoding also covers "&" and "=" inside a value, so they cannot split it.
    for (const auto& [name, value] : parts) {
        out += first ? QLatin1Char('?') : QLatin1Char('&');
        first = false;
        out += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return out;
}

bool CExchangeHttpTransfer::IsErrorText(const QString& contentType) {
    // Parameters are cut off before comparing, so "text/html; charset=utf-8" counts as
    // "text/html". An empty type is not error text.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed();
    return type.compare(QLatin1String("text/plain"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0;
}

QString CExchangeHttpTransfer::ErrorText(int code) {
    return QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
}

namespace {

// The options every transfer has; false when the library refused one.
bool commonOptions(CURL* curl, const QByteArray& url, const QByteArray& agent, curl_slist* headers,
                   long connect, long lowSpeed, qint64 maxBody, char* errorBuffer, Progress& progress) {
    // A reply whose announced length passes the limit is refused before its body comes.
    bool ok = curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody)) == CURLE_OK;
    // After one refusal `ok` stays false and the remaining options are skipped.
    ok = ok && curl_easy_setopt(curl, CURLOPT_URL, url.constData()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // A redirect therefore ends as a completed transfer with its 3xx status, for the caller to
    // judge.
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connect) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeed) == CURLE_OK;
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // libcopies of these are not made: the error buffer, `progress`, the header list and the sink
    // must outlive curl_easy_perform.
    ok = ok && curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer) == CURLE_OK;
    // Without this libcurl does not call progressSink at all, and the caller could not stop a
    // transfer.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressSink) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeSink) == CURLE_OK;
    return ok;
}

void finish(CURL* curl, CURLcode code, const char* errorBuffer, const QString& url, const Progress& progress,
            const Sink& sink, CExchangeHttpTransfer::Result& r) {
    r.stopped = progress.stopped;
    // The limit shows in two ways: the sink's flag when the received bytes pass it, libcurl's own
    // code when the announced length does.
    r.tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    r.completed = code == CURLE_OK;
    if (code != CURLE_OK) {
        r.errorCode = int(code);
        // The buffer holds libcurl's detailed message if it wrote one; otherwise the general text
        // for the code is used.
        r.errorText = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : CExchangeHttpTransfer::ErrorText(int(code));
        r.errorText = r.errorText.trimmed();
        // The address may carry credentials: never part of a text.
        r.errorText.replace(url, QStringLiteral("[indirizzo]"));
    }
    // Stays 0 when no reply came. An HTTP error such as 404 still counts as completed, so the
    // status has to be checked separately.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    // The string belongs to the handle and is null when the reply had no content type, so it is
    // copied while the handle lives.
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        r.contentType = QString::fromLatin1(type);
}

} // namespace

CExchangeHttpTransfer::Result
CExchangeHttpTransfer::Download(const QString& url, const QString& target,
                                const std::function<bool(long, const QString&)>& accept, int& fileError) {
    Result r;
    fileError = 0;
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    if (!curl) {
        r.errorCode = CURLE_FAILED_INIT;
        r.errorText = ErrorText(CURLE_FAILED_INIT);
        return r;
    }
    // Opened before any request is sent, so a folder that refuses the file costs no transfer. In
    // that case errorCode stays 0 and only fileError tells the caller.
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        fileError = errno ? errno : EACCES;
        return r;
    }
    Sink sink;
    sink.file = &file;
    sink.keep = kKeptBody;
    sink.max = m_maxBody;
    Progress progress{&m_progress, false, false};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    // A header name with nothing after the colon makes libcurl leave that header out, so it does
    // not wait for a "100 Continue" before sending a body.
    std::unique_ptr<curl_slist, SlistRelease> headers(curl_slist_append(nullptr, "Expect:"));
    const QByteArray address = url.toUtf8();
    const QByteArray agent = m_userAgent.toUtf8();
    if (!commonOptions(curl.get(), address, agent, headers.get(), m_connectTimeout, m_lowSpeedTime, m_maxBody,
                       errorBuffer, progress) ||
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink) != CURLE_OK ||
        curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L) != CURLE_OK) {
        file.cancelWriting();
        r.errorCode = CURLE_FAILED_INIT;
        r.errorText = ErrorText(CURLE_FAILED_INIT);
        return r;
    }
    const CURLcode code = curl_easy_perform(curl.get());
    finish(curl.get(), code, errorBuffer, url, progress, sink, r);
    if (sink.failed)
        fileError = sink.error;
    r.body = sink.body;
    // `accept` is asked only about a complete reply that was fully written, and it must hold a
    // function. Its yes leads to the commit that replaces the target; any other outcome drops the
    // temporary file.
    if (r.completed && !sink.failed && accept(r.status, r.contentType)) {
        r.kept = file.commit();
        if (!r.kept)
            fileError = EIO;
    } else {
        file.cancelWriting();
    }
    return r;
}

CExchangeHttpTransfer::Result CExchangeHttpTransfer::Post(const QString& url, const QList<FormPart>& parts) {
    Result r;
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    if (!curl) {
        r.errorCode = CURLE_FAILED_INIT;
        r.errorText = ErrorText(CURLE_FAILED_INIT);
        return r;
    }
    std::unique_ptr<curl_mime, MimeRelease> mime(curl_mime_init(curl.get()));
    for (const FormPart& part : parts) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        curl_mime_name(p, part.name.toUtf8().constData());
        // A part with a file path is sent as a file and its `value` is ignored.
        if (!part.filePath.isEmpty()) {
            if (curl_mime_filedata(p, QFile::encodeName(part.filePath).constData()) != CURLE_OK) {
                r.errorCode = CURLE_READ_ERROR;
                r.errorText = ErrorText(CURLE_READ_ERROR);
                return r;
            }
            // Has to follow curl_mime_filedata, which sets the name from the path and would
            // overwrite this one.
            if (!part.fileName.isEmpty())
                curl_mime_filename(p, part.fileName.toUtf8().constData());
        } else {
            const QByteArray value = part.value.toUtf8();
            // libcurl copies the bytes, so `value` may go at the end of the block; the explicit
            // size keeps any zero bytes inside it.
            curl_mime_data(p, value.constData(), size_t(value.size()));
        }
    }
    Sink sink;
    // The reply is held in memory only. Bytes past the first 1 MiB still count towards the limit
    // but are not added to `body`.
    sink.keep = 1024 * 1024;
    sink.max = m_maxBody;
    Progress progress{&m_progress, true, false};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::unique_ptr<curl_slist, SlistRelease> headers(curl_slist_append(nullptr, "Expect:"));
    const QByteArray address = url.toUtf8();
    const QByteArray agent = m_userAgent.toUtf8();
    if (!commonOptions(curl.get(), address, agent, headers.get(), m_connectTimeout, m_lowSpeedTime, m_maxBody,
                       errorBuffer, progress) ||
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink) != CURLE_OK ||
        curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get()) != CURLE_OK) {
        r.errorCode = CURLE_FAILED_INIT;
        r.errorText = ErrorText(CURLE_FAILED_INIT);
        return r;
    }
    const CURLcode code = curl_easy_perform(curl.get());
    finish(curl.get(), code, errorBuffer, url, progress, sink, r);
    r.body = sink.body;
    return r;
}
