/*
 * Reads the database settings and runs a command-line tool as a child process, optionally feeding
 * its standard input and taking its standard output. ReadTarget fills in where and as whom to
 * connect, and Environment passes the credentials as variables rather than as arguments. In Run a
 * producer thread moves data from the source callback into one pipe and a consumer thread moves
 * the other pipe into the sink, while the calling thread watches the deadline and gathers the text
 * output. The result keeps start, finish, stream failure and exit code apart, so an exit code of 0
 * alone does not prove that the data went through.
 */
#include "framework/CFirebirdTool.h"
#include "framework/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 1 << 20;

// A tool that ends early must not end this process through SIGPIPE.
void ignoreBrokenPipes() {
    struct sigaction current {};
    // Only the default disposition is replaced, so a handler installed elsewhere stays. With the
    // signal ignored, write returns an error instead, which writeAll turns into false.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
}

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    // The reset to -1 makes a repeated close do nothing, which Run relies on when it closes in[1]
    // and out[0] once more at its end.
    fd = -1;
}

// A pipe may take fewer bytes than offered: with n = 1048576 and a write of 65536, the pointer
// moves on and 983040 bytes remain for the next round.
bool writeAll(int fd, const char* data, qint64 n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

} // namespace

QString CFirebirdTool::Target::Connect(const QString& path) const {
    // Host "srv" and path "/db/a.fdb" give "srv:/db/a.fdb"; without a host the path stands alone.
    return host.isEmpty() ? path : host + ':' + path;
}

bool CFirebirdTool::ReadTarget(CRegistryAdministrator& registry, Target& t) {
    if (registry.GetConfigurationName().isEmpty())
        return false;
    auto read = [&](const char* key) {
        QString v;
        registry.GetApplicationStringValue(QString::fromLatin1(key), v);
        return v;
    };
    t.mode = read("Modo");
    t.root = read("RootDirectory");
    t.host = read("dbhost").trimmed();
    t.database = read("database");
    t.user = read("dbusername").toUpper();
    t.password = read("dbpassword");
    if (t.root.isEmpty())
        t.root = CDataFolder::Path();
    // An embedded target has no server, so the host is dropped and Connect returns the bare path.
    // A relative database name is resolved against the data folder, not the current folder.
    if (t.IsEmbedded()) {
        t.host.clear();
        if (!t.database.isEmpty() && QDir::isRelativePath(t.database))
            t.database = QDir::cleanPath(CDataFolder::Path() + '/' + t.database);
    }
    return true;
}

QString CFirebirdTool::Find(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

QProcessEnvironment CFirebirdTool::Environment(const QString& user, const QString& password) {
    // The process's own FIREBIRD and FIREBIRD_LOCK (set when the engine root was prepared)
    // come along; credentials of the caller's environment do not.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("ISC_USER"), user.isEmpty() ? QStringLiteral("SYSDBA") : user);
    // With an empty password the variable stays absent instead of being set to an empty value.
    if (!password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), password);
    return env;
}

CFirebirdTool::Result CFirebirdTool::Run(const QString& program, const QStringList& arguments,
                                         const QProcessEnvironment& env, int timeoutMs, const Sink& sink,
                                         const Source& source) {
    Result r;
    if (program.isEmpty())
        return r;
    ignoreBrokenPipes();
    // Streams go through pipes of their own, read and written by threads of their own: the
    // tool and the (de)compression overlap, and no byte passes through QProcess's buffers.
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    // A pipe exists only for a direction that has a callback. O_CLOEXEC keeps the original
    // descriptors out of the tool: if it inherited the write end of its own input, it would never
    // see the end of that input.
    if ((source && ::pipe2(in, O_CLOEXEC) != 0) || (sink && ::pipe2(out, O_CLOEXEC) != 0)) {
        closeFd(in[0]);
        closeFd(in[1]);
        return r;
    }
    QProcess p;
    p.setProcessEnvironment(env);
    // With a sink, standard output carries data, so only standard error may end up in the text
    // output; without one both are merged there.
    p.setProcessChannelMode(sink ? QProcess::SeparateChannels : QProcess::MergedChannels);
    // A tool that asks for input then reads end of file at once instead of waiting.
    if (!source)
        p.setStandardInputFile(QProcess::nullDevice());
    // Copied by value because the modifier runs in the child, between fork and exec. The
    // descriptors made by dup2 do not carry O_CLOEXEC and so survive the exec.
    const int childIn = in[0], childOut = out[1];
    p.setChildProcessModifier([childIn, childOut] {
        if (childIn >= 0)
            ::dup2(childIn, 0);
        if (childOut >= 0)
            ::dup2(childOut, 1);
    });
    p.start(program, arguments);
    const bool started = p.waitForStarted(30000);
    // The parent has to drop the child's ends: while out[1] stays open here the consumer never
    // sees end of file, and while in[0] stays open a write does not fail once the tool is gone.
    closeFd(in[0]);
    closeFd(out[1]);
    if (!started) {
        closeFd(in[1]);
        closeFd(out[0]);
        return r;
    }
    r.started = true;

    std::atomic<bool> streamFailed = false;
    std::atomic<bool> streamDone = !sink;
    std::thread producer, consumer;
    if (source)
        producer = std::thread([&] {
            QByteArray buffer(kChunk, Qt::Uninitialized);
            for (;;) {
                // The source returns the number of bytes it placed in the buffer, 0 at the end and
                // a negative value on failure.
                const qint64 n = source(buffer.data(), buffer.size());
                if (n < 0) {
                    streamFailed = true;
                    break;
                }
                if (n == 0)
                    break;
                if (!writeAll(in[1], buffer.constData(), n)) {
                    // The tool stopped reading before the end.
                    streamFailed = true;
                    break;
                }
            }
            // Closing the write end is what tells the tool that its input is complete.
            closeFd(in[1]);
        });
    if (sink)
        consumer = std::thread([&] {
            QByteArray buffer(kChunk, Qt::Uninitialized);
            for (;;) {
                const ssize_t n = ::read(out[0], buffer.data(), static_cast<size_t>(buffer.size()));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    if (n < 0)
                        streamFailed = true;
                    break;
                }
                if (!sink(buffer.constData(), n)) {
                    streamFailed = true;
                    break;
                }
            }
            streamDone = true;
        });

    QDeadlineTimer deadline(timeoutMs);
    // Waiting in steps of 100 ms lets the loop drain the text output and notice a failed sink long
    // before the deadline.
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        p.waitForFinished(100);
        r.output += sink ? p.readAllStandardError() : p.readAll();
        // A sink that gave up leaves the tool writing into a pipe nobody reads.
        if (sink && streamDone && streamFailed)
            break;
    }
    // Still running here means that the deadline passed or the sink gave up. The tool is killed
    // and the run counts as a stream failure, without being marked finished.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
        streamFailed = true;
    } else {
        r.finished = true;
        // After a crash there is no meaningful exit code, so -1 stands in for it.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    r.output += sink ? p.readAllStandardError() : p.readAll();
    // Both threads use the descriptors and the locals of this function by reference, so they must
    // end before the closes below and before streamFailed is read for the result.
    if (producer.joinable())
        producer.join();
    if (consumer.joinable())
        consumer.join();
    closeFd(in[1]);
    closeFd(out[0]);
    r.streamFailed = streamFailed;
    return r;
}
