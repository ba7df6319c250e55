/*
 * Serves one automation client over a local socket, with a document created for it in the frame.
 * OnReadyRead takes messages from the channel, and HandleCall runs each call on the document and
 * sends the reply. Request goes the other way: it asks the client for data and waits for the
 * answer on the same channel, while m_nBusy keeps OnReadyRead from taking that answer. When the
 * socket disconnects, a document not on show is closed and ended is emitted.
 */
#include "print/CDorvoPrintConnection.h"

#include "framework/print/automation/CDorvoPrintChannel.h"
#include "platform/CDBException.h"
#include "print/CChildFrame.h"
#include "print/CDorvoPrintDoc.h"
#include "print/CDorvoPrintFrame.h"
#include "print/CDorvoPrintView.h"
#include "print/CRemoteDatasource.h"
#include <QDataStream>
#include <QLocalSocket>
#include <exception>

using namespace DorvoPrintProtocol;

CDorvoPrintConnection::CDorvoPrintConnection(QLocalSocket* socket, CDorvoPrintFrame* frame, QObject* parent)
    : QObject(parent), m_pSocket(socket), m_pChannel(new CDorvoPrintChannel(socket)), m_pFrame(frame) {
    socket->setParent(this);
    CDorvoPrintDoc* document = frame->NewDocument();
    m_pWindow = frame->FrameOf(document);
    // A visible document stays open after its client has gone, so the factory may run when this
    // object no longer exists; the QPointer then gives null instead of a dangling pointer.
    QPointer<CDorvoPrintConnection> self(this);
    document->SetDatasourceFactory([self]() -> std::unique_ptr<IDatasource> {
        return std::make_unique<CRemoteDatasource>(self.data());
    });
    connect(socket, &QLocalSocket::readyRead, this, &CDorvoPrintConnection::OnReadyRead);
    connect(socket, &QLocalSocket::disconnected, this, &CDorvoPrintConnection::OnDisconnected);
    // Bytes that came before the connect above have already had their signal. The queued call
    // picks them up once the constructor has returned.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &CDorvoPrintConnection::OnReadyRead, Qt::QueuedConnection);
}

CDorvoPrintConnection::~CDorvoPrintConnection() {
    // The socket is a child of this object and is destroyed after this body, so the channel goes
    // while its socket still exists.
    delete m_pChannel;
}

CDorvoPrintDoc* CDorvoPrintConnection::Document() const {
    return m_pWindow ? m_pWindow->GetView()->GetPrintDocument() : nullptr;
}

bool CDorvoPrintConnection::IsConnected() const {
    return !m_bEnded && m_pChannel->IsConnected();
}

void CDorvoPrintConnection::Send(const QByteArray& message) {
    m_pChannel->Send(message);
}

bool CDorvoPrintConnection::Request(const QByteArray& message, QByteArray& answer, int msecs) {
    // A counter and not a flag, because a request can be made inside HandleCall: 1 there, 2 here,
    // back to 1 on return, so OnReadyRead stays out until the outer call is done.
    ++m_nBusy;
    m_pChannel->Send(message);
    bool answered = false;
    // msecs limits each wait, not the whole exchange: after a message of another kind the wait
    // starts again with the full time.
    while (m_pChannel->Wait(answer, msecs)) {
        QDataStream in(answer);
        quint8 kind = 0;
        in >> kind;
        if (kind == kSetOpened || kind == kRows || kind == kSetError) {
            answered = true;
            break;
        }
    }
    --m_nBusy;
    return answered;
}

void CDorvoPrintConnection::OnReadyRead() {
    if (m_nBusy > 0)
        return; // a layout reads its answers itself
    QByteArray message;
    // One signal can stand for several messages. A call still in the channel when HandleCall
    // returns is taken on the next round, since its own signal found m_nBusy raised.
    while (m_pChannel->Take(message)) {
        QDataStream in(message);
        quint8 kind = 0;
        in >> kind;
        if (kind == kCall)
            HandleCall(message);
    }
}

void CDorvoPrintConnection::HandleCall(const QByteArray& message) {
    QDataStream in(message);
    quint8 kind = 0;
    quint32 id = 0;
    qint32 dispId = 0;
    bool put = false;
    QStringList arguments;
    bool value = false;
    in >> kind >> id >> dispId >> put >> arguments >> value;
    // ok says whether the call was carried out, result is the value it gave. A kSetParam that
    // returns false is still answered with ok true, while kCreateReport and kFinalize turn false
    // into an error with the document's text.
    bool ok = true;
    bool result = true;
    qint32 number = 0;
    QString description;
    ++m_nBusy;
    // Both handlers lead on to the decrement and the reply. An exception that escaped would leave
    // m_nBusy raised, and OnReadyRead would ignore this client from then on.
    try {
        CDorvoPrintDoc* document = Document();
        auto argument = [&arguments](int i) { return i < arguments.size() ? arguments[i] : QString(); };
        if (!document) {
            ok = false;
            description = QStringLiteral("Il documento è stato chiuso.");
        } else {
            switch (dispId) {
            case kVisible:
                if (put)
                    document->SetVisible(value);
                result = document->GetVisible();
                break;
            case kSetParam:
                result = document->AutoSetParam(argument(0), argument(1));
                break;
            case kCreateReport:
                result = document->AutoCreateReport(argument(0));
                break;
            case kFinalize:
                result = document->AutoFinalize();
                if (m_pWindow)
                    m_pWindow->GetView()->OnInitialUpdate();
                m_pFrame->UpdatePageIndicator();
                break;
            case kPageCount:
                number = document->GetPageCountEx();
                break;
            case kSetWatermark:
                result = document->AutoSetWatermark(argument(0));
                break;
            case kSetReportTitle:
                result = document->AutoSetReportTitle(argument(0));
                if (m_pWindow)
                    m_pWindow->setWindowTitle(argument(0));
                break;
            default:
                ok = false;
                description = QStringLiteral("Membro %1 sconosciuto.").arg(dispId);
                break;
            }
            if (ok && !result && (dispId == kCreateReport || dispId == kFinalize)) {
                ok = false;
                description = document->GetLastError();
            }
        }
    } catch (const CDBException& e) {
        ok = false;
        description = e.m_strError;
    } catch (const std::exception& e) {
        ok = false;
        description = QString::fromLocal8Bit(e.what());
    }
    --m_nBusy;
    QByteArray reply;
    {
        QDataStream out(&reply, QIODevice::WriteOnly);
        // The reader must take the fields in this order. id goes back as it came, and number stays
        // 0 except for kPageCount.
        out << quint8(kReply) << id << ok << result << QStringLiteral("DorvoPrint.Document") << description
            << number;
    }
    m_pChannel->Send(reply);
}

void CDorvoPrintConnection::OnDisconnected() {
    if (m_bEnded)
        return;
    // Set first, so that a repeated signal returns at once and IsConnected is already false while
    // the window closes.
    m_bEnded = true;
    if (CDorvoPrintDoc* document = Document()) {
        document->SetClientGone();
        // A document nobody sees goes with its client.
        if (!m_pFrame->isVisible() || !document->GetVisible())
            if (m_pWindow)
                m_pWindow->close();
    }
    emit ended(this);
}
