/*
 * Does Firebird work in two ways: by starting a command-line tool as a child process, or by
 * calling the client library inside this process. For a tool, the target's settings and the
 * child's environment are built first, then its streams are moved by threads through bounded
 * queues. The in-process calls build byte-coded parameter blocks for the services manager or a
 * read-only query, and turn the engine's status vector into text. They prepare the engine's
 * environment and check the disk before attaching, in that order. The rest finds folders short of
 * disk space and words the Italian messages about them.
 */
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"
#include "platform/CFirebirdEnvironment.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <QStandardPaths>
#include <ibase.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// Chunks handed between the tool's pipe and a worker thread, bounded in memory.
class ChunkQueue {
public:
    // The limit counts bytes, not chunks, and is tested before a chunk is added, so the queue can
    // pass it by less than one chunk: with 64 MiB and chunks of 1 MiB it stays under 65 MiB.
    explicit ChunkQueue(qint64 limit) : m_limit(limit) {}
    // False when the other side gave up.
    bool Push(QByteArray chunk) {
        std::unique_lock lock(m_mutex);
        // Blocks while the queue is full, which slows the filling side to the pace of the emptying
        // one. Abandonment is part of the condition, or a pusher would wait forever for a reader
        // that has gone.
        m_space.wait(lock, [&] { return m_bytes < m_limit || m_abandoned; });
        if (m_abandoned)
            return false;
        m_bytes += chunk.size();
        m_chunks.push_back(std::move(chunk));
        // One wake-up is enough because each queue in Run has a single pusher and a single popper.
        m_ready.notify_one();
        return true;
    }
    // An empty chunk at the end.
    bool Pop(QByteArray& chunk, int waitMs = -1) {
        std::unique_lock lock(m_mutex);
        // A closed or abandoned queue counts as ready, so the chunks still queued are handed out
        // first and only then comes the empty one. A false return means only that waitMs ran out.
        auto ready = [&] { return !m_chunks.empty() || m_closed || m_abandoned; };
        if (waitMs < 0)
            m_ready.wait(lock, ready);
        else if (!m_ready.wait_for(lock, std::chrono::milliseconds(waitMs), ready))
            return false;
        // The empty chunk stands for the end, so no empty chunk may be pushed. It looks the same
        // after Close and after Abandon: a popper that must tell them apart asks Abandoned.
        if (m_chunks.empty()) {
            chunk.clear();
            return true;
        }
        chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_bytes -= chunk.size();
        m_space.notify_one();
        return true;
    }
    // Called by the pushing side after its last chunk. Only poppers are woken, as a pusher has
    // nothing more to wait for.
    void Close() {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }
    // Either side may call it. Both conditions are signalled because the other thread may be
    // waiting for room or for data.
    void Abandon() {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_ready.notify_all();
        m_space.notify_all();
    }
    bool Abandoned() {
        std::lock_guard lock(m_mutex);
        return m_abandoned;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready, m_space;
    std::deque<QByteArray> m_chunks;
    // The sum of the sizes of the chunks in m_chunks, kept in step by Push and Pop under the lock.
    qint64 m_bytes = 0;
    const qint64 m_limit;
    bool m_closed = false;
    bool m_abandoned = false;
};

constexpr qint64 kQueueLimit = 64 << 20;
constexpr qint64 kChunk = 1 << 20;

// A tool that ends early must not end this process through SIGPIPE.
void ignoreBrokenPipes() {
    struct sigaction current {};
    // The disposition belongs to the whole process, so it is changed only while it is still the
    // default: a handler installed elsewhere stays. With the signal ignored, a write to a closed
    // pipe fails with EPIPE and writeAll returns false.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
}

// Setting the descriptor to -1 makes a second call harmless, so Run can close the same end on
// several paths without hitting a number reused meanwhile.
void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A pipe may take fewer bytes than offered, so it goes on from where the last write stopped: of
// 1000 bytes with 600 taken, the next call offers 400. An interrupted call is repeated.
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

// Host "srv/3051" and path "/db/a.fdb" give "srv/3051:/db/a.fdb".
QString CFirebirdTool::Target::Connect(const QString& path) const {
    return host.isEmpty() ? path : host + ':' + path;
}

// When no configuration is current it returns before touching the target, so the caller's values
// stay as they were.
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
    // The mode must have been read by now. Clearing the host makes Connect return the plain path
    // even if a host is still configured; a relative "archive/a.fdb" under a data folder
    // "/home/u/data" becomes "/home/u/data/archive/a.fdb". For the other modes the path belongs to
    // the server and is left alone.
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
    CFirebirdEnvironment::EnsurePrepared();
    // This is a copy of the process's environment, so it has to be taken after the preparation
    // above or the engine's folders would be missing from it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("ISC_USER"), user.isEmpty() ? QStringLiteral("SYSDBA") : user);
    // With an empty password the variable stays absent, since any inherited one was removed above.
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
    // If the second pair cannot be made, the first is closed again. The caller sees this, like an
    // empty program name, as a result whose started is false.
    if ((source && ::pipe2(in, O_CLOEXEC) != 0) || (sink && ::pipe2(out, O_CLOEXEC) != 0)) {
        closeFd(in[0]);
        closeFd(in[1]);
        return r;
    }
    // Larger pipes let the tool run ahead of a thread that is busy for a moment.
    for (int fd : {in[1], out[0]})
        if (fd >= 0)
            ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    // With a sink, standard output goes to our own pipe and only standard error reaches QProcess;
    // without one, the two are merged into the result's output.
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(sink ? QProcess::SeparateChannels : QProcess::MergedChannels);
    // A tool that reads its input without a source meets the end at once instead of waiting for an
    // answer that nobody gives.
    if (!source)
        p.setStandardInputFile(QProcess::nullDevice());
    // The pipes are close-on-exec, but the copies made by dup2 are not: the tool keeps just its
    // standard input and output. If it also inherited the write end of its own input, it would
    // never see that input end.
    const int childIn = in[0], childOut = out[1];
    p.setChildProcessModifier([childIn, childOut] {
        // What the tool writes (gbak's log, a backup) is readable by its owner only.
        ::umask(077);
        if (childIn >= 0)
            ::dup2(childIn, 0);
        if (childOut >= 0)
            ::dup2(childOut, 1);
    });
    p.start(program, arguments);
    const bool started = p.waitForStarted(30000);
    // The parent must drop the child's ends. While it held out[1], the reader would never meet the
    // end of the output; while it held in[0], writing to a tool that has exited would not fail.
    closeFd(in[0]);
    closeFd(out[1]);
    if (!started) {
        closeFd(in[1]);
        closeFd(out[0]);
        return r;
    }
    r.started = true;

    // Each stream has two threads with a queue between them: one moves bytes through the
    // pipe as fast as the tool takes or gives them, the other (de)compresses.
    std::atomic<bool> streamFailed = false;
    // Starts true without a sink, as there is then no consumer to wait for.
    std::atomic<bool> streamDone = !sink;
    ChunkQueue inQueue(kQueueLimit), outQueue(kQueueLimit);
    std::thread producer, writer, reader, consumer;
    if (source) {
        producer = std::thread([&] {
            for (;;) {
                QByteArray chunk(kChunk, Qt::Uninitialized);
                // The source runs only on this thread, one call at a time, and is asked for at
                // most 1 MiB.
                const qint64 n = source(chunk.data(), chunk.size());
                if (n < 0) {
                    // The tool cannot notice this failure: its input simply ends when the writer
                    // closes the pipe, and it may even exit with 0. The flag is what tells the
                    // caller that the input was cut short.
                    streamFailed = true;
                    inQueue.Abandon();
                    return;
                }
                if (n == 0)
                    break;
                chunk.truncate(n);
                if (!inQueue.Push(std::move(chunk)))
                    return;
            }
            inQueue.Close();
        });
        writer = std::thread([&] {
            QByteArray chunk;
            while (inQueue.Pop(chunk) && !chunk.isEmpty())
                if (!writeAll(in[1], chunk.constData(), chunk.size())) {
                    // The tool stopped reading before the end.
                    streamFailed = true;
                    break;
                }
            if (inQueue.Abandoned() || !chunk.isEmpty())
                streamFailed = streamFailed || inQueue.Abandoned();
            // Frees a producer that is blocked on a full queue after the tool stopped reading. It
            // has to follow the test above, which would otherwise take this very call for a
            // failure of the source.
            inQueue.Abandon();
            // Closing the write end is what gives the tool its end of input; without it the tool
            // would go on waiting for more.
            closeFd(in[1]);
        });
    }
    if (sink) {
        reader = std::thread([&] {
            for (;;) {
                QByteArray chunk(kChunk, Qt::Uninitialized);
                const ssize_t n = ::read(out[0], chunk.data(), static_cast<size_t>(chunk.size()));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    if (n < 0)
                        streamFailed = true;
                    break;
                }
                chunk.truncate(n);
                // Refused once the sink has given up. Reading stops, and the tool will block on a
                // full pipe until the loop below kills it.
                if (!outQueue.Push(std::move(chunk)))
                    break;
            }
            outQueue.Close();
        });
        consumer = std::thread([&] {
            QByteArray chunk;
            while (outQueue.Pop(chunk) && !chunk.isEmpty())
                if (!sink(chunk.constData(), chunk.size())) {
                    // The flag is set before streamDone, so the waiting loop cannot see the
                    // consumer finished without also seeing why.
                    streamFailed = true;
                    outQueue.Abandon();
                    break;
                }
            streamDone = true;
        });
    }

    // A tool's messages are kept up to a bound: a hostile file may make it write without end,
    // and what tells the error is at the end.
    const auto gather = [&](const QByteArray& more) {
        r.output += more;
        if (r.output.size() > kOutputLimit)
            r.output = r.output.right(kOutputLimit);
    };
    QDeadlineTimer deadline(timeoutMs);
    // Waits in steps of 100 ms so that messages are gathered, and a failed sink noticed, while the
    // tool still runs.
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        p.waitForFinished(100);
        gather(sink ? p.readAllStandardError() : p.readAll());
        // A sink that gave up leaves the tool writing into a pipe nobody reads.
        if (sink && streamDone && streamFailed)
            break;
    }
    if (p.state() != QProcess::NotRunning) {
        // Killing the tool closes its ends of the pipes, which lets a thread blocked in read or
        // write come back and be joined. finished stays false and exitCode -1, and the streams are
        // marked failed because what went through them may be incomplete.
        p.kill();
        p.waitForFinished(10000);
        streamFailed = true;
    } else {
        r.finished = true;
        // A tool that crashed has no exit code of its own and is reported as -1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    gather(sink ? p.readAllStandardError() : p.readAll());
    // The threads use this function's locals by reference, so none may outlive it. The join also
    // waits for the source and the sink to return: timeoutMs does not cut short a callback that
    // blocks.
    for (std::thread* t : {&producer, &writer, &reader, &consumer})
        if (t->joinable())
            t->join();
    closeFd(in[1]);
    closeFd(out[0]);
    r.streamFailed = streamFailed;
    return r;
}

namespace {

// Appends a tag, the length and the bytes. The length is little-endian in one or two bytes: 300 in
// two bytes is 0x2C 0x01. One byte holds no more than 255, which is why callers using it cut their
// values first.
void addItem(std::string& block, char tag, const QByteArray& value, int lengthBytes) {
    block += tag;
    if (lengthBytes == 2) {
        block += static_cast<char>(value.size() & 0xFF);
        block += static_cast<char>((value.size() >> 8) & 0xFF);
    } else {
        block += static_cast<char>(value.size());
    }
    block.append(value.constData(), static_cast<size_t>(value.size()));
}

// Appends a tag and four bytes, lowest first, whatever the machine's own order: 258 becomes 02 01
// 00 00.
void addNumber(std::string& block, char tag, quint32 value) {
    block += tag;
    for (int i = 0; i < 4; ++i)
        block += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One action of this process's own services manager, its report read to the end.
CFirebirdTool::Result runService(const std::string& request, const QString& user, const QString& password) {
    // The installation's engine root and lock folder, never the system's.
    CFirebirdEnvironment::EnsurePrepared();
    CFirebirdTool::Result r;
    // Never on a full disk: the engine would end the process.
    if (const QString shortage = CFirebirdEnvironment::AttachRoomShortage(); !shortage.isEmpty()) {
        r.output = shortage.toUtf8();
        return r;
    }
    ISC_STATUS_ARRAY status = {0};
    auto statusText = [&] {
        QByteArray text;
        // fb_interpret moves the pointer it is given to the next message, so it works on a copy
        // and the status vector keeps its start.
        const ISC_STATUS* vector = status;
        char buffer[1024];
        while (fb_interpret(buffer, sizeof(buffer), &vector) > 0)
            text += QByteArray(buffer) + "\n";
        return text;
    };
    std::string spb;
    spb += static_cast<char>(isc_spb_version);
    spb += static_cast<char>(isc_spb_current_version);
    addItem(spb, isc_spb_user_name, (user.isEmpty() ? QStringLiteral("SYSDBA") : user).toUtf8().left(255), 1);
    if (!password.isEmpty())
        addItem(spb, isc_spb_password, password.toUtf8().left(255), 1);
    // The name has no host part, so the services manager is the one reached in this process. If
    // attaching fails, started stays false and the output holds the engine's text.
    isc_svc_handle service = 0;
    char name[] = "service_mgr";
    if (isc_service_attach(status, 0, name, &service, static_cast<unsigned short>(spb.size()), spb.data())) {
        r.output = statusText();
        return r;
    }
    r.started = true;
    std::string copy = request;
    bool failed =
        isc_service_start(status, &service, nullptr, static_cast<unsigned short>(copy.size()), copy.data()) != 0;
    if (failed)
        r.output += statusText();
    // Starting the action does not wait for it. Its report is asked for piece by piece until a
    // reply brings neither text nor a sign that more is to come.
    while (!failed) {
        char query[] = {isc_info_svc_line};
        char buffer[16384];
        if (isc_service_query(status, &service, nullptr, 0, nullptr, sizeof(query), query, sizeof(buffer), buffer)) {
            r.output += statusText();
            failed = true;
            break;
        }
        bool line = false, pending = false;
        // The reply is a run of items: a line item has a two-byte length and its text, the others
        // handled here are a single byte. An unknown item ends the parsing, since its length is
        // not known.
        for (const char* p = buffer; p < buffer + sizeof(buffer) && *p != isc_info_end;) {
            const char item = *p++;
            if (item == isc_info_svc_line) {
                const int length = isc_vax_integer(p, 2);
                p += 2;
                if (length > 0) {
                    line = true;
                    r.output += QByteArray(p, length) + "\n";
                }
                p += qMax(length, 0);
            } else if (item == isc_info_data_not_ready || item == isc_info_svc_timeout || item == isc_info_truncated) {
                // Not ready, timed out or truncated does not mean finished, so the service is
                // asked again even if no text came.
                pending = true;
            } else {
                break;
            }
        }
        if (!line && !pending)
            break;
    }
    isc_service_detach(status, &service);
    r.finished = true;
    // Tells only whether the service calls succeeded. Damage described by a validation's report
    // does not change it, so a caller has to read the output as well.
    r.exitCode = failed ? 1 : 0;
    return r;
}

} // namespace

CFirebirdTool::Result CFirebirdTool::ValidateLocal(const QString& path, const QString& user,
                                                   const QString& password) {
    std::string request;
    request += static_cast<char>(isc_action_svc_repair);
    // The path takes the two-byte length form, as it may be longer than 255 bytes.
    addItem(request, isc_spb_dbname, QFile::encodeName(path), 2);
    addNumber(request, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
    return runService(request, user, password);
}

CFirebirdTool::Result CFirebirdTool::AccessModeLocal(const QString& path, bool shut, const QString& user,
                                                     const QString& password) {
    std::string request;
    request += static_cast<char>(isc_action_svc_properties);
    addItem(request, isc_spb_dbname, QFile::encodeName(path), 2);
    if (shut) {
        request += static_cast<char>(isc_spb_prp_shutdown_mode);
        request += static_cast<char>(isc_spb_prp_sm_full);
        // Zero is the number of seconds to wait for other attachments to leave.
        addNumber(request, isc_spb_prp_attachments_shutdown, 0);
    } else {
        request += static_cast<char>(isc_spb_prp_online_mode);
        request += static_cast<char>(isc_spb_prp_sm_normal);
    }
    return runService(request, user, password);
}

namespace {

QString statusMessage(const ISC_STATUS* status) {
    QByteArray text;
    const ISC_STATUS* vector = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof(buffer), &vector) > 0) {
        if (!text.isEmpty())
            text += '\n';
        text += buffer;
    }
    return QString::fromUtf8(text);
}

// One value of a fetched row as text.
QString valueText(const XSQLVAR& v) {
    // The lowest bit of sqltype says that the column can be NULL, and only then does a negative
    // indicator mean that it is. The bit is masked off below to compare the type itself.
    if ((v.sqltype & 1) && v.sqlind && *v.sqlind < 0)
        return QString();
    const int type = v.sqltype & ~1;
    const bool octets = v.sqlsubtype == 1 && (type == SQL_TEXT || type == SQL_VARYING); // character set OCTETS
    QByteArray bytes;
    qint64 number = 0;
    switch (type) {
    case SQL_TEXT:
        // Fixed-width text is taken at its full declared length, so its padding blanks are part of
        // the result.
        bytes = QByteArray(v.sqldata, v.sqllen);
        break;
    case SQL_VARYING: {
        // The data begins with a two-byte length. It is capped at the column's declared size so
        // that the copy cannot run past the fetch buffer.
        const auto length = static_cast<unsigned short>(isc_vax_integer(v.sqldata, 2));
        bytes = QByteArray(v.sqldata + 2, qMin<int>(length, v.sqllen));
        break;
    }
    case SQL_SHORT:
        number = *reinterpret_cast<const short*>(v.sqldata);
        break;
    case SQL_LONG:
        number = *reinterpret_cast<const ISC_LONG*>(v.sqldata);
        break;
    case SQL_INT64:
        number = *reinterpret_cast<const ISC_INT64*>(v.sqldata);
        break;
    case SQL_BOOLEAN:
        number = *reinterpret_cast<const unsigned char*>(v.sqldata);
        break;
    default:
        return QStringLiteral("<tipo %1>").arg(type);
    }
    if (type == SQL_TEXT || type == SQL_VARYING)
        return octets ? QString::fromLatin1(bytes.toHex()) : QString::fromUtf8(bytes);
    QString text = QString::number(number);
    // The stored integer and its scale are written as they are, without rounding: 12345 with scale
    // -2 becomes "12345e-2".
    if (v.sqlscale < 0)
        text += QStringLiteral("e%1").arg(v.sqlscale);
    return text;
}

} // namespace

bool CFirebirdTool::ReadRows(const QString& path, const QString& user, const QString& password, const QString& sql,
                             QList<QStringList>& rows, QString* error, long* code) {
    CFirebirdEnvironment::EnsurePrepared();
    rows.clear();
    // Never on a full disk: the engine would end the process.
    if (const QString shortage = CFirebirdEnvironment::AttachRoomShortage(); !shortage.isEmpty()) {
        if (error)
            *error = shortage;
        return false;
    }
    ISC_STATUS_ARRAY status = {0};
    QString message;
    long sqlCode = 0;
    // Copies the engine's message and SQL code at once, before another call overwrites the status
    // vector. It returns false so that it can end the "== 0 || fail()" tests, where ok then skips
    // the later steps and the first error is the one reported.
    const auto fail = [&] {
        message = statusMessage(status);
        sqlCode = isc_sqlcode(status);
        return false;
    };
    std::string dpb;
    dpb += static_cast<char>(isc_dpb_version1);
    addItem(dpb, isc_dpb_user_name, (user.isEmpty() ? QStringLiteral("SYSDBA") : user).toUtf8().left(255), 1);
    if (!password.isEmpty())
        addItem(dpb, isc_dpb_password, password.toUtf8().left(255), 1);
    // The engine converts text to this character set, which is what valueText expects when it
    // decodes it.
    addItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"), 1);
    // No database trigger of the file runs (on connect, on transaction, on disconnect).
    addItem(dpb, isc_dpb_no_db_triggers, QByteArray(1, '\1'), 1);
    // Nothing of the file is changed by reading it (no sweep, no garbage collected).
    addItem(dpb, isc_dpb_no_garbage_collect, QByteArray(1, '\0'), 1);

    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    const QByteArray file = QFile::encodeName(path);
    bool ok = false;
    if (isc_attach_database(status, 0, file.constData(), &db, static_cast<short>(dpb.size()), dpb.data()) == 0) {
        // Read-only, read-committed: the transaction can write nothing.
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_nowait};
        ok = isc_start_transaction(status, &tr, 1, &db, static_cast<unsigned short>(sizeof(tpb)), tpb) == 0 ||
             fail();
        std::vector<char> out(XSQLDA_LENGTH(1));
        auto* sqlda = reinterpret_cast<XSQLDA*>(out.data());
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = 1;
        const QByteArray text = sql.toUtf8();
        ok = ok && (isc_dsql_allocate_statement(status, &db, &stmt) == 0 || fail());
        ok = ok && (isc_dsql_prepare(status, &tr, &stmt, 0, text.constData(), SQL_DIALECT_V6, sqlda) == 0 || fail());
        // The first descriptor has room for one column, and prepare reports the real count in
        // sqld. For 3 columns the buffer is made anew with 3 slots and the statement described
        // again; the old pointer is invalid after the assign and must be set again.
        if (ok && sqlda->sqld > sqlda->sqln) {
            const short n = sqlda->sqld;
            out.assign(XSQLDA_LENGTH(n), 0);
            sqlda = reinterpret_cast<XSQLDA*>(out.data());
            sqlda->version = SQLDA_VERSION1;
            sqlda->sqln = n;
            ok = isc_dsql_describe(status, &stmt, SQL_DIALECT_V6, sqlda) == 0 || fail();
        }
        std::vector<std::vector<char>> data;
        // Sized once for all columns, because the descriptor keeps pointers into it and growing it
        // would leave them dangling.
        std::vector<short> indicators(ok ? static_cast<size_t>(sqlda->sqld) : 0);
        for (int i = 0; ok && i < sqlda->sqld; ++i) {
            XSQLVAR& v = sqlda->sqlvar[i];
            // Wider than the bytes of a short text read by the engine: blobs are cast in the
            // statement, anything else is refused.
            const int type = v.sqltype & ~1;
            if (type == SQL_BLOB || type == SQL_ARRAY || type == SQL_QUAD) {
                message = QStringLiteral("colonna %1 non leggibile come testo").arg(i + 1);
                ok = false;
                break;
            }
            // The 2 extra bytes hold the length prefix of varying text: a column of 10 bytes needs
            // 12. The outer vector may grow, as moving the inner vectors leaves their buffers, and
            // so sqldata, where they are.
            data.emplace_back(static_cast<size_t>(v.sqllen) + 2, 0);
            v.sqldata = data.back().data();
            v.sqlind = &indicators[static_cast<size_t>(i)];
        }
        ok = ok && (isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr) == 0 || fail());
        while (ok) {
            const ISC_STATUS fetched = isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, sqlda);
            // 100 is the engine's answer for no more rows, not an error.
            if (fetched == 100)
                break;
            if (fetched != 0) {
                ok = fail();
                break;
            }
            QStringList row;
            for (int i = 0; i < sqlda->sqld; ++i)
                row << valueText(sqlda->sqlvar[i]);
            rows << row;
        }
    } else {
        fail();
    }
    // Cleanup has a status vector of its own, and its errors are dropped. Handles still at zero
    // were never opened; the others go in the order statement, transaction, database, each before
    // what it depends on.
    ISC_STATUS_ARRAY ignored = {0};
    if (stmt)
        isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
    if (tr)
        isc_rollback_transaction(ignored, &tr);
    if (db)
        isc_detach_database(ignored, &db);
    // Rows already read are discarded, so a caller never gets part of a result. A refused column
    // type leaves the code at 0, and on success neither error nor code is written.
    if (!ok) {
        rows.clear();
        if (error)
            *error = message;
        if (code)
            *code = sqlCode;
    }
    return ok;
}

QString CFirebirdTool::LockFolder() {
    const QString lock = qEnvironmentVariable("FIREBIRD_LOCK");
    return lock.isEmpty() ? CDataFolder::FirebirdRoot() + QStringLiteral("/lock") : lock;
}

// The folders are tried in order and the search stops at the first short one. Empty names, and
// folders whose file system cannot be queried, are passed over. free is written only when a folder
// is returned.
QString CFirebirdTool::ShortFolder(const QStringList& folders, qint64 required, qint64* free) {
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // A folder not made yet is made on the file system of its nearest existing parent.
        QString existing = QDir::cleanPath(QDir(folder).absolutePath());
        while (!QFileInfo(existing).isDir() && existing != QLatin1String("/"))
            existing = QFileInfo(existing).absolutePath();
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(existing).constData(), &fs) != 0)
            continue;
        // Counts the blocks open to ordinary users, not those reserved for root: 1000 blocks of
        // 4096 bytes are 4096000 bytes. Having exactly the required amount is enough.
        const qint64 available = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
        if (available >= required)
            continue;
        if (free)
            *free = available;
        return existing;
    }
    return QString();
}

// Free space is rounded down to whole MB and the need rounded up, so the message always shows less
// free than needed: 1400000 bytes free with 1500000 required reads as 1 MB and 2 MB.
QString CFirebirdTool::DiskSpaceShortage(const QStringList& folders, qint64 required) {
    qint64 free = 0;
    const QString existing = ShortFolder(folders, required, &free);
    if (existing.isEmpty())
        return QString();
    return QStringLiteral(
               "ATTENZIONE!\n\nSpazio su disco insufficiente nella cartella:\n\n<b>%1</b>\n\nSono liberi "
               "%2 MB, ne servono almeno %3 MB. L'operazione non è stata eseguita e nulla è stato "
               "modificato: liberare spazio su disco e riprovare.")
        .arg(existing)
        .arg(free / (1024 * 1024))
        .arg((required + 1024 * 1024 - 1) / (1024 * 1024));
}

QString CFirebirdTool::DiskFullMessage(const QString& folder, const QString& outcome) {
    return QStringLiteral(
               "ATTENZIONE!\n\nSpazio su disco insufficiente nella cartella:\n\n<b>%1</b>\n\n%2\n\nLiberare "
               "spazio su disco e riprovare.")
        .arg(folder, outcome);
}
