// The device link against the simulator, on a pseudo-terminal and on TCP: each outcome with
// its byte log, and where a workstation's device is.
#include "CassaFixture.h"
#include "devices/CDeviceLink.h"
#include "devices/tools/CDeviceSimulator.h"
#include "platform/CRegistry.h"
#include "platform/testing/HangLimit.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <memory>

namespace {

struct LinkCase {
    const char* name;
    const char* faults;
    int replyTimeoutMs;
    CDeviceLink::EOutcome outcome;
    int sends;
    const char* logHas; // a piece of the byte log ("" for nothing further)
};

// Request "PING" (50 49 4E 47, checksum 2E); echo reply "0PING" (checksum 5E).
const LinkCase kCases[] = {
    {"good exchange", "", 2000, CDeviceLink::eOk, 1, "RX 02 30 50 49 4E 47 03 35 45"},
    {"NAK then good", "nak@1", 2000, CDeviceLink::eOk, 2, "RX 15"},
    {"NAK four times", "nak@1-4", 2000, CDeviceLink::eRefused, 4, "RX 15"},
    {"no ACK", "silent@1", 2000, CDeviceLink::eNoAnswer, 1, "TX 02 50 49 4E 47 03 32 45"},
    {"ACK only", "noreply@1", 300, CDeviceLink::eAckNoReply, 1, "RX 06"},
    {"partial reply", "partial@1", 300, CDeviceLink::ePartialReply, 1, "RX 02 30 50"},
    {"wrong checksum", "badsum@1", 2000, CDeviceLink::eBadChecksum, 1, "RX 02 30 50 49 4E 47 03 30 30"},
    {"hang-up mid-reply", "hangup@1", 2000, CDeviceLink::eHangup, 1, "RX 02 30 50"},
    {"slow within the time-out", "slow=150", 2000, CDeviceLink::eOk, 1, "RX 06"},
    {"slow beyond the time-out", "slow=800", 200, CDeviceLink::eAckNoReply, 1, "RX 06"},
    {"device error", "paper-out@1", 2000, CDeviceLink::eDeviceError, 1, "RX 02 31"},
    // The simulator's thread run late, past both time-outs, by a loaded machine: it is no
    // silence of the device's.
    {"simulator run late", "stall@1:1500", 300, CDeviceLink::eOk, 1, "RX 02 30 50 49 4E 47 03 35 45"},
};

enum class Transport { Pty, Tcp };

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class DeviceLinkTest : public CassaFolderFixture, public ::testing::WithParamInterface<Transport> {
protected:
    std::unique_ptr<CDeviceSimulator> start(const char* faults, CDeviceLink::CTarget& target) {
        auto sim = std::make_unique<CDeviceSimulator>();
        QString error;
        EXPECT_TRUE(sim->SetFaults(faults, &error)) << error.toStdString();
        sim->SetTranscript(QDir(home()).filePath("transcript.txt"));
        if (GetParam() == Transport::Pty) {
            EXPECT_TRUE(sim->StartPty(&error)) << error.toStdString();
            target.kind = CDeviceLink::CTarget::eDevice;
            target.path = sim->SlavePath();
        } else {
            EXPECT_TRUE(sim->StartTcp(0, &error)) << error.toStdString();
            target = CDeviceLink::Target(3, QStringLiteral("x=1;tcp=127.0.0.1:%1").arg(sim->TcpPort()));
            EXPECT_EQ(target.kind, CDeviceLink::CTarget::eTcp);
        }
        return sim;
    }
};

TEST_P(DeviceLinkTest, EachFaultGivesItsOutcomeAndByteLog) {
    for (const LinkCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CDeviceLink::CTarget target;
        auto sim = start(c.faults, target);
        const QString log = QDir(home()).filePath(QStringLiteral("%1.log").arg(c.name));
        CDeviceLink link(log);
        QString error;
        ASSERT_TRUE(link.Open(target, &error)) << error.toStdString();
        const CDeviceLink::CReply reply = link.Exchange("PING", c.replyTimeoutMs);
        EXPECT_EQ(reply.outcome, c.outcome) << CDeviceLink::OutcomeText(reply.outcome).toStdString();
        EXPECT_EQ(reply.sends, c.sends);
        EXPECT_EQ(reply.Ok(), c.outcome == CDeviceLink::eOk);
        if (reply.Ok()) {
            EXPECT_EQ(reply.text, "PING");
        }
        if (c.outcome == CDeviceLink::eDeviceError) {
            EXPECT_EQ(reply.text, "CARTA ESAURITA");
        }
        link.Close();
        sim->Stop();
        const QByteArray bytes = readAll(log);
        EXPECT_EQ(bytes.count("TX 02 50 49 4E 47 03 32 45"), c.sends) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.logHas)) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
    }
    // The simulator's transcript: direction, hex and the decoded payload.
    const QByteArray transcript = readAll(QDir(home()).filePath("transcript.txt"));
    EXPECT_TRUE(transcript.contains("host->dev 02 50 49 4E 47 03 32 45 | PING")) << transcript.toStdString();
    EXPECT_TRUE(transcript.contains("dev->host 15 | NAK"));
}

TEST_P(DeviceLinkTest, TextCrossesInWindows1252AndTheLinkGoesOn) {
    CDeviceLink::CTarget target;
    auto sim = start("nak@2", target);
    const QString log = QDir(home()).filePath("euro.log");
    CDeviceLink link(log);
    ASSERT_TRUE(link.Open(target, nullptr));
    const CDeviceLink::CReply euro = link.Exchange(QStringLiteral("€ 1,50 caffè"));
    ASSERT_TRUE(euro.Ok()) << CDeviceLink::OutcomeText(euro.outcome).toStdString();
    EXPECT_EQ(euro.text, QStringLiteral("€ 1,50 caffè"));
    EXPECT_TRUE(readAll(log).contains("TX 02 80 20 31")) << readAll(log).toStdString();
    // The next request is refused once, then taken.
    const CDeviceLink::CReply second = link.Exchange("B");
    EXPECT_TRUE(second.Ok());
    EXPECT_EQ(second.sends, 2);
    EXPECT_EQ(second.text, "B");
    // STX or ETX cannot travel inside a payload.
    EXPECT_EQ(link.Exchange(QString(QChar(2))).outcome, CDeviceLink::eBadPayload);
    EXPECT_EQ(sim->Frames(), 3);
    link.Close();
    EXPECT_EQ(link.Exchange("C").outcome, CDeviceLink::eNotOpen);
}

// A request whose caller names no time-out awaits the links' reply time-out: the tests' shorter
// one, one set for the process, and the program's 10 s again once set to none.
TEST_P(DeviceLinkTest, TheReplyTimeOutIsTheLinksSetting) {
    EXPECT_EQ(CDeviceLink::ReplyTimeoutMs(), kTestReplyTimeoutMs);
    CDeviceLink::SetReplyTimeoutMs(300);
    EXPECT_EQ(CDeviceLink::ReplyTimeoutMs(), 300);
    CDeviceLink::CTarget target;
    auto sim = start("noreply@1", target);
    CDeviceLink link({});
    ASSERT_TRUE(link.Open(target, nullptr));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(link.Exchange("PING").outcome, CDeviceLink::eAckNoReply);
    EXPECT_GE(waited.elapsed(), 300);
    link.Close();
    sim->Stop();
    CDeviceLink::SetReplyTimeoutMs(0);
    EXPECT_EQ(CDeviceLink::ReplyTimeoutMs(), CDeviceLink::DefaultReplyTimeoutMs);
}

// A late answer is drained before the next request and a lost frame is only its own
// failure: every later request reads its own reply.
TEST_P(DeviceLinkTest, AnAnswerIsOnlyPairedWithItsOwnRequest) {
    CDeviceLink::CTarget target;
    auto sim = start("late@1:1500,lost@3,noreply@5", target);
    const QString log = QDir(home()).filePath("late.log");
    CDeviceLink link(log);
    ASSERT_TRUE(link.Open(target, nullptr));
    EXPECT_EQ(link.Exchange("A").outcome, CDeviceLink::eNoAnswer);
    const struct {
        const char* payload;
        CDeviceLink::EOutcome outcome;
    } steps[] = {
        {"B", CDeviceLink::eOk},                                        // after A's late ACK and reply
        {"C", CDeviceLink::eNoAnswer},                                  // lost on the line
        {"D", CDeviceLink::eOk},       {"E", CDeviceLink::eAckNoReply}, // its reply never comes
        {"F", CDeviceLink::eOk},       {"G", CDeviceLink::eOk},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.payload);
        const CDeviceLink::CReply reply = link.Exchange(step.payload, 500);
        EXPECT_EQ(reply.outcome, step.outcome) << CDeviceLink::OutcomeText(reply.outcome).toStdString();
        if (reply.Ok()) {
            EXPECT_EQ(reply.text, step.payload);
        }
    }
    EXPECT_EQ(sim->Frames(), 7);
    link.Close();
    sim->Stop();
    // A's answer reached the byte log as what it was: read while the line was drained.
    EXPECT_TRUE(readAll(log).contains("RX 06 02 30 41 03")) << readAll(log).toStdString();
}

// The device drops the line after an answer and the host goes on writing: every exchange
// fails as a hang-up, and the process lives (SIGPIPE at its default, which ends a process).
TEST_P(DeviceLinkTest, WritesToADroppedLineAreTheLinksOwnFailure) {
    struct sigaction previous {};
    struct sigaction fatal {};
    fatal.sa_handler = SIG_DFL;
    ASSERT_EQ(::sigaction(SIGPIPE, &fatal, &previous), 0);
    CDeviceLink::CTarget target;
    auto sim = start("hangup-after@1", target);
    CDeviceLink link({});
    ASSERT_TRUE(link.Open(target, nullptr));
    EXPECT_TRUE(link.Exchange("A").Ok());
    for (const char* payload : {"B", "C", "D"}) {
        SCOPED_TRACE(payload);
        const CDeviceLink::CReply reply = link.Exchange(payload, 500);
        EXPECT_EQ(reply.outcome, CDeviceLink::eHangup)
            << CDeviceLink::OutcomeText(reply.outcome).toStdString();
    }
    link.Close();
    sim->Stop();
    ::sigaction(SIGPIPE, &previous, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Transports, DeviceLinkTest, ::testing::Values(Transport::Pty, Transport::Tcp),
                         [](const auto& info) { return info.param == Transport::Pty ? "Pty" : "Tcp"; });

TEST_F(CassaFolderFixture, TheWorkstationPortNamesTheDevice) {
    using T = CDeviceLink::CTarget;
    const QString key = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, key, "COM4");
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, key, "COM5", "/dev/ttyUSB0"));
    const struct {
        int port;
        const char* parametri;
        T::EKind kind;
        const char* where;
    } cases[] = {
        {0, "", T::eFile, ""},
        {-1, "tcp=10.0.0.1:9100", T::eFile, ""},
        {1, "", T::eDevice, "/dev/ttyS0"},
        {4, "", T::eDevice, "/dev/ttyS3"},
        {5, "", T::eDevice, "/dev/ttyUSB0"},
        {11, "", T::eDevice, "/dev/ttyS10"},
        {12, "", T::eNone, ""},
        {3, "baud=9600; tcp=cassa.local:9100", T::eTcp, "cassa.local:9100"},
        {3, "tcp=cassa.local", T::eNone, ""},
        {3, "tcp=cassa.local:99999", T::eNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.port) + " " + c.parametri);
        const T t = CDeviceLink::Target(c.port, c.parametri);
        EXPECT_EQ(t.kind, c.kind);
        if (t.kind == T::eDevice) {
            EXPECT_EQ(t.path, c.where);
        }
        if (t.kind == T::eTcp) {
            EXPECT_EQ(QStringLiteral("%1:%2").arg(t.host).arg(t.port), c.where);
        }
    }
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, key, "COM5");
    // A device that is not there, and a port that names none, fail with a message.
    CDeviceLink link({});
    QString error;
    EXPECT_FALSE(link.Open(CDeviceLink::Target(12, ""), &error));
    EXPECT_EQ(error, "Porta del dispositivo non valida");
    T missing;
    missing.kind = T::eDevice;
    missing.path = "/nonexistent/tty";
    EXPECT_FALSE(link.Open(missing, &error));
    EXPECT_TRUE(error.startsWith("Impossibile aprire il dispositivo /nonexistent/tty")) << error.toStdString();
}

// The program devsim: a fault script and a transcript from its command line, the slave's
// path on its first line, ended by SIGTERM.
TEST_F(CassaFolderFixture, DevsimServesAPseudoTerminal) {
    QProcess devsim;
    const QString transcript = QDir(home()).filePath("devsim.txt");
    devsim.start(DEVSIM_PROGRAM, {"--pty", "--mode", "echo", "--faults", "nak@1", "--transcript", transcript});
    ASSERT_TRUE(devsim.waitForStarted(kHangLimitMs));
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    const QString path = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    CDeviceLink::CTarget target;
    target.kind = CDeviceLink::CTarget::eDevice;
    target.path = path;
    CDeviceLink link({});
    QString error;
    ASSERT_TRUE(link.Open(target, &error)) << error.toStdString() << path.toStdString();
    const CDeviceLink::CReply reply = link.Exchange("CIAO");
    EXPECT_TRUE(reply.Ok());
    EXPECT_EQ(reply.sends, 2);
    EXPECT_EQ(reply.text, "CIAO");
    link.Close();
    devsim.terminate();
    ASSERT_TRUE(devsim.waitForFinished(kHangLimitMs));
    EXPECT_EQ(devsim.exitCode(), 0);
    QFile file(transcript);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("host->dev"), 2);
    // A fault it does not know is refused.
    QProcess bad;
    bad.start(DEVSIM_PROGRAM, {"--pty", "--faults", "fire@1"});
    ASSERT_TRUE(bad.waitForFinished(kHangLimitMs));
    EXPECT_EQ(bad.exitCode(), 2);
    EXPECT_TRUE(bad.readAllStandardError().contains("bad fault: fire@1"));
}
