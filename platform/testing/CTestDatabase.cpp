#include "platform/testing/CTestDatabase.h"
#include "platform/testing/TestDatabaseFile.h"
#include "platform/testing/TestScratchFolder.h"
#include "platform/CDBException.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CDataFolder.h"
#include "platform/CFirebirdEnvironment.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <linux/fs.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace {
QAtomicInt g_copies;
// Set once the process's copies are gone (at its end): a test database still held then (a
// static one) removes its copy itself.
bool g_copiesGone = false;

// The room the folder in memory must have for the copies of every test process of a run (a
// container may give /dev/shm only a few dozen MB).
constexpr unsigned long long kMemoryFolderRoom = 2048ull << 20;

unsigned long long freeBytes(const QString& dir) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(dir).constData(), &fs) != 0)
        return 0;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
}

// The folder of the private copies: CORVA_TEST_COPY_DIR, else (for the test run's default
// folder) one in memory where the machine has /dev/shm with room, since a copy on disk costs a
// write of the whole file; else the test run's folder.
QString CopyFolder() {
    static const QString folder = [] {
        QString dir = qEnvironmentVariable("CORVA_TEST_COPY_DIR");
        if (dir.isEmpty() && qEnvironmentVariableIsEmpty("CORVA_TEST_DIR")) {
            dir = QStringLiteral(CORVA_DEFAULT_COPY_DIR);
            if (!dir.isEmpty() && freeBytes(QFileInfo(dir).path()) < kMemoryFolderRoom)
                dir.clear();
        }
        if (dir.isEmpty() || !QDir().mkpath(dir) || !QFileInfo(dir).isWritable())
            dir = CTestDatabase::TestFolder();
        return dir;
    }();
    return folder;
}

QString NextCopyPath() {
    return CopyFolder() + QStringLiteral("/copy-%1-%2.fdb")
                              .arg(QCoreApplication::applicationPid())
                              .arg(g_copies.fetchAndAddRelaxed(1));
}

// A private copy needs no durability: it goes when its test ends. Its header page says so (no
// forced writes), so that the engine writes its pages without waiting for the disk at each
// commit. The header of an ODS 12 database: page type 1 at byte 0, the version 0x800C at byte
// 18, the flags at byte 42, where 0x2 is forced writes. False for a file of another form, left
// as it is.
bool withoutForcedWrites(int fd) {
    constexpr unsigned kForcedWrites = 0x2;
    unsigned char head[44];
    if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head) || head[0] != 1 ||
        (head[18] | head[19] << 8) != 0x800C)
        return false;
    const unsigned flags = head[42] | head[43] << 8;
    if (!(flags & kForcedWrites))
        return true;
    const unsigned char cleared[2] = {static_cast<unsigned char>(flags & ~kForcedWrites & 0xFF),
                                      static_cast<unsigned char>(flags >> 8)};
    return ::pwrite(fd, cleared, sizeof cleared, 42) == ssize_t(sizeof cleared);
}

// The header flags of the template at `tmpl` written to the copy at `path` (its forced writes
// among them), which before differed from the template only there.
bool withTemplateFlags(const QString& tmpl, const QString& path) {
    unsigned char flags[2];
    const int from = ::open(QFile::encodeName(tmpl).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    const bool read = ::pread(from, flags, sizeof flags, 42) == ssize_t(sizeof flags);
    ::close(from);
    const int to = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (!read || to < 0) {
        if (to >= 0)
            ::close(to);
        return false;
    }
    const bool written = ::pwrite(to, flags, sizeof flags, 42) == ssize_t(sizeof flags);
    ::close(to);
    return written;
}

// A file kept mapped for reading from one restoration of a copy to the next. Mapping the
// template and the copy anew at each test faulted every page of both in and tore the page
// tables down again, which cost the kernel more than the comparison itself; the engine writes
// a copy through the same pages in memory, so a mapping kept sees what it wrote.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Unmap(); }

    // The contents of the open file `fd` whose status is `st`: the mapping kept while the file
    // is the same one (a test may have put another in its place) and of the same length (no
    // page of the mapping beyond its end); null when it cannot be mapped.
    const char* Map(int fd, const struct stat& st) {
        if (m_at && (st.st_dev != m_dev || st.st_ino != m_ino || st.st_size != m_size))
            Unmap();
        if (!m_at && st.st_size > 0) {
            void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
            if (at != MAP_FAILED) {
                m_at = static_cast<const char*>(at);
                m_size = st.st_size;
                m_dev = st.st_dev;
                m_ino = st.st_ino;
            }
        }
        return m_at;
    }

    void Unmap() {
        if (m_at)
            ::munmap(const_cast<char*>(m_at), size_t(m_size));
        m_at = nullptr;
        m_size = 0;
    }

private:
    const char* m_at = nullptr;
    off_t m_size = 0;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

// Makes the copy at `path`, which a test used, the same as the template again: the parts that
// differ written back, its length the template's, then without forced writes like a new copy.
// Only when no engine has it attached (the engine holds an exclusive flock on a database file
// while it is attached, in this process or another); false otherwise, or when it fails.
// `original` and `used` keep the two files mapped for the next time.
bool restoreCopy(const QString& tmpl, const QString& path, MappedFile& original, MappedFile& used) {
    const int copy = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (copy < 0)
        return false;
    const auto closeCopy = qScopeGuard([&] { ::close(copy); });
    if (::flock(copy, LOCK_EX | LOCK_NB) != 0)
        return false;
    // A mapping holds the open file and with it the lock, which a close would not end: the
    // engine would find the copy locked at the next test.
    const auto unlockCopy = qScopeGuard([&] { ::flock(copy, LOCK_UN); });
    const int from = ::open(QFile::encodeName(tmpl).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    const auto closeFrom = qScopeGuard([&] { ::close(from); });
    struct stat tmplStat {}, copyStat {};
    if (::fstat(from, &tmplStat) != 0 || ::fstat(copy, &copyStat) != 0 || tmplStat.st_size <= 0)
        return false;
    const char* want = original.Map(from, tmplStat);
    const char* have = used.Map(copy, copyStat);
    if (!want)
        return false;
    constexpr off_t kChunk = 16384;
    for (off_t at = 0; at < tmplStat.st_size; at += kChunk) {
        const off_t length = std::min(kChunk, tmplStat.st_size - at);
        if (have && at + length <= copyStat.st_size && std::memcmp(want + at, have + at, size_t(length)) == 0)
            continue;
        if (::pwrite(copy, want + at, size_t(length), at) != ssize_t(length))
            return false;
    }
    if (copyStat.st_size > tmplStat.st_size) {
        // Its pages beyond the template's end go: the mapping with them first.
        used.Unmap();
        if (::ftruncate(copy, tmplStat.st_size) != 0)
            return false;
    }
    return withoutForcedWrites(copy);
}

// A copy-on-write clone of the template where the file system offers one (the copy costs
// nothing); false where it does not.
bool CloneFile(const QString& from, const QString& to) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    const bool cloned = ::ioctl(out, FICLONE, in) == 0;
    ::close(out);
    ::close(in);
    if (!cloned)
        QFile::remove(to);
    return cloned;
}

bool CopyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// A private copy of the template at `to`, without forced writes.
bool CopyForTest(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    if (CopyFile(from, to) && WithoutForcedWrites(to))
        return true;
    QFile::remove(to);
    return false;
}

// The private copies of a process. Where the file system can clone, each is a clone of the
// template. Else a copy a test is done with is made the template again, and the next test takes
// it (most of a test's copy is still the template's: far less is written than a new copy);
// where that cannot be (two copies at once, or one still attached), a copy is made while the
// test before runs, and taken ready. What is left at the end of the process is removed.
class SpareCopies {
public:
    ~SpareCopies() {
        std::lock_guard lock(m_mutex);
        g_copiesGone = true;
        Drop();
        for (const QString& path : std::as_const(m_ready))
            QFile::remove(path);
    }

    // A private copy of `tmpl` of its own.
    QString Take(const QString& tmpl) {
        std::lock_guard lock(m_mutex);
        if (m_cloning) {
            const QString path = NextCopyPath();
            if (CloneFile(tmpl, path) && WithoutForcedWrites(path)) {
                m_taken.insert(path, QString());
                return path;
            }
            QFile::remove(path);
            m_cloning = false;
        }
        if (m_readyTemplate != tmpl) {
            for (const QString& path : std::as_const(m_ready))
                QFile::remove(path);
            m_ready.clear();
            m_copyMaps.clear();
            m_templateMap.Unmap();
            m_readyTemplate = tmpl;
        }
        // (A test run started meanwhile empties the folder of the copies: what is gone is
        // passed over.)
        while (!m_ready.isEmpty()) {
            const QString path = m_ready.takeLast();
            if (!QFileInfo::exists(path)) {
                m_copyMaps.erase(path);
                continue;
            }
            m_taken.insert(path, tmpl);
            return path;
        }
        QString path;
        if (m_pending.valid()) {
            if (m_pending.get() && m_template == tmpl && QFileInfo::exists(m_path))
                path = m_path;
            else
                QFile::remove(m_path);
        }
        if (path.isEmpty()) {
            path = NextCopyPath();
            if (!CopyForTest(tmpl, path))
                throw std::runtime_error("test database not copied");
        }
        // The first copy of a process comes back for the next test; one more is made ahead
        // only once a test found none ready.
        if (m_copies++ > 0) {
            m_template = tmpl;
            m_path = NextCopyPath();
            m_pending = std::async(std::launch::async, CopyForTest, tmpl, m_path);
        }
        m_taken.insert(path, tmpl);
        return path;
    }

    // The copy at `path`, taken above, is no longer used: made the template again for the next
    // test where it can be, else removed.
    void Give(const QString& path) {
        std::lock_guard lock(m_mutex);
        const QString tmpl = m_taken.take(path);
        if (!tmpl.isEmpty() && tmpl == m_readyTemplate &&
            restoreCopy(tmpl, path, m_templateMap, m_copyMaps[path])) {
            m_ready.append(path);
        } else {
            m_copyMaps.erase(path);
            QFile::remove(path);
        }
    }

private:
    void Drop() {
        if (m_pending.valid()) {
            m_pending.wait();
            m_pending = {};
            QFile::remove(m_path);
        }
    }

    std::mutex m_mutex;
    bool m_cloning = true;
    int m_copies = 0;
    QHash<QString, QString> m_taken; // copy -> its template (empty for a clone)
    MappedFile m_templateMap;
    std::map<QString, MappedFile> m_copyMaps; // the copies made the template again, kept mapped
    QString m_readyTemplate;
    QStringList m_ready;
    QString m_template;
    QString m_path;
    std::future<bool> m_pending;
};

SpareCopies& Copies() {
    static SpareCopies copies;
    return copies;
}
}

bool WithoutForcedWrites(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = withoutForcedWrites(fd);
    ::close(fd);
    return done;
}

QString TestScratchFolder() {
    return CopyFolder();
}

QString CTestDatabase::TestFolder() {
    QString dir = qEnvironmentVariable("CORVA_TEST_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(CORVA_DEFAULT_TEST_DIR);
    QDir().mkpath(dir);
    return dir;
}

void CTestDatabase::PrepareEngine() {
    QString error;
    const QString udf = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!CFirebirdEnvironment::Prepare(TestFolder() + QStringLiteral("/firebird"), udf, &error, EngineSettings()))
        throw std::runtime_error(error.toStdString());
}

QByteArray CTestDatabase::EngineSettings() {
    return QByteArrayLiteral("GCPolicy = cooperative\n");
}

QString CTestDatabase::TemplatePath() {
    const QString dir = TestFolder();
    const QString path = dir + QStringLiteral("/template.fdb");
    // The test run's fixture puts the build's empty database (made by the same builder from the
    // same scripts) here; a test program run on its own copies it (again when the build made
    // it anew), or, in a build without it, makes the template from the schema scripts.
    const QString empty = QStringLiteral(CORVA_EMPTY_DB);
    const auto current = [&] {
        const QFileInfo made(path);
        return made.exists() && (!QFile::exists(empty) || QFileInfo(empty).lastModified() <= made.lastModified());
    };
    if (current())
        return path;
    QLockFile lock(dir + QStringLiteral("/template.lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("template database lock not taken");
    if (!current()) {
        const QString building = dir + QStringLiteral("/template-building.fdb");
        QFile::remove(building);
        if (QFile::exists(empty)) {
            if (!CopyFile(empty, building))
                throw std::runtime_error("template database not copied");
        } else {
            CDatabaseParams p;
            p.path = building;
            QString error;
            if (!CDatabaseBuilder::Create(p, CDataFolder::SchemaFolder(), &error))
                throw std::runtime_error(("template database not made: " + error).toStdString());
        }
        // A rename over the old template: a process copying it keeps reading the old file.
        if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0)
            throw std::runtime_error("template database not renamed");
    }
    return path;
}

CTestDatabase::CTestDatabase() {
    m_path = Copies().Take(TemplatePath());
    m_db = std::make_unique<CDatabase>();
    m_db->Open(Params());
}

CTestDatabase::~CTestDatabase() {
    m_db.reset();
    if (g_copiesGone)
        QFile::remove(m_path);
    else
        Copies().Give(m_path);
}

CDatabaseParams CTestDatabase::Params() const {
    CDatabaseParams p;
    p.path = m_path;
    return p;
}

bool CTestDatabaseFile::PutAt(const QString& path) {
    Drop();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    const QString tmpl = CTestDatabase::TemplatePath();
    const QString taken = Copies().Take(tmpl);
    const QByteArray to = QFile::encodeName(path);
    if (withTemplateFlags(tmpl, taken) && ::rename(QFile::encodeName(taken).constData(), to.constData()) == 0) {
        struct stat st {};
        const bool known = ::stat(to.constData(), &st) == 0;
        m_path = path;
        m_taken = taken;
        m_device = known ? st.st_dev : 0;
        m_inode = known ? st.st_ino : 0;
        return true;
    }
    // On another file system: the copy goes back as it is, and one is made at the path.
    Copies().Give(taken);
    if (!CopyFile(tmpl, path))
        return false;
    m_path = path;
    return true;
}

void CTestDatabaseFile::Drop() {
    const QString path = std::exchange(m_path, QString());
    const QString taken = std::exchange(m_taken, QString());
    if (taken.isEmpty() || g_copiesGone)
        return;
    const QByteArray at = QFile::encodeName(path);
    // (No link is followed, and a file of another kind is not waited on.)
    const int fd = ::open(at.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // The engine holds the file locked while it has it attached, in this process or another.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == m_device && st.st_ino == m_inode &&
            st.st_nlink == 1 && (st.st_mode & 07777) == 0600 && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::rename(at.constData(), QFile::encodeName(taken).constData());
            ::flock(fd, LOCK_UN);
        }
        ::close(fd);
    }
    // Back at its place among the copies, it is made the template again; else it is no longer
    // the process's.
    Copies().Give(taken);
}
