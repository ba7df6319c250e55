#pragma once
// A stand-in for the print server the command server talks to.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace print_server_fixture {

// Listens on the loopback, keeps each line it is sent and answers it with `answer` and a line
// end (nothing when `answer` is empty).
class FintoServerStampa {
public:
    bool Ascolta() {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_buffer += s->readAll();
                    if (!m_buffer.contains('\n'))
                        return;
                    lines << QString::fromUtf8(m_buffer.left(m_buffer.indexOf('\n')));
                    m_buffer.clear();
                    if (!answer.isEmpty())
                        s->write(answer + "\n");
                });
            }
        });
        return true;
    }
    // "127.0.0.1:port", as the address setting takes it.
    QString Indirizzo() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    QStringList lines;
    QByteArray answer = "OK";

private:
    QByteArray m_buffer;
};

} // namespace print_server_fixture
