#pragma once
// The automation server of corvaBizPrint: one running instance serves every client of this
// user through the local socket of DorvoPrintProtocol (the folder the user's alone, the
// socket 0600, the peer's user checked). Each connection is one "DorvoPrint.Document".
// A program started for automation ends when the last client of a hidden document went and
// no document is on show.
#include <QList>
#include <QObject>
#include <QString>

class CDorvoPrintConnection;
class CDorvoPrintFrame;
class QLocalServer;

class CDorvoPrintServer : public QObject {
    Q_OBJECT
public:
    explicit CDorvoPrintServer(CDorvoPrintFrame* frame);
    ~CDorvoPrintServer() override;

    // Listens on the user's socket; false, with the reason in GetError, when another
    // instance already serves or the socket cannot be made.
    bool Listen();
    const QString& GetError() const { return m_strError; }
    QString GetSocketPath() const;
    int GetConnectionCount() const { return static_cast<int>(m_connections.size()); }

private:
    void OnNewConnection();
    void OnConnectionEnded(CDorvoPrintConnection* connection);
    void QuitWhenIdle();

    CDorvoPrintFrame* m_pFrame;
    QLocalServer* m_pServer;
    QList<CDorvoPrintConnection*> m_connections;
    QString m_strError;
};
