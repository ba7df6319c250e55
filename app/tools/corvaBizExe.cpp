// corvaBizExe: hands one print command of the program to the print server.
//
//   corvaBizExe stampacomanda /c N /o N | stampastornocomanda /c N /o N | stampaordinebanco /d N
//             | stamparicevuta /d N | stampapreconto /d N | salvastampapreconto /c N
//
// The server's address (host:port) comes in CORVABIZ_SERVERSTAMPA; the command goes as one
// line of its words, and the server answers one line: "OK" when it took the command. Exit
// codes: 0 taken, 1 no usable address, 2 unknown command, 3 an option or its number missing,
// 4 no data folder, 5 no connection to the server, 6 the command not sent or not taken,
// 7 anything else.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTcpSocket>
#include <exception>
#include <map>

namespace corva_exe {

constexpr int kConnessioneMs = 5000;
// The server may take its time to print: the caller's own wait is what limits it.
constexpr int kRispostaMs = 600000;

// The data folder of the installation, as the program finds it.
QString cartellaDati() {
    const QString home = qEnvironmentVariable("CORVABIZ_HOME");
    if (!home.isEmpty())
        return home;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/corvaBiz");
}

int esegui(const QStringList& args) {
    // Each command's options, in order.
    static const std::map<QString, QStringList> comandi = {
        {QStringLiteral("stampacomanda"), {QStringLiteral("/c"), QStringLiteral("/o")}},
        {QStringLiteral("stampastornocomanda"), {QStringLiteral("/c"), QStringLiteral("/o")}},
        {QStringLiteral("stampaordinebanco"), {QStringLiteral("/d")}},
        {QStringLiteral("stamparicevuta"), {QStringLiteral("/d")}},
        {QStringLiteral("stampapreconto"), {QStringLiteral("/d")}},
        {QStringLiteral("salvastampapreconto"), {QStringLiteral("/c")}},
    };
    if (args.isEmpty())
        return 2;
    const auto comando = comandi.find(args[0]);
    if (comando == comandi.end())
        return 2;
    const QStringList& opzioni = comando->second;
    if (args.size() != 1 + 2 * opzioni.size())
        return 3;
    for (qsizetype i = 0; i < opzioni.size(); ++i) {
        bool numero = false;
        args[1 + 2 * i + 1].toLong(&numero);
        if (args[1 + 2 * i] != opzioni[i] || !numero)
            return 3;
    }
    if (!QDir(cartellaDati()).exists())
        return 4;
    const QString indirizzo = qEnvironmentVariable("CORVABIZ_SERVERSTAMPA").trimmed();
    const qsizetype sep = indirizzo.lastIndexOf(QLatin1Char(':'));
    bool portaValida = false;
    const int porta = sep > 0 ? indirizzo.mid(sep + 1).toInt(&portaValida) : 0;
    if (!portaValida || porta <= 0 || porta > 65535)
        return 1;
    QTcpSocket socket;
    socket.connectToHost(indirizzo.left(sep), quint16(porta));
    if (!socket.waitForConnected(kConnessioneMs))
        return 5;
    socket.write(args.join(QLatin1Char(' ')).toUtf8() + "\n");
    if (!socket.waitForBytesWritten(kConnessioneMs))
        return 6;
    QByteArray risposta;
    while (!risposta.contains('\n')) {
        if (!socket.waitForReadyRead(kRispostaMs)) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            return 6;
        }
        risposta += socket.readAll();
    }
    return risposta.left(risposta.indexOf('\n')).trimmed() == "OK" ? 0 : 6;
}

} // namespace corva_exe

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    try {
        return corva_exe::esegui(app.arguments().mid(1));
    } catch (const std::exception&) {
        return 7;
    } catch (...) {
        return 7;
    }
}
