// Batches: codes and check digits, numbering (two workstations at once included), load and
// store with the manual-change flag, and the messages of a missing batch.
#include "DocumentFixture.h"
#include "platform/CDBException.h"
#include "data/warehouse/CDomainLotto.h"
#include <QCoreApplication>
#include <atomic>
#include <thread>

namespace {

using namespace document_test;

// Checks CDomainLotto against the fixture's database, where a lot is keyed by ANNO and NUMERO and
// its 13-digit code is built from those two plus a check digit. The tests set the key in memory,
// store through DB_AddNew or DB_Edit, then read back either through a second object or with plain
// SQL, so what is in memory and what is in the table are judged apart. The fixture's message
// collector, m_messages, shows what the user would have been told. Article A1, inserted before
// each test, must exist first because the stored lots refer to it.
class Batch : public DocumentFixture {
protected:
    // The base SetUp has to run first, because sql() works on the connection it prepares. The
    // description 'Farina' is what a loaded lot later shows as its article description.
    void SetUp() override {
        DocumentFixture::SetUp();
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A1', 'Farina')");
    }
    // Uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a
    // value. A failed store therefore marks the test as failed but still returns the object.
    CDomainLotto stored(long anno, long numero, const char* loaded = "0") {
        CDomainLotto l(&db());
        l.Set_ANNO(anno);
        l.Set_NUMERO(numero);
        l.Set_ARTICOLO_ID(QStringLiteral("A1"));
        l.Set_QUANTITA_CARICATA(dec(loaded));
        EXPECT_TRUE(l.DB_AddNew()) << m_messages.LastText().toStdString();
        return l;
    }
};

// The digit weighs the twelve digits 1, 3, 1, 3 and so on, and fills the sum up to the next ten.
// For 2024/1 the digits 202400000001 give 2 + 2 + 4*3 + 1*3 = 19, so the digit is 1. For 2023/125
// the sum is 33, so it is 7.
TEST_F(Batch, CodesCarryTheEan13CheckDigit) {
    struct Case {
        long anno, numero;
        const char* code;
    };
    // The table walks the limits: the year takes four digits and the number eight, both padded
    // with zeros (24/12 begins with 0024). 9999/99999999 is the largest pair with a code; one more
    // on either side, a zero or a negative gives an empty string instead of a truncated code.
    const Case cases[] = {{2024, 1, "2024000000011"},  {2023, 125, "2023000001257"}, {9999, 99999999, "9999999999994"},
                          {24, 12, "0024000000129"},   {2024, 0, ""},                 {0, 5, ""},
                          {2024, -1, ""},              {-1, -1, ""},                  {10000, 1, ""},
                          {2024, 100000000, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CDomainLotto::GetCodiceLotto(c.anno, c.numero), QString(c.code)) << c.anno << "/" << c.numero;
        CDomainLotto l(&db());
        l.Set_ANNO(c.anno);
        l.Set_NUMERO(c.numero);
        // The object's own code is compared just for the pairs that have one; the static function
        // and the server function are compared for the empty cases too.
        if (QString(c.code).size() == 13) {
            EXPECT_EQ(l.Get_CODICE(), QString(c.code));
        }
        // the server function agrees, a missing code included
        EXPECT_EQ(warehouse_test::Scalar(db(),
                                         "SELECT DORVOGETCODICELOTTO(CAST(? AS INTEGER), CAST(? AS INTEGER)) "
                                         "FROM RDB$DATABASE",
                                         {qlonglong(c.anno), qlonglong(c.numero)})
                      .toString(),
                  QString(c.code))
            << c.anno << "/" << c.numero;
    }
    CDomainLotto l(&db());
    l.Set_ANNO(2024);
    // An unset number reads as -1, and the year alone is not enough to form a code.
    EXPECT_EQ(l.Get_NUMERO(), -1);
    EXPECT_EQ(l.Get_CODICE(), QString()); // not "2024-0000001"
}

// Setting a code takes the year from the first four digits and the number from the next eight,
// then works out the digit afresh: 2023/125 gives 7 although the text ends in 0.
TEST_F(Batch, ACodeWithAWrongDigitIsReadAndItsDigitRecomputed) {
    CDomainLotto l(&db());
    l.Set_CODICE(QStringLiteral("2023000001250"));
    EXPECT_EQ(l.Get_ANNO(), 2023);
    EXPECT_EQ(l.Get_NUMERO(), 125);
    EXPECT_EQ(l.Get_CHECK_DIGIT(), QStringLiteral("7"));
    // The static readers take the text as it stands, so this one returns the printed 0 and not the
    // computed 7. An empty code gives the year -1, while a number part with a letter in it gives
    // 0, so callers meet two different values for unusable input.
    EXPECT_EQ(CDomainLotto::GetCheckDigitFromCodice(QStringLiteral("2023000001250")), 0);
    EXPECT_EQ(CDomainLotto::GetAnnoFromCodice(QString()), -1);
    EXPECT_EQ(CDomainLotto::GetNumeroFromCodice(QStringLiteral("2023x0000125")), 0);
    l.Set_CODICE(QString());
    EXPECT_EQ(l.Get_ANNO(), -1);
    EXPECT_EQ(l.Get_NUMERO(), -1);
    // a change through the reference keeps the digit as it was
    l.Set_CODICE(QStringLiteral("2024000000011"));
    // Writing through Ref_NUMERO does not recompute the digit. It stays at the 1 of 2024/1,
    // whereas 2024/125 would need 4 (the sum is 36).
    l.Ref_NUMERO() = 125;
    EXPECT_EQ(l.Get_CHECK_DIGIT(), QStringLiteral("1"));
    QString padded;
    l.Get_NUMERO(padded, true);
    EXPECT_EQ(padded, QStringLiteral("00000125"));
}

// The next number is the year's highest plus one, counted for each year apart. With 1 and 5 stored
// for 2024 the result is 6, not the free 2, and the 40 of 2023 has no influence on it. A year
// without lots starts at 1.
TEST_F(Batch, NumbersFollowTheHighestOfTheYearWithoutReusingGaps) {
    CDomainLotto first(&db());
    first.Set_ANNO(2024);
    first.GeneraNumeroLotto();
    EXPECT_EQ(first.Get_NUMERO(), 1);
    EXPECT_EQ(first.Get_CODICE(), QStringLiteral("2024000000011"));
    stored(2024, 1);
    stored(2024, 5);
    stored(2023, 40);
    CDomainLotto next(&db());
    next.Set_ANNO(2024);
    next.GeneraNumeroLotto();
    EXPECT_EQ(next.Get_NUMERO(), 6);
    // a new batch with no number takes it on storing
    CDomainLotto unnumbered(&db());
    unnumbered.Set_ANNO(2023);
    unnumbered.Set_ARTICOLO_ID(QStringLiteral("A1"));
    ASSERT_TRUE(unnumbered.DB_AddNew());
    EXPECT_EQ(unnumbered.Get_NUMERO(), 41);
    EXPECT_EQ(unnumbered.Get_CODICE(), CDomainLotto::GetCodiceLotto(2023, 41));
}

// Each thread opens its own connection, since a Qt SQL connection may be used only in the thread
// that created it. Both compute a number before either has stored, so one of them has to end up
// with another number than the one it first read.
TEST_F(Batch, TwoWorkstationsNumberingAtOnceBothStore) {
    const CDatabaseParams where = params();
    std::atomic<int> stored{0}, finished{0};
    std::atomic<long> numbers[2] = {-1, -1};
    auto work = [&](int who, int delayMs) {
        CDatabase conn;
        conn.Open(where);
        conn.BeginTrans();
        CDomainLotto l(&conn);
        l.Set_ANNO(2024);
        l.Set_ARTICOLO_ID(QStringLiteral("A1"));
        l.GeneraNumeroLotto(); // both read the same highest number
        // The pause gives the other thread time to read the highest number before this one
        // inserts; without it the two could run one after the other and never collide.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const bool ok = l.DB_AddNew();
        // Worker 0 holds its transaction open for 300 ms after the insert, so worker 1 meets a row
        // that is not yet committed.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (ok) {
            conn.CommitTrans();
            ++stored;
            // The number is read after storing, because DB_AddNew may have replaced the one
            // generated before.
            numbers[who] = l.Get_NUMERO();
        } else {
            conn.Rollback();
        }
        conn.Close();
        ++finished;
    };
    std::thread a(work, 0, 300), b(work, 1, 0);
    // Joining at once would block the main thread, and events posted to it by the workers would
    // wait. The loop keeps handling them until both workers have counted themselves finished.
    while (finished < 2) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    a.join();
    b.join();
    EXPECT_EQ(stored, 2) << m_messages.LastText().toStdString();
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_NE(numbers[0].load(), numbers[1].load());
    EXPECT_EQ(number("SELECT COUNT(*) FROM LOTTO WHERE ANNO = 2024"), 2);
    // Two rows with a maximum of 2 mean the lots became 1 and 2, so the collision left no gap.
    EXPECT_EQ(number("SELECT MAX(NUMERO) FROM LOTTO WHERE ANNO = 2024"), 2);
}

// A lot stored by DB_AddNew starts with the flag at 0, and a DB_Edit that changes it sets the flag
// to 1. An expiry date that was never set is stored as NULL and comes back with the null status.
TEST_F(Batch, StoringLoadingAndTheManualChangeFlag) {
    CDomainLotto l = stored(2024, 3, "12.5");
    EXPECT_EQ(number("SELECT F_MODIFICA_MANUALE FROM LOTTO WHERE ANNO = 2024 AND NUMERO = 3"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM LOTTO WHERE DATA_SCADENZA IS NULL"), 1);

    CDomainLotto loaded(&db());
    loaded.Set_ANNO(2024);
    loaded.Set_NUMERO(3);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_ARTICOLO_DESCRIZIONE(), QStringLiteral("Farina"));
    EXPECT_EQ(loaded.Get_QUANTITA_CARICATA(), dec("12.5"));
    EXPECT_EQ(loaded.Get_CODICE(), CDomainLotto::GetCodiceLotto(2024, 3));
    EXPECT_EQ(loaded.Get_DATA_SCADENZA().GetStatus(), COleDateTime::null);

    // a line unloading 2 from the lot: the lot shows 10.5 left; a change by hand of the
    // loaded quantity to 20 keeps the line's unload on top of it
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_VALORE, F_QUANTITA, F_ESIST_ATTUALE) VALUES (302, 'S', -1, -1, 1)");
    sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, DATA_MOVIMENTO, NUMERO, ANNO) "
        "VALUES (1, 302, 1, 1, '2024-05-01', 1, 2024)");
    sql("INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, MOLTIPLICATORE_QTA, "
        "COEFFICIENTE_UM, LOTTO_ANNO, LOTTO_NUMERO) VALUES (1, 'A', 'A1', '2', 1, '1', 2024, 3)");
    // Loaded again because the document line was inserted behind the object's back; the remaining
    // stock is 12.5 - 2 = 10.5.
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_GIACENZA(), dec("10.5"));
    loaded.Set_QUANTITA_CARICATA(dec("20"));
    COleDateTime expiry(2025, 6, 30, 0, 0, 0);
    loaded.Set_DATA_SCADENZA(expiry);
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(number("SELECT F_MODIFICA_MANUALE FROM LOTTO WHERE ANNO = 2024 AND NUMERO = 3"), 1);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_QUANTITA_CARICATA(), dec("20"));
    EXPECT_EQ(loaded.Get_QUANTITA_SCARICATA(), dec("2"));
    EXPECT_EQ(loaded.Get_DATA_SCADENZA().GetYear(), 2025);
    // The lines go first, so that no document line still refers to the lot when it is deleted.
    sql("DELETE FROM VOCI_DOCUMENTO");
    EXPECT_TRUE(loaded.DB_Delete());
    EXPECT_EQ(number("SELECT COUNT(*) FROM LOTTO"), 0);
}

// The first pass edits and the second deletes. The collector is not emptied in between, so op + 1
// means exactly one message per attempt. The final count shows that editing a missing lot does not
// insert it.
TEST_F(Batch, ChangingOrRemovingAMissingBatchSaysSo) {
    for (int op = 0; op < 2; ++op) {
        CDomainLotto l(&db());
        l.Set_ANNO(2024);
        l.Set_NUMERO(77);
        EXPECT_FALSE(op == 0 ? l.DB_Edit() : l.DB_Delete());
        EXPECT_EQ(m_messages.Count(), op + 1);
        EXPECT_TRUE(m_messages.LastText().contains("Il lotto 2024/77 non esiste")) << m_messages.LastText().toStdString();
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM LOTTO"), 0);
}

} // namespace
