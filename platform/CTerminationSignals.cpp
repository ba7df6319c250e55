/*
 * Turns a signal into a normal exit of the event loop. The handler records the signal and writes a
 * byte to a socket pair; a notifier on the GUI thread reads it and calls exit, which a signal
 * handler could not safely do itself. A timer puts the handler back when something replaces it.
 * Hold and Release block and unblock the signals around work that must not be interrupted.
 */
#include "platform/CTerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_pipe[2] = {-1, -1}; // [0] written by the handler, [1] read on the GUI thread
std::atomic<int> s_received{0};

void onSignal(int signal) {
    // The handler can interrupt code that is about to read errno, and write may change it.
    const int saved = errno;
    int none = 0;
    // Keeps the first signal: a SIGINT after a SIGTERM leaves SIGTERM recorded.
    s_received.compare_exchange_strong(none, signal);
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
    errno = saved;
}

// Puts our handler in place for both signals where another took it.
void takeSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == &onSignal)
            continue;
        struct sigaction ours {};
        ours.sa_handler = &onSignal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        ::sigaction(signal, &ours, nullptr);
    }
}

} // namespace

void CTerminationSignals::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The pair, notifier and timer are made once; later calls only take the signals back.
    if (s_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0)
            return;
        ::fcntl(s_pipe[0], F_SETFL, ::fcntl(s_pipe[0], F_GETFL) | O_NONBLOCK);
        auto* notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(s_pipe[1], &byte, 1);
            QCoreApplication::exit(0);
        });
        auto* watch = new QTimer(app);
        QObject::connect(watch, &QTimer::timeout, app, &takeSignals);
        watch->start(1000);
    }
    // Comes after the pair exists, so the handler has a socket to write to.
    takeSignals();
}

int CTerminationSignals::Received() {
    return s_received.load();
}

namespace {

sigset_t bothSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

int CTerminationSignals::Pending() {
    if (const int received = s_received.load())
        return received;
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0)
        return 0;
    // When several wait, SIGTERM is reported first.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        if (sigismember(&pending, signal) == 1)
            return signal;
    return 0;
}

void CTerminationSignals::Hold() {
    const sigset_t set = bothSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void CTerminationSignals::Release() {
    // The handler must be in place before unblocking, since a waiting signal arrives at that
    // moment.
    Install();
    const sigset_t set = bothSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
