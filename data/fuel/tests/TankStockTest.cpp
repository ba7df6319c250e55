// The stock of the tanks, kept by the database from the lines of the fuel movements: a
// delivery, a sale and an inventory with the figures of GIACENZA_CISTERNA after each, edits
// and deletions, a rolled-back store, two workstations storing at once, and the rebuild of a
// year from its lines.
#include "FuelFixture.h"
#include "data/fuel/CDomainMovimentoCarburante.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace fuel_test;

namespace {

struct Figures {
    Giacenza t1;
    Giacenza t2;
};

Giacenza G(long caricato, long scaricato, long esistenza) {
    return Giacenza{Decimal(caricato), Decimal(scaricato), Decimal(esistenza)};
}

// A movement of the station's tanks (T1 petrol, T2 diesel) stored under a causal.
long Store(CDatabase& db, long causal, const COleDateTime& date, std::initializer_list<std::pair<const char*, long>> lines,
           bool controller = true) {
    CDomainMovimentoCarburante m(&db);
    m.SetTransController(controller);
    m.Set_ID_SOCIETA(kSocieta);
    m.Set_ID_DEPOSITO(kSede);
    m.Set_DATA_E_ORA(date);
    if (!m.SetCausale(causal))
        return -1;
    CDomainVoceMovimentoCarburante line(&db);
    for (const auto& [tank, quantity] : lines) {
        line.Set_ID_CISTERNA(QString::fromLatin1(tank));
        line.Set_ID_CARBURANTE(QString::fromLatin1(tank) == "T1" ? "BEN" : "GAS");
        line.Set_QUANTITA(Decimal(quantity));
        m.Fwd_DETTAGLIO_Add(&line);
    }
    return m.DB_AddNew() ? m.Get_ID() : -1;
}

class TankStock : public FuelFixture {
protected:
    void SetUp() override {
        FuelFixture::SetUp();
        Precisione(db(), 2);
        Cisterna(db(), "T1", "BEN");
        Cisterna(db(), "T2", "GAS");
        m_carico = Causale(db(), 1, 0, "Carico");
        m_scarico = Causale(db(), -1, 0, "Scarico");
        m_inventario = Causale(db(), 0, 1, "Inventario");
        m_nessuno = Causale(db(), 0, 0, "Nota");
    }

    void expect(const Figures& f, int year = 2024) {
        EXPECT_EQ(GiacenzaDi(db(), "T1", year), f.t1);
        EXPECT_EQ(GiacenzaDi(db(), "T2", year), f.t2);
    }

    // Every row of the view, in key order.
    QStringList all() {
        QSqlQuery q(db().Connection());
        q.exec("SELECT ID_SOCIETA || '/' || ID_DEPOSITO || '/' || ID_CISTERNA || '/' || ANNO || '=' || CARICATO || "
               "'/' || SCARICATO || '/' || ESISTENZA_INIZIALE FROM GIACENZA_CISTERNA "
               "ORDER BY ID_SOCIETA, ID_DEPOSITO, ID_CISTERNA, ANNO");
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

    const COleDateTime kMarzo = COleDateTime(2024, 3, 1, 9, 0, 0);
    long m_carico = 0;
    long m_scarico = 0;
    long m_inventario = 0;
    long m_nessuno = 0;
};

TEST_F(TankStock, FiguresAfterEachStore) {
    const long consegna = Store(db(), m_carico, kMarzo, {{"T1", 10000}});
    ASSERT_GT(consegna, 0);
    expect({G(10000, 0, 0), G(0, 0, 0)});

    const long vendita = Store(db(), m_scarico, kMarzo, {{"T1", 3500}});
    ASSERT_GT(vendita, 0);
    expect({G(10000, 3500, 0), G(0, 0, 0)});

    ASSERT_GT(Store(db(), m_inventario, kMarzo, {{"T2", 200}}), 0);
    expect({G(10000, 3500, 0), G(0, 0, 200)});

    // A causal that moves no quantity books nothing.
    ASSERT_GT(Store(db(), m_nessuno, kMarzo, {{"T1", 50}, {"T2", 60}}), 0);
    expect({G(10000, 3500, 0), G(0, 0, 200)});

    // The sale edited to 3,000.
    CDomainMovimentoCarburante m(&db());
    m.SetTransController(true);
    m.Set_ID(vendita);
    ASSERT_TRUE(m.DB_Load());
    m.Get_DETTAGLIO().GetAt(0)->Set_QUANTITA(Decimal(3000));
    ASSERT_TRUE(m.DB_Edit());
    expect({G(10000, 3000, 0), G(0, 0, 200)});

    // Moved to the next year: its figures go with it.
    m.Set_DATA_E_ORA(COleDateTime(2025, 1, 3, 7, 0, 0));
    ASSERT_TRUE(m.DB_Edit());
    expect({G(10000, 0, 0), G(0, 0, 200)});
    expect({G(0, 3000, 0), G(0, 0, 0)}, 2025);

    // The delivery deleted.
    CDomainMovimentoCarburante d(&db());
    d.SetTransController(true);
    d.Set_ID(consegna);
    ASSERT_TRUE(d.DB_Delete());
    expect({G(0, 0, 0), G(0, 0, 200)});

    // A store rolled back by its caller leaves the figures as they were.
    db().BeginTrans();
    ASSERT_GT(Store(db(), m_carico, kMarzo, {{"T1", 700}, {"T2", 800}}, false), 0);
    expect({G(700, 0, 0), G(800, 0, 200)});
    db().Rollback();
    expect({G(0, 0, 0), G(0, 0, 200)});
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(TankStock, ChangingTheCausalOrSiteOfAMovementBooksItAgain) {
    const long id = Store(db(), m_carico, kMarzo, {{"T1", 100}});
    sql(QStringLiteral("UPDATE MOVIMENTO_CARBURANTE SET ID_CAUSALE_MOVIMENTO_CARBURANTE = %1 WHERE ID = %2")
            .arg(m_scarico)
            .arg(id));
    expect({G(0, 100, 0), G(0, 0, 0)});
    sql(QStringLiteral("UPDATE MOVIMENTO_CARBURANTE SET ID_DEPOSITO = %1 WHERE ID = %2").arg(kAltraSede).arg(id));
    expect({G(0, 0, 0), G(0, 0, 0)});
    EXPECT_EQ(GiacenzaDi(db(), "T1", 2024, kSocieta, kAltraSede), G(0, 100, 0));
}

TEST_F(TankStock, QuantitiesAddUpExactlyAndTextsThatAreNoNumberCountZero) {
    const long id = Store(db(), m_carico, kMarzo, {});
    // Texts stored before the column was checked on write.
    sql("ALTER TRIGGER NT_VOCE_MOVIMENTO_CARBURANTE INACTIVE");
    for (const char* q : {"0.1", "0.1", "0.1", "abc", " 2.5 ", "1e3"})
        sql(QStringLiteral("INSERT INTO VOCE_MOVIMENTO_CARBURANTE (ID_MOVIMENTO_CARBURANTE, ID_CISTERNA, QUANTITA) "
                           "VALUES (%1, 'T1', '%2')")
                .arg(id)
                .arg(q));
    sql("ALTER TRIGGER NT_VOCE_MOVIMENTO_CARBURANTE ACTIVE");
    expect({Giacenza{Decimal(QStringLiteral("2.8"), LOCALE_INVARIANT), Decimal(0), Decimal(0)}, G(0, 0, 0)});
    // What a year closing carries forward adds to the lines.
    sql("INSERT INTO GIACENZA_CISTERNA_RIPORTO (ID_SOCIETA, ID_DEPOSITO, ID_CISTERNA, ANNO, ESISTENZA_INIZIALE) "
        "VALUES (1, 1, 'T1', 2024, 1000)");
    expect({Giacenza{Decimal(QStringLiteral("2.8"), LOCALE_INVARIANT), Decimal(0), Decimal(1000)}, G(0, 0, 0)});
}

// The texts of the fuel tables that hold numbers are checked on write: a text that is no
// number text is refused naming its column, and nothing is written.
TEST_F(TankStock, NumberTextsAreCheckedOnWrite) {
    const long id = Store(db(), m_carico, kMarzo, {});
    const struct {
        const char* column;
        const char* insert; // %1 the text, %2 a key suffix
    } cases[] = {
        {"CISTERNA.SCORTA_MINIMA", "INSERT INTO CISTERNA (ID, SCORTA_MINIMA) VALUES ('N%2', '%1')"},
        {"EROGATORE.LETTURA_INIZIALE", "INSERT INTO EROGATORE (ID, LETTURA_INIZIALE) VALUES ('I%2', '%1')"},
        {"EROGATORE.LETTURA_CORRENTE", "INSERT INTO EROGATORE (ID, LETTURA_CORRENTE) VALUES ('C%2', '%1')"},
        {"VOCE_GIORNALE_EROGATORI.LETTURA_INIZIALE",
         "INSERT INTO VOCE_GIORNALE_EROGATORI (LETTURA_INIZIALE) VALUES ('%1')"},
        {"VOCE_GIORNALE_EROGATORI.LETTURA_CORRENTE",
         "INSERT INTO VOCE_GIORNALE_EROGATORI (LETTURA_CORRENTE) VALUES ('%1')"},
        {"VOCE_GIORNALE_EROGATORI.PREZZO_CARBURANTE",
         "INSERT INTO VOCE_GIORNALE_EROGATORI (PREZZO_CARBURANTE) VALUES ('%1')"},
        {"VOCE_GIORNALE_EROGATORI.ALIQUOTA_IVA",
         "INSERT INTO VOCE_GIORNALE_EROGATORI (ALIQUOTA_IVA) VALUES ('%1')"},
        {"VOCE_MOVIMENTO_CARBURANTE.QUANTITA",
         "INSERT INTO VOCE_MOVIMENTO_CARBURANTE (ID_MOVIMENTO_CARBURANTE, QUANTITA) VALUES (<movimento>, "
         "'%1')"},
        {"VOCE_MOVIMENTO_CARBURANTE.DENSITA",
         "INSERT INTO VOCE_MOVIMENTO_CARBURANTE (ID_MOVIMENTO_CARBURANTE, DENSITA) VALUES (<movimento>, "
         "'%1')"},
        {"MOVIMENTO_DISTRIBUTORE.IMPORTO", "INSERT INTO MOVIMENTO_DISTRIBUTORE (IMPORTO) VALUES ('%1')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const auto insert = [&](const char* text, const char* suffix) {
            return QString::fromLatin1(c.insert)
                .replace("<movimento>", QString::number(id))
                .replace("%2", QLatin1String(suffix))
                .replace("%1", QLatin1String(text));
        };
        const QString table = QString::fromLatin1(c.column).section('.', 0, 0);
        const long before = count("SELECT COUNT(*) FROM " + table);
        QString refusal;
        try {
            sql(insert("1,5", "a"));
        } catch (const CDBException& e) {
            refusal = e.m_strError;
        }
        EXPECT_TRUE(refusal.contains(QStringLiteral("%1 non accetta il valore \"1,5\"").arg(c.column)))
            << refusal.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), before);
        sql(insert("-1.5", "b"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), before + 1);
    }
    // The planned price, on a dispenser of the fixture's site.
    sql("INSERT INTO EROGATORE (ID, ID_CISTERNA, ID_SOCIETA, ID_DEPOSITO) VALUES ('P1', 'T1', 1, 1)");
    EXPECT_THROW(
        sql("INSERT INTO PREZZO_CARBURANTE_EROGATORE (DATA, PREZZO, ID_EROGATORE, ID_SOCIETA, ID_DEPOSITO) "
            "VALUES (TIMESTAMP '2024-03-01 00:00:00', '1.2.3', 'P1', 1, 1)"),
        CDBException);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PREZZO_CARBURANTE_EROGATORE"), 0);
}

TEST_F(TankStock, GeneraGiacenzeDistributoreRebuildsAYearFromItsLines) {
    Cisterna(db(), "Z1", "BEN", kAltraSocieta, kSedeAltraSocieta);
    Store(db(), m_carico, kMarzo, {{"T1", 10000}, {"T2", 4000}});
    Store(db(), m_scarico, kMarzo, {{"T1", 3500}});
    Store(db(), m_inventario, kMarzo, {{"T2", 200}});
    Store(db(), m_carico, COleDateTime(2025, 2, 1, 0, 0, 0), {{"T1", 1}});
    {
        CDomainMovimentoCarburante other(&db());
        other.SetTransController(true);
        other.Set_ID_SOCIETA(kAltraSocieta);
        other.Set_ID_DEPOSITO(kSedeAltraSocieta);
        other.Set_DATA_E_ORA(kMarzo);
        other.SetCausale(m_carico);
        CDomainVoceMovimentoCarburante line(&db());
        line.Set_ID_CISTERNA("Z1");
        line.Set_QUANTITA(Decimal(55));
        other.Fwd_DETTAGLIO_Add(&line);
        ASSERT_TRUE(other.DB_AddNew());
    }
    const QStringList before = all();
    ASSERT_EQ(before.size(), 4);

    sql("DELETE FROM GIACENZA_CISTERNA_MOVIMENTO");
    EXPECT_TRUE(all().isEmpty());
    db().ExecuteSQL(QStringLiteral("{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}"), {qlonglong(kSocieta), 2024});
    // Only that company and year.
    expect({G(10000, 3500, 0), G(4000, 0, 200)});
    EXPECT_EQ(all().size(), 2);
    db().ExecuteSQL(QStringLiteral("{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}"), {qlonglong(kSocieta), 2025});
    db().ExecuteSQL(QStringLiteral("{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}"), {qlonglong(kAltraSocieta), 2024});
    EXPECT_EQ(all(), before);
    // Run again inside a transaction that is rolled back: nothing changes.
    db().BeginTrans();
    db().ExecuteSQL(QStringLiteral("{call GENERA_GIACENZE_DISTRIBUTORE( ?, ? )}"), {qlonglong(kSocieta), 2024});
    db().Rollback();
    EXPECT_EQ(all(), before);
}

// Two workstations storing deliveries and sales on one tank at once: with a counter row
// updated in place the second writer would fail "update conflicts with concurrent update".
TEST_F(TankStock, TwoConnectionsStoringOnOneTankEveryStoreCommits) {
    constexpr int kPerThread = 30;
    std::atomic<int> failed{0};
    const CDatabaseParams connection = params();
    auto work = [&](long quantity) {
        CDatabase conn;
        conn.Open(connection);
        for (int i = 0; i < kPerThread; ++i) {
            const long causal = i % 3 == 2 ? m_scarico : m_carico;
            if (Store(conn, causal, kMarzo, {{"T1", quantity}, {"T2", quantity + 1}}) < 0)
                ++failed;
        }
        conn.Close();
    };
    std::thread a(work, 100), b(work, 7);
    a.join();
    b.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 2 * kPerThread);

    // The figures are the sums of the committed lines.
    const QString sums =
        "SELECT CAST(COALESCE(SUM(IIF(C.F_QUANTITA = 1, CAST(V.QUANTITA AS NUMERIC(18,6)), 0)), 0) AS VARCHAR(40)) "
        "|| '/' || CAST(COALESCE(SUM(IIF(C.F_QUANTITA = -1, CAST(V.QUANTITA AS NUMERIC(18,6)), 0)), 0) AS VARCHAR(40)) "
        "FROM VOCE_MOVIMENTO_CARBURANTE V JOIN MOVIMENTO_CARBURANTE M ON M.ID = V.ID_MOVIMENTO_CARBURANTE "
        "JOIN CAUSALE_MOVIMENTO_CARBURANTE C ON C.ID = M.ID_CAUSALE_MOVIMENTO_CARBURANTE WHERE V.ID_CISTERNA = ?";
    for (const char* tank : {"T1", "T2"}) {
        const Giacenza g = GiacenzaDi(db(), tank, 2024);
        const QStringList expected = scalar(sums, {QString::fromLatin1(tank)}).toString().split('/');
        EXPECT_EQ(g.caricato, Decimal(expected[0], LOCALE_INVARIANT)) << tank;
        EXPECT_EQ(g.scaricato, Decimal(expected[1], LOCALE_INVARIANT)) << tank;
    }
    // 20 loads and 10 sales per workstation.
    EXPECT_EQ(GiacenzaDi(db(), "T1", 2024), G(20 * 107, 10 * 107, 0));
}

} // namespace
