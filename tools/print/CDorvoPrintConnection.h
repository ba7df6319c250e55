#pragma once
// One automation client of corvaBizPrint: its document ("DorvoPrint.Document"), the members
// it calls by dispatch id (each answered with success or an error), and the way the
// document's data sets reach the client's database while the report is laid out.
#include <QObject>
#include <QPointer>

class CChildFrame;
class CDorvoPrintChannel;
class CDorvoPrintDoc;
class CDorvoPrintFrame;
class QLocalSocket;

class CDorvoPrintConnection : public QObject {
    Q_OBJECT
public:
    CDorvoPrintConnection(QLocalSocket* socket, CDorvoPrintFrame* frame, QObject* parent = nullptr);
    ~CDorvoPrintConnection() override;

    // The client's document; null once its window was closed.
    CDorvoPrintDoc* Document() const;
    CDorvoPrintChannel& Channel() { return *m_pChannel; }
    bool IsConnected() const;
    // Sends a data request and waits (reading the socket, no event loop) at most `msecs` for
    // a data answer; false at the time-out or when the client went.
    bool Request(const QByteArray& message, QByteArray& answer, int msecs);
    void Send(const QByteArray& message);

signals:
    void ended(CDorvoPrintConnection* connection);

private:
    void OnReadyRead();
    void OnDisconnected();
    void HandleCall(const QByteArray& message);

    QLocalSocket* m_pSocket;
    CDorvoPrintChannel* m_pChannel;
    CDorvoPrintFrame* m_pFrame;
    QPointer<CChildFrame> m_pWindow;
    int m_nBusy = 0;
    bool m_bEnded = false;
};
