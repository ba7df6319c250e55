// Only the transaction controller begins, commits and rolls back: domain objects and
// processes on their own and together, on the embedded database.
#include "dblib/CDomainClass.h"
#include "dblib/CProcessClass.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// One row of table RIGA, written under the controlled-transaction rule.
class CRigaDomain : public CDomainClass {
public:
    CRigaDomain(CDatabase* db, long id) : CDomainClass(db), m_id(id) {}
    QString m_error;

protected:
    bool DB_Update(EDB_Operation operation) override {
        try {
            BeginControlledTrans();
            if (operation == DB_OP_ADDNEW)
                GetDatabase()->ExecuteSQL("INSERT INTO RIGA (ID) VALUES (?)", {QVariant::fromValue(m_id)});
            else if (operation == DB_OP_DELETE)
                GetDatabase()->ExecuteSQL("DELETE FROM RIGA WHERE ID = ?", {QVariant::fromValue(m_id)});
            CommitControlledTrans();
            return true;
        } catch (const CDBException& e) {
            RollbackControlledTrans();
            m_error = e.m_strError;
            return false;
        }
    }

private:
    long m_id;
};

// Saves several rows in one transaction.
class CSalvaRighe : public CProcessClass {
public:
    CSalvaRighe(CDatabase* db, const std::vector<long>& ids) : CProcessClass(nullptr, db) {
        for (long id : ids)
            m_rows.push_back(std::make_unique<CRigaDomain>(db, id));
        SetConsoleMode(true);
    }
    bool Run() override {
        BeginControlledTrans();
        for (auto& row : m_rows) {
            if (!row->DB_AddNew()) {
                RollbackControlledTrans();
                ReportError(row->m_error);
                return false;
            }
        }
        CommitControlledTrans();
        return true;
    }

private:
    std::vector<std::unique_ptr<CRigaDomain>> m_rows;
};

class CNullProcess : public CProcessClass {
public:
    explicit CNullProcess(CDatabase* db) : CProcessClass(nullptr, db) {}
    bool Run() override { return true; }
};

class ControlledTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { db().ExecuteSQL("CREATE TABLE RIGA (ID INTEGER NOT NULL PRIMARY KEY)"); }
    CDatabase& db() { return m_test.db(); }
    QString rows() {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT ID FROM RIGA ORDER BY ID"));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids.join(',');
    }
    CTestDatabase m_test;
};

// The three controlled operations of either base, with its controller flag.
struct Controlled {
    std::function<void(bool)> begin, commit, rollback;
};

} // namespace

TEST_F(ControlledTransactionTest, OnlyTheControllerOrAForcedCallActs) {
    CDomainClass domain(&db());
    CNullProcess process(&db());
    EXPECT_FALSE(domain.IsTransController());
    EXPECT_TRUE(process.IsTransController());
    struct Object {
        const char* name;
        std::function<void(bool)> setController;
        Controlled calls;
    };
    const Object objects[] = {
        {"domain",
         [&](bool c) { domain.SetTransController(c); },
         {[&](bool f) { domain.BeginControlledTrans(f); }, [&](bool f) { domain.CommitControlledTrans(f); },
          [&](bool f) { domain.RollbackControlledTrans(f); }}},
        {"process",
         [&](bool c) { process.SetTransController(c); },
         {[&](bool f) { process.BeginControlledTrans(f); }, [&](bool f) { process.CommitControlledTrans(f); },
          [&](bool f) { process.RollbackControlledTrans(f); }}},
    };
    long id = 0;
    for (const Object& o : objects) {
        for (bool controller : {false, true}) {
            for (bool force : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << o.name << " controller " << controller << " force " << force);
                const bool acts = controller || force;
                o.setController(controller);

                o.calls.begin(force);
                EXPECT_EQ(db().IsInTransaction(), acts);
                if (db().IsInTransaction())
                    db().Rollback();

                db().BeginTrans();
                db().ExecuteSQL(QStringLiteral("INSERT INTO RIGA (ID) VALUES (%1)").arg(++id));
                o.calls.commit(force);
                EXPECT_EQ(db().IsInTransaction(), !acts);
                if (db().IsInTransaction())
                    db().Rollback();
                EXPECT_EQ(rows().split(',').contains(QString::number(id)), acts) << "committed";

                db().BeginTrans();
                db().ExecuteSQL(QStringLiteral("INSERT INTO RIGA (ID) VALUES (%1)").arg(++id));
                o.calls.rollback(force);
                EXPECT_EQ(db().IsInTransaction(), !acts);
                if (db().IsInTransaction())
                    db().CommitTrans();
                EXPECT_EQ(rows().split(',').contains(QString::number(id)), !acts) << "rolled back";
            }
        }
    }
}

TEST_F(ControlledTransactionTest, AProcessControlsTheTransactionOfItsDomainObjects) {
    // Every row written: one commit by the process.
    CSalvaRighe good(&db(), {1, 2, 3});
    EXPECT_TRUE(good.Run());
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows(), "1,2,3");

    // The third row fails: the domain objects do not commit or roll back on their own, so
    // the process's rollback takes back the rows already written.
    CSalvaRighe bad(&db(), {4, 5, 1});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bad.Run());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows(), "1,2,3");
    EXPECT_EQ(bad.GetLastError().toStdString(), "Esiste già una riga con id 1.");
    EXPECT_EQ(printed, (bad.GetLastError() + '\n').toStdString());

    // A process that is not controller leaves the transaction to its caller.
    CSalvaRighe inner(&db(), {6, 7});
    inner.SetTransController(false);
    db().BeginTrans();
    EXPECT_TRUE(inner.Run());
    EXPECT_TRUE(db().IsInTransaction());
    db().Rollback();
    EXPECT_EQ(rows(), "1,2,3");

    // A domain object used on its own is made controller and owns its transaction.
    CRigaDomain alone(&db(), 8);
    alone.SetTransController(true);
    EXPECT_TRUE(alone.DB_AddNew());
    EXPECT_FALSE(db().IsInTransaction());
    CRigaDomain duplicate(&db(), 8);
    duplicate.SetTransController(true);
    EXPECT_FALSE(duplicate.DB_AddNew());
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_TRUE(alone.DB_Delete());
    EXPECT_EQ(rows(), "1,2,3");
}

namespace {

// A domain object that always forces its own transaction (as some of the system's do).
class CForcingRiga : public CDomainClass {
public:
    CForcingRiga(CDatabase* db, long id) : CDomainClass(db), m_id(id) {}
    // Writes its row; an error of the insert leaves the commit out (the caller rolls back).
    bool Save() {
        BeginControlledTrans(true);
        GetDatabase()->ExecuteSQL("INSERT INTO RIGA (ID) VALUES (?)", {QVariant::fromValue(m_id)});
        CommitControlledTrans(true);
        return true;
    }
    void SetId(long id) { m_id = id; }

private:
    long m_id;
};

} // namespace

TEST_F(ControlledTransactionTest, AForcedBeginInsideTheProcesssTransactionJoinsIt) {
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "the process commits" : "the process rolls back");
        db().ExecuteSQL("DELETE FROM RIGA");
        CNullProcess process(&db());
        CForcingRiga riga(&db(), 2);
        process.BeginControlledTrans();
        db().ExecuteSQL("INSERT INTO RIGA (ID) VALUES (1)");
        ASSERT_NO_THROW(riga.Save());
        EXPECT_TRUE(db().IsInTransaction()) << "the domain object's commit left the transaction to the process";
        if (commit)
            process.CommitControlledTrans();
        else
            process.RollbackControlledTrans();
        EXPECT_FALSE(db().IsInTransaction());
        EXPECT_EQ(rows(), commit ? "1,2" : "");
    }
    // On its own the forcing object begins and commits its own transaction.
    db().ExecuteSQL("DELETE FROM RIGA");
    CForcingRiga alone(&db(), 3);
    ASSERT_NO_THROW(alone.Save());
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows(), "3");

    // A joined save that failed before its commit is over with the process's rollback: the
    // object's next transaction of its own is committed, not left open.
    CNullProcess process(&db());
    process.BeginControlledTrans();
    EXPECT_THROW(alone.Save(), CDBException); // row 3 is there already
    process.RollbackControlledTrans();
    alone.SetId(4);
    ASSERT_NO_THROW(alone.Save());
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows(), "3,4");
}
