/*
 * Downloads and uploads single files over FTP through one libcurl handle kept in m_session. Open
 * creates the handle, sets the options that hold for the whole session and proves the connection
 * with a probe; GetFile and PutFile refuse to work until that has succeeded. All three describe
 * their work in a Transfer and hand it to Perform, which sets the options that change and runs it.
 * The server's replies gather in m_responses, and a failure becomes Italian text in
 * m_strLastError, with the credentials masked where a reply is quoted.
 */
#include "prodb/CFtpClient.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

constexpr long kConnectTimeout = 120; // seconds: twice the usual 60
// Open uses this twice: for a reply that does not come, and for a transfer that stays below 1 byte
// per second. Both end as CURLE_OPERATION_TIMEDOUT.
constexpr long kReplyTimeout = 60;    // seconds without a reply or without data: twice 30

// libcurl's global setup has to come before the first handle. The once_flag keeps it to one run,
// even when two clients open on different threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The Italian text of a libcurl result.
QString Message(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Indirizzo del server o nome del file non valido.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Impossibile trovare il server.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Impossibile connettersi al server.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Accesso negato: nome utente o password non accettati dal server.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Accesso negato alla cartella o al file sul server.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("Il file non esiste sul server o non può essere letto.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Il server ha rifiutato il file inviato.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Impossibile scrivere il file locale.");
    case CURLE_READ_ERROR:
        return QStringLiteral("Impossibile leggere il file locale.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Il server non ha risposto in tempo.");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Trasferimento del file incompleto.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("La connessione con il server si è interrotta.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Risposta del server non valida.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Memoria insufficiente.");
    default:
        // The number keeps an unlisted result traceable: CURLE_QUOTE_ERROR, for example, gives
        // "(codice 21)".
        return QStringLiteral("Errore di comunicazione FTP (codice %1).").arg(static_cast<int>(code));
    }
}

// Results that come with a reply of the server, which then follows the message.
bool HasServerReply(CURLcode code) {
    // For other results the last reply may belong to a step that went well. After a timeout, for
    // instance, it could be the greeting of a successful login, which would mislead next to the
    // error.
    switch (code) {
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_COULDNT_SET_TYPE:
        return true;
    default:
        return false;
    }
}

// libcurl passes the server's reply lines here as headers. Empty lines are dropped, so the last
// entry has text to show. Returning anything but the full size would abort the transfer.
size_t OnReply(char* data, size_t size, size_t count, void* user) {
    auto* replies = static_cast<QStringList*>(user);
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size * count)).trimmed();
    if (!line.isEmpty())
        replies->append(line);
    return size * count;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* file = static_cast<QSaveFile*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    // A count smaller than the one received makes libcurl stop with CURLE_WRITE_ERROR, so a short
    // write, as on a full disk, fails the download and does not leave a gap in the file.
    return file->write(data, n) == n ? size * count : 0;
}

// Without a callback libcurl would write received data to standard output.
size_t OnDiscard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    auto* file = static_cast<QFile*>(user);
    const qint64 n = file->read(buffer, static_cast<qint64>(size * count));
    // 0 tells libcurl that the file has ended. A read error is -1, which as a size_t would be a
    // huge count, so it becomes an abort.
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

QString TrimRight(const QString& text) {
    int n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

} // namespace

// One request to Perform and its outcome. The file pointers are borrowed from the caller, which
// keeps the files alive during the call; at most one is set, and neither for the probe.
struct CFtpClient::Transfer {
    QString remote;
    QSaveFile* download = nullptr;
    QFile* upload = nullptr;
    bool probe = false; // connection and login only
    CURLcode result = CURLE_OK;
};

CFtpClient::CFtpClient() = default;

CFtpClient::~CFtpClient() {
    Release();
}

// Frees the handle and with it the connection. Both members are reset, so a second call does
// nothing; Open, Close and the destructor rely on that.
void CFtpClient::Release() {
    if (m_session != nullptr)
        curl_easy_cleanup(static_cast<CURL*>(m_session));
    m_session = nullptr;
    m_connected = false;
}

QString CFtpClient::Scrub(const QString& text) const {
    QString out = text;
    for (const QString& secret : {m_strPassword, m_strUsername}) {
        if (secret.isEmpty())
            continue;
        // The secret is escaped so that its special characters count literally, and it must stand
        // as a whole word. A short one such as "abc" is masked in "user abc" but not in "abcde".
        const QRegularExpression re(
            QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(secret)),
            QRegularExpression::CaseInsensitiveOption);
        out.replace(re, QStringLiteral("***"));
        if (secret.size() >= 4) // also inside longer words, where that cannot blank common text
            out.replace(secret, QStringLiteral("***"), Qt::CaseInsensitive);
    }
    return out;
}

// Builds the address from the server name and the remote path. An unacceptable server name gives
// an empty string, which Perform turns into CURLE_URL_MALFORMAT without contacting anything.
QString CFtpClient::Url(const QString& remote) const {
    QString server = m_strServer.trimmed();
    // The scheme is put back at the end, so a name entered with it must lose it here or the host
    // check would refuse it.
    if (server.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        server = server.mid(6);
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    // A host name or address with an optional port, and nothing that would change the URL.
    static const QRegularExpression hostRe(
        QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    if (!hostRe.match(server).hasMatch())
        return QString();

    QString path;
    QString rest = remote;
    if (rest.startsWith(QLatin1Char('/'))) {
        // A plain path in an FTP address starts from the login folder; the encoded slash makes it
        // start from the root. "/a/b c" becomes "%2Fa/b%20c".
        path = QStringLiteral("%2F"); // an absolute path on the server
        rest = rest.mid(1);
    }
    const QStringList parts = rest.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += QLatin1Char('/');
        // Each part is encoded by itself, so the slashes between folders stay separators while a
        // '#' or '?' in a name stays part of the name: "x#1.txt" becomes "x%231.txt".
        path += QString::fromLatin1(QUrl::toPercentEncoding(parts.at(i)));
    }
    return QStringLiteral("ftp://") + server + QLatin1Char('/') + path;
}

// Needs a live m_session. The handle keeps its options from one transfer to the next, so both
// branches below set theirs in full; otherwise a download after an upload would still carry the
// upload's callback, file pointer and size.
bool CFtpClient::Perform(Transfer& t) {
    CURL* curl = static_cast<CURL*>(m_session);
    // Emptied first, so that the last reply quoted in an error belongs to this transfer.
    m_responses.clear();
    const QString url = Url(t.remote);
    if (url.isEmpty()) {
        t.result = CURLE_URL_MALFORMAT;
        return false;
    }
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    // For the probe no content is asked for: libcurl connects and logs in, but fetches no listing.
    curl_easy_setopt(curl, CURLOPT_NOBODY, t.probe ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, t.upload != nullptr ? 1L : 0L);
    if (t.download != nullptr) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, t.download);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnDiscard);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    }
    if (t.upload != nullptr) {
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &OnRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, t.upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(t.upload->size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
        // -1 means that the size is unknown, which takes back the size of an earlier upload.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    }
    t.result = curl_easy_perform(curl);
    return t.result == CURLE_OK;
}

// Uses the detail when there is one, otherwise the text for the code. With a server reply the text
// starts on a new line after "ERRORE: " and the reply's last line follows below it.
void CFtpClient::SetTransferError(int code, const QString& detail) {
    const auto c = static_cast<CURLcode>(code);
    QString text = detail.isEmpty() ? Message(c) : detail;
    // The server's reply may repeat the credentials: they are masked there, and only there.
    if (HasServerReply(c) && !m_responses.isEmpty())
        text = QLatin1Char('\n') + text + QLatin1Char('\n') + Scrub(m_responses.constLast());
    if (text.isEmpty())
        text = QStringLiteral("sconosciuto!");
    m_strLastError = QStringLiteral("ERRORE: ") + text;
}

bool CFtpClient::Open() {
    // Opening again drops the old session first, so a failed Open leaves the client closed even if
    // it was connected before.
    Release();
    m_strLastError.clear();
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        m_strLastError = QStringLiteral("- ERRORE: sessione Internet non creata.");
        return false;
    }
    m_session = curl;

    const QByteArray user = m_strUsername.toUtf8();
    const QByteArray password = m_strPassword.toUtf8();
    CURLcode rc = CURLE_OK;
    // Keeps the first failure: later options are still set, but their success cannot hide it.
    auto set = [&rc](CURLcode r) {
        if (rc == CURLE_OK)
            rc = r;
    };
    set(curl_easy_setopt(curl, CURLOPT_USERAGENT, "DorvoExchange"));
    set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp"));
    set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout));
    set(curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeout));
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kReplyTimeout));
    // libcurl copies these; they never become part of a URL. Without a user name the
    // login is anonymous.
    if (!m_strUsername.isEmpty()) {
        set(curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData()));
        set(curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData()));
    }
    set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnReply));
    set(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_responses));
    set(curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L));
    if (rc != CURLE_OK) {
        m_strLastError = TrimRight(QStringLiteral("- ERRORE sessione: ") + Message(rc).left(1024));
        Release();
        return false;
    }

    // The remote name stays empty, so the address is the server with the login folder.
    Transfer probe;
    probe.probe = true;
    if (!Perform(probe)) {
        QString text = Message(probe.result);
        if (HasServerReply(probe.result) && !m_responses.isEmpty())
            text += QLatin1Char(' ') + Scrub(m_responses.constLast());
        m_strLastError = TrimRight(QStringLiteral("- ERRORE connessione: ") + text);
        Release();
        return false;
    }
    // Set only after the probe, so m_connected also means that m_session is valid, which GetFile
    // and PutFile rely on when they call Perform.
    m_connected = true;
    return true;
}

bool CFtpClient::Close() {
    Release();
    return true;
}

// The error text is written only on failure, so it has a meaning for this call only after a false
// return.
bool CFtpClient::GetFile(const QString& local, const QString& remote) {
    if (!m_connected) {
        m_strLastError = QStringLiteral("ERRORE: connessione FTP non aperta.");
        return false;
    }
    // A name that is empty or ends in "/" names a folder: the server would send its listing,
    // which is no file to save.
    if (remote.trimmed().isEmpty() || remote.endsWith(QLatin1Char('/'))) {
        m_strLastError = QStringLiteral("ERRORE: ") + Message(CURLE_REMOTE_FILE_NOT_FOUND);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the local one at commit, so a broken
    // download leaves an existing file as it was.
    QSaveFile file(local);
    if (!file.open(QIODevice::WriteOnly)) {
        SetTransferError(CURLE_WRITE_ERROR, QString());
        return false;
    }
    Transfer t;
    t.remote = remote;
    t.download = &file;
    if (!Perform(t)) {
        file.cancelWriting();
        SetTransferError(t.result, QString());
        return false;
    }
    // Writing can still fail at this last step, after a complete transfer, and is then reported as
    // a local write error.
    if (!file.commit()) {
        SetTransferError(CURLE_WRITE_ERROR, QString());
        return false;
    }
    return true;
}

bool CFtpClient::PutFile(const QString& local, const QString& remote) {
    if (!m_connected) {
        m_strLastError = QStringLiteral("ERRORE: connessione FTP non aperta.");
        return false;
    }
    QFile file(local);
    // The local file is opened before the server is asked for anything, so an unreadable file
    // changes nothing there.
    if (!file.open(QIODevice::ReadOnly)) {
        SetTransferError(CURLE_READ_ERROR, QString());
        return false;
    }
    Transfer t;
    t.remote = remote;
    // Perform takes the size to announce from this file, and OnRead then reads it piece by piece
    // from the start.
    t.upload = &file;
    if (!Perform(t)) {
        SetTransferError(t.result, QString());
        return false;
    }
    return true;
}
