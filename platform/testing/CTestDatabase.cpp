#include "platform/testing/CTestDatabase.h"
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
#include <QLockFile>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <linux/fs.h>
#include <mutex>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
QAtomicInt g_copies;

// The folder of the private copies: CORVA_TEST_COPY_DIR, else (for the test run's default
// folder) one in memory where the machine has /dev/shm, since a copy on disk costs a write of
// the whole file at the test's first commit; else the test run's folder.
QString CopyFolder() {
    static const QString folder = [] {
        QString dir = qEnvironmentVariable("CORVA_TEST_COPY_DIR");
        if (dir.isEmpty() && qEnvironmentVariableIsEmpty("CORVA_TEST_DIR"))
            dir = QStringLiteral(CORVA_DEFAULT_COPY_DIR);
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

// Where the file system cannot clone, each copy of the template is made while the test
// before it runs: the next test takes it ready. The copy left over at the end of the
// process is removed.
class SpareCopies {
public:
    ~SpareCopies() {
        std::lock_guard lock(m_mutex);
        Drop();
    }

    // A private copy of `tmpl` at a new path.
    QString Take(const QString& tmpl) {
        std::lock_guard lock(m_mutex);
        if (m_cloning) {
            const QString path = NextCopyPath();
            if (CloneFile(tmpl, path))
                return path;
            m_cloning = false;
        }
        QString path;
        if (m_pending.valid()) {
            if (m_pending.get() && m_template == tmpl)
                path = m_path;
            else
                QFile::remove(m_path);
        }
        if (path.isEmpty()) {
            path = NextCopyPath();
            if (!CopyFile(tmpl, path))
                throw std::runtime_error("test database not copied");
        }
        m_template = tmpl;
        m_path = NextCopyPath();
        m_pending = std::async(std::launch::async, CopyFile, tmpl, m_path);
        return path;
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
    QString m_template;
    QString m_path;
    std::future<bool> m_pending;
};

SpareCopies& Copies() {
    static SpareCopies copies;
    return copies;
}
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
    if (!CFirebirdEnvironment::Prepare(TestFolder() + QStringLiteral("/firebird"), udf, &error))
        throw std::runtime_error(error.toStdString());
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
    QFile::remove(m_path);
}

CDatabaseParams CTestDatabase::Params() const {
    CDatabaseParams p;
    p.path = m_path;
    return p;
}
