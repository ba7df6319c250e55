// Bills (built from a schedule, their due-date links and accounting link, their company) and
// the counter payments and till withdrawals of the counter sale.
#include "DocumentFixture.h"
#include "platform/CDBException.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include "data/warehouse/CDomainScadenzario.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// Exercises the money side of the documents: bills (CDomainEffetto) made from a schedule and its
// due dates, then the payments and cash withdrawals of a till. Each test saves an object, loads it
// into a fresh one and compares, with SQL counts for the rows a save should have written, kept or
// removed. The link tables matter most here: EFFETTO_SCADENZA ties bills to due dates that live on
// without them, while EFFETTO_CONTABILITA and PRELIEVO_BANCO_MONETA hold rows that go when their
// owner goes. Amounts are compared as text, so the number of decimals counts as well.
COleDateTime date(int y, int m, int d) {
    return COleDateTime(y, m, d, 0, 0, 0);
}

class Bills : public DocumentFixture {
protected:
    // A saved schedule of 1000.00 + 220.00 with three due dates, the second settled.
    CDomainScadenzario schedule() {
        CDomainScadenzario s(&db());
        s.Set_DATA_MOVIMENTO(COleDateTime(2007, 3, 5, 10, 0, 0));
        s.Set_IMPORTO_IMPONIBILE(dec("1000.00"));
        s.Set_IMPORTO_IVA(dec("220.00"));
        s.Set_ID_SOGGETTO(kCliente);
        s.Set_F_ATTIVO(-1);
        for (int i = 1; i <= 3; ++i) {
            CDomainScadenza d(&db());
            // The due dates fall on 5 April, 5 May and 5 June 2007.
            d.Set_DATA_SCADENZA(date(2007, 3 + i, 5));
            d.Set_IMPORTO(dec("406.67"));
            d.Set_F_EVASA(i == 2 ? 1 : 0);
            s.SCADENZE_Add(d);
        }
        s.SetTransController(true);
        EXPECT_TRUE(s.DB_AddNew());
        return s;
    }
    // Returns the object even when the load fails; the failure is reported without stopping the
    // test, so callers should check what they depend on.
    CDomainEffetto loaded(long id) {
        CDomainEffetto e(&db());
        e.Set_ID(id);
        EXPECT_TRUE(e.DB_Load());
        return e;
    }
    // Takes the bill by reference because DB_AddNew writes the new key into it, and that key is
    // what the caller gets back.
    long saved(CDomainEffetto& e) {
        e.SetTransController(true);
        EXPECT_TRUE(e.DB_AddNew());
        return e.Get_ID();
    }
};

// Follows one bill from schedule to deletion. It takes over the schedule's movement date, with its
// time, as both registration and bill date, along with direction, subject and due dates, the
// settled state of the second included.
TEST_F(Bills, ABillFromASchedule) {
    const CDomainScadenzario s = schedule();
    CDomainEffetto e(&db());
    e.FromDomainScadenzario(s);
    // The amount is the schedule's 1000.00 + 220.00. The three due dates of 406.67 add up to
    // 1220.01, so a total summed from them would fail here.
    EXPECT_EQ(txt(e.Get_IMPORTO()), QStringLiteral("1220.00"));
    EXPECT_EQ(e.Get_DATA_REGISTRAZIONE().Format(), QStringLiteral("05/03/2007 10:00:00"));
    EXPECT_EQ(e.Get_DATA_EFFETTO(), s.Get_DATA_MOVIMENTO());
    EXPECT_EQ(e.Get_F_ATTIVO(), -1);
    EXPECT_EQ(e.Get_ID_SOGGETTO(), kCliente);
    EXPECT_EQ(e.SCADENZE_GetSize(), 3);
    EXPECT_EQ(e.Get_NUM_SCADENZE(), 3);
    EXPECT_EQ(e.SCADENZE_GetAt(1).Get_F_EVASA(), 1);

    const long id = saved(e);
    ASSERT_GT(id, 0);
    CDomainEffetto l = loaded(id);
    EXPECT_EQ(l.Get_NUM_SCADENZE(), 3);
    ASSERT_EQ(l.SCADENZE_GetSize(), 3);
    EXPECT_EQ(l.SCADENZE_GetAt(0).Get_DATA_SCADENZA().GetMonth(), 4);
    EXPECT_EQ(l.Get_SOGGETTO(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(txt(l.Get_IMPORTO()), QStringLiteral("1220.00"));

    // A removed due date loses its link, not its row.
    const long dropped = l.SCADENZE_GetAt(1).Get_ID();
    // The list is changed apart from the bill and handed back through SCADENZE_Set; DB_Edit then
    // brings the links in line with it, leaving two of three. The key of the dropped due date was
    // noted before, as it is gone from the list afterwards.
    CDomainListaScadenze rest = l.SCADENZE_Get();
    rest.RemoveAt(1);
    l.SCADENZE_Set(rest);
    l.SetTransController(true);
    ASSERT_TRUE(l.DB_Edit());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EFFETTO_SCADENZA WHERE ID_EFFETTO = %1").arg(id)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID = %1").arg(dropped)), 1);

    // Deleted: its links go with it, the due dates stay.
    ASSERT_TRUE(l.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_SCADENZA"), 0);
    // All three due dates survive, the one unlinked earlier and the two still linked when the bill
    // was deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 3);
}

TEST_F(Bills, TheAccountingLink) {
    // The chart of accounts and its ledger account are inserted first, since the link row names
    // both by key.
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (3, 'Piano 2007', 2007)");
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, ID_PIANO_DEI_CONTI) VALUES (10, '01', 3)");
    CDomainEffetto e(&db());
    e.Set_IMPORTO(dec("10"));
    const long id = saved(e);
    sql(QStringLiteral("INSERT INTO EFFETTO_CONTABILITA (ID_EFFETTO, ID_PIANO_DEI_CONTI, ID_CONTO_MASTRO_SOGGETTO) "
                       "VALUES (%1, 3, 10)").arg(id));
    CDomainEffetto l(&db());
    l.Set_ID(id);
    // Set before loading, unlike in loaded(). After the load the link's keys are filled in and the
    // flag reads 0 again.
    l.Set_F_CONTABILITA(1);
    ASSERT_TRUE(l.DB_Load());
    EXPECT_EQ(l.Get_ID_PIANO_DEI_CONTI(), 3);
    EXPECT_EQ(l.Get_ID_CONTO_MASTRO_SOGGETTO(), 10);
    // The link row was inserted without this account, so NULL reads as -1, and the edit below
    // writes it back as NULL.
    EXPECT_EQ(l.Get_ID_CONTO_MASTRO_CONTO(), -1);
    EXPECT_EQ(l.Get_F_CONTABILITA(), 0);
    l.SetTransController(true);
    ASSERT_TRUE(l.DB_Edit());
    const QString row = QStringLiteral("SELECT COUNT(*) FROM EFFETTO_CONTABILITA WHERE ID_EFFETTO = %1 AND "
                                       "ID_PIANO_DEI_CONTI = 3 AND ID_CONTO_MASTRO_SOGGETTO = 10 AND "
                                       "ID_CONTO_MASTRO_CONTO IS NULL").arg(id);
    EXPECT_EQ(count(row), 1);
    // The chart's key decides whether the link row exists: -1 makes the next edit delete it, and
    // setting 3 again brings it back. The ledger account 10 stays in the object meanwhile, which
    // is why the same row query matches afterwards.
    l.Set_ID_PIANO_DEI_CONTI(-1);
    ASSERT_TRUE(l.DB_Edit());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_CONTABILITA"), 0);
    l.Set_ID_PIANO_DEI_CONTI(3);
    ASSERT_TRUE(l.DB_Edit());
    EXPECT_EQ(count(row), 1);
    // The bill deleted takes its accounting row along.
    ASSERT_TRUE(l.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_CONTABILITA"), 0);
}

// Unset values are not all stored alike: a date with null status and a subject never set become
// NULL, while the bill type -1 is written as -1. The bill also keeps the company it was saved
// with, here 2, and not the fixture's own.
TEST_F(Bills, NullsAndTheBillsCompany) {
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Altra', 'Altra S.r.l.')");
    CDomainEffetto e(&db());
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    e.Set_DATA_EFFETTO(none);
    e.Set_ID_TIPO_EFFETTO(-1);
    e.Set_ID_SOCIETA(2);
    const long id = saved(e);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EFFETTO WHERE ID = %1 AND DATA_EFFETTO IS NULL AND "
                                   "ID_TIPO_EFFETTO = -1 AND ID_SOGGETTO IS NULL AND ID_SOCIETA = 2").arg(id)),
              1);
    CDomainEffetto l = loaded(id);
    EXPECT_EQ(l.Get_DATA_EFFETTO().GetStatus(), COleDateTime::null);
    EXPECT_EQ(l.Get_ID_SOCIETA(), 2);
    EXPECT_EQ(l.Get_NOME_SOCIETA(), QStringLiteral("Altra"));
    EXPECT_EQ(l.Get_RAGIONE_SOCIALE_SOCIETA(), QStringLiteral("Altra S.r.l."));
    l.Set_NOTE(QStringLiteral("rivista"));
    l.SetTransController(true);
    ASSERT_TRUE(l.DB_Edit());
    // The query returns the company key itself and not a number of rows; editing the note must
    // leave it at 2.
    EXPECT_EQ(count(QStringLiteral("SELECT ID_SOCIETA FROM EFFETTO WHERE ID = %1").arg(id)), 2);

    CDomainEffetto missing(&db());
    missing.Set_ID(id + 50);
    EXPECT_FALSE(missing.DB_Load());
    // After a load that finds nothing, the bill carries the fixture's company and not that of the
    // bill read before.
    EXPECT_EQ(missing.Get_ID_SOCIETA(), m_company);
}

TEST_F(Bills, SubjectAndAccount) {
    sql("UPDATE AZIENDA SET F_TIPO_RAPPORTO = 1 WHERE ID = 6");
    sql(QStringLiteral("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES (4, 'Cassa', %1)").arg(m_company));
    CDomainEffetto e(&db());
    e.Set_ID_SOGGETTO(kCliente);
    // Starts at -1 so that the 1 expected below can only come from the loading calls, for which
    // the relation type of company 6 was set above.
    e.Set_F_ATTIVO(-1);
    e.Set_ID_CONTO(4);
    ASSERT_TRUE(e.DB_Load_SOGGETTO(true));
    ASSERT_TRUE(e.DB_Load_CONTO());
    EXPECT_EQ(e.Get_SOGGETTO(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(e.Get_F_ATTIVO(), 1);
    EXPECT_EQ(e.Get_DESCRIZIONE_CONTO(), QStringLiteral("Cassa"));
}

class Till : public DocumentFixture {
protected:
    // The payment types are written with UPDATE OR INSERT, so a type that is already there is
    // overwritten instead of failing on its key. The saved document gives the payments something
    // to belong to.
    void SetUp() override {
        DocumentFixture::SetUp();
        for (int i = 1; i <= 3; ++i)
            sql(QStringLiteral("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (%1, 'Tipo %1') MATCHING (ID)").arg(i));
        m_document = warehouse_test::SaveDocument(db(), warehouse_test::Numbered(kFattura, 1));
    }
    // Leaves the document unset on purpose: the collection the payment is added to supplies it
    // when storing.
    CDomainPagamentoBanco payment(long type, const char* value) {
        CDomainPagamentoBanco p(&db());
        p.Set_ID_TIPO_PAGAMENTO(type);
        p.Set_VALORE(dec(value));
        return p;
    }
    long m_document = 0;
};

struct PaymentsOf : CDomainPagamentoBancoDocumento {
    using CDomainPagamentoBancoDocumento::CDomainPagamentoBancoDocumento;
    using CDomainPagamentoBancoDocumento::DB_Update;
};

// The payments of a document are stored, replaced and deleted together, keyed by the document
// alone.
TEST_F(Till, CounterPaymentsAreRewrittenAsABlock) {
    PaymentsOf set(&db());
    set.Set_ID_DOCUMENTO(m_document);
    for (long type : {1, 3, 2})
        set.Add(payment(type, "10.005"));
    ASSERT_TRUE(set.DB_AddNew());
    PaymentsOf read(&db());
    read.Set_ID_DOCUMENTO(m_document);
    ASSERT_TRUE(read.DB_Load());
    ASSERT_EQ(read.GetPagamenti().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Added as 1, 3, 2 and read back as 3, 2, 1: the order is by descending type, neither that
        // of adding nor its reverse.
        EXPECT_EQ(read.GetPagamenti().at(i).Get_ID_TIPO_PAGAMENTO(), 3 - i);
        EXPECT_EQ(read.GetPagamenti().at(i).Get_ID_DOCUMENTO(), m_document);
        EXPECT_EQ(txt(read.GetPagamenti().at(i).Get_VALORE()), QStringLiteral("10.01"));
    }
    set.RemoveAll();
    // The edit replaces the three stored rows with this one, and a payment of zero still gets its
    // row.
    set.Add(payment(1, "0"));
    ASSERT_TRUE(set.DB_Edit());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = %1").arg(m_document)), 1);
    ASSERT_TRUE(set.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAMENTO_BANCO"), 0);

    // Deleting cleared the table but not the list in memory. The zero payment is still there, so
    // this makes two and DB_AddNew writes both, which is the count of 2 at the end.
    set.Add(payment(2, "1"));
    ASSERT_TRUE(set.DB_AddNew());
    PaymentsOf none(&db());
    // Neither 0 nor -1 is a usable document key: each call returns false, and the two rows of the
    // real document stay untouched.
    for (long key : {0L, -1L}) {
        none.Set_ID_DOCUMENTO(key);
        none.Add(payment(1, "1"));
        EXPECT_FALSE(none.DB_Load());
        EXPECT_FALSE(none.DB_AddNew());
        EXPECT_FALSE(none.DB_Delete());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAMENTO_BANCO"), 2);
}

// Rounding happens in Set_VALORE, before anything is stored, and the same way for withdrawals and
// payments. 10.005 becomes 10.01 and -10.005 becomes -10.01, so the sign does not change the size;
// 3 is filled up to 3.00.
TEST_F(Till, AmountsRoundHalfAwayFromZeroToTwoDecimals) {
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {{"10.005", "10.01"}, {"-10.005", "-10.01"}, {"10.004", "10.00"}, {"3", "3.00"}};
    for (const Case& c : cases) {
        CDomainPrelievoBanco w(&db());
        w.Set_VALORE(dec(c.in));
        EXPECT_EQ(txt(w.Get_VALORE()), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(txt(payment(1, c.in).Get_VALORE()), QString::fromLatin1(c.out)) << c.in;
    }
}

// Takes a withdrawal through adding, loading, editing, a failed edit and deletion, all by way of
// DB_Update with the operation as argument.
TEST_F(Till, AWithdrawalWithItsPieces) {
    sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (1, 50)");
    sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (2, 20)");
    sql("INSERT INTO POSTAZIONE (ID) VALUES ('CASSA1')");
    CDomainPrelievoBanco w(&db());
    w.Set_DATA(COleDateTime(2007, 3, 5, 18, 30, 0));
    w.Set_VALORE(dec("100"));
    w.Set_ID_SOCIETA(m_company);
    w.Set_ID_POSTAZIONE(QStringLiteral("CASSA1"));
    // A collaborator key of 0 means none: it is stored as NULL and read back as -1.
    w.Set_ID_COLLABORATORE(0);
    CDomainArrayPezzoMoneta pieces;
    CDomainPezzoMoneta fifty, twenty;
    fifty.Set_ID_PEZZO_MONETA(1);
    fifty.Set_VALORE_MONETA(dec("50"));
    fifty.Set_NUMERO_MONETE(2);
    twenty.Set_ID_PEZZO_MONETA(2);
    // A piece counted zero times is still stored, so two rows are expected below.
    twenty.Set_NUMERO_MONETE(0);
    pieces.Add(fifty);
    pieces.Add(twenty);
    w.SetArrayPezzoMoneta(pieces);
    ASSERT_TRUE(w.DB_Update(CDomainClass::DB_OP_ADDNEW));
    ASSERT_GT(w.Get_ID(), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PRELIEVO_BANCO WHERE ID = %1 AND ID_COLLABORATORE IS NULL")
                  .arg(w.Get_ID())),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO_MONETA"), 2);

    CDomainPrelievoBanco l(&db());
    l.Set_ID(w.Get_ID());
    ASSERT_TRUE(l.DB_Load());
    EXPECT_EQ(l.Get_DATA().Format(), QStringLiteral("05/03/2007 18:30:00"));
    EXPECT_EQ(txt(l.Get_VALORE()), QStringLiteral("100.00"));
    EXPECT_EQ(l.Get_ID_POSTAZIONE(), QStringLiteral("CASSA1"));
    EXPECT_EQ(l.Get_ID_COLLABORATORE(), -1);
    ASSERT_EQ(l.GetArrayPezzoMoneta().GetSize(), 2);
    QStringList read;
    for (int i = 0; i < 2; ++i) {
        const CDomainPezzoMoneta& p = l.GetArrayPezzoMoneta().GetAt(i);
        read << QStringLiteral("%1x%2=%3").arg(p.Get_ID_PEZZO_MONETA()).arg(p.Get_NUMERO_MONETE()).arg(txt(p.Get_VALORE_MONETA()));
    }
    // Sorted because the test does not rely on the order in which the pieces are loaded. The texts
    // read key, count and value: the value is 0 even for the first piece, which was given 50, so
    // loading restores key and count but not the face value.
    read.sort();
    EXPECT_EQ(read, (QStringList{"1x2=0", "2x0=0"}));

    // Edited: a collaborator (its key from the generator) is stored, the pieces rewritten.
    sql("INSERT INTO COLLABORATORE (COGNOME) VALUES ('Cassiere')");
    const long cassiere = count("SELECT MAX(ID) FROM COLLABORATORE");
    // A key of 0 would be stored as NULL and spoil the comparison after the edit.
    ASSERT_GT(cassiere, 0);
    l.Set_ID_COLLABORATORE(cassiere);
    CDomainArrayPezzoMoneta one;
    one.Add(fifty);
    l.SetArrayPezzoMoneta(one);
    ASSERT_TRUE(l.DB_Update(CDomainClass::DB_OP_EDIT));
    EXPECT_EQ(
        count(QStringLiteral("SELECT ID_COLLABORATORE FROM PRELIEVO_BANCO WHERE ID = %1").arg(l.Get_ID())),
        cassiere);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO_MONETA"), 1);
    // A piece that fails to store takes the edit of the withdrawal back with it.
    CDomainArrayPezzoMoneta bad;
    CDomainPezzoMoneta missing;
    // There is no coin or note with key 99. It follows a valid piece, so the list is partly good
    // when the store fails.
    missing.Set_ID_PEZZO_MONETA(99);
    bad.Add(fifty);
    bad.Add(missing);
    l.Set_ID_COLLABORATORE(0);
    l.SetArrayPezzoMoneta(bad);
    // The failure arrives as an exception and not as a false return, and by then the transaction
    // has been closed. The collaborator still stored, not the 0 just set, and the single piece
    // show that both the row and its pieces went back to their earlier state.
    EXPECT_THROW(l.DB_Update(CDomainClass::DB_OP_EDIT), CDBException);
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(
        count(QStringLiteral("SELECT ID_COLLABORATORE FROM PRELIEVO_BANCO WHERE ID = %1").arg(l.Get_ID())),
        cassiere);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO_MONETA"), 1);

    // The object still holds the list that failed to store; deleting goes by the withdrawal's key
    // and removes the stored pieces with it.
    ASSERT_TRUE(l.DB_Update(CDomainClass::DB_OP_DELETE));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO_MONETA"), 0);
    CDomainPrelievoBanco gone(&db());
    gone.Set_ID(l.Get_ID());
    EXPECT_FALSE(gone.DB_Load());
}

} // namespace
