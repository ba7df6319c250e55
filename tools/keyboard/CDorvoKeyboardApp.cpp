/*
 * Makes sure one keyboard runs per user, then runs it. Run first checks that the display can take
 * simulated keys, then, under a lock file, tries to hand the start to a running instance. If none
 * answers, it opens the socket itself, frees the lock, and shows the dialog until its finished
 * signal ends the event loop. A later start sends the line "show" and gets "ok" back through
 * OnAnotherInstanceMessage.
 */
#include "keyboard/CDorvoKeyboardApp.h"
#include "keyboard/CDlgDorvoKeyboard.h"
#include "keyboard/CX11KeyboardOutput.h"
#include "platform/CPrivateFolder.h"
#include "platform/CTerminationSignals.h"
#include "platform/LocalPeer.h"
#include "platform/LocaleService.h"
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <cstdio>

namespace {

// What a hand-over may take on a loaded machine.
constexpr int kHandOverMs = 10000;

} // namespace

const QString CDorvoKeyboardApp::kNoX11 =
    QStringLiteral("La tastiera a video richiede il sistema grafico X11: non è disponibile in questa sessione.");

CDorvoKeyboardApp::CDorvoKeyboardApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("corvaKeyboard"));
    // Hiding the keyboard in the tray must not end the program; the dialog's finished signal does
    // that.
    setQuitOnLastWindowClosed(false);
}

CDorvoKeyboardApp::~CDorvoKeyboardApp() = default;

QString CDorvoKeyboardApp::InstanceSocketPath(QString* error) {
    const QString folder = CPrivateFolder::Runtime(error);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kInstanceName));
}

// False covers every failure: no listener, another user's process, a timeout or a different
// answer. Run then goes on to become the instance itself.
bool CDorvoKeyboardApp::PostInstanceMessage() {
    const QString path = InstanceSocketPath();
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kHandOverMs))
        return false;
    // Only an instance of the same user is asked.
    if (!LocalPeer::IsSameUser(socket.socketDescriptor()))
        return false;
    socket.write("show\n");
    socket.flush();
    // The answer may arrive in pieces, so it waits for a whole line. The limit applies to each
    // wait, not to the sum.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kHandOverMs))
            return false;
    return socket.readLine().trimmed() == "ok";
}

void CDorvoKeyboardApp::OnAnotherInstanceMessage() {
    // One newConnection signal can stand for several waiting connections, hence the loop.
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        // Only a process of the same user may show the keyboard.
        if (!LocalPeer::IsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // An incomplete line stays in the socket's buffer until the next readyRead.
            if (!socket->canReadLine())
                return;
            if (socket->readLine().trimmed() == "show" && m_pDialog)
                m_pDialog->ShowKeyboard();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool CDorvoKeyboardApp::listen() {
    const QString path = InstanceSocketPath();
    // A socket file left by a crashed instance would make listen() fail. Removing it is right only
    // under Run's lock and after PostInstanceMessage got no answer; otherwise a live instance
    // would lose its socket.
    QLocalServer::removeServer(path);
    m_pServer = new QLocalServer(this);
    // Has to be set before listen() to take effect.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    connect(m_pServer, &QLocalServer::newConnection, this, &CDorvoKeyboardApp::OnAnotherInstanceMessage);
    return true;
}

int CDorvoKeyboardApp::Run() {
    CLocaleService::SetupApplication();
    CTerminationSignals::Install();
    Display* display = CX11KeyboardOutput::QtDisplay();
    if (!CX11KeyboardOutput::HasXTest(display)) {
        std::fprintf(stderr, "%s\n", kNoX11.toLocal8Bit().constData());
        // Offscreen and minimal platforms have nowhere to show it.
        const QString platform = platformName();
        // On a real platform the user also gets a message box, as stderr may go unseen.
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("corvaKeyboard"), kNoX11);
        return 1;
    }

    // One start at a time decides which instance runs.
    QString why;
    const QString path = InstanceSocketPath(&why);
    if (path.isEmpty()) {
        std::fprintf(stderr, "corvaKeyboard: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    // Checked before QLockFile touches the file.
    if (!CPrivateFolder::IsOwnOrMissing(path + QStringLiteral(".lock"))) {
        std::fprintf(stderr, "corvaKeyboard: il file %s non appartiene all'utente\n",
                     QFile::encodeName(path + QStringLiteral(".lock")).constData());
        return 1;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    // Zero turns off expiry by age. A hand-over may wait 10 seconds to connect and 10 more for
    // each read, and a second start must not take the lock meanwhile.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return 1;
    if (PostInstanceMessage())
        return 0;
    if (!listen()) {
        std::fprintf(stderr, "corvaKeyboard: %s\n", m_pServer->errorString().toLocal8Bit().constData());
        return 1;
    }
    // From here a second start can connect, although the dialog does not exist yet. Its request
    // waits until exec() processes events, and by then m_pDialog is set.
    lock.unlock();

    // Declared before the dialog, so it is destroyed after it: the dialog holds a reference to it.
    CX11KeyboardOutput output(display);
    CDlgDorvoKeyboard dialog(output);
    m_pDialog = &dialog;
    connect(&dialog, &QDialog::finished, this, [] { QCoreApplication::exit(0); });
    dialog.show();
    // Esci may already have released the keys; doing it again is harmless, as only keys still down
    // are let go.
    const int code = exec();
    // Ended by the menu, by closing without a tray, or by a signal: nothing stays held.
    dialog.ReleaseHeldKeys();
    output.RestoreSpareKeys();
    m_pDialog = nullptr;
    return code;
}
