// Recordset against bare Qt queries on the same embedded database, in one run:
//   addnew_vs_insert      10,000 rows by AddNew/Update vs one prepared INSERT (one transaction each)
//   snapshot_vs_query     100,000 rows read through a snapshot vs a bare QSqlQuery loop
//   forwardonly_vs_query  the same through a forward-only set
//   wide_snapshot_vs_query         20,000 rows of 121 columns (the widest document header's
//                                  shape) opened to the last row vs a bare client-library loop
//                                  fetching the texts in WIN1252 as the set does
//   wide_snapshot_mem_vs_variants  the memory those rows take in the snapshot vs the same rows
//                                  held as QVariantLists (fetched the same way)
//   requery_update_vs_prepared     5,000 rows each found by Requery on its key and changed by
//                                  Update vs one prepared UPDATE (one transaction each)
// Prints "name: value" lines; the ratios come last.
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRecordset.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "Win1252Fetch.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>
#include <cstdio>
#include <malloc.h>

namespace {

class CRigaSet : public CRecordset {
public:
    // Only the pointer to the table name is kept, so the text must outlive the set; the callers
    // here pass string literals.
    explicit CRigaSet(CDatabase* db, const char* table) : CRecordset(db), m_table(table) {}
    long m_ID = 0;
    QString m_CODICE;
    QString m_DESCRIZIONE;
    QString m_PREZZO;
    long m_QUANTITA = 0;
    QString GetDefaultSQL() override { return QString::fromLatin1(m_table); }
    // Each call ties one column to one member, and the same members carry values both ways:
    // reading fills them, and the code below sets them between AddNew or Edit and Update.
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

// The widest document header: 121 columns, in this order of kinds (t text, T long text,
// l long, s timestamp).
const char* const kWideShape =
    "lttllllllllllTlllllltlssTTtlltlllllsslltttlltttlttttlttltttt"
    "ltttttltttttttlllltttttttTtttttttttttttttltTTTlllttttttttttt"
    "t";

struct WideColumn {
    // After wideColumns the kind is 't', 'l' or 's' only; the long texts become 't' and differ
    // just by their length.
    char kind;
    // The declared VARCHAR size for texts, 0 for the other kinds, which have no use for it.
    int length;
};

// Turns the shape string into one entry per character, so the position in the string is the column
// number. Short texts get 255 characters; each 'T' takes the next length from the table, the first
// 1023, the second 2000, and the remainder by 7 would start the table over if more were added.
QVector<WideColumn> wideColumns() {
    QVector<WideColumn> cols;
    const int longTexts[] = {1023, 2000, 2000, 1000, 512, 512, 512};
    int nextLong = 0;
    for (const char* p = kWideShape; *p; ++p) {
        if (*p == 'T')
            cols.push_back({'t', longTexts[nextLong++ % 7]});
        else
            cols.push_back({*p, *p == 't' ? 255 : 0});
    }
    return cols;
}

// A set bound to every column of the wide table, members held in vectors.
class CWideSet : public CRecordset {
public:
    // The three value vectors are each as long as the column list, so column i uses index i in
    // whichever vector suits its kind and the other two slots stay unused. This spares a second
    // numbering. They get their full size here, before any field is bound to an element.
    CWideSet(CDatabase* db, const QVector<WideColumn>& cols) : CRecordset(db), m_cols(cols) {
        for (int i = 0; i < cols.size(); ++i)
            m_names << QStringLiteral("[C%1]").arg(i).toUtf8();
        m_texts.resize(cols.size());
        m_longs.resize(cols.size());
        m_stamps.resize(cols.size());
        // The field count has to equal the number of RFX calls made in DoFieldExchange, which is
        // one per column.
        m_nFields = static_cast<UINT>(cols.size());
    }
    QVector<QString> m_texts;
    QVector<long> m_longs;
    QVector<TIMESTAMP_STRUCT> m_stamps;
    QString GetDefaultSQL() override { return QStringLiteral("[LARGA]"); }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        for (int i = 0; i < m_cols.size(); ++i) {
            // The kinds are told apart by elimination: whatever is neither 't' nor 'l' is taken as
            // a timestamp, so a new kind needs its own branch here and in the table definition
            // below.
            if (m_cols[i].kind == 't')
                RFX_Text(pFX, m_names[i].constData(), m_texts[i], m_cols[i].length);
            else if (m_cols[i].kind == 'l')
                RFX_Long(pFX, m_names[i].constData(), m_longs[i]);
            else
                RFX_Date(pFX, m_names[i].constData(), m_stamps[i]);
        }
    }

private:
    QVector<WideColumn> m_cols;
    // The names are kept as byte arrays because the exchange takes plain character pointers, which
    // stay valid as long as this list is unchanged.
    QList<QByteArray> m_names;
};

// Bytes allocated, from the heap and mapped on their own.
size_t heapInUse() {
    // Large blocks are mapped outside the heap and are missing from uordblks, so hblkhd is added;
    // without it the big buffers of a result set could go uncounted. Callers take the difference
    // of two readings.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Runs the callable once and returns its elapsed time in seconds; 1,500,000,000 ns gives 1.5.
template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Messages go to the error stream, which keeps the "name: value" lines on standard output free of
// other text.
void fail(const char* what) {
    std::fprintf(stderr, "bench_recordset: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The engine is prepared before the database is created, since both creation and opening
    // depend on it.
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
    // The first 10,000 rows of RIGHE_B come from the timed INSERT with ids 0 to 9999; the block
    // further down continues from 10,000 to 99,999, so that the read tests see 100,000 rows.
    const int kInsert = 10000, kRead = 100000;

    // AddNew/Update against one prepared INSERT.
    const double addnew = seconds([&] {
        CRigaSet rs(&db, "[RIGHE_A]");
        // ID is a NOT NULL key, so this filter matches nothing and the set opens empty, ready for
        // adding without reading any rows first.
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        // The set is opened before the transaction begins, but both lie inside the timing. One
        // transaction covers all the rows, as on the prepared side, so neither pays for a commit
        // per row.
        db.BeginTrans();
        for (int i = 0; i < kInsert; ++i) {
            rs.AddNew();
            rs.m_ID = i;
            rs.m_CODICE = QString::number(100000 + i);
            rs.m_DESCRIZIONE = QStringLiteral("Articolo di prova numero %1").arg(i);
            // The values repeat in both loops so that the two tables receive equal data: row 1234
            // gets code 101234 and price 234.50.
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

    // Every reading adds to this sum and it is printed at the end, so the values read are really
    // used. The untimed passes add to it as well.
    long long check = 0;
    auto bare = [&] {
        QSqlQuery q(db.Connection());
        // Forward-only keeps QSqlQuery from caching the rows already passed, which makes this the
        // cheapest plain Qt reading.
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
        // The type is captured by value because the returned lambda outlives this call and its
        // parameter; a reference would dangle.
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

    // The wide table: 20,000 rows of the widest shape.
    const QVector<WideColumn> wide = wideColumns();
    {
        QStringList defs, values;
        for (int i = 0; i < wide.size(); ++i) {
            const WideColumn& c = wide[i];
            // The column type follows the kind, and the names C0, C1 and so on match those that
            // CWideSet builds from the same index.
            defs << QStringLiteral("C%1 %2").arg(i).arg(c.kind == 't'   ? QStringLiteral("VARCHAR(%1)").arg(c.length)
                                                        : c.kind == 'l' ? QStringLiteral("INTEGER")
                                                                        : QStringLiteral("TIMESTAMP"));
            // Text columns whose number ends in 4 or 9 stay NULL, so the rows mix empty and filled
            // texts. In row 3, C0 holds 3 + 0 = 3, C1 holds 'Testo 1 della riga 3', and the
            // timestamps hold 08:00:03.
            values << (c.kind == 't'   ? (i % 5 == 4 ? QStringLiteral("NULL")
                                                     : QStringLiteral("'Testo %1 della riga ' || :I").arg(i))
                       : c.kind == 'l' ? QStringLiteral(":I + %1").arg(i)
                                       : QStringLiteral("DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 08:00:00')"));
        }
        db.ExecuteSQL(QStringLiteral("CREATE TABLE LARGA (%1)").arg(defs.join(", ")));
        db.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
                                     "INSERT INTO LARGA VALUES (%1); I = I + 1; END END")
                          .arg(values.join(", ")));
    }
    QStringList wideNames;
    for (int i = 0; i < wide.size(); ++i)
        wideNames << QStringLiteral("C%1").arg(i);
    const QString wideSelect = QStringLiteral("SELECT %1 FROM LARGA").arg(wideNames.join(", "));
    // The bare loop fetches as the layer does: texts in WIN1252 (see Win1252Fetch.h).
    auto wideBare = [&] {
        QString text;
        long number = 0;
        QDateTime stamp;
        bench::FetchWin1252(db.Connection(), wideSelect, [&](const QVector<QVariant>& row) {
            // Every column is converted to its C++ type, as the set does for its members, although
            // only the last number and the last text of each row reach the sum.
            for (int i = 0; i < wide.size(); ++i) {
                if (wide[i].kind == 't')
                    text = row[i].toString();
                else if (wide[i].kind == 'l')
                    number = row[i].toLongLong();
                else
                    stamp = row[i].toDateTime();
            }
            check += number + text.size();
        });
    };
    auto wideSet = [&] {
        CWideSet rs(&db, wide);
        rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // The sum uses columns 0 and 1 because the shape starts with a long followed by a text; a
        // changed shape must keep those two kinds or change these indexes.
        for (; !rs.IsEOF(); rs.MoveNext())
            check += rs.m_longs[0] + rs.m_texts[1].size();
    };
    double wideBaseline = -1, wideSnapshot = -1;
    for (int round = 0; round < 3; ++round) {
        best(wideBaseline, seconds(wideBare));
        best(wideSnapshot, seconds(wideSet));
    }
    // Memory of the same rows: held as QVariantLists, held by an open snapshot.
    size_t variantsBytes = 0, snapshotBytes = 0;
    {
        // Each measurement has its own block, so the variant rows are freed before the snapshot's
        // starting figure is taken and the two are never held together.
        const size_t before = heapInUse();
        QVector<QVariantList> rows;
        // Each row is copied into a list of its own, which is what an application holding the rows
        // as variants would keep.
        bench::FetchWin1252(db.Connection(), wideSelect,
                            [&](const QVector<QVariant>& row) { rows << QVariantList(row.begin(), row.end()); });
        variantsBytes = heapInUse() - before;
        check += rows.size();
    }
    {
        const size_t before = heapInUse();
        CWideSet rs(&db, wide);
        rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // The reading is taken while the set is still open, because its rows are released once it
        // goes out of scope.
        snapshotBytes = heapInUse() - before;
        check += rs.GetRecordCount();
    }

    // Requery by key and Update, against one prepared UPDATE (timed three times, interleaved).
    const int kUpdate = 5000;
    auto requeryUpdate = [&](int round) {
        CRigaSet rs(&db, "[RIGHE_B]");
        // No row has the id -1, so the first Open reads nothing and the real reads are the Requery
        // calls, each with a new filter.
        rs.m_strFilter = "ID = -1";
        rs.Open();
        db.BeginTrans();
        for (int i = 0; i < kUpdate; ++i) {
            // The rows changed here are ids 10,000 to 14,999, while the prepared side changes
            // 20,000 to 24,999, so neither side touches the other's rows.
            rs.m_strFilter = QStringLiteral("ID = %1").arg(kInsert + i);
            rs.Requery();
            // An empty result would leave no current row to edit, so a missing key ends the run.
            if (rs.IsEOF())
                fail("requery");
            rs.Edit();
            // Adding the round shifts the value, so a row gets a different quantity each time: for
            // i = 12 it is 12 in round 0 and 0 in round 1.
            rs.m_QUANTITA = (i + round) % 13;
            rs.Update();
        }
        db.CommitTrans();
    };
    auto preparedUpdate = [&](int round) {
        db.BeginTrans();
        QSqlQuery q(db.Connection());
        if (!q.prepare("UPDATE RIGHE_B SET QUANTITA = ? WHERE ID = ?"))
            fail("prepare update");
        for (int i = 0; i < kUpdate; ++i) {
            q.bindValue(0, (i + round) % 11);
            q.bindValue(1, 2 * kInsert + i);
            if (!q.exec())
                fail("update");
        }
        db.CommitTrans();
    };
    double requeryUpdateS = -1, preparedUpdateS = -1;
    for (int round = 0; round < 3; ++round) {
        best(requeryUpdateS, seconds([&] { requeryUpdate(round); }));
        best(preparedUpdateS, seconds([&] { preparedUpdate(round); }));
    }

    std::printf("addnew_update_s: %.4f\n", addnew);
    std::printf("prepared_insert_s: %.4f\n", insert);
    std::printf("query_read_s: %.4f\n", baseline);
    std::printf("snapshot_read_s: %.4f\n", snapshot);
    std::printf("forwardonly_read_s: %.4f\n", forward);
    std::printf("checksum: %lld\n", check);
    std::printf("wide_query_read_s: %.4f\n", wideBaseline);
    std::printf("wide_snapshot_read_s: %.4f\n", wideSnapshot);
    std::printf("wide_variants_mb: %.1f\n", variantsBytes / 1048576.0);
    std::printf("wide_snapshot_mb: %.1f\n", snapshotBytes / 1048576.0);
    std::printf("requery_update_s: %.4f\n", requeryUpdateS);
    std::printf("prepared_update_s: %.4f\n", preparedUpdateS);
    // The application's side is always the numerator, so 1.000 means equal and lower is better:
    // 0.30 s against 0.20 s gives 1.500. For the memory ratio the same holds in bytes.
    std::printf("addnew_vs_insert: %.3f\n", addnew / insert);
    std::printf("snapshot_vs_query: %.3f\n", snapshot / baseline);
    std::printf("forwardonly_vs_query: %.3f\n", forward / baseline);
    std::printf("wide_snapshot_vs_query: %.3f\n", wideSnapshot / wideBaseline);
    std::printf("wide_snapshot_mem_vs_variants: %.3f\n", double(snapshotBytes) / double(variantsBytes));
    std::printf("requery_update_vs_prepared: %.3f\n", requeryUpdateS / preparedUpdateS);
    db.Close();
    return 0;
}
