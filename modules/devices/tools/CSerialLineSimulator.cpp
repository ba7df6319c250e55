/*
 * Serves a simulated device on a pseudo-terminal. StartPty opens the pair and a wake pipe, then
 * starts a thread in Run, which polls the master, hands what it reads to the model's Received and
 * calls Tick when one is due. Models answer through Send and log through Transcribe. The wake pipe
 * cuts short both Run's poll and the pauses made with Wait, so Stop can join the thread promptly.
 * Running lines are also kept in a process-wide set, through which AnyBusy asks each one whether
 * it is behind. Main does the same work for the command line.
 */
#include "devices/tools/CSerialLineSimulator.h"
#include "devices/CSaremaSerial.h"
#include "devices/tools/CSaremaSimulator.h"
#include "devices/tools/CVfdSimulator.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <set>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The line simulators running in this process.
std::mutex g_linesMutex;
// Guarded by g_linesMutex: StartPty inserts, Stop erases, and AnyBusy walks the set with the lock
// held.
std::set<CSerialLineSimulator*> g_lines;

// A steady clock, so setting the system time neither lengthens nor shortens a pause recorded in
// m_pauseUntil.
qint64 lineClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CSerialLineSimulator::CSerialLineSimulator() = default;

// The transcript file is deleted only after Stop has joined the thread that writes to it.
CSerialLineSimulator::~CSerialLineSimulator() {
    Stop();
    delete m_pTranscript;
}

// The base knows no fault items, so a blank script passes and anything else is refused through
// BadItem, which returns false itself.
bool CSerialLineSimulator::SetFaults(const QString& script, QString* error) {
    return script.trimmed().isEmpty() || BadItem(script, error);
}

bool CSerialLineSimulator::OpenPty(int& master, int& slave, QString& slavePath, QString* error) {
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Without raw mode the terminal would echo bytes, translate CR and hold input back until a
    // line ends.
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // The device reaches the line through a name of this process's own (the terminal's number
    // is the system's, and another process's simulator may get it once this line is closed).
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corva-pty-XXXXXX"));
    // The process id and this counter keep names apart: in process 4711 the first line is
    // corva-pty-4711-1, the second corva-pty-4711-2.
    static std::atomic<int> lines{0};
    const QString link =
        folder.filePath(QStringLiteral("corva-pty-%1-%2").arg(::getpid()).arg(lines.fetch_add(1) + 1));
    if (!folder.isValid() || ::symlink(name, QFile::encodeName(link).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        ::close(slave);
        // Both ends are closed here, so the caller's descriptors go back to -1 and Stop will not
        // close those numbers a second time.
        master = slave = -1;
        return false;
    }
    slavePath = link;
    return true;
}

// The prefix check limits the unlink to names made by OpenPty, and an empty path is left alone.
// HangUp and Stop may both call it for one line; the second call finds nothing to remove.
void CSerialLineSimulator::ForgetPty(const QString& slavePath) {
    if (QFileInfo(slavePath).fileName().startsWith(QLatin1String("corva-pty-")))
        ::unlink(QFile::encodeName(slavePath).constData());
}

// "hold@3" gives "hold" and 3. An item that starts with the separator, such as "@3", has no name
// and is refused. The caller isn't told which separator was used and must look for itself if that
// matters.
bool CSerialLineSimulator::ParseItem(const QString& item, QString& name, int& n, int least) {
    const qsizetype at = item.indexOf(QRegularExpression(QStringLiteral("[@=]")));
    if (at <= 0)
        return false;
    bool ok = false;
    name = item.left(at);
    n = item.mid(at + 1).toInt(&ok);
    return ok && n >= least;
}

bool CSerialLineSimulator::BadItem(const QString& item, QString* error) {
    if (error)
        *error = QStringLiteral("bad fault: %1").arg(item);
    return false;
}

// The order matters: the pair, the wake pipe and the transcript must exist before the thread
// starts, since Run uses them without further checks. If the pipe fails, the open pair stays in
// the members for Stop to close.
bool CSerialLineSimulator::StartPty(QString* error) {
    if (!OpenPty(m_master, m_slave, m_slavePath, error))
        return false;
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!m_transcriptPath.isEmpty()) {
        m_pTranscript = new QFile(m_transcriptPath);
        m_pTranscript->open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    {
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.insert(this);
    }
    CSaremaSerial::SetPeerBusy(&CSerialLineSimulator::AnyBusy);
    return true;
}

// Leaving the set comes first, so AnyBusy no longer asks a line that is being taken down. The
// descriptors are closed only after the join, because Run polls them. A second call finds no
// thread to join and every descriptor at -1.
void CSerialLineSimulator::Stop() {
    {
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.erase(this);
    }
    if (m_thread.joinable()) {
        // The flag is set before the byte is written, so the woken thread sees it. Nobody reads
        // the byte, so the pipe stays readable and any later Wait returns false at once.
        m_stop = true;
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &b, 1);
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_fdMutex);
    for (int* fd : {&m_master, &m_slave, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    ForgetPty(m_slavePath);
    if (m_pTranscript)
        m_pTranscript->close();
}

bool CSerialLineSimulator::LineSettings(struct termios* settings) const {
    return m_slave >= 0 && ::tcgetattr(m_slave, settings) == 0;
}

void CSerialLineSimulator::HoldFlow(bool hold) {
    // The slave's output stopped: what the driver writes stays unsent, as behind a dropped CTS.
    if (m_slave >= 0)
        ::tcflow(m_slave, hold ? TCOOFF : TCOON);
}

QByteArray CSerialLineSimulator::Transcript() {
    std::lock_guard<std::mutex> lock(m_transcriptMutex);
    return m_transcript;
}

// True only when the whole time has passed without a stop. A negative time waits until Stop wakes
// it. The end is published for Busy: Wait(5) at clock 1000 stores 1005, so Busy says false up to
// 1004 and true from 1005 until the thread resumes.
bool CSerialLineSimulator::Wait(int ms) {
    m_pauseUntil = ms < 0 ? std::numeric_limits<qint64>::max() : lineClockMs() + ms;
    pollfd p{m_wake[0], POLLIN, 0};
    const bool waited = ::poll(&p, 1, ms) == 0 && !m_stop;
    m_pauseUntil = -1;
    return waited;
}

bool CSerialLineSimulator::Busy() {
    // A pause of its own is the device's silence for as long as it lasts; past it, its thread
    // is late.
    if (const qint64 until = m_pauseUntil.load(); until >= 0)
        return lineClockMs() >= until;
    // Bytes already read no longer show in the queue counts below, so this flag covers them while
    // Received works.
    if (m_handling)
        return true;
    std::lock_guard<std::mutex> lock(m_fdMutex);
    if (m_master < 0)
        return false; // hung up
    // A device that beats speaks again within its beat, whatever the driver waits for; one
    // that fell silent does not.
    if (TickMs() > 0 && Speaks())
        return true;
    // The master's count is what the driver wrote and the device has not read; the slave's is what
    // the device sent and the driver has not read.
    int queued = 0;
    if (::ioctl(m_master, FIONREAD, &queued) == 0 && queued > 0)
        return true;
    return m_slave >= 0 && ::ioctl(m_slave, FIONREAD, &queued) == 0 && queued > 0;
}

// The lock is held through every Busy call, so Stop cannot get past its erase while a line is
// being asked.
bool CSerialLineSimulator::AnyBusy() {
    std::lock_guard<std::mutex> lock(g_linesMutex);
    return std::any_of(g_lines.begin(), g_lines.end(), [](CSerialLineSimulator* s) { return s->Busy(); });
}

// The master is non-blocking and may take only part: of 10 bytes it takes 6, and the next round
// writes the other 4. When the driver isn't reading and the queue is full, it retries every 5 ms
// until there is room or the line is stopped.
bool CSerialLineSimulator::Send(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (m_master < 0)
            return false;
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!Wait(5))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

void CSerialLineSimulator::Transcribe(const QByteArray& line) {
    std::lock_guard<std::mutex> lock(m_transcriptMutex);
    m_transcript += line;
    m_transcript += '\n';
    // Flushed line by line, so the file can be followed while the device runs.
    if (m_pTranscript && m_pTranscript->isOpen()) {
        m_pTranscript->write(line + '\n');
        m_pTranscript->flush();
    }
}

// Flow held by HoldFlow is released first, while the slave's descriptor is still open. The ends
// are closed under m_fdMutex because Busy queries them from other threads. The thread itself goes
// on until Stop.
void CSerialLineSimulator::HangUp() {
    Transcribe("HANGUP");
    m_hangedUp = true;
    if (m_slave >= 0)
        ::tcflow(m_slave, TCOON);
    std::lock_guard<std::mutex> lock(m_fdMutex);
    for (int* fd : {&m_master, &m_slave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    ForgetPty(m_slavePath);
}

void CSerialLineSimulator::Run() {
    QElapsedTimer clock;
    clock.start();
    // -1 means no ticks. This is decided once, so a model whose TickMs is 0 here never gets a
    // Tick.
    qint64 nextTick = TickMs() > 0 ? TickMs() : -1;
    while (!m_stop) {
        if (m_master < 0) {
            // Hung up: nothing more to serve.
            Wait(-1);
            return;
        }
        int timeout = -1;
        // With a tick due at 20 and 13 ms elapsed the poll lasts at most 7 ms; a tick already
        // overdue gives 0.
        if (nextTick >= 0)
            timeout = int(std::max<qint64>(0, nextTick - clock.elapsed()));
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(p, 2, timeout);
        if (ready < 0 && errno != EINTR)
            return;
        if (m_stop)
            return;
        if (p[0].revents & POLLIN) {
            char chunk[4096];
            // Raised before the read, so there is no moment when the bytes have left the queue and
            // Busy doesn't know of them.
            m_handling = true;
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            if (n > 0)
                Received(QByteArray(chunk, n));
            m_handling = false;
        } else if (p[0].revents & (POLLHUP | POLLERR)) {
            // No one has the slave open (we keep it, so only briefly): wait a little.
            if (!Wait(5))
                return;
        }
        if (nextTick >= 0 && clock.elapsed() >= nextTick) {
            // Received may have hung up the line just above.
            if (m_master >= 0)
                Tick();
            // Counted from now, so missed ticks are not made up: with a 20 ms tick, one due at 20
            // but finished at 55 is followed by the next at 75.
            nextTick = clock.elapsed() + std::max(1, TickMs());
        }
    }
}

namespace {
// The signal handlers only set these flags; the loop in Main does the work.
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_paperIn{false};
void onSignal(int) {
    g_signalled = true;
}
void onPaperIn(int) {
    g_paperIn = true;
}
} // namespace

// Returns 2 for a bad argument, 1 when the line can't be opened and 0 after a signal. Any model
// other than "vfd" runs as the Sarema printer.
int CSerialLineSimulator::Main(const QString& model, const QStringList& args) {
    std::unique_ptr<CSerialLineSimulator> sim;
    if (model == QLatin1String("vfd"))
        sim = std::make_unique<CVfdSimulator>();
    else
        sim = std::make_unique<CSaremaSimulator>();
    QString error;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Empty when the option is the last argument.
        const QString value = args.value(i + 1);
        bool ok = true;
        if (a == QLatin1String("--pty")) {
            continue;
        } else if (a == QLatin1String("--faults")) {
            ok = sim->SetFaults(value, &error);
            ++i;
        } else if (a == QLatin1String("--transcript")) {
            sim->SetTranscript(value);
            ++i;
        } else if (a == QLatin1String("--fixture") && model == QLatin1String("sarema")) {
            ok = static_cast<CSaremaSimulator*>(sim.get())->LoadFixture(value, &error);
            ++i;
        } else {
            ok = false;
            error = QStringLiteral("unknown argument: %1").arg(a);
        }
        if (!ok) {
            std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
            return 2;
        }
    }
    // Installed before the line opens, so a signal during start-up is remembered and ends the loop
    // at its first check.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!sim->StartPty(&error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(sim->SlavePath()));
    // Into a pipe stdout is buffered, and a program waiting for the path would not get it without
    // the flush.
    std::fflush(stdout);
    // SIGUSR1: paper put back in (sarema).
    std::signal(SIGUSR1, onPaperIn);
    while (!g_signalled) {
        ::usleep(20000);
        // The exchange reads and clears the flag in one step; several signals within one round
        // count as one.
        if (g_paperIn.exchange(false) && model == QLatin1String("sarema"))
            static_cast<CSaremaSimulator*>(sim.get())->PaperIn();
    }
    sim->Stop();
    return 0;
}
