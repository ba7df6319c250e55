// Recordset against bare Qt queries on the same embedded database, in one run:
//   addnew_vs_insert      10,000 rows by AddNew/Update vs one prepared INSERT (one transaction each)
//   snapshot_vs_query     100,000 rows read through a snapshot vs a bare QSqlQuery loop
//   forwardonly_vs_query  the same through a forward-only set
// Prints "name: value" lines; the ratios come last.
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRecordset.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class CRigaSet : public CRecordset {
public:
    explicit CRigaSet(CDatabase* db, const char* table) : CRecordset(db), m_table(table) {}
    long m_ID = 0;
    QString m_CODICE;
    QString m_DESCRIZIONE;
    QString m_PREZZO;
    long m_QUANTITA = 0;
    QString GetDefaultSQL() override { return QString::fromLatin1(m_table); }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[CODICE]", m_CODICE, 20);
        RFX_Text(pFX, "[DESCRIZIONE]", m_DESCRIZIONE, 100);
        RFX_Text(pFX, "[PREZZO]", m_PREZZO, 20);
        RFX_Long(pFX, "[QUANTITA]", m_QUANTITA);
    }

private:
    const char* m_table;
};

template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

void fail(const char* what) {
    std::fprintf(stderr, "bench_recordset: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        fail("engine not prepared");
    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    CDatabaseBuilder::CreateEmptyDatabase(params);
    CDatabase db;
    db.Open(params);
    for (const char* t : {"RIGHE_A", "RIGHE_B"})
        db.ExecuteSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                                     "DESCRIZIONE VARCHAR(100), PREZZO VARCHAR(20), QUANTITA INTEGER)")
                          .arg(t));
    const int kInsert = 10000, kRead = 100000;

    // AddNew/Update against one prepared INSERT.
    const double addnew = seconds([&] {
        CRigaSet rs(&db, "[RIGHE_A]");
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        db.BeginTrans();
        for (int i = 0; i < kInsert; ++i) {
            rs.AddNew();
            rs.m_ID = i;
            rs.m_CODICE = QString::number(100000 + i);
            rs.m_DESCRIZIONE = QStringLiteral("Articolo di prova numero %1").arg(i);
            rs.m_PREZZO = QStringLiteral("%1.50").arg(i % 1000);
            rs.m_QUANTITA = i % 17;
            rs.Update();
        }
        db.CommitTrans();
    });
    const double insert = seconds([&] {
        db.BeginTrans();
        QSqlQuery q(db.Connection());
        if (!q.prepare("INSERT INTO RIGHE_B (ID, CODICE, DESCRIZIONE, PREZZO, QUANTITA) VALUES (?, ?, ?, ?, ?)"))
            fail("prepare");
        for (int i = 0; i < kInsert; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QString::number(100000 + i));
            q.bindValue(2, QStringLiteral("Articolo di prova numero %1").arg(i));
            q.bindValue(3, QStringLiteral("%1.50").arg(i % 1000));
            q.bindValue(4, i % 17);
            if (!q.exec())
                fail("insert");
        }
        db.CommitTrans();
    });

    // Rows to read.
    db.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I < %2) DO BEGIN "
                                 "INSERT INTO RIGHE_B VALUES (:I, :I, 'Articolo di prova numero ' || :I, "
                                 "'12.50', MOD(:I, 17)); I = I + 1; END END")
                      .arg(kInsert)
                      .arg(kRead));

    long long check = 0;
    auto bare = [&] {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (!q.exec("SELECT ID, CODICE, DESCRIZIONE, PREZZO, QUANTITA FROM RIGHE_B"))
            fail("select");
        long id = 0, qty = 0;
        QString codice, descrizione, prezzo;
        while (q.next()) {
            id = q.value(0).toLongLong();
            codice = q.value(1).toString();
            descrizione = q.value(2).toString();
            prezzo = q.value(3).toString();
            qty = q.value(4).toLongLong();
            check += id + qty + descrizione.size();
        }
    };
    auto viaSet = [&](UINT type) {
        return [&, type] {
            CRigaSet rs(&db, "[RIGHE_B]");
            rs.Open(type, nullptr, CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext())
                check += rs.m_ID + rs.m_QUANTITA + rs.m_DESCRIZIONE.size();
        };
    };
    // Each reading is timed three times, interleaved; the best time counts.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    double baseline = -1, snapshot = -1, forward = -1;
    bare(); // warm the page cache
    for (int round = 0; round < 3; ++round) {
        best(baseline, seconds(bare));
        best(snapshot, seconds(viaSet(CRecordset::snapshot)));
        best(forward, seconds(viaSet(CRecordset::forwardOnly)));
    }

    std::printf("addnew_update_s: %.4f\n", addnew);
    std::printf("prepared_insert_s: %.4f\n", insert);
    std::printf("query_read_s: %.4f\n", baseline);
    std::printf("snapshot_read_s: %.4f\n", snapshot);
    std::printf("forwardonly_read_s: %.4f\n", forward);
    std::printf("checksum: %lld\n", check);
    std::printf("addnew_vs_insert: %.3f\n", addnew / insert);
    std::printf("snapshot_vs_query: %.3f\n", snapshot / baseline);
    std::printf("forwardonly_vs_query: %.3f\n", forward / baseline);
    db.Close();
    return 0;
}
