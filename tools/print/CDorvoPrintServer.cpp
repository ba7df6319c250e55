#include "print/CDorvoPrintServer.h"

#include "framework/print/automation/CDorvoPrintChannel.h"
#include "print/CDorvoPrintConnection.h"
#include "print/CDorvoPrintFrame.h"
#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QTimer>

CDorvoPrintServer::CDorvoPrintServer(CDorvoPrintFrame* frame) : m_pFrame(frame), m_pServer(new QLocalServer(this)) {
    connect(m_pServer, &QLocalServer::newConnection, this, &CDorvoPrintServer::OnNewConnection);
}

CDorvoPrintServer::~CDorvoPrintServer() {
    for (CDorvoPrintConnection* connection : std::as_const(m_connections))
        disconnect(connection, nullptr, this, nullptr);
    qDeleteAll(m_connections);
    m_connections.clear();
    m_pServer->close();
}

QString CDorvoPrintServer::GetSocketPath() const {
    return m_pServer->fullServerName();
}

bool CDorvoPrintServer::Listen() {
    const QString path = DorvoPrintProtocol::SocketPath(&m_strError);
    if (path.isEmpty())
        return false;
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            m_strError = QStringLiteral("Il server di stampa è già in esecuzione.");
            return false;
        }
    }
    QLocalServer::removeServer(path); // a socket left by a program that ended badly
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(path)) {
        m_strError = QStringLiteral("Impossibile avviare il server di stampa: %1").arg(m_pServer->errorString());
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Started for a client that never came (it gave up waiting): ends in its time.
    QTimer::singleShot(3 * DorvoPrintProtocol::kStartTimeoutMs, this, &CDorvoPrintServer::QuitWhenIdle);
    return true;
}

void CDorvoPrintServer::OnNewConnection() {
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        if (!DorvoPrintProtocol::PeerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* connection = new CDorvoPrintConnection(socket, m_pFrame, this);
        connect(connection, &CDorvoPrintConnection::ended, this, &CDorvoPrintServer::OnConnectionEnded);
        m_connections.append(connection);
    }
}

void CDorvoPrintServer::OnConnectionEnded(CDorvoPrintConnection* connection) {
    m_connections.removeAll(connection);
    connection->deleteLater();
    // A client that follows at once (a new print right after the last one) finds it still
    // serving.
    QTimer::singleShot(1000, this, &CDorvoPrintServer::QuitWhenIdle);
}

void CDorvoPrintServer::QuitWhenIdle() {
    // Ends with the last client when nothing is on show; a shown program is the user's.
    if (m_pServer->hasPendingConnections())
        OnNewConnection();
    if (!m_connections.isEmpty() || m_pFrame->isVisible())
        return;
    m_pServer->close(); // a client from now on starts a program of its own
    QCoreApplication::quit();
}
