#include "platform/testing/CTestDatabase.h"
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
#include <stdexcept>

namespace {
QAtomicInt g_copies;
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
    QLockFile lock(dir + QStringLiteral("/template.lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("template database lock not taken");
    if (!QFile::exists(path)) {
        CDatabaseParams p;
        p.path = dir + QStringLiteral("/template-building.fdb");
        QFile::remove(p.path);
        QString error;
        if (!CDatabaseBuilder::Create(p, CDataFolder::SchemaFolder(), &error))
            throw std::runtime_error(("template database not made: " + error).toStdString());
        if (!QFile::rename(p.path, path))
            throw std::runtime_error("template database not renamed");
    }
    return path;
}

CTestDatabase::CTestDatabase() {
    const QString tmpl = TemplatePath();
    m_path = TestFolder() + QStringLiteral("/copy-%1-%2.fdb")
                                .arg(QCoreApplication::applicationPid())
                                .arg(g_copies.fetchAndAddRelaxed(1));
    QFile::remove(m_path);
    if (!QFile::copy(tmpl, m_path))
        throw std::runtime_error("test database not copied");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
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
