/*
 * Keeps process-wide state about lost database connections: two counters, a flag for whether the
 * current loss was told, and one handler. Texts are recognised by fragments of the client
 * library's messages. BeginTelling raises the flag for the first caller and Restored lowers it, so
 * a loss is told again only after Restored. Counters and flag are atomics; the handler has its own
 * mutex.
 */
#include "platform/CConnectionLoss.h"
#include <QMutex>
#include <QStringList>
#include <atomic>

namespace {

std::atomic<quint64> g_losses{0};
std::atomic<bool> g_told{false};
std::atomic<quint64> g_messages{0};

struct HandlerState {
    QMutex mutex;
    CConnectionLoss::Handler handler;
};

// Built at the first call, so SetHandler also works from another file's static initialisation.
HandlerState& handlerState() {
    static HandlerState s;
    return s;
}

// The engine's messages of a connection that is gone (isc_network_error, isc_net_read_err,
// isc_net_write_err, isc_net_connect_err, isc_att_shutdown, isc_lost_db_connection,
// isc_bad_db_handle), as the client library words them.
const QStringList& lostTexts() {
    static const QStringList texts{
        QStringLiteral("Error writing data to the connection"),
        QStringLiteral("Error reading data from the connection"),
        QStringLiteral("Unable to complete network request to host"),
        QStringLiteral("Failed to establish a connection"),
        QStringLiteral("connection shutdown"),
        QStringLiteral("connection lost to database"),
        QStringLiteral("invalid database handle (no active connection)"),
    };
    return texts;
}

} // namespace

QString CConnectionLoss::Text() {
    return QStringLiteral("La connessione alla base dati si è interrotta: il server non risponde "
                          "(fermo, riavviato o non raggiungibile).\n"
                          "L'operazione in corso non è stata completata: ripeterla quando il "
                          "collegamento è tornato.");
}

bool CConnectionLoss::IsLostText(const QString& text) {
    for (const QString& t : lostTexts())
        if (text.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

bool CConnectionLoss::IsLostMessage(const QString& text) {
    // Must stay equal to the opening of Text(), or the Italian message is no longer recognised.
    static const QString start = QStringLiteral("La connessione alla base dati si è interrotta");
    return text.contains(start) || IsLostText(text);
}

void CConnectionLoss::Note() {
    g_losses.fetch_add(1);
}

quint64 CConnectionLoss::Count() {
    return g_losses.load();
}

bool CConnectionLoss::BeginTelling() {
    // exchange sets and reads in one step: of several threads failing together, just one gets
    // true.
    return !g_told.exchange(true);
}

void CConnectionLoss::Restored() {
    g_told.store(false);
}

quint64 CConnectionLoss::Messages() {
    return g_messages.load();
}

void CConnectionLoss::NoteMessage() {
    g_messages.fetch_add(1);
}

CConnectionLoss::Handler CConnectionLoss::SetHandler(Handler handler) {
    QMutexLocker lock(&handlerState().mutex);
    // After the swap the parameter holds the previous handler.
    std::swap(handlerState().handler, handler);
    return handler;
}

void CConnectionLoss::CallHandler() {
    Handler h;
    {
        // Copied under the lock and called after its release, so a handler may itself call
        // SetHandler without deadlock.
        QMutexLocker lock(&handlerState().mutex);
        h = handlerState().handler;
    }
    if (h)
        h();
}
