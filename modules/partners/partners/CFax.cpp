/*
 * Turns a fax request into lines of bytes and sends them over a blocking TCP socket. Send asks
 * Lines for the whole request first, and Lines returns nothing if InvalidField finds a bad text,
 * so no connection is opened for a request that cannot be sent in full. WriteLine then sends one
 * line at a time, and the first failure ends the call.
 */
#include "partners/partners/CFax.h"

#include "platform/CDatabaseCharset.h"

#include <QHash>
#include <QTcpSocket>

namespace {

// WIN1252's bytes by character.
const QHash<char16_t, char>& win1252() {
    // Built once, on first use, by decoding all 256 byte values together and reversing the result.
    // For example, byte 0x80 decodes to the euro sign, so U+20AC maps back to 0x80.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString chars = CDatabaseCharset::Decode(all);
        for (int b = 0; b < chars.size() && b < 256; ++b) {
            // U+FFFD stands for a byte without a character. Leaving it out keeps a replacement
            // character in a text from being encoded as such a byte.
            if (chars.at(b) != QChar(0xFFFD))
                t.insert(chars.at(b).unicode(), char(b));
        }
        return t;
    }();
    return table;
}

// The text in WIN1252; false when a character has no byte there.
bool encode(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    const QHash<char16_t, char>& table = win1252();
    // The loop goes by UTF-16 units. A character stored as a surrogate pair has neither half in
    // the table, so it is refused.
    for (QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it == table.cend())
            return false;
        out += *it;
    }
    return true;
}

} // namespace

CFax::CFax(int priorita, int idAzienda, int idSocieta, int idPersonaTp, int idAzione, int idPersona,
           const QString& nomePersona, const QString& nomeAzienda, const QString& modelloFax,
           const QString& recapito)
    : m_nPriorita(priorita), m_nIdAzienda(idAzienda), m_nIdSocieta(idSocieta), m_nIdPersonaTp(idPersonaTp),
      m_nIdAzione(idAzione), m_nIdPersona(idPersona), m_strNomePersona(nomePersona),
      m_strNomeAzienda(nomeAzienda), m_strModelloFax(modelloFax), m_strRecapito(recapito) {}

CFax::~CFax() = default;

void CFax::SetSingleFax(int idAzienda, int idSocieta, int idPersonaTp, int idPersona,
                        const QString& nomeAzienda, const QString& nomePersona, const QString& modelloFax,
                        const QString& recapito) {
    *this = CFax(9, idAzienda, idSocieta, idPersonaTp, 0, idPersona, nomePersona, nomeAzienda, modelloFax,
                 recapito);
}

void CFax::SetAzioneFax(int idAzione, int idAzienda, int idSocieta, int idPersonaTp,
                        const QString& nomeAzienda, const QString& modelloFax, const QString& recapito) {
    *this =
        CFax(1, idAzienda, idSocieta, idPersonaTp, idAzione, 0, QString(), nomeAzienda, modelloFax, recapito);
}

QString CFax::InvalidField(QString* reason) const {
    const struct {
        const QString& value;
        const char* name;
    } texts[] = {{m_strNomeAzienda, "il nome del soggetto"},
                 {m_strRecapito, "il recapito fax"},
                 {m_strModelloFax, "il modello fax"},
                 {m_strNomePersona, "il nome della persona"}};
    // The first bad text ends the search, and `reason` is written only then; it keeps its old
    // content when every text passes.
    for (const auto& t : texts) {
        QString why;
        if (t.value.contains(QLatin1Char('\r')) || t.value.contains(QLatin1Char('\n')))
            why = QStringLiteral("contiene un ritorno a capo");
        else if (t.value.contains(QChar(0)))
            why = QStringLiteral("contiene un carattere nullo");
        else if (!CDatabaseCharset::FirstMissing(t.value).isEmpty())
            why = QStringLiteral("contiene il carattere \"%1\", che il fax server non riceve")
                      .arg(CDatabaseCharset::FirstMissing(t.value));
        if (!why.isEmpty()) {
            if (reason)
                *reason = why;
            return QString::fromUtf8(t.name);
        }
    }
    return QString();
}

QList<QByteArray> CFax::Lines() const {
    if (!InvalidField().isEmpty())
        return {};
    auto number = [](const char* key, int value) {
        return QByteArray(key) + ':' + QByteArray::number(value) + "\r\n";
    };
    auto text = [](const char* key, const QString& value) {
        QByteArray bytes;
        // The result of encode is not looked at, because the texts have already passed
        // InvalidField.
        encode(value, bytes);
        return QByteArray(key) + ':' + bytes + "\r\n";
    };
    // An id of 42 gives "id-azienda:42\r\n". Zero ids and empty texts still get their line, so the
    // count stays at ten.
    return {number("id-azienda", m_nIdAzienda),      text("nome-azienda", m_strNomeAzienda),
            text("recapito", m_strRecapito),         text("modello-fax", m_strModelloFax),
            number("id-persona-tp", m_nIdPersonaTp), number("id-persona", m_nIdPersona),
            number("id-societa", m_nIdSocieta),      number("priorita", m_nPriorita),
            number("id-azione", m_nIdAzione),        text("nome-persona", m_strNomePersona)};
}

bool CFax::WriteLine(QTcpSocket& socket, int, const QByteArray& line) {
    if (socket.state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket.write(line) != line.size())
        return false;
    // Writing only fills the socket's buffer, so the loop waits until the buffer is empty. The
    // timeout applies to each wait.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kTimeoutMs))
            return false;
    }
    // A connection lost during the wait counts as a failed line.
    return socket.state() == QAbstractSocket::ConnectedState;
}

int CFax::Send(const QString& host, unsigned short port) {
    const QList<QByteArray> lines = Lines();
    if (lines.isEmpty())
        return 0;
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(kTimeoutMs)) {
        socket.abort();
        return 0;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (!WriteLine(socket, i, lines.at(i))) {
            socket.abort();
            return 0;
        }
    }
    socket.disconnectFromHost();
    // The disconnect can finish at once, and then there is nothing left to wait for. A timeout
    // here does not change the result, since every line has already left the buffer.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(kTimeoutMs);
    return 1;
}
