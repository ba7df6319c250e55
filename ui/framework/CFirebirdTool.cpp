#include "framework/CFirebirdTool.h"
#include "framework/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Chunks handed between the tool's pipe and a worker thread, bounded in memory.
class ChunkQueue {
public:
    explicit ChunkQueue(qint64 limit) : m_limit(limit) {}
    // False when the other side gave up.
    bool Push(QByteArray chunk) {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [&] { return m_bytes < m_limit || m_abandoned; });
        if (m_abandoned)
            return false;
        m_bytes += chunk.size();
        m_chunks.push_back(std::move(chunk));
        m_ready.notify_one();
        return true;
    }
    // An empty chunk at the end.
    bool Pop(QByteArray& chunk, int waitMs = -1) {
        std::unique_lock lock(m_mutex);
        auto ready = [&] { return !m_chunks.empty() || m_closed || m_abandoned; };
        if (waitMs < 0)
            m_ready.wait(lock, ready);
        else if (!m_ready.wait_for(lock, std::chrono::milliseconds(waitMs), ready))
            return false;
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
    void Close() {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }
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
    bool Drained() {
        std::lock_guard lock(m_mutex);
        return m_chunks.empty() && m_closed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready, m_space;
    std::deque<QByteArray> m_chunks;
    qint64 m_bytes = 0;
    const qint64 m_limit;
    bool m_closed = false;
    bool m_abandoned = false;
};

constexpr qint64 kQueueLimit = 32 << 20;
constexpr qint64 kChunk = 1 << 20;

} // namespace

QString CFirebirdTool::Target::Connect(const QString& path) const {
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
    QProcess p;
    p.setProcessEnvironment(env);
    if (!sink)
        p.setProcessChannelMode(QProcess::MergedChannels);
    if (!source)
        p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    if (!p.waitForStarted(30000))
        return r;
    r.started = true;

    ChunkQueue out(kQueueLimit), in(kQueueLimit);
    std::thread consumer, producer;
    std::atomic<bool> sourceFailed = false;
    if (sink)
        consumer = std::thread([&] {
            QByteArray chunk;
            while (out.Pop(chunk) && !chunk.isEmpty())
                if (!sink(chunk.constData(), chunk.size())) {
                    out.Abandon();
                    return;
                }
        });
    if (source)
        producer = std::thread([&] {
            for (;;) {
                QByteArray chunk(kChunk, Qt::Uninitialized);
                const qint64 n = source(chunk.data(), chunk.size());
                if (n < 0) {
                    sourceFailed = true;
                    in.Abandon();
                    return;
                }
                if (n == 0)
                    break;
                chunk.truncate(n);
                if (!in.Push(std::move(chunk)))
                    return;
            }
            in.Close();
        });

    QDeadlineTimer deadline(timeoutMs);
    bool inputClosed = !source;
    bool failed = false;
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!inputClosed) {
            QByteArray chunk;
            if (in.Abandoned()) {
                failed = true;
                break;
            }
            if (p.bytesToWrite() < 4 * kChunk && in.Pop(chunk, 20)) {
                if (chunk.isEmpty()) {
                    p.waitForBytesWritten(-1);
                    p.closeWriteChannel();
                    inputClosed = true;
                } else {
                    p.write(chunk);
                }
            }
            p.waitForBytesWritten(20);
        } else {
            p.waitForReadyRead(50);
        }
        if (sink) {
            const QByteArray data = p.readAllStandardOutput();
            if (!data.isEmpty() && !out.Push(data)) {
                failed = true;
                break;
            }
            r.output += p.readAllStandardError();
        } else {
            r.output += p.readAll();
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    } else {
        r.finished = true;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    if (sink) {
        const QByteArray rest = p.readAllStandardOutput();
        if (!failed && !rest.isEmpty() && !out.Push(rest))
            failed = true;
        r.output += p.readAllStandardError();
        out.Close();
        if (failed)
            out.Abandon();
        consumer.join();
        failed = failed || out.Abandoned();
    } else {
        r.output += p.readAll();
    }
    if (source) {
        in.Abandon();
        producer.join();
        // The tool must have read its whole input.
        failed = failed || sourceFailed || !inputClosed;
    }
    r.streamFailed = failed;
    return r;
}
