// The restaurant's tables and views on a small fixture: rooms with their tables and drawings,
// tickets with and without waiter, their tables, orders and bills; the rules of deletion and
// the key generators.
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "restaurant/CCOMANDA_CONTO_COMPLETO.h"
#include "restaurant/CComandaCompletaSet.h"
#include "restaurant/CComandaOrdineCompletoSet.h"
#include "restaurant/CComandaSet.h"
#include "restaurant/CComandaTavoloCompletoSet.h"
#include "restaurant/COggettoGraficoSet.h"
#include "restaurant/CRicercaComandaSet.h"
#include "restaurant/CStatoComandaSet.h"
#include "restaurant/CTavoloComandaCompletaSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/CTavoloSet.h"
#include "data/testing/RecordsetCheck.h"
#include "data/testing/TableFixture.h"
#include <gtest/gtest.h>

namespace {

// Supplies the rows the tests share. A test calls rooms() before ticket(), because a ticket refers
// to company 1, premises 5 and, when asked, waiter 9, which rooms() inserts.
class RestaurantViews : public TableFixture {
protected:
    // Two rooms, each with a table 1; a free state; a company with its premises and a waiter.
    void rooms() {
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala grande')");
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (2, 'Veranda')");
        // State 1 may already be in a new database, so the row is overwritten when present. This
        // fixes the icon 4 and the colour 65280 that the view is later expected to show.
        sql("UPDATE OR INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA, COLORE) VALUES (1, 'Libero', 4, 65280) MATCHING (ID)");
        CTavoloSet table(&db());
        table.m_strFilter = "NUMERO IS NULL";
        table.Open();
        // Both rooms get the same table number on purpose: a query or update that forgot the room
        // would hit two rows.
        for (long room : {1L, 2L}) {
            table.AddNew();
            table.m_ID_SALA = room;
            table.m_NUMERO = 1;
            table.m_MAX_COPERTI = 4;
            table.m_ID_STATO_TAVOLO = 1;
            // A fatal assertion leaves only this helper, not the calling test, and requires a
            // function that returns void.
            ASSERT_TRUE(table.Update());
        }
        // The company goes in before its premises, whose row refers to it through IDSOCIETA.
        sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Trattoria')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (5, 'Piazza Duomo 3', 1)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (9, 'Esposito', 'Ciro')");
    }
    // A ticket through its set: opened at a time of day, with or without waiter, never with a
    // pre-bill yet; its key from the ticket generator.
    long ticket(long waiter) {
        CProcedureId id(&db());
        id.Open("GET_ID_COMANDA");
        // The key is drawn before the insert and returned, so the caller can address the row
        // without searching for it.
        const long key = id.m_ID;
        CComandaSet rs(&db());
        rs.m_strFilter = "ID = -1";
        rs.Open();
        rs.AddNew();
        rs.m_ID = key;
        // The odd seconds matter: a test expects 20:15:42 back, so a column or conversion that
        // dropped them would fail.
        rs.m_DATA_INIZIO = COleDateTime(2024, 6, 1, 20, 15, 42);
        rs.m_NUMERO_COPERTI = 3;
        rs.m_ID_SOCIETA = 1;
        rs.m_ID_LOCALE = 5;
        rs.m_ID_STATO_COMANDA = 1;
        rs.m_PREZZO_COPERTO = "2.50";
        rs.m_PERCENTUALE_SERVIZIO = "10";
        // Without a waiter the field is left unassigned and is stored as null. Writing -1 instead
        // would refer to a collaborator who does not exist.
        if (waiter > 0)
            rs.m_ID_CAMERIERE = waiter;
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(rs.Update());
        return key;
    }
};

TEST_F(RestaurantViews, TwoRoomsEachWithATableOne) {
    rooms();
    // A third table 1 in room 1 is refused.
    CTavoloSet table(&db());
    table.m_strFilter = "NUMERO IS NULL";
    table.Open();
    table.AddNew();
    table.m_ID_SALA = 1;
    table.m_NUMERO = 1;
    EXPECT_THROW(table.Update(), CDBException);
    // Leaves the pending add after the refusal, so the same set can be queried again and edited.
    table.CancelUpdate();

    // Editing the Veranda's table leaves the other one as it was.
    table.m_strFilter = "ID_SALA = 2 AND NUMERO = 1";
    // The set is already open, so the new filter takes effect only with this query. The count of 1
    // then proves that the edit below works on the Veranda's table alone.
    table.Requery();
    ASSERT_EQ(table.GetRecordCount(), 1);
    table.Edit();
    table.m_MAX_COPERTI = 8;
    ASSERT_TRUE(table.Update());
    EXPECT_EQ(count("SELECT MAX_COPERTI FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 1"), 4);
    EXPECT_EQ(count("SELECT MAX_COPERTI FROM TAVOLO WHERE ID_SALA = 2 AND NUMERO = 1"), 8);

    CTavoloCompletoSet view(&db());
    // Sorting by room makes the row order certain: Sala grande first, then the Veranda with its 8
    // seats.
    view.m_strSort = "SALA_ID";
    view.Open();
    ASSERT_EQ(view.GetRecordCount(), 2);
    EXPECT_EQ(view.m_SALA_DESCRIZIONE, QString("Sala grande"));
    EXPECT_EQ(view.m_STATO_TAVOLO_DESCRIZIONE, QString("Libero"));
    EXPECT_EQ(view.m_STATO_TAVOLO_ICONA, 4);
    EXPECT_EQ(view.m_STATO_TAVOLO_COLORE, 65280);
    view.MoveNext();
    EXPECT_EQ(view.m_TAVOLO_MAX_COPERTI, 8);
}

TEST_F(RestaurantViews, DrawingsOfAThousandCharactersAndObjectsWithoutKey) {
    rooms();
    QString drawing;
    // Appends pieces such as x=0;y=0;è| and x=1;y=7;è| until the text reaches 1000 characters, and
    // the cut below makes it exactly 1000. The accented letter takes two bytes in UTF-8, so a
    // column limited to 1000 bytes would not hold the text.
    for (int i = 0; drawing.size() < 1000; ++i)
        drawing += QStringLiteral("x=%1;y=%2;è|").arg(i).arg(i * 7);
    drawing.truncate(1000);

    CTavoloSet table(&db());
    table.m_strFilter = "ID_SALA = 1 AND NUMERO = 1";
    table.Open();
    table.Edit();
    table.m_PARAMETRI = drawing;
    ASSERT_TRUE(table.Update());
    // Reads the row back from the database; without this the comparison would only see the value
    // just assigned to the member.
    table.Requery();
    EXPECT_EQ(table.m_PARAMETRI, drawing);

    CTavoloCompletoSet view(&db());
    view.m_strFilter = "SALA_ID = 1";
    view.Open();
    EXPECT_EQ(view.m_TAVOLO_PARAMETRI, drawing);

    // The room plan saves a room: its objects deleted, then added again without key.
    COggettoGraficoSet objects(&db());
    objects.m_strFilter = "ID_SALA = 1";
    objects.Open();
    // The second round has to remove the first round's two objects: a final count of 4 instead of
    // 2 would mean the delete had no effect.
    for (int round = 0; round < 2; ++round) {
        db().BeginTrans();
        sql("DELETE FROM OGGETTO_GRAFICO WHERE ID_SALA = 1");
        for (int n = 0; n < 2; ++n) {
            objects.AddNew();
            // The ID is deliberately not assigned. The checks after the loop expect the stored
            // rows to have received keys above 0.
            objects.m_ID_SALA = 1;
            objects.m_PARAMETRI = drawing;
            ASSERT_TRUE(objects.Update());
        }
        db().CommitTrans();
    }
    objects.m_strSort = "ID";
    objects.Requery();
    ASSERT_EQ(objects.GetRecordCount(), 2);
    const long first = objects.m_ID;
    EXPECT_GT(first, 0);
    EXPECT_EQ(objects.m_PARAMETRI, drawing);
    objects.MoveNext();
    // With the rows sorted by ID, a greater second key shows that the two objects did not get the
    // same one.
    EXPECT_GT(objects.m_ID, first);
}

TEST_F(RestaurantViews, ATicketWithoutWaiterOrPreBill) {
    rooms();
    // This ticket is created first and so has the lower key, which the search sorted by ID relies
    // on further down.
    const long alone = ticket(-1);
    const long served = ticket(9);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMANDA WHERE ID = %1 AND ID_CAMERIERE IS NULL "
                                   "AND ID_PRECONTO IS NULL")
                        .arg(alone)),
              1);
    // The two tickets sit at tables with the same number in different rooms, so a join on the
    // number alone would mix them up.
    sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, 2, 1)").arg(alone));
    sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, 1, 1)").arg(served));

    CComandaCompletaSet full(&db());
    full.m_strFilter = QStringLiteral("ID = %1").arg(alone);
    full.Open();
    // The ticket must appear even though it has no waiter or pre-bill; a view that joined the
    // waiter strictly would lose the row. The missing parts come back as null keys and an empty
    // surname.
    ASSERT_FALSE(full.IsEOF());
    EXPECT_TRUE(full.IsFieldNull(&full.m_CAMERIERE_ID));
    EXPECT_TRUE(full.IsFieldNull(&full.m_ID_PRECONTO));
    EXPECT_TRUE(full.m_CAMERIERE_COGNOME.isEmpty());
    EXPECT_EQ(full.m_STATO_COMANDA_DESCRIZIONE, QString("Aperta"));
    // The date is printed day first, so 1 June reads 01/06. The end time was never set and must
    // report the null status, not some default date.
    EXPECT_EQ(full.m_DATA_INIZIO.Format(), QString("01/06/2024 20:15:42"));
    EXPECT_EQ(full.m_DATA_FINE.GetStatus(), COleDateTime::null);

    CRicercaComandaSet search(&db());
    search.m_strSort = "ID";
    search.Open();
    ASSERT_EQ(search.GetRecordCount(), 2);
    EXPECT_TRUE(search.IsFieldNull(&search.m_CAMERIERE_ID));
    EXPECT_EQ(search.m_SOC_NOME, QString("Trattoria"));
    EXPECT_EQ(search.m_LOCALE_VIA, QString("Piazza Duomo 3"));
    search.MoveNext();
    // The second row is the ticket with waiter 9, which shows that the view fills the waiter's
    // columns when there is one.
    EXPECT_EQ(search.m_CAMERIERE_ID, 9);
    EXPECT_EQ(search.m_CAMERIERE_COGNOME, QString("Esposito"));
    EXPECT_EQ(search.m_CAMERIERE_NOME, QString("Ciro"));

    // From a table to its open ticket: room and number both count.
    CTavoloComandaCompletaSet open(&db());
    open.m_strFilter = "ID_SALA = 2 AND NUMERO_TAVOLO = 1 AND STATO_COMANDA_ID = 1";
    open.Open();
    ASSERT_EQ(open.GetRecordCount(), 1);
    EXPECT_EQ(open.m_ID, alone);
    EXPECT_TRUE(open.IsFieldNull(&open.m_CAMERIERE_ID));
    EXPECT_EQ(open.m_DATA_INIZIO.GetHour(), 20);

    CComandaTavoloCompletoSet tables(&db());
    // The served ticket was linked to room 1, so its single table must show Sala grande and not
    // the Veranda.
    tables.m_strFilter = QStringLiteral("COMANDA_ID = %1").arg(served);
    tables.Open();
    ASSERT_EQ(tables.GetRecordCount(), 1);
    EXPECT_EQ(tables.m_SALA_DESCRIZIONE, QString("Sala grande"));
    EXPECT_EQ(tables.m_STATO_TAVOLO_DESCRIZIONE, QString("Libero"));
}

TEST_F(RestaurantViews, OrdersAndBillsOfATicketWithTheirDocuments) {
    rooms();
    const long key = ticket(9);
    // The causal is inserted before document 100 refers to it. Its F_VALUTAZIONE of -1 is expected
    // to come through the orders view.
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_VALUTAZIONE) VALUES (1, 'Ordine', -1)");
    // The two timestamps differ by one second, 20:31:05 and 20:31:06, so a view that swapped the
    // document date and the insertion date would be noticed. The total is given as text and must
    // come back as 48.50 with its final zero.
    sql("INSERT INTO DOCUMENTO (ID, NUMERO, SERIE, ID_CAUSALE, DATA_DOCUMENTO, DATA_INSERIMENTO, TOTALE) "
        "VALUES (100, 7, 'R', 1, TIMESTAMP '2024-06-01 20:31:05', TIMESTAMP '2024-06-01 20:31:06', '48.50')");
    // Document 101 has no causal and no dates on purpose: the bills view must still return it,
    // with those columns null.
    sql("INSERT INTO DOCUMENTO (ID, NUMERO, TOTALE) VALUES (101, 8, '12')");
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 100)").arg(key));
    sql(QStringLiteral("INSERT INTO COMANDA_CONTO (ID_COMANDA, ID_CONTO) VALUES (%1, 101)").arg(key));

    CComandaOrdineCompletoSet orders(&db());
    orders.m_strFilter = QStringLiteral("COMANDA_ID = %1").arg(key);
    orders.Open();
    ASSERT_EQ(orders.GetRecordCount(), 1);
    EXPECT_EQ(orders.m_ORDINE_ID, 100);
    EXPECT_EQ(orders.m_ORDINE_NUMERO, 7);
    EXPECT_EQ(orders.m_ORDINE_SERIE, QString("R"));
    EXPECT_EQ(orders.m_ORDINE_DATA_DOCUMENTO.Format(), QString("01/06/2024 20:31:05"));
    EXPECT_EQ(orders.m_ORDINE_DATA_INSERIMENTO.GetSecond(), 6);
    EXPECT_EQ(orders.m_CAMERIERE_COGNOME, QString("Esposito"));
    EXPECT_EQ(orders.m_TOTALE, QString("48.50"));
    EXPECT_EQ(orders.m_F_VALUTAZIONE, -1);

    CCOMANDA_CONTO_COMPLETO bills(&db());
    bills.m_strFilter = QStringLiteral("COMANDA_ID = %1").arg(key);
    bills.Open();
    ASSERT_EQ(bills.GetRecordCount(), 1);
    EXPECT_EQ(bills.m_CONTO_NUMERO, 8);
    EXPECT_EQ(bills.m_TOTALE, QString("12"));
    EXPECT_TRUE(bills.IsFieldNull(&bills.m_F_VALUTAZIONE)); // a document without causal
    EXPECT_EQ(bills.m_CONTO_DATA_DOCUMENTO.GetStatus(), COleDateTime::null);

    // A pre-bill deleted leaves the ticket without one; a document deleted takes its links.
    sql(QStringLiteral("UPDATE COMANDA SET ID_PRECONTO = 101 WHERE ID = %1").arg(key));
    sql("DELETE FROM DOCUMENTO WHERE ID = 101");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMANDA WHERE ID = %1 AND ID_PRECONTO IS NULL").arg(key)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_CONTO"), 0);
    sql("DELETE FROM DOCUMENTO WHERE ID = 100");
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE"), 0);
}

TEST_F(RestaurantViews, RoomsAndTicketsTakeWhatExistsOnlyForThem) {
    rooms();
    const long key = ticket(9);
    sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, 1, 1)").arg(key));
    sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro')");
    sql("INSERT INTO DOCUMENTO (ID) VALUES (100)");
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 100)").arg(key));

    // Still referred to: the table state, the waiter, the ticket state.
    for (const char* statement : {"DELETE FROM STATO_TAVOLO WHERE ID = 1", "DELETE FROM COLLABORATORE WHERE ID = 9",
                                  "DELETE FROM STATO_COMANDA WHERE ID = 1", "DELETE FROM SEDE_SOCIETA WHERE ID = 5"})
        EXPECT_THROW(sql(statement), CDBException) << statement;

    // A ticket takes its links, not the documents; a room its tables, drawings and their links.
    sql(QStringLiteral("DELETE FROM COMANDA WHERE ID = %1").arg(key));
    // Neither count can be negative, so a sum of 0 means both link tables are empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO") + count("SELECT COUNT(*) FROM COMANDA_ORDINE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    // The first ticket's link went with it, so a new ticket is seated at table 1 of room 1 to see
    // what deleting the room does to a link.
    const long other = ticket(-1);
    sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, 1, 1)").arg(other));
    sql("DELETE FROM SALA WHERE ID = 1");
    // The remaining table is the Veranda's. The ticket counted last also stays, although the table
    // it was linked to has gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OGGETTO_GRAFICO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 1);
}

TEST_F(RestaurantViews, TheOpenAndClosedTicketStatesAreThereAndNewStatesComeAfterThem) {
    CStatoComandaSet states(&db());
    states.m_strSort = "ID";
    states.Open();
    // No fixture rows are inserted in this test, so the two states come with the new database
    // itself.
    ASSERT_EQ(states.GetRecordCount(), 2);
    EXPECT_EQ(states.m_ID, 1);
    EXPECT_EQ(states.m_DESCRIZIONE, QString("Aperta"));
    states.MoveNext();
    EXPECT_EQ(states.m_ID, 2);
    EXPECT_EQ(states.m_DESCRIZIONE, QString("Chiusa"));
    CProcedureId id(&db());
    id.Open("GET_ID_STATO_COMANDA");
    // The generator must continue after the states already present: a first value of 1 or 2 would
    // collide with Aperta or Chiusa.
    EXPECT_EQ(id.m_ID, 3);
}

// The parameter is a name as it appears in the key procedures, for example COMANDA in
// GET_ID_COMANDA.
class RestaurantKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(RestaurantKeys, RiseThroughTheKeyProcedure) {
    // A database of its own for each name keeps the keys drawn in one case from shifting those of
    // another.
    CTestDatabase test;
    CheckKeyGenerator(test.db(), GetParam());
}

// The name also becomes the test's name, so it has to stay unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(All, RestaurantKeys, ::testing::Values("SALA", "STATO_TAVOLO", "STATO_COMANDA", "COMANDA"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
