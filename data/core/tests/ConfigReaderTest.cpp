// Settings read now: what another workstation committed last, without waiting for its open
// change and without writing anything. Settings read once for a run: inside a scope each key
// of a connection comes from the database the first time only (single and multi-key reads,
// missing keys too), other connections and threads read for themselves, and the outermost
// scope's end forgets it all.
#include "data/core/CConfigReader.h"
#include "data/core/CSqlValue.h"
#include "data/core/SettingsReadOnce.h"
#include "platform/CDatabase.h"
#include "platform/testing/CEngineActivity.h"
#include "data/testing/TableFixture.h"
#include <algorithm>
#include <QHash>
#include <gtest/gtest.h>
#include <thread>

namespace config_reader_test {

class SettingsReadOnce : public TableFixture {
protected:
    void setting(CDatabase& database, const char* key, const char* value) {
        database.ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), QString(value)});
    }
    void setting(const char* key, const char* value) { setting(db(), key, value); }
};

TEST_F(SettingsReadOnce, AReadOutsideAScopeSeesTheLastCommitAndWritesNothing) {
    setting("prova/a", "2");
    CDatabase other;
    other.Open(params());
    CEngineActivity activity(params());
    auto reads = [this] {
        return CConfigReader::GetParam(&db(), "prova/a") + "|" +
               CConfigReader::GetParams(&db(), {"prova/a", "prova/assente"}).value("prova/a") + "|" +
               CSqlValue::First(&db(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?", {"prova/a"}).toString();
    };
    EXPECT_EQ(reads(), "2|2|2");
    // another workstation's change still open: the committed value, without waiting for it
    other.BeginTrans();
    setting(other, "prova/a", "4");
    activity.Start();
    EXPECT_EQ(reads(), "2|2|2");
    const CEngineActivity::Counts n = activity.Since();
    EXPECT_EQ(n.prepares, 0u);
    EXPECT_LE(n.transactions, 3) << "one read-only transaction a read";
    EXPECT_EQ(n.pageWrites, 0);
    other.CommitTrans();
    EXPECT_EQ(reads(), "4|4|4");
    // inside a transaction of the connection, in that transaction: its own change is seen
    db().BeginTrans();
    setting("prova/a", "5");
    // Counted twice, the fewer kept: the count is the database's, and a transaction another
    // part of the engine starts meanwhile must not be charged to the reads.
    long started = 0;
    for (int round = 0; round < 2; ++round) {
        activity.Start();
        EXPECT_EQ(reads(), "5|5|5");
        const long n = activity.Since().transactions;
        started = round == 0 ? n : std::min(started, n);
    }
    EXPECT_EQ(started, 0);
    db().Rollback();
    EXPECT_EQ(reads(), "4|4|4");
    other.Close();
}

TEST_F(SettingsReadOnce, AScopeReadsEachKeyOnceAndItsEndForgetsThem) {
    setting("prova/a", "2");
    setting("prova/b", "x");
    db().ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE IN ('prova/assente', 'prova/c')");
    CDatabase other;
    other.Open(params());
    {
        const CConfigReader::CReadOnce outer;
        EXPECT_EQ(CConfigReader::GetParamAsInt(&db(), "prova/a"), 2);
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/assente"), "");
        const QHash<QString, QString> both = CConfigReader::GetParams(&db(), {"prova/b", "prova/assente"});
        EXPECT_EQ(both.value("prova/b"), "x");
        EXPECT_FALSE(both.contains("prova/assente"));

        // changed meanwhile: the scope keeps what it read, the other connection reads the change
        setting(other, "prova/a", "4");
        setting(other, "prova/b", "y");
        setting(other, "prova/assente", "1");
        {
            const CConfigReader::CReadOnce inner;
            EXPECT_EQ(CConfigReader::GetParamAsInt(&db(), "prova/a"), 2);
        }
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/a"), "2") << "an inner scope's end forgot the outer's";
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/b"), "x");
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/assente"), "");
        const QHash<QString, QString> again = CConfigReader::GetParams(&db(), {"prova/a", "prova/assente"});
        EXPECT_EQ(again.value("prova/a"), "2");
        EXPECT_FALSE(again.contains("prova/assente"));
        // with a key not read yet in the scope, only that one comes from the database
        setting(other, "prova/c", "z");
        const QHash<QString, QString> more = CConfigReader::GetParams(&db(), {"prova/a", "prova/c"});
        EXPECT_EQ(more.value("prova/a"), "2");
        EXPECT_EQ(more.value("prova/c"), "z");
        EXPECT_EQ(CConfigReader::GetParam(&other, "prova/a"), "4");
        // another thread is outside the scope
        QString elsewhere;
        std::thread([&] {
            CDatabase own;
            own.Open(params());
            elsewhere = CConfigReader::GetParam(&own, "prova/a");
            own.Close();
        }).join();
        EXPECT_EQ(elsewhere, "4");
    }
    EXPECT_EQ(CConfigReader::GetParamAsInt(&db(), "prova/a"), 4);
    EXPECT_EQ(CConfigReader::GetParams(&db(), {"prova/b", "prova/assente"}).value("prova/assente"), "1");
    other.Close();
}

TEST_F(SettingsReadOnce, WhatOneScopeReadServesALaterScope) {
    setting("prova/a", "2");
    db().ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'prova/assente'");
    CDatabase other;
    other.Open(params());
    settings_read_once::Read read;
    {
        const CConfigReader::CReadOnce scope;
        CConfigReader::GetParams(&db(), {"prova/a", "prova/assente"});
        read = settings_read_once::Take(&db());
    }
    EXPECT_EQ(read.found.value("prova/a"), "2");
    EXPECT_EQ(read.missing, QStringList{"prova/assente"});
    EXPECT_TRUE(settings_read_once::Take(&db()).found.isEmpty()) << "outside a scope nothing is kept";
    setting(other, "prova/a", "4");
    setting(other, "prova/assente", "1");
    {
        const CConfigReader::CReadOnce scope;
        settings_read_once::Give(&db(), read);
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/a"), "2");
        EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/assente"), "");
        EXPECT_EQ(CConfigReader::GetParam(&other, "prova/a"), "4");
    }
    // Given outside a scope: no effect.
    settings_read_once::Give(&db(), read);
    EXPECT_EQ(CConfigReader::GetParam(&db(), "prova/a"), "4");
    other.Close();
}

} // namespace config_reader_test
