/*
 * Runs a simulated device on a pseudo-terminal or a loopback TCP port, with scripted faults.
 * SetMode picks the model and SetFaults fills the fault tables; both must come before StartPty or
 * StartTcp, in that order, because the model gets first refusal of most fault items and the
 * serving thread reads all this without a lock. That thread goes from Run to Serve, which cuts the
 * bytes into frames, and to HandleFrame, which applies the faults and sends the model's replies.
 * Stop wakes it through a pipe and joins it. Running simulators are registered, so that AnyBusy
 * can tell the links whether one has work in hand.
 */
#include "devices/tools/CDeviceSimulator.h"
#include "devices/CDeviceLink.h"
#include "devices/tools/CAutomationModel.h"
#include "devices/tools/CDitronModel.h"
#include "devices/tools/CRchSimModel.h"
#include "devices/tools/CSerialLineSimulator.h"
#include "devices/tools/CSupremaModel.h"
#include "platform/CCp1252.h"
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

// Reads "3" as frame 3 and "3-5" as frames 3, 4 and 5, adding to what the set already holds. A bad
// value such as "5-3" or "0" returns false before the set is touched. The span limit keeps a
// mistyped range from filling memory.
bool CDeviceModel::ParseFrames(const QString& value, std::set<int>& frames) {
    const QStringList range = value.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = true;
    const int from = range.value(0).toInt(&ok1);
    const int to = range.size() == 2 ? range.value(1).toInt(&ok2) : from;
    if (!ok1 || !ok2 || range.size() > 2 || from < 1 || to < from || to - from > 100000)
        return false;
    for (int n = from; n <= to; ++n)
        frames.insert(n);
    return true;
}

namespace {

// The RCH G2000 and Mizar control channel (the rules of CRchSimModel); paper-out@N: the paper
// runs out at frame N and stays out ("1114" from there on).
class CRchDeviceModel : public CDeviceModel {
public:
    static CDeviceModel* Make() { return new CRchDeviceModel; }
    bool SetFault(const QString& name, const QString& value) override {
        std::set<int> frames;
        if (name != QLatin1String("paper-out") || !ParseFrames(value, frames))
            return false;
        // Only the first frame of a range counts, and the earliest of several items wins:
        // paper-out@8 and then paper-out@5-9 leave 5. Zero means the paper never runs out.
        m_paperFrom = m_paperFrom ? std::min(m_paperFrom, *frames.begin()) : *frames.begin();
        return true;
    }
    // Replies is overridden rather than Answer because the frame number is needed to decide
    // whether the paper is out.
    QList<QByteArray> Replies(const QByteArray& payload, int frame) override {
        return {CRchSimModel::Answer(payload, m_paperFrom && frame >= m_paperFrom)};
    }

private:
    int m_paperFrom = 0;
};

// The modes: name and the model that answers as its device (none for "echo"). The devices on a
// plain serial line, without the link's framing and speaking on their own, are served by
// CSerialLineSimulator and its models (CVfdSimulator, CSaremaSimulator).
struct ModeRow {
    const char* name;
    // Null means no model is made: HandleFrame then answers by itself, or, for a serial line row,
    // SetMode refuses the mode.
    CDeviceModel* (*make)();
    bool serialLine = false;
};

const ModeRow kModes[] = {
    {"echo", nullptr},
    {"ditron", &CDitronModel::Make},
    {"epson", &CAutomationModel::MakeEpson},
    {"opos", &CAutomationModel::MakeOpos},
    {"nucleo", &CAutomationModel::MakeNucleo},
    {"suprema", &CSupremaModel::Make},
    {"rch", &CRchDeviceModel::Make},
    {"vfd", nullptr, true},
    {"sarema", nullptr, true},
};

// The simulators running in this process, which the links ask whether one is busy.
std::mutex g_liveMutex;
// Holds plain pointers, not ownership. StartThread adds and Stop removes, both under g_liveMutex.
std::set<CDeviceSimulator*> g_live;

} // namespace

bool CDeviceModel::SetFault(const QString&, const QString&) {
    return false;
}
QByteArray CDeviceModel::Answer(const QByteArray& payload) {
    return QByteArray("0") + payload;
}
QByteArray CDeviceModel::Receive(const QByteArray&) {
    return {};
}
// HandleFrame asks for Replies, so a model with one answer per request needs only Answer. Replies
// is overridden for several replies or for the frame number.
QList<QByteArray> CDeviceModel::Replies(const QByteArray& payload, int) {
    return {Answer(payload)};
}

CDeviceSimulator::CDeviceSimulator() = default;

// Stop joins the thread first, so nothing can still be writing to the transcript when it is
// deleted.
CDeviceSimulator::~CDeviceSimulator() {
    Stop();
    delete m_pTranscript;
}

QStringList CDeviceSimulator::Modes() {
    QStringList modes;
    for (const ModeRow& row : kModes)
        modes << QLatin1String(row.name);
    return modes;
}

bool CDeviceSimulator::IsSerialLineMode(const QString& mode) {
    for (const ModeRow& row : kModes)
        if (mode == QLatin1String(row.name))
            return row.serialLine;
    return false;
}

// A serial line mode or an unknown name leaves the present mode and model as they were.
bool CDeviceSimulator::SetMode(const QString& mode, QString* error) {
    for (const ModeRow& row : kModes) {
        if (mode == QLatin1String(row.name) && !row.serialLine) {
            m_model.reset(row.make ? row.make() : nullptr);
            m_mode = mode;
            return true;
        }
    }
    if (error)
        *error = IsSerialLineMode(mode)
                     ? QStringLiteral("mode %1 runs on a plain serial line (CSerialLineSimulator)").arg(mode)
                     : QStringLiteral("unknown mode: %1").arg(mode);
    return false;
}

// Reads comma-separated items such as "slow=200,nak@2,late@3:500". It stops at the first bad one;
// the items before it stay in force, and repeated calls add to the same tables.
bool CDeviceSimulator::SetFaults(const QString& script, QString* error) {
    for (const QString& raw : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        bool ok = false;
        // Tested before the model is asked, so slow always means the delay before replies,
        // whatever the mode.
        if (item.startsWith(QLatin1String("slow="))) {
            m_slowMs = item.mid(5).toInt(&ok);
            ok = ok && m_slowMs >= 0;
        } else if (const int sep = item.indexOf(QRegularExpression(QStringLiteral("[@=]")));
                   m_model && sep > 0 && m_model->SetFault(item.left(sep), item.mid(sep + 1))) {
            ok = true;
        } else if (const int at = item.indexOf(QLatin1Char('@')); at > 0) {
            const QString name = item.left(at);
            const QString value = item.mid(at + 1);
            if (name == QLatin1String("silent")) {
                m_silentFrom = value.toInt(&ok);
                ok = ok && m_silentFrom >= 1;
            } else if (name == QLatin1String("nak")) {
                ok = CDeviceModel::ParseFrames(value, m_nak);
            } else if (name == QLatin1String("badsum")) {
                ok = CDeviceModel::ParseFrames(value, m_badsum);
            } else if (name == QLatin1String("partial")) {
                ok = CDeviceModel::ParseFrames(value, m_partial);
            } else if (name == QLatin1String("noreply")) {
                ok = CDeviceModel::ParseFrames(value, m_noreply);
            } else if (name == QLatin1String("hangup")) {
                ok = CDeviceModel::ParseFrames(value, m_hangup);
            } else if (name == QLatin1String("hangup-after")) {
                ok = CDeviceModel::ParseFrames(value, m_hangupAfter);
            } else if (name == QLatin1String("lost")) {
                ok = CDeviceModel::ParseFrames(value, m_lost);
            } else if (name == QLatin1String("powercut") || name == QLatin1String("late") ||
                       name == QLatin1String("stall")) {
                // "N:MS" (or "N-M:MS"): frames and milliseconds.
                std::set<int> frames;
                const qsizetype colon = value.indexOf(QLatin1Char(':'));
                const int ms = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
                // A delay is required and must be above zero: "3:500" gives frame 3 a delay of 500
                // ms, while a plain "3" leaves ok false.
                ok = ok && ms > 0 && CDeviceModel::ParseFrames(value.left(colon), frames);
                std::map<int, int>& to = name == QLatin1String("late")    ? m_lateMs
                                         : name == QLatin1String("stall") ? m_stallMs
                                                                          : m_powerCutMs;
                for (int frame : frames)
                    to[frame] = ms;
            } else if (name == QLatin1String("paper-out")) {
                ok = CDeviceModel::ParseFrames(value, m_paperOut);
            }
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("bad fault: %1").arg(item);
            return false;
        }
    }
    return true;
}

bool CDeviceSimulator::StartPty(QString* error) {
    return CSerialLineSimulator::OpenPty(m_master, m_slave, m_slavePath, error) && StartThread(error);
}

bool CDeviceSimulator::StartTcp(quint16 port, QString* error) {
    // Non-blocking, so that a connection gone between poll and accept4 cannot hold the thread
    // where Stop could not wake it.
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 4) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Port 0 lets the system choose, so the port actually bound is read back for m_tcpPort.
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_tcpPort = ntohs(addr.sin_port);
    return StartThread(error);
}

bool CDeviceSimulator::StartThread(QString* error) {
    // The pipe must exist before the thread starts, since every wait in the thread polls it.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!m_transcriptPath.isEmpty()) {
        m_pTranscript = new QFile(m_transcriptPath);
        m_pTranscript->open(QIODevice::WriteOnly | QIODevice::Append);
    }
    // Cleared before the thread starts: Run and Serve test it at once and would otherwise leave
    // straight away after an earlier Stop.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.insert(this);
    }
    CDeviceLink::SetPeerBusy(&CDeviceSimulator::AnyBusy);
    return true;
}

void CDeviceSimulator::Stop() {
    {
        // Unregistered first: AnyBusy holds this mutex while it asks, so once the erase is done it
        // can no longer reach an object being torn down.
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.erase(this);
    }
    if (m_thread.joinable()) {
        // The flag goes up before the byte is written, so the woken thread finds it set. The byte
        // is never read back, which makes every later poll on the pipe return at once as well.
        m_stop = true;
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &b, 1);
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_fdMutex);
    // Closed only after the join, so the thread never works on a closed descriptor. Setting each
    // to -1 lets Stop run again, as the destructor does after an explicit call.
    for (int* fd : {&m_master, &m_slave, &m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    CSerialLineSimulator::ForgetPty(m_slavePath);
    if (m_pTranscript)
        m_pTranscript->close();
}

namespace {
long long steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// More than a query: the first call after the cut has run out also gives the model its PowerBack.
// Power therefore returns with the next frame or connection, not at the moment the time expires.
bool CDeviceSimulator::PowerOff() {
    if (steadyMs() < m_offUntil.load())
        return true;
    if (m_powerBackPending.exchange(false) && m_model)
        m_model->PowerBack();
    return false;
}

void CDeviceSimulator::EndPowerCut() {
    m_offUntil = 0;
    // The exchange lets only one caller see true, so PowerBack runs once even if this and PowerOff
    // meet on two threads.
    if (m_powerBackPending.exchange(false) && m_model)
        m_model->PowerBack();
}

// Stays true after the time has run out, until PowerOff or EndPowerCut has consumed the pending
// return.
bool CDeviceSimulator::PowerCut() const {
    return m_powerBackPending.load();
}

// A pause in which Busy answers false, as for a device that is merely slow. Stall alone leaves
// m_handling to speak, so the device still counts as busy.
bool CDeviceSimulator::Wait(int ms) {
    m_pausing = true;
    const bool waited = Stall(ms);
    m_pausing = false;
    return waited;
}

bool CDeviceSimulator::Stall(int ms) {
    pollfd p{m_wake[0], POLLIN, 0};
    // True only when the whole time has passed. A byte in the wake pipe or a set m_stop gives
    // false, which callers take as the order to end.
    return ::poll(&p, 1, ms) == 0 && !m_stop;
}

bool CDeviceSimulator::Busy() {
    // Tested before m_handling, which is normally still set while Wait runs inside a frame.
    if (m_pausing)
        return false;
    if (m_handling)
        return true;
    // Keeps the descriptor from being closed, and its number reused, between choosing it and
    // asking how much is queued.
    std::lock_guard<std::mutex> lock(m_fdMutex);
    const int fd = m_master >= 0 ? m_master : m_servingFd.load();
    if (fd >= 0) {
        int queued = 0;
        return ::ioctl(fd, FIONREAD, &queued) == 0 && queued > 0;
    }
    // A connection not yet accepted.
    pollfd p{m_listen, POLLIN, 0};
    return m_listen >= 0 && ::poll(&p, 1, 0) > 0;
}

bool CDeviceSimulator::AnyBusy() {
    // Held through all the Busy calls, not just the copy of a pointer; Stop relies on this before
    // it closes anything.
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return std::any_of(g_live.begin(), g_live.end(), [](CDeviceSimulator* s) { return s->Busy(); });
}

void CDeviceSimulator::Run() {
    // A pseudo-terminal is served once: when Serve returns, the thread ends. TCP goes back for the
    // next client, one at a time.
    if (m_master >= 0) {
        Serve(m_master);
        return;
    }
    while (!m_stop) {
        pollfd p[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) <= 0 || m_stop)
            continue;
        // Raised before accept4 takes the connection off the listening socket. Otherwise Busy
        // could look in between and find neither a waiting connection nor one being served.
        m_handling = true;
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client >= 0 && !PowerOff()) {
            m_servingFd = client;
            int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Serve(client);
        }
        // Nobody answers a device without power: its connection is closed at once.
        if (client >= 0) {
            // m_servingFd is withdrawn under the same lock as the close, so Busy cannot query a
            // descriptor that is gone.
            std::lock_guard<std::mutex> lock(m_fdMutex);
            m_servingFd = -1;
            ::close(client);
        }
        m_handling = false;
    }
}

void CDeviceSimulator::Serve(int fd) {
    // However the connection ends, nothing read is left to answer.
    struct Done {
        std::atomic<bool>& handling;
        ~Done() { handling = false; }
    } done{m_handling};
    QByteArray buffer;
    // A raw model gets the bytes as they come and may speak first. Its traffic never passes
    // through HandleFrame, so neither the numbered faults nor slow applies to it.
    const bool raw = m_model && m_model->IsRaw();
    if (raw) {
        const QByteArray greeting = m_model->Greeting();
        if (!greeting.isEmpty()) {
            Transcribe("dev->host", greeting, greeting);
            if (!Send(fd, greeting))
                return;
        }
    }
    while (!m_stop) {
        // What was read is answered: the device waits for the line.
        m_handling = false;
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (m_stop)
            return;
        // Hang-ups and errors are let through too, so that the read below reports them and ends
        // the connection.
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // Raised before the read, because the read empties the queue in which Busy would have seen
        // the bytes.
        m_handling = true;
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            if (errno == EIO && fd == m_master) {
                // No one has the slave open (never here: we keep it); wait a little.
                if (!Wait(10))
                    return;
                continue;
            }
            return;
        }
        if (raw) {
            const QByteArray in(chunk, n);
            Transcribe("host->dev", in, in);
            const QByteArray out = m_model->Receive(in);
            if (!out.isEmpty()) {
                Transcribe("dev->host", out, out);
                if (!Send(fd, out))
                    return;
            }
            continue;
        }
        buffer.append(chunk, n);
        // Whole frames: STX payload ETX h h; bytes before an STX are dropped.
        for (;;) {
            const qsizetype start = buffer.indexOf(CDeviceLink::STX);
            if (start < 0) {
                buffer.clear();
                break;
            }
            const qsizetype end = buffer.indexOf(CDeviceLink::ETX, start);
            // The ETX and two checksum characters must all be there. STX A B ETX h h has its ETX
            // at 3 and needs 3 + 3 = 6 bytes; with fewer, the piece stays in the buffer for the
            // next read.
            if (end < 0 || buffer.size() < end + 3) {
                buffer.remove(0, start);
                break;
            }
            const QByteArray payload = buffer.mid(start + 1, end - start - 1);
            const QByteArray sum = buffer.mid(end + 1, 2);
            Transcribe("host->dev", buffer.mid(start, end + 3 - start), payload);
            buffer.remove(0, end + 3);
            if (!HandleFrame(fd, payload, sum == CDeviceLink::Checksum(payload)))
                return;
        }
    }
}

// Repeats until all bytes are out, since one write may take only part. On a full line it waits at
// most 100 ms before looking at m_stop, as this poll does not watch the wake pipe.
bool CDeviceSimulator::Send(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const char* from = bytes.constData() + done;
        const size_t length = size_t(bytes.size() - done);
        // A host that went away fails the write; the simulator goes on serving.
        const ssize_t n = fd == m_master ? ::write(fd, from, length) : ::send(fd, from, length, MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            if (m_stop)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Applies the faults in a fixed order, from those that swallow the frame to those that spoil the
// reply. Returning false ends the connection; true with nothing sent leaves the host waiting.
bool CDeviceSimulator::HandleFrame(int fd, const QByteArray& payload, bool checksumOk) {
    if (PowerOff()) {
        Transcribe("off", QByteArray(), payload);
        return true;
    }
    // Frames are counted across connections, also when lost or refused, but not while the power is
    // off. A model counts only what reaches it: if frame 1 is refused and sent again as frame 2,
    // the model sees its first call.
    const int n = ++m_frames;
    if (const auto stall = m_stallMs.find(n); stall != m_stallMs.end() && !Stall(stall->second))
        return false;
    if (m_silentFrom && n >= m_silentFrom)
        return true;
    if (const auto cut = m_powerCutMs.find(n); cut != m_powerCutMs.end()) {
        // Done, and the power goes before the answer.
        if (m_model)
            m_model->Replies(payload, n);
        // The pending mark waits here for PowerOff or EndPowerCut, which is how a receipt left
        // open by this very frame comes to be voided.
        m_powerBackPending = true;
        m_offUntil = steadyMs() + cut->second;
        Transcribe("powercut", QByteArray(), payload);
        return fd == m_master; // a TCP connection goes down with the device
    }
    // Lost before the device took it: the model does not run and no ACK goes out. In a power cut
    // the model has run although the host hears nothing.
    if (m_lost.count(n)) {
        Transcribe("lost", QByteArray(), payload);
        return true;
    }
    if (const auto late = m_lateMs.find(n); late != m_lateMs.end() && !Wait(late->second))
        return false;
    if (!checksumOk || m_nak.count(n)) {
        Transcribe("dev->host", QByteArray(1, CDeviceLink::NAK), "NAK");
        return Send(fd, QByteArray(1, CDeviceLink::NAK));
    }
    Transcribe("dev->host", QByteArray(1, CDeviceLink::ACK), "ACK");
    if (!Send(fd, QByteArray(1, CDeviceLink::ACK)))
        return false;
    // The host has its ACK, but the model never sees the request, so its state does not move.
    if (m_noreply.count(n))
        return true;
    if (m_slowMs > 0 && !Wait(m_slowMs))
        return false;
    const QList<QByteArray> replies = m_paperOut.count(n) ? QList<QByteArray>{QByteArray("1CARTA ESAURITA")}
                                      : m_model           ? m_model->Replies(payload, n)
                                                          : QList<QByteArray>{Answer(payload)};
    QByteArray frame;
    for (const QByteArray& reply : replies)
        frame += CDeviceLink::Frame(reply);
    const QByteArray reply = replies.value(0);
    // Only the last two characters, the checksum of the last reply, are changed, and always to a
    // different value: "00" becomes "01", anything else "00".
    if (m_badsum.count(n))
        frame.replace(frame.size() - 2, 2, frame.right(2) == "00" ? "01" : "00");
    // A single reply of 10 bytes is cut to 1 + 10 / 2 = 6 bytes, STX and half the payload, so no
    // ETX arrives. Several replies are cut at half of their joint length.
    if (m_partial.count(n) || m_hangup.count(n))
        frame.truncate(replies.size() > 1 ? frame.size() / 2 : 1 + reply.size() / 2);
    Transcribe("dev->host", frame, reply);
    if (!Send(fd, frame))
        return false;
    if (m_hangup.count(n) || m_hangupAfter.count(n)) {
        DropLine(fd);
        return false;
    }
    return true;
}

void CDeviceSimulator::DropLine(int fd) {
    // For a pseudo-terminal the master goes; for TCP the caller closes the client.
    if (fd != m_master)
        return;
    // What was sent is on the wire first: the slave's side has read it.
    // (the terminal layer hands the bytes on a moment later).
    int queued = 0;
    // Closing the master too early would lose bytes the host has not read. After 20 ms it checks
    // the slave's queue about every millisecond, at most 1000 times, so a host that never reads
    // cannot hold it for good.
    Wait(20);
    for (int i = 0; i < 1000 && ::ioctl(m_slave, FIONREAD, &queued) == 0 && queued > 0; ++i)
        if (!Wait(1))
            break;
    std::lock_guard<std::mutex> lock(m_fdMutex);
    ::close(m_master);
    // With m_master at -1, Stop does not close it again. HandleFrame then returns false, and the
    // thread ends.
    m_master = -1;
    ::close(m_slave);
    m_slave = -1;
    CSerialLineSimulator::ForgetPty(m_slavePath);
}

QByteArray CDeviceSimulator::Answer(const QByteArray& payload) {
    return QByteArray("0") + payload;
}

// One line holds the time, the direction, the raw bytes in hex and the payload as text. Frames
// that get no answer in off, lost and powercut pass no bytes, so only their text appears.
void CDeviceSimulator::Transcribe(const char* direction, const QByteArray& bytes, const QByteArray& payload) {
    if (!m_pTranscript || !m_pTranscript->isOpen())
        return;
    std::lock_guard<std::mutex> lock(m_transcriptMutex);
    QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    line += ' ';
    line += direction;
    line += ' ';
    line += bytes.toHex(' ').toUpper();
    line += " | ";
    line += CCp1252::Decode(payload).toUtf8();
    line += '\n';
    m_pTranscript->write(line);
    // Flushed line by line, so the transcript can be followed while the simulator runs.
    m_pTranscript->flush();
}
