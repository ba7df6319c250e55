#pragma once
// A configuration "prova" in a private data folder whose database is a fresh copy of the
// test template, for the administrators that run the Firebird tools. The application
// administrator is made anew for each test, so that it reads this configuration.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include <QDir>
#include <QSqlQuery>
#include <QVariant>

class ToolFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        CApplicationAdministrator::GetInstance()->Delete();
        QDir().mkpath(home() + "/db");
        m_database = home() + "/db/prova.fdb";
        freshDatabase();
    }
    // The private database made anew from the template.
    void freshDatabase() { ASSERT_TRUE(m_copy.PutAt(m_database)); }
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->Delete();
        m_copy.Drop();
        SettingsFixture::TearDown();
    }

    // The configuration: embedded on the private copy, or behind `host` on `database`.
    void configure(const QString& mode = "embedded", const QString& host = {}, const QString& database = {},
                   const QString& user = "SYSDBA", const QString& password = {}) {
        const QString db = database.isEmpty() ? QStringLiteral("db/prova.fdb") : database;
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=%1\ndbhost=%2\ndatabase=%3\n"
                                "dbusername=%4\ndbpassword=%5\nRootDirectory=%6\n")
                     .arg(mode, host, db, user, password, home())
                     .toUtf8());
        ASSERT_TRUE(registry()->Initialize("prova"));
    }
    CRegistryAdministrator* registry() { return CApplicationAdministrator::GetInstance()->GetRegistry(); }
    QString ini(const QString& key) {
        QString v;
        registry()->GetApplicationStringValue(key, v);
        return v;
    }
    CDatabaseParams embedded(const QString& path = {}) const {
        CDatabaseParams p;
        p.path = path.isEmpty() ? m_database : path;
        return p;
    }
public:
    static QString scalar(CDatabase& db, const QString& sql) {
        QSqlQuery q(db.Connection());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<error>");
        return q.value(0).toString().trimmed();
    }
    static QString scalar(const CDatabaseParams& p, const QString& sql) {
        CDatabase db;
        try {
            db.Open(p);
        } catch (...) {
            return QStringLiteral("<no connection>");
        }
        return scalar(db, sql);
    }
    static void execute(const CDatabaseParams& p, const QStringList& statements) {
        CDatabase db;
        db.Open(p);
        for (const QString& s : statements)
            db.ExecuteSQL(s);
    }

protected:
    QString m_database;

private:
    CTestDatabaseFile m_copy;
};
