// Site movements on a small fixture (two partners, a company, two causals, two media): the
// yearly numbering and its guard between workstations, storing a document's lines by key,
// loading, the parties, the causal, and a store that fails half-way.
#include "data/advertising/CDomainDocumentoMovimentoImpianto.h"
#include "data/advertising/CDomainImpianto.h"
#include "data/advertising/CDomainPianificazioneImpianto.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/TableFixture.h"
#include <QDateTime>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

void Fixture(CDatabase& db) {
    db.ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (6, 'Rossi Spa')");
    db.ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'Bianchi Srl')");
    db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Affissioni')");
    db.ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
                  "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
                  "VALUES (1, 'Prenotazione', 'pren.xml', 0, 1, 1, 1, 1)");
    db.ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
                  "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
                  "VALUES (2, 'Evasione', 'eva.xml', 1, 0, 0, 0, 0)");
    db.ExecuteSQL("INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6x3', 1)");
    db.ExecuteSQL(
        "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (5, 'Pensilina', 0)");
}

CDomainVoceMovimentoImpianto Voce(long mezzo, long quantita, const char* prezzo = "10.50") {
    CDomainVoceMovimentoImpianto v;
    v.Set_MEZZO_PUBBLICITARIO_ID(mezzo);
    v.Set_QUANTITA(quantita);
    v.Set_QUANTITA_DA_EVADERE(quantita);
    v.Set_PREZZO(Decimal(QString::fromLatin1(prezzo), LOCALE_INVARIANT));
    v.Set_DATA_QUATTORDICINA(QStringLiteral("22/01/2007"));
    v.Set_NOTE1("via Roma");
    return v;
}

// A booking of the booking party 6, numbered in its year, with the lines given.
void Fill(CDomainDocumentoMovimentoImpianto& doc, std::initializer_list<CDomainVoceMovimentoImpianto> voci) {
    doc.Set_CAUSALE_ID(1);
    doc.Set_SOGGETTO_PRENOTANTE_ID(6);
    doc.Set_SOGGETTO_FATTURA_ID(8);
    doc.Set_SOGGETTO_COMMERCIALE("Sig. Verdi");
    doc.Set_SOCIETA_ID(1);
    for (const CDomainVoceMovimentoImpianto& v : voci)
        doc.DettaglioAdd(v);
    doc.CalcolaNumero();
}

class SiteMovements : public TableFixture {
protected:
    void SetUp() override {
        Fixture(db());
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    }
    void TearDown() override { CClock::Reset(); }

    long stored(std::initializer_list<CDomainVoceMovimentoImpianto> voci) {
        CDomainDocumentoMovimentoImpianto doc(&db());
        Fill(doc, voci);
        EXPECT_TRUE(doc.DB_AddNew());
        return doc.Get_ID();
    }
    QList<long> lines(long movimento) {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral(
                   "SELECT ID FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID_MOVIMENTO_IMPIANTO = %1 ORDER BY ID")
                   .arg(movimento));
        QList<long> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }
    long numero(const COleDateTime& data) {
        CDomainDocumentoMovimentoImpianto doc(&db());
        doc.Set_DATA(data);
        doc.CalcolaNumero();
        return doc.Get_NUMERO();
    }
};

TEST_F(SiteMovements, NumberedWithinTheYearOfTheDate) {
    const COleDateTime y2026(2026, 6, 15, 0, 0, 0);
    EXPECT_EQ(numero(y2026), 1);
    // Highest of 2025 is 7, of 2026 3: other years do not count.
    for (const auto& [n, date] : {std::pair{7, "2025-12-31 23:59:59"},
                                  {2, "2025-01-01 00:00:00"},
                                  {3, "2026-01-01 00:00:00"},
                                  {1, "2026-12-31 23:00:00"},
                                  {40, "2027-02-01 00:00:00"}})
        sql(QStringLiteral("INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA) VALUES "
                           "(GEN_ID(GEN_MOVIMENTO_IMPIANTO_ID, 1), "
                           "%1, TIMESTAMP '%2')")
                .arg(n)
                .arg(date));
    EXPECT_EQ(numero(y2026), 4);
    EXPECT_EQ(numero(COleDateTime(2025, 3, 1, 0, 0, 0)), 8);
    EXPECT_EQ(numero(COleDateTime(2024, 3, 1, 0, 0, 0)), 1);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(numero(invalid), 1);

    // A new document is dated now, in state 1, with its parties and the causal's values.
    CDomainDocumentoMovimentoImpianto doc(&db());
    EXPECT_EQ(doc.Get_DATA(), COleDateTime(2026, 6, 15, 10, 0, 0));
    EXPECT_EQ(doc.Get_STATO_MOVIMENTO_ID(), 1);
    EXPECT_EQ(doc.Get_SOGGETTO_PRENOTANTE_ID(), -1);
    Fill(doc, {Voce(4, 2)});
    EXPECT_EQ(doc.Get_NUMERO(), 4);
    EXPECT_EQ(doc.Get_CAUSALE_DESCRIZIONE(), "Prenotazione");
    EXPECT_EQ(doc.Get_CAUSALE_MODELLO(), "pren.xml");
    EXPECT_EQ(doc.Get_CAUSALE_F_QUANTITA_DA_EVADERE(), 1);
    EXPECT_EQ(doc.Get_CAUSALE_F_PREZZO(), 1);
    EXPECT_EQ(doc.Get_CAUSALE_F_STATO(), 1);
    ASSERT_TRUE(doc.DB_AddNew());
    EXPECT_EQ(numero(y2026), 5);
}

// Two workstations that numbered at once: the second store is refused with the number in the
// message and writes nothing, the first stays.
TEST(SiteMovementNumbers, SameNumberFromTwoConnectionsOneStored) {
    CTestDatabase test;
    Fixture(test.db());
    CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    CDatabase other;
    other.Open(test.Params());
    CDomainDocumentoMovimentoImpianto a(&test.db()), b(&other);
    Fill(a, {Voce(4, 2)});
    Fill(b, {Voce(5, 1), Voce(4, 3)});
    CClock::Reset();
    ASSERT_EQ(a.Get_NUMERO(), 1);
    ASSERT_EQ(b.Get_NUMERO(), 1);
    ASSERT_TRUE(a.DB_AddNew());
    try {
        b.DB_AddNew();
        ADD_FAILURE() << "the second store went through";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.m_strError.contains(QString::fromUtf8("Il numero 1 per l'anno 2026 è già stato dato")))
            << e.m_strError.toStdString();
    }
    EXPECT_EQ(b.Get_ID(), -1) << "the refused document holds no key of rows that are not there";
    QSqlQuery q(test.db().Connection());
    q.exec("SELECT (SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO), (SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO) "
           "FROM RDB$DATABASE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
    // Renumbered, it goes.
    b.CalcolaNumero();
    EXPECT_EQ(b.Get_NUMERO(), 2);
    EXPECT_TRUE(b.DB_AddNew());
    other.Close();
}

// A line with a key updates its row, a line without gets a new key; the rows of lines no longer
// in the list go, exactly those; no lines at all deletes every row of the movement.
TEST_F(SiteMovements, LinesStoredByKey) {
    CDomainDocumentoMovimentoImpianto doc(&db());
    Fill(doc, {Voce(4, 2), Voce(5, 1), Voce(4, 7)});
    ASSERT_TRUE(doc.DB_AddNew());
    const QList<long> keys = lines(doc.Get_ID());
    ASSERT_EQ(keys.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.DettaglioGetAt(i).Get_ID(), keys[i]);
    // The planning of a site names the first line: it survives an edit that keeps the line.
    sql(QStringLiteral(
            "INSERT INTO PIANIFICAZIONE_IMPIANTO (ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (%1, 0)")
            .arg(keys[0]));
    // A line of another movement is never touched.
    const long altro = stored({Voce(5, 9)});

    // The middle line removed, one added, the first changed.
    CDomainDocumentoMovimentoImpianto loaded(&db());
    loaded.Set_ID(doc.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    ASSERT_EQ(loaded.DettaglioGetSize(), 3);
    CDomainVoceMovimentoImpianto primo = loaded.DettaglioGetAt(0);
    CDomainVoceMovimentoImpianto terzo = loaded.DettaglioGetAt(2);
    primo.Set_QUANTITA_EVASA(2);
    loaded.DettaglioRemoveAll();
    loaded.DettaglioAdd(primo);
    loaded.DettaglioAdd(terzo);
    loaded.DettaglioAdd(Voce(5, 4));
    ASSERT_TRUE(loaded.DB_Edit());
    const QList<long> after = lines(doc.Get_ID());
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], keys[0]);
    EXPECT_EQ(after[1], keys[2]);
    EXPECT_EQ(after[2], loaded.DettaglioGetAt(2).Get_ID());
    EXPECT_GT(after[2], keys[2]);
    EXPECT_EQ(
        count(
            QStringLiteral("SELECT QUANTITA_EVASA FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID = %1").arg(keys[0])),
        2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 1);

    // Only new lines: every earlier row goes (its planning with it).
    loaded.DettaglioRemoveAll();
    loaded.DettaglioAdd(Voce(4, 1));
    loaded.DettaglioAdd(Voce(4, 1));
    ASSERT_TRUE(loaded.DB_Edit());
    const QList<long> fresh = lines(doc.Get_ID());
    ASSERT_EQ(fresh.size(), 2);
    EXPECT_GT(fresh[0], after[2]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 0);

    // No lines: none stays.
    loaded.DettaglioRemoveAll();
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_TRUE(lines(doc.Get_ID()).isEmpty());
    EXPECT_EQ(lines(altro).size(), 1);
}

// Loading appends after the lines held; the header, its parties, the line's values and the
// causal come back as stored.
TEST_F(SiteMovements, LoadedBack) {
    const long id = stored({Voce(4, 2, "1234.5"), Voce(5, 1)});
    CDomainDocumentoMovimentoImpianto doc(&db());
    doc.Set_ID(id);
    ASSERT_TRUE(doc.DB_Load());
    EXPECT_EQ(doc.Get_NUMERO(), 1);
    EXPECT_EQ(doc.Get_DATA(), COleDateTime(2026, 6, 15, 10, 0, 0));
    EXPECT_EQ(doc.Get_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE(), "Rossi Spa");
    EXPECT_EQ(doc.Get_SOGGETTO_FATTURA_RAGIONE_SOCIALE(), "Bianchi Srl");
    EXPECT_EQ(doc.Get_SOGGETTO_COMMERCIALE(), "Sig. Verdi");
    EXPECT_EQ(doc.Get_STATO_MOVIMENTO_DESCRIZIONE(), "Aperto");
    EXPECT_EQ(doc.Get_SOCIETA_ID(), 1);
    EXPECT_EQ(doc.Get_CAUSALE_ID(), 1);
    EXPECT_EQ(doc.Get_CAUSALE_DESCRIZIONE(), "Prenotazione");
    ASSERT_EQ(doc.DettaglioGetSize(), 2);
    const CDomainVoceMovimentoImpianto& v = doc.DettaglioGetAt(0);
    EXPECT_EQ(v.Get_PREZZO().ToString2(LOCALE_INVARIANT, false), "1234.5");
    EXPECT_EQ(v.Get_DATA_QUATTORDICINA(), COleDateTime(2007, 1, 22, 0, 0, 0));
    EXPECT_EQ(v.Get_DATA_DAL().GetStatus(), COleDateTime::null);
    EXPECT_EQ(v.Get_MEZZO_PUBBLICITARIO_DESCRIZONE(), "6x3");
    EXPECT_EQ(v.Get_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(), 1);
    EXPECT_EQ(v.Get_NOTE1(), "via Roma");
    EXPECT_EQ(v.Get_ID_MOVIMENTO_IMPIANTO(), id);
    EXPECT_THROW(doc.DettaglioGetAt(2), std::invalid_argument);
    EXPECT_THROW(doc.DettaglioGetAt(-1), std::invalid_argument);

    // Twice: every line twice.
    ASSERT_TRUE(doc.DB_Load());
    ASSERT_EQ(doc.DettaglioGetSize(), 4);
    EXPECT_EQ(doc.DettaglioGetAt(2).Get_ID(), doc.DettaglioGetAt(0).Get_ID());

    doc.Set_ID(id + 100);
    EXPECT_FALSE(doc.DB_Load());
    // A movement whose causal is gone stops at the causal.
    sql(QStringLiteral("UPDATE MOVIMENTO_IMPIANTO SET ID_CAUSALE_MOVIMENTO_IMPIANTO = NULL WHERE ID = %1")
            .arg(id));
    CDomainDocumentoMovimentoImpianto senza(&db());
    senza.Set_ID(id);
    EXPECT_FALSE(senza.DB_Load());
    EXPECT_EQ(senza.Get_NUMERO(), 1) << "the header was read";
    EXPECT_EQ(senza.DettaglioGetSize(), 0);
}

// A booking party of 0 is stored NULL and read back as none; an invoicing party of -1 too.
TEST_F(SiteMovements, PartyOfZeroIsNone) {
    CDomainDocumentoMovimentoImpianto doc(&db());
    Fill(doc, {});
    doc.Set_SOGGETTO_PRENOTANTE_ID(0);
    doc.Set_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE("resto");
    doc.Set_SOGGETTO_FATTURA_ID(-1);
    ASSERT_TRUE(doc.DB_AddNew());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO WHERE ID = %1 "
                                   "AND ID_SOGGETTO_PRENOTANTE IS NULL AND ID_SOGGETTO_FATTURA IS NULL")
                        .arg(doc.Get_ID())),
              1);
    CDomainDocumentoMovimentoImpianto loaded(&db());
    loaded.Set_ID(doc.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_SOGGETTO_PRENOTANTE_ID(), -1);
    EXPECT_EQ(loaded.Get_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE(), "");
    EXPECT_EQ(loaded.Get_SOGGETTO_FATTURA_ID(), -1);
}

// A causal without row: the document keeps the values of the causal it had, with the new ID.
TEST_F(SiteMovements, MissingCausalKeepsTheOldValues) {
    CDomainDocumentoMovimentoImpianto doc(&db());
    doc.Set_CAUSALE_ID(2);
    ASSERT_EQ(doc.Get_CAUSALE_DESCRIZIONE(), "Evasione");
    doc.Set_CAUSALE_ID(77);
    EXPECT_EQ(doc.Get_CAUSALE_ID(), 77);
    EXPECT_EQ(doc.Get_CAUSALE_DESCRIZIONE(), "Evasione");
    EXPECT_EQ(doc.Get_CAUSALE_MODELLO(), "eva.xml");
    EXPECT_EQ(doc.Get_CAUSALE_F_QUANTITA_EVASA(), 1);
}

// A failure in the lines leaves no header (the document's own transaction), or, inside a
// caller's transaction, undoes this store only; the document keeps what it held before.
TEST_F(SiteMovements, FailureInTheLinesLeavesNothing) {
    CDomainDocumentoMovimentoImpianto doc(&db());
    Fill(doc, {Voce(4, 2), Voce(999, 1)}); // no medium 999
    EXPECT_THROW(doc.DB_AddNew(), CDBException);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO"), 0);
    EXPECT_EQ(doc.Get_ID(), -1);
    EXPECT_EQ(doc.DettaglioGetAt(0).Get_ID(), -1);
    EXPECT_FALSE(db().IsInTransaction());

    // Mended, it stores.
    doc.DettaglioGetAt(1).Set_MEZZO_PUBBLICITARIO_ID(5);
    ASSERT_TRUE(doc.DB_AddNew());
    EXPECT_EQ(lines(doc.Get_ID()).size(), 2);

    // An edit that fails leaves the rows as they were.
    doc.Set_SOGGETTO_COMMERCIALE("cambiato");
    doc.DettaglioAdd(Voce(999, 1));
    doc.DettaglioGetAt(0).Set_QUANTITA(50);
    EXPECT_THROW(doc.DB_Edit(), CDBException);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO WHERE SOGGETTO_COMMERCIALE = 'Sig. Verdi'"), 1);
    EXPECT_EQ(count("SELECT SUM(QUANTITA) FROM VOCE_MOVIMENTO_IMPIANTO"), 3);

    // Inside the caller's transaction: the failed store is undone, the caller's work stays.
    db().BeginTrans();
    const long kept = stored({Voce(4, 1)});
    CDomainDocumentoMovimentoImpianto bad(&db());
    Fill(bad, {Voce(999, 1)});
    bad.SetTransController(true);
    EXPECT_THROW(bad.DB_AddNew(), CDBException);
    ASSERT_TRUE(db().IsInTransaction()) << "the caller's transaction is the caller's to end";
    db().CommitTrans();
    EXPECT_EQ(lines(kept).size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO"), 2);
}

// A movement of 2,000 lines: more kept keys than the engine takes in one list.
TEST_F(SiteMovements, TwoThousandLinesStoredAndStoredAgain) {
    CDomainDocumentoMovimentoImpianto doc(&db());
    Fill(doc, {});
    for (int i = 0; i < 2000; ++i)
        doc.DettaglioAdd(Voce(i % 2 ? 4 : 5, i % 7 + 1));
    ASSERT_TRUE(doc.DB_AddNew());
    const QList<long> first = lines(doc.Get_ID());
    ASSERT_EQ(first.size(), 2000);

    CDomainDocumentoMovimentoImpianto again(&db());
    again.Set_ID(doc.Get_ID());
    ASSERT_TRUE(again.DB_Load());
    ASSERT_EQ(again.DettaglioGetSize(), 2000);
    ASSERT_TRUE(again.DB_Edit()) << "stored again as it is";
    EXPECT_EQ(lines(doc.Get_ID()), first);

    // Every 20th line dropped, three added: the others keep their rows.
    QList<CDomainVoceMovimentoImpianto> kept;
    QList<long> keptKeys;
    for (int i = 0; i < again.DettaglioGetSize(); ++i) {
        if (i % 20 == 0)
            continue;
        kept << again.DettaglioGetAt(i);
        keptKeys << again.DettaglioGetAt(i).Get_ID();
    }
    again.DettaglioRemoveAll();
    for (const CDomainVoceMovimentoImpianto& v : kept)
        again.DettaglioAdd(v);
    for (int i = 0; i < 3; ++i)
        again.DettaglioAdd(Voce(4, 9));
    ASSERT_TRUE(again.DB_Edit());
    const QList<long> now = lines(doc.Get_ID());
    EXPECT_EQ(now.size(), 1903);
    EXPECT_EQ(now.mid(0, 1900), keptKeys);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO WHERE QUANTITA = 9")), 3);

    // Down to its three new lines: the other 1,900 rows go.
    QList<CDomainVoceMovimentoImpianto> last;
    for (int i = again.DettaglioGetSize() - 3; i < again.DettaglioGetSize(); ++i)
        last << again.DettaglioGetAt(i);
    again.DettaglioRemoveAll();
    for (const CDomainVoceMovimentoImpianto& v : last)
        again.DettaglioAdd(v);
    ASSERT_TRUE(again.DB_Edit());
    EXPECT_EQ(lines(doc.Get_ID()), now.mid(1900));
}

// The texts of the advertising tables that hold numbers are checked on write: a text that is
// no number text is refused naming its column, and nothing is written.
TEST_F(SiteMovements, NumberTextsAreCheckedOnWrite) {
    const long movimento = stored({Voce(4, 1)});
    const struct {
        const char* column;
        const char* insert;
    } cases[] = {
        {"IMPIANTO.COSTO", "INSERT INTO IMPIANTO (ID, COSTO) VALUES (<n> + 9000, '%1')"},
        {"IMPIANTO.PREZZO", "INSERT INTO IMPIANTO (ID, PREZZO) VALUES (<n> + 9100, '%1')"},
        {"VOCE_MOVIMENTO_IMPIANTO.PREZZO",
         "INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, PREZZO) "
         "VALUES (GEN_ID(GEN_VOCE_MOVIMENTO_IMPIANTO_ID, 1), <movimento>, '%1')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString insert =
            QString::fromLatin1(c.insert).replace("<movimento>", QString::number(movimento));
        const QString table = QString::fromLatin1(c.column).section('.', 0, 0);
        const long before = count("SELECT COUNT(*) FROM " + table);
        QString refusal;
        try {
            sql(QString(insert).replace("<n>", "1").replace("%1", "10,50"));
        } catch (const CDBException& e) {
            refusal = e.m_strError;
        }
        EXPECT_TRUE(refusal.contains(QStringLiteral("%1 non accetta il valore \"10,50\"").arg(c.column)))
            << refusal.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), before);
        sql(QString(insert).replace("<n>", "2").replace("%1", "10.5"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), before + 1);
    }
}

TEST_F(SiteMovements, DeletedWithItsLines) {
    const long id = stored({Voce(4, 2), Voce(5, 1)});
    const long other = stored({Voce(4, 1)});
    CDomainDocumentoMovimentoImpianto doc(&db());
    doc.Set_ID(id);
    ASSERT_TRUE(doc.DB_Load());
    ASSERT_TRUE(doc.DB_Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO WHERE ID = %1").arg(id)), 0);
    EXPECT_TRUE(lines(id).isEmpty());
    EXPECT_EQ(lines(other).size(), 1);
    EXPECT_FALSE(doc.DB_Delete()) << "gone already";
    // Its number is free again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO_NUMERO"), 1);
}

// Two workstations saving one number at the same time, each in its transaction: exactly one
// commits, the other is refused with the Italian message, whichever reaches the engine first.
TEST(SiteMovementNumbers, TwoWorkstationsAtOnce) {
    CTestDatabase test;
    Fixture(test.db());
    std::atomic<int> committed{0}, refused{0};
    auto save = [&](int delayMs) {
        CDatabase db;
        db.Open(test.Params());
        CDomainDocumentoMovimentoImpianto doc(&db);
        doc.Set_DATA(COleDateTime(2026, 6, 15, 0, 0, 0));
        Fill(doc, {Voce(4, 1)});
        doc.Set_NUMERO(5);
        db.BeginTrans();
        try {
            doc.DB_AddNew();
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            db.CommitTrans();
            ++committed;
        } catch (const CDBException& e) {
            db.Rollback();
            if (e.m_strError.contains(QString::fromUtf8("già stato dato")))
                ++refused;
            else
                ADD_FAILURE() << e.m_strError.toStdString();
        }
        db.Close();
    };
    std::thread a(save, 300), b(save, 0);
    a.join();
    b.join();
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(refused, 1);
    QSqlQuery q(test.db().Connection());
    q.exec("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// A line's counters move by one in one statement, never below 0: a refused move writes
// nothing, whatever the object believed; a missing line moves nothing.
TEST_F(SiteMovements, CountersMoveByOneAndNeverBelowZero) {
    const long movimento = stored({Voce(4, 2)});
    const long id = lines(movimento).first();
    auto stato = [&] {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral("SELECT QUANTITA_DA_EVADERE, QUANTITA_EVASA FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID = %1")
                   .arg(id));
        q.next();
        return QStringLiteral("%1/%2").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
    };
    const struct {
        int verso;
        bool moved;
        const char* after;
    } steps[] = {{+1, true, "1/1"}, {+1, true, "0/2"}, {+1, false, "0/2"}, {-1, true, "1/1"},
                 {-1, true, "2/0"}, {-1, false, "2/0"}, {+1, true, "1/1"}};
    CDomainVoceMovimentoImpianto voce(&db());
    voce.Set_ID(id);
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        // A stale object: its counters say nothing about the row.
        voce.Set_QUANTITA_DA_EVADERE(99);
        EXPECT_EQ(voce.MuoviQuantitaEvasa(s.verso), s.moved);
        EXPECT_EQ(stato(), QString(s.after));
        if (s.moved) {
            EXPECT_EQ(QStringLiteral("%1/%2").arg(voce.Get_QUANTITA_DA_EVADERE()).arg(voce.Get_QUANTITA_EVASA()),
                      QString(s.after));
        }
    }
    CDomainVoceMovimentoImpianto assente(&db());
    assente.Set_ID(id + 1000);
    EXPECT_FALSE(assente.MuoviQuantitaEvasa(+1));
    EXPECT_FALSE(assente.MuoviQuantitaEvasa(-1));
}

// A planned position: taking it counts one position done on its line (refused, nothing
// written, when the line has none left), its state and photo are written, and freeing it
// counts one back; the site and fortnight taken twice is refused by the database.
TEST_F(SiteMovements, APlannedPositionMovesItsLinesCount) {
    db().ExecuteSQL("INSERT INTO IMPIANTO (ID) VALUES (50)");
    db().ExecuteSQL("INSERT INTO IMPIANTO (ID) VALUES (51)");
    const long voce = lines(stored({Voce(4, 1)})).first();
    const auto contatori = [&] {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral(
                   "SELECT QUANTITA_DA_EVADERE || '/' || QUANTITA_EVASA || '/' || (SELECT COUNT(*) FROM "
                   "PIANIFICAZIONE_IMPIANTO) FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID = %1")
                   .arg(voce));
        q.next();
        return q.value(0).toString();
    };
    const auto posizione = [&](long impianto) {
        CDomainPianificazioneImpianto p(&db());
        p.Set_ID_IMPIANTO(impianto);
        p.Set_DATA_INIZIO_QUATTORDICINA(QDate(2026, 6, 15));
        p.Set_ID_VOCE_MOVIMENTO_IMPIANTO(voce);
        p.Set_F_STATO(CDomainPianificazioneImpianto::eOpzionata);
        return p;
    };
    CDomainPianificazioneImpianto presa = posizione(50);
    ASSERT_TRUE(presa.DB_AddNew());
    EXPECT_EQ(contatori(), "0/1/1");
    CDomainImpianto impianto(&db());
    impianto.Set_ID(50);
    EXPECT_EQ(impianto.PosizioniPianificate(), 1);
    impianto.Set_ID(51);
    EXPECT_EQ(impianto.PosizioniPianificate(), 0);
    CDomainPianificazioneImpianto esaurita = posizione(51);
    EXPECT_FALSE(esaurita.DB_AddNew());
    EXPECT_EQ(esaurita.Get_ID(), -1);
    EXPECT_EQ(contatori(), "0/1/1");
    CDomainPianificazioneImpianto doppia = posizione(50);
    EXPECT_THROW(doppia.DB_AddNew(), CDBException);
    EXPECT_EQ(contatori(), "0/1/1");

    ASSERT_TRUE(presa.ScriviStato(CDomainPianificazioneImpianto::eBloccata));
    ASSERT_TRUE(presa.ScriviFoto("pia000001.jpg"));
    CDomainPianificazioneImpianto letta(&db());
    letta.Set_ID(presa.Get_ID());
    ASSERT_TRUE(letta.DB_Load());
    EXPECT_EQ(letta.Get_F_STATO(), int(CDomainPianificazioneImpianto::eBloccata));
    EXPECT_EQ(letta.Get_FOTO(), "pia000001.jpg");
    EXPECT_EQ(letta.Get_DATA_INIZIO_QUATTORDICINA(), QDate(2026, 6, 15));
    ASSERT_TRUE(letta.ScriviFoto(QString()));
    ASSERT_TRUE(letta.DB_Load());
    EXPECT_EQ(letta.Get_FOTO(), QString());

    CDomainPianificazioneImpianto libera(&db());
    libera.Set_ID(presa.Get_ID());
    ASSERT_TRUE(libera.DB_Delete());
    EXPECT_EQ(libera.Get_ID_VOCE_MOVIMENTO_IMPIANTO(), voce);
    EXPECT_EQ(contatori(), "1/0/0");
    EXPECT_FALSE(libera.ScriviStato(CDomainPianificazioneImpianto::eOccupata));
    EXPECT_FALSE(db().IsInTransaction());
}

} // namespace

// A new movement belongs to the logged-in user's company (none before a login).
TEST(SiteMovementCompany, TheLoggedInUsers) {
    CLoggedUser::Reset();
    EXPECT_EQ(CDomainDocumentoMovimentoImpianto().Get_SOCIETA_ID(), -1);
    CLoggedUser user;
    user.SetIDSOCIETA(7);
    CLoggedUser::SetCurrent(user);
    EXPECT_EQ(CDomainDocumentoMovimentoImpianto().Get_SOCIETA_ID(), 7);
    CLoggedUser::Reset();
}
