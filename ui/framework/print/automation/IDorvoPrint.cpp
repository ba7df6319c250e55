/*
 * Drives a report server over a local socket and serves it the report's data on the same
 * connection. CreateDispatch must succeed first; each member then goes through Call, which sends
 * one request and, until its reply comes, hands the other messages to HandleData. HandleData
 * opens, reads and closes the server's data sets, all on one connection and snapshot that
 * LayoutDatabase makes at first use and EndLayout gives up. Outside a call OnReadyRead feeds
 * HandleData from the event loop, and m_bInCall keeps the two readers of the channel apart.
 */
#include "framework/print/automation/IDorvoPrint.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/print/automation/CDorvoPrintChannel.h"
#include "platform/CReportStatement.h"
#include "platform/CDBException.h"
#include "platform/CRecordsetStatement.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

using namespace DorvoPrintProtocol;

namespace {

// Shared by all documents of the process; while empty, ServerProgram falls back to the program's
// own folder.
QString s_serverProgram;

// Used twice: as the one progId CreateDispatch accepts, and as the source of the errors raised on
// this side. Errors reported by the server carry the source it sends.
const QString kSource = QStringLiteral("DorvoPrint.Document");

} // namespace

bool IDorvoPrint::MovesSequence(const QString& sql) {
    return CReportStatement::MovesSequence(sql);
}

QString CDorvoAutomationException::GetErrorMessage() const {
    QString text;
    if (!m_strSource.isEmpty())
        text = m_strSource + QStringLiteral(" - ");
    // With the source "DorvoPrint.Document" and no description the text is "DorvoPrint.Document -
    // unknown error".
    text += m_strDescription.isEmpty() ? QStringLiteral("unknown error") : m_strDescription;
    return text;
}

IDorvoPrint::IDorvoPrint() = default;

IDorvoPrint::~IDorvoPrint() {
    // Done here and not left to the members' destructors, so that the signals are cut and the
    // order in ReleaseDispatch is kept.
    ReleaseDispatch();
}

void IDorvoPrint::SetServerProgram(const QString& path) {
    s_serverProgram = path;
}

QString IDorvoPrint::ServerProgram() {
    if (!s_serverProgram.isEmpty())
        return s_serverProgram;
    // The program's own folder, never the search path.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvaBizPrint"));
}

bool IDorvoPrint::IsConnected() const {
    return m_pChannel && m_pChannel->IsConnected();
}

bool IDorvoPrint::CreateDispatch(const QString& progId, CDorvoAutomationException* error) {
    // Failures to connect are returned, not thrown as those of the members are; without an `error`
    // object the reason is lost and only false remains.
    auto fail = [error](const QString& text) {
        if (error)
            *error = CDorvoAutomationException(kSource, text);
        return false;
    };
    // The current document goes first, even when the new connection then fails.
    ReleaseDispatch();
    if (progId != kSource)
        return fail(QStringLiteral("Oggetto di automazione %1 sconosciuto.").arg(progId));
    QString reason;
    const QString path = SocketPath(&reason);
    if (path.isEmpty())
        return fail(reason);
    auto socket = std::make_unique<QLocalSocket>();
    auto connectOnce = [&socket, &path] {
        socket->connectToServer(path);
        if (socket->waitForConnected(1000))
            return true;
        // Brings the socket back to the unconnected state, so that the same object can be used for
        // the next try.
        socket->abort();
        return false;
    };
    if (!connectOnce()) {
        const QString program = ServerProgram();
        if (!QFileInfo(program).isExecutable())
            return fail(QStringLiteral("Impossibile trovare il programma %1").arg(program));
        // Started detached, the server is not ended when this program exits.
        if (!QProcess::startDetached(program, {QStringLiteral("-automation")}, QDir::currentPath()))
            return fail(QStringLiteral("Impossibile avviare il programma %1").arg(program));
        const QDeadlineTimer deadline(kStartTimeoutMs);
        bool connected = false;
        // A server just started needs time before it listens, so the connection is tried again
        // every 100 ms. The deadline is tested before each try and a try may itself take a second,
        // so the loop can end a little after kStartTimeoutMs.
        while (!deadline.hasExpired() && !(connected = connectOnce()))
            QThread::msleep(100);
        if (!connected)
            return fail(QStringLiteral("Il programma %1 non risponde.").arg(program));
    }
    // Tested before the channel is made, so no message is exchanged with a process of another
    // user.
    if (!PeerIsSameUser(*socket)) {
        socket->abort();
        return fail(QStringLiteral("Il server di stampa non appartiene all'utente."));
    }
    m_pSocket = std::move(socket);
    m_pChannel = std::make_unique<CDorvoPrintChannel>(m_pSocket.get());
    connect(m_pSocket.get(), &QLocalSocket::readyRead, this, &IDorvoPrint::OnReadyRead);
    // The server gone in the middle of a layout: its reads end with it.
    connect(m_pSocket.get(), &QLocalSocket::disconnected, this, &IDorvoPrint::EndLayout);
    return true;
}

void IDorvoPrint::ReleaseDispatch() {
    // The order matters: the layout's reads end first, then the signals are cut so that the
    // disconnection below does not call back into this object, and the channel goes before the
    // socket it points to.
    EndLayout();
    if (m_pSocket) {
        disconnect(m_pSocket.get(), nullptr, this, nullptr);
        m_pSocket->disconnectFromServer();
        if (m_pSocket->state() != QLocalSocket::UnconnectedState)
            m_pSocket->waitForDisconnected(1000);
    }
    m_pChannel.reset();
    m_pSocket.reset();
}

CDatabase* IDorvoPrint::Database() const {
    // HandleData tests that this connection is open and LayoutDatabase copies its parameters; the
    // layout's statements run on the copy.
    if (m_pDatabase)
        return m_pDatabase;
    return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
}

// Sends one call and blocks, without an event loop, until its reply is there. It returns true or
// throws, never false: the member's own answer comes through `result` or `number`, either of which
// may be null. `put` tells writing a property from reading it, as both use one dispatch id.
bool IDorvoPrint::Call(int dispId, bool put, const QStringList& arguments, bool value, bool* result,
                       qint32* number) {
    if (!IsConnected())
        throw CDorvoAutomationException(kSource, QStringLiteral("Il programma di stampa non è collegato."));
    const quint32 id = m_nNextCall++;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << quint8(kCall) << id << qint32(dispId) << put << arguments << value;
    }
    // Clears the flag on every way out, the throws included. Left set, it would make OnReadyRead
    // ignore the server's requests between calls.
    struct InCall {
        bool& flag;
        explicit InCall(bool& f) : flag(f) { flag = true; }
        ~InCall() { flag = false; }
    } inCall(m_bInCall);
    m_pChannel->Send(message);
    QByteArray answer;
    // No time limit: the loop ends with the reply, an error or the loss of the connection.
    while (m_pChannel->Wait(answer, -1)) {
        QDataStream in(answer);
        quint8 kind = 0;
        in >> kind;
        // The server asks for data while it works on the call, so the requests must be answered
        // here; otherwise each end would wait for the other.
        if (kind != kReply) {
            HandleData(answer);
            continue;
        }
        quint32 callId = 0;
        bool ok = false;
        bool returned = false;
        QString source;
        QString description;
        qint32 returnedNumber = 0;
        in >> callId >> ok >> returned >> source >> description >> returnedNumber;
        // A reply with another id belongs to a different call and must not pass for this one.
        if (callId != id)
            continue;
        if (!ok)
            throw CDorvoAutomationException(source, description);
        if (result)
            *result = returned;
        if (number)
            *number = returnedNumber;
        return true;
    }
    EndLayout();
    throw CDorvoAutomationException(kSource, QStringLiteral("Il programma di stampa è stato chiuso."));
}

void IDorvoPrint::OnReadyRead() {
    // During a call, Call reads the channel itself. A reply taken here would go to HandleData,
    // which ignores that kind, and Call would go on waiting for it.
    if (m_bInCall || !m_pChannel)
        return;
    // A reload asked in corvaBizPrint: its statements arrive while this program waits.
    QByteArray message;
    // One read can bring several requests, and no new signal comes for bytes already in the
    // channel's buffer, so all whole messages are handled now.
    while (m_pChannel && m_pChannel->Take(message))
        HandleData(message);
}

CDatabase* IDorvoPrint::LayoutDatabase(CDatabase* own) {
    if (!m_pLayoutDb) {
        // The members are set only as the steps succeed: if opening or starting the snapshot
        // throws, m_pLayoutDb stays null and the next statement tries again.
        auto db = std::make_unique<CDatabase>();
        db->Open(own->Params());
        m_pSnapshot = CRecordsetStatement::beginShared(db->Connection());
        m_pLayoutDb = std::move(db);
    }
    return m_pLayoutDb.get();
}

// Reached from the server's message, a lost connection and a release, sometimes twice for one
// layout; with nothing open it does nothing. Each thing is given up before the one it depends on.
void IDorvoPrint::EndLayout() {
    // The sets go, then the snapshot, then its connection.
    m_sets.clear();
    if (m_pSnapshot)
        CRecordsetStatement::endShared(*m_pSnapshot);
    m_pSnapshot.reset();
    m_pLayoutDb.reset();
}

// Serves one request of the server. kOpenSet and kFetch are answered with rows or kSetError;
// kCloseSet, kEndLayout and unknown kinds get no answer.
void IDorvoPrint::HandleData(const QByteArray& message) {
    QDataStream in(message);
    quint8 kind = 0;
    qint32 set = 0;
    in >> kind;
    // This message carries no set id, so it is handled before one is read.
    if (kind == kEndLayout) {
        EndLayout();
        return;
    }
    in >> set;
    auto sendError = [this, set](const QString& text) {
        QByteArray reply;
        QDataStream out(&reply, QIODevice::WriteOnly);
        out << quint8(kSetError) << set << text;
        m_pChannel->Send(reply);
    };
    auto sendRows = [this, set](quint8 replyKind, CODBCRecordset& rows, bool withNames) {
        QByteArray reply;
        QDataStream out(&reply, QIODevice::WriteOnly);
        out << replyKind << set;
        const int columns = rows.GetODBCFieldCount();
        if (withNames) {
            QStringList names;
            for (int i = 0; i < columns; ++i)
                names << rows.Field(i).GetName();
            out << names;
        }
        // The rows are written apart because their count stands before them and is known only
        // after reading. A set of 600 rows goes out as 256 with kSetOpened, 256 with the first
        // kFetch and 88 with the second, which also says the end is reached.
        QByteArray body;
        QDataStream data(&body, QIODevice::WriteOnly);
        qint32 count = 0;
        while (count < kRowsPerBatch && !rows.IsEOF()) {
            for (int i = 0; i < columns; ++i)
                WriteField(data, rows.Field(i));
            ++count;
            rows.MoveNext();
        }
        out << count << qint32(columns) << body << bool(rows.IsEOF());
        m_pChannel->Send(reply);
    };
    try {
        switch (kind) {
        case kOpenSet: {
            QString dsn;
            QString sql;
            QVariantList values;
            in >> dsn >> sql >> values;
            // An id used again replaces its old set, and a refused statement leaves none under
            // that id.
            m_sets.erase(set);
            CDatabase* own = Database();
            const QString ownDsn =
                CApplicationAdministrator::GetInstance()->GetConnection()->GetDefaultDSNString(QString());
            // The connection text from the server is only compared, never used to connect: a
            // report made for another data source is refused.
            if (!own || !own->IsOpen() || ownDsn.isEmpty() || dsn != ownDsn) {
                sendError(QStringLiteral("Impossibile stabilire la connessione al datasource"));
                return;
            }
            CDatabase* db = LayoutDatabase(own);
            // Reading only: the engine's own description of the statement decides.
            {
                // (a SELECT the connection keeps is the one the set opens next)
                const QString text = db->TranslateSQL(sql);
                // One query, as the engine will run it: what the engine would run inside an EXECUTE
                // BLOCK or a routine cannot be read from the text, so anything but SELECT and WITH,
                // a sequence moved and a routine that may write or move one are refused before the
                // engine sees them (a read-only transaction stops a routine's writes, not its
                // sequences).
                const QString refusal = CReportStatement::Refusal(*db, sql);
                if (!refusal.isEmpty()) {
                    ++m_nRefused;
                    sendError(refusal);
                    return;
                }
                int type = CRecordsetStatement::kOther;
                bool inSnapshot = false;
                if (std::shared_ptr<CRecordsetStatement> kept = db->KeptRead(text)) {
                    type = kept->type();
                    kept->close();
                    inSnapshot = true;
                } else {
                    // Prepared but not executed, just to learn its type.
                    CRecordsetStatement probe(db->Connection());
                    probe.prepare(text);
                    type = probe.type();
                }
                // This case does not raise m_nRefused, which counts the statements turned down by
                // the text check or for not being a SELECT.
                if (type == CRecordsetStatement::kSelect && !inSnapshot) {
                    // (blob columns: the layout's reads would no longer agree)
                    sendError(QStringLiteral("Istruzione non leggibile nella transazione di sola lettura del "
                                             "documento: %1")
                                  .arg(sql.left(200)));
                    return;
                }
                if (type != CRecordsetStatement::kSelect) {
                    ++m_nRefused;
                    sendError(QStringLiteral("Istruzione rifiutata: un documento di stampa può solo leggere i dati."));
                    return;
                }
            }
            auto rows = std::make_unique<CODBCRecordset>(db);
            // The values must be there before Open, which runs the statement.
            rows->setFilterParams(values);
            rows->Open(CRecordset::forwardOnly, sql.toUtf8().constData(),
                       CRecordset::readOnly | CRecordset::executeDirect);
            // Not reached when Open throws, so a failed statement is neither counted nor
            // signalled.
            ++m_nStatements;
            emit StatementRun(sql);
            sendRows(kSetOpened, *rows, true);
            // Only a set with rows left stays under its id for kFetch; one that fitted in the
            // first answer is closed at once.
            if (rows->IsEOF())
                rows->Close();
            else
                m_sets[set] = std::move(rows);
            return;
        }
        case kFetch: {
            auto it = m_sets.find(set);
            if (it == m_sets.end()) {
                // A set no longer held answers with no rows and the end reached, so one fetch too
                // many is not an error.
                QByteArray reply;
                QDataStream out(&reply, QIODevice::WriteOnly);
                out << quint8(kRows) << set << qint32(0) << qint32(0) << QByteArray() << true;
                m_pChannel->Send(reply);
                return;
            }
            sendRows(kRows, *it->second, false);
            if (it->second->IsEOF())
                m_sets.erase(it);
            return;
        }
        case kCloseSet:
            m_sets.erase(set);
            return;
        default:
            return;
        }
    } catch (const CDBException& e) {
        // A set that failed is not read further. As sendRows sends a batch only when it is
        // complete, no half-filled answer went out before the error.
        m_sets.erase(set);
        sendError(e.m_strError);
    }
}

bool IDorvoPrint::GetVisible() {
    bool visible = false;
    Call(kVisible, false, {}, false, &visible);
    return visible;
}

void IDorvoPrint::SetVisible(bool visible) {
    // The same dispatch id as GetVisible, with `put` true and the new state in the value argument.
    Call(kVisible, true, {}, visible, nullptr);
}

// False is the answer the server gave for the member; a call that failed throws instead, so
// callers have both to handle.
bool IDorvoPrint::SetParam(const QString& name, const QString& value) {
    bool result = false;
    Call(kSetParam, false, {name, value}, false, &result);
    return result;
}

bool IDorvoPrint::Create(const QString& templatePath) {
    bool result = false;
    Call(kCreateReport, false, {templatePath}, false, &result);
    return result;
}

bool IDorvoPrint::Finalize() {
    bool result = false;
    Call(kFinalize, false, {}, false, &result);
    return result;
}

int IDorvoPrint::GetPageCount() {
    qint32 pages = 0;
    // The count comes in the reply's number, so the bool result is not asked for.
    Call(kPageCount, false, {}, false, nullptr, &pages);
    return pages;
}

bool IDorvoPrint::SetWatermark(const QString& text) {
    bool result = false;
    Call(kSetWatermark, false, {text}, false, &result);
    return result;
}

bool IDorvoPrint::SetReportTitle(const QString& title) {
    bool result = false;
    Call(kSetReportTitle, false, {title}, false, &result);
    return result;
}
