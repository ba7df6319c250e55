// The order ticket and table domain objects on a small fixture of rooms, tables and tickets:
// storing and loading a ticket, the open ticket of a table, links to tables and orders, the
// state of a ticket's tables, the pre-bill, and how database errors are reported.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "data/restaurant/CDomainComanda.h"
#include "data/restaurant/CDomainSala.h"
#include "data/restaurant/CDomainTavolo.h"
#include "data/testing/TableFixture.h"
#include <QLocale>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

class TicketDomain : public TableFixture {
protected:
    // Rooms 1 and 2, both with a table 1, room 1 also with a table 2 (no state); states
    // "Libero" (1) and "Occupato" (2); a company with its premises and a waiter.
    void SetUp() override {
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala grande')");
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (2, 'Veranda')");
        sql("UPDATE OR INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE) VALUES (1, 'Libero') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE) VALUES (2, 'Occupato') MATCHING (ID)");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) VALUES (1, 1, 4, 1, 'r')");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI) VALUES (1, 2, 6)");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (2, 1, 2, 1)");
        sql("UPDATE OR INSERT INTO STATO_COMANDA (ID, DESCRIZIONE) VALUES (2, 'Chiusa') MATCHING (ID)");
        sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Trattoria')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (5, 'Piazza Duomo 3', 1)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (9, 'Esposito', 'Ciro')");
    }
    // A ticket stored through the object, open unless told otherwise.
    long ticket(const COleDateTime& inizio, long stato = 1) {
        CDomainComanda c(&db());
        c.Set_DATA_INIZIO(inizio);
        c.Set_NUMERO_COPERTI(2);
        c.Set_ID_SOCIETA(1);
        c.Set_ID_LOCALE(5);
        c.Set_ID_STATO_COMANDA(stato);
        EXPECT_TRUE(c.DB_AddNew());
        return c.Get_ID();
    }
    void link(long comanda, long sala, long numero) {
        sql(QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (%1, %2, %3)")
                .arg(comanda)
                .arg(sala)
                .arg(numero));
    }
    // Two open tickets sharing table 2 of room 1: the first also on table 1, the other also on
    // table 1 of room 2.
    std::pair<long, long> twoTickets() {
        const long mine = ticket(COleDateTime(2024, 6, 1, 20, 0, 0));
        const long other = ticket(COleDateTime(2024, 6, 1, 20, 30, 0));
        link(mine, 1, 1);
        link(mine, 1, 2);
        link(other, 1, 2);
        link(other, 2, 1);
        return {mine, other};
    }
    // The first column of each row, NULL as "NULL".
    QStringList rows(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        QStringList out;
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString());
        return out;
    }
    QString stato(long sala, long numero) {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = %1 AND NUMERO = %2").arg(sala).arg(numero));
        if (!q.next())
            return "gone";
        return q.isNull(0) ? QString("NULL") : q.value(0).toString();
    }
};

TEST_F(TicketDomain, TicketStoredAndLoadedBack) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    CMessageBoxResponder messages;
    CDomainComanda c(&db());
    EXPECT_FALSE(c.IsValid());
    c.Set_DATA_INIZIO(COleDateTime(2024, 6, 1, 20, 15, 42));
    c.Set_NUMERO_COPERTI(3);
    c.Set_F_RICEVUTA(1);
    c.Set_ID_CAMERIERE(-1);
    c.Set_ID_SOCIETA(1);
    c.Set_ID_LOCALE(5);
    c.Set_ID_STATO_COMANDA(1);
    c.Set_PREZZO_COPERTO(dec("2.50"));
    c.Set_PERCENTUALE_SERVIZIO(dec("12.5"));
    c.Set_ID_PRECONTO(-1);
    ASSERT_TRUE(c.DB_AddNew());
    ASSERT_TRUE(c.IsValid());
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMANDA WHERE ID = %1 AND ID_CAMERIERE IS NULL AND "
                                   "ID_PRECONTO IS NULL AND PREZZO_COPERTO = '2.50' AND "
                                   "PERCENTUALE_SERVIZIO = '12.5'")
                      .arg(c.Get_ID())),
              1);

    CDomainComanda read(&db());
    read.Set_ID(c.Get_ID());
    read.Set_ID_CAMERIERE(9);
    read.Set_ID_PRECONTO(7);
    ASSERT_TRUE(read.DB_Load());
    EXPECT_EQ(read.Get_ID_CAMERIERE(), -1);
    EXPECT_EQ(read.Get_ID_PRECONTO(), -1);
    EXPECT_EQ(read.Get_DATA_INIZIO().Format(), QString("01/06/2024 20:15:42"));
    EXPECT_EQ(read.Get_NUMERO_COPERTI(), 3);
    EXPECT_EQ(read.Get_F_RICEVUTA(), 1);
    EXPECT_EQ(read.Get_ID_LOCALE(), 5);
    EXPECT_EQ(read.Get_PREZZO_COPERTO().ToString2(LOCALE_INVARIANT, false), QString("2.50"));
    EXPECT_EQ(read.Get_PERCENTUALE_SERVIZIO().ToString2(LOCALE_INVARIANT, false), QString("12.5"));

    // Edited with a waiter, then deleted.
    read.Set_ID_CAMERIERE(9);
    read.Set_ID_STATO_COMANDA(2);
    ASSERT_TRUE(read.DB_Edit());
    EXPECT_EQ(count(QStringLiteral("SELECT ID_CAMERIERE * 10 + ID_STATO_COMANDA FROM COMANDA WHERE ID = %1")
                        .arg(c.Get_ID())),
              92);
    ASSERT_TRUE(read.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);
    EXPECT_EQ(messages.Count(), 0);

    // A missing ticket loads nothing.
    read.Set_NUMERO_COPERTI(8);
    EXPECT_FALSE(read.DB_Load());
    EXPECT_EQ(read.Get_NUMERO_COPERTI(), 8);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TicketDomain, EditOrDeleteOfAGoneTicketWritesNothing) {
    const long gone = ticket(COleDateTime(2024, 6, 1, 20, 0, 0));
    const long other = ticket(COleDateTime(2024, 6, 1, 21, 0, 0));
    CDomainComanda c(&db());
    c.Set_ID(gone);
    ASSERT_TRUE(c.DB_Load());
    sql(QStringLiteral("DELETE FROM COMANDA WHERE ID = %1").arg(gone));
    c.Set_NUMERO_COPERTI(9);
    for (const auto& operation : {std::function<bool()>([&] { return c.DB_Edit(); }),
                                  std::function<bool()>([&] { return c.DB_Delete(); })}) {
        CMessageBoxResponder messages;
        EXPECT_FALSE(operation());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.LastText().contains("non esiste più")) << messages.LastText().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT NUMERO_COPERTI FROM COMANDA WHERE ID = %1").arg(other)), 2);
}

TEST_F(TicketDomain, OpenTicketOfATable) {
    CMessageBoxResponder messages;
    CDomainComanda c(&db());
    c.Set_ID(77);
    EXPECT_TRUE(c.DB_LoadFromTavolo(1, 1));
    EXPECT_EQ(c.Get_ID(), -1);
    EXPECT_FALSE(c.IsValid());

    const long early = ticket(COleDateTime(2024, 6, 1, 19, 0, 0));
    const long late = ticket(COleDateTime(2024, 6, 1, 20, 30, 0));
    const long closed = ticket(COleDateTime(2024, 6, 1, 22, 0, 0), 2);
    const long elsewhere = ticket(COleDateTime(2024, 6, 1, 23, 0, 0));
    link(late, 1, 1); // linked before the earlier ticket: the time decides, not the order
    link(early, 1, 1);
    link(closed, 1, 1);
    link(elsewhere, 2, 1);
    ASSERT_TRUE(c.DB_LoadFromTavolo(1, 1));
    EXPECT_EQ(c.Get_ID(), late);
    EXPECT_EQ(c.Get_DATA_INIZIO().Format(), QString("01/06/2024 20:30:00"));
    ASSERT_TRUE(c.DB_LoadFromTavolo(2, 1));
    EXPECT_EQ(c.Get_ID(), elsewhere);
    EXPECT_TRUE(c.DB_LoadFromTavolo(1, 2));
    EXPECT_EQ(c.Get_ID(), -1);
    EXPECT_TRUE(c.DB_LoadTavoli());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TicketDomain, LinksAreMadeOnceAndStatesSetOnlyWhenGiven) {
    sql("INSERT INTO DOCUMENTO (ID) VALUES (100)");
    CMessageBoxResponder messages;
    CDomainComanda c(&db());
    c.Set_ID(ticket(COleDateTime(2024, 6, 1, 20, 0, 0)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(c.AssociaTavolo(1, 1, 0));
        EXPECT_TRUE(c.AssociaDocumento(100));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE WHERE ID_ORDINE = 100"), 1);
    EXPECT_EQ(stato(1, 1), QString("1"));
    EXPECT_TRUE(c.AssociaTavolo(1, 1, 2));
    EXPECT_EQ(stato(1, 1), QString("2"));
    EXPECT_TRUE(c.AssociaTavolo(1, 2, -1));
    EXPECT_EQ(stato(1, 2), QString("NULL"));
    EXPECT_EQ(stato(2, 1), QString("1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 2);
    EXPECT_EQ(messages.Count(), 0);

    // A table that does not exist cannot be linked: the error is shown once.
    EXPECT_FALSE(c.AssociaTavolo(1, 9, 2));
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 2);
}

TEST_F(TicketDomain, StateOfTheTicketsTables) {
    CMessageBoxResponder messages;
    CDomainComanda c(&db());
    c.Set_ID(ticket(COleDateTime(2024, 6, 1, 20, 0, 0)));
    EXPECT_TRUE(c.ImpostaStatoTavoli(2)); // no tables yet
    EXPECT_EQ(stato(1, 1), QString("1"));

    link(c.Get_ID(), 1, 1);
    link(c.Get_ID(), 1, 2);
    EXPECT_TRUE(c.ImpostaStatoTavoli(2));
    EXPECT_EQ(stato(1, 1), QString("2"));
    EXPECT_EQ(stato(1, 2), QString("2"));
    EXPECT_EQ(stato(2, 1), QString("1"));

    // A link whose table has gone (a database without the link's foreign key) is skipped.
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                       "WHERE RDB$RELATION_NAME = 'COMANDA_TAVOLO' AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    q.finish();
    for (const QString& key : keys)
        sql(QStringLiteral("ALTER TABLE COMANDA_TAVOLO DROP CONSTRAINT \"%1\"").arg(key));
    sql("DELETE FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 1");
    ASSERT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 2);
    EXPECT_TRUE(c.ImpostaStatoTavoli(1));
    EXPECT_EQ(stato(1, 1), QString("gone"));
    EXPECT_EQ(stato(1, 2), QString("1"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TicketDomain, PreBillReplacedAndTheOldOneDeletedWhole) {
    // Documents 100 to 103; 100 has lines, a revaluation, a VAT summary and a link to 103.
    for (int id : {100, 101, 102, 103})
        sql(QStringLiteral("INSERT INTO DOCUMENTO (ID) VALUES (%1)").arg(id));
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, PREZZO) VALUES (1, 100, '5')");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, PREZZO) VALUES (2, 100, '6')");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, PREZZO) VALUES (3, 103, '7')");
    sql("INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_EURO) VALUES (1, '5')");
    sql("INSERT INTO IVA_DOCUMENTO (ID_DOCUMENTO, ID_IVA) VALUES (100, '22')");
    sql("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (103, 100)");
    auto preconto = [this](long comanda) {
        return count(QStringLiteral("SELECT COALESCE(ID_PRECONTO, -1) FROM COMANDA WHERE ID = %1").arg(comanda));
    };
    auto ids = [this] {
        QSqlQuery q(db().Connection());
        q.exec("SELECT ID FROM DOCUMENTO ORDER BY ID");
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(',');
    };

    CMessageBoxResponder messages;
    CDomainComanda c(&db());
    c.Set_ID(ticket(COleDateTime(2024, 6, 1, 20, 0, 0)));
    c.Set_ID_PRECONTO(55);

    // No pre-bill before: nothing is deleted.
    ASSERT_TRUE(c.AggiornaPreconto(100));
    EXPECT_EQ(preconto(c.Get_ID()), 100);
    EXPECT_EQ(ids(), QString("100,101,102,103"));

    // The replaced pre-bill goes whole: lines, revaluation, VAT summary and links.
    ASSERT_TRUE(c.AggiornaPreconto(101));
    EXPECT_EQ(preconto(c.Get_ID()), 101);
    EXPECT_EQ(ids(), QString("101,102,103"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO <> 103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 103"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_DOCUMENTO_RIVALUTAZIONE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA_DOCUMENTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOC_REFERENZIA_DOCS"), 0);

    // The document now linked is never deleted, even when passed again.
    ASSERT_TRUE(c.AggiornaPreconto(101));
    EXPECT_EQ(preconto(c.Get_ID()), 101);
    EXPECT_EQ(ids(), QString("101,102,103"));

    // A key of 0 or less leaves the ticket without pre-bill; the replaced one goes.
    ASSERT_TRUE(c.AggiornaPreconto(0));
    EXPECT_EQ(preconto(c.Get_ID()), -1);
    EXPECT_EQ(ids(), QString("102,103"));
    ASSERT_TRUE(c.AggiornaPreconto(102));
    ASSERT_TRUE(c.AggiornaPreconto(-1));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMANDA WHERE ID = %1 AND ID_PRECONTO IS NULL").arg(c.Get_ID())),
              1);
    EXPECT_EQ(ids(), QString("103"));
    EXPECT_EQ(c.Get_ID_PRECONTO(), 55); // the object's own field is not touched
    EXPECT_EQ(messages.Count(), 0);

    // A missing ticket: false, and nothing deleted.
    CDomainComanda missing(&db());
    missing.Set_ID(c.Get_ID() + 1000);
    EXPECT_FALSE(missing.AggiornaPreconto(103));
    EXPECT_EQ(ids(), QString("103"));
}

TEST_F(TicketDomain, TableLoadedByRoomAndNumber) {
    CDomainTavolo t(&db());
    t.Set_ID_SALA(2);
    t.Set_NUMERO(1);
    ASSERT_TRUE(t.DB_Load());
    EXPECT_EQ(t.Get_MAX_COPERTI(), 2);
    EXPECT_EQ(t.Get_ID_STATO_TAVOLO(), 1);
    EXPECT_TRUE(t.Get_PARAMETRI().isEmpty());
    t.Set_ID_SALA(1);
    t.Set_NUMERO(2);
    ASSERT_TRUE(t.DB_Load());
    EXPECT_EQ(t.Get_MAX_COPERTI(), 6);
    EXPECT_EQ(t.Get_ID_STATO_TAVOLO(), -1);

    // A missing table: false, and the fields as they were.
    CMessageBoxResponder messages;
    t.Set_NUMERO(3);
    EXPECT_FALSE(t.DB_Load());
    EXPECT_EQ(t.Get_MAX_COPERTI(), 6);
    EXPECT_EQ(t.Get_NUMERO(), 3);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TicketDomain, EveryOperationReportsADatabaseErrorOnceAndFails) {
    CDatabase closed;
    CDomainComanda c(&closed);
    c.Set_ID(1);
    CDomainTavolo t(&closed);
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"DB_Load", [&] { return c.DB_Load(); }},
        {"DB_AddNew", [&] { return c.DB_AddNew(); }},
        {"DB_Edit", [&] { return c.DB_Edit(); }},
        {"DB_Delete", [&] { return c.DB_Delete(); }},
        {"DB_LoadFromTavolo", [&] { return c.DB_LoadFromTavolo(1, 1); }},
        {"AssociaTavolo", [&] { return c.AssociaTavolo(1, 1, 2); }},
        {"AssociaDocumento", [&] { return c.AssociaDocumento(100); }},
        {"ImpostaStatoTavoli", [&] { return c.ImpostaStatoTavoli(2); }},
        {"AggiornaPreconto", [&] { return c.AggiornaPreconto(100); }},
        {"CDomainTavolo::DB_Load", [&] { return t.DB_Load(); }},
    };
    for (const auto& [name, operation] : operations) {
        CMessageBoxResponder messages;
        EXPECT_FALSE(operation()) << name;
        EXPECT_EQ(messages.Count(), 1) << name;
    }

    // On an open connection: a ticket refused by the database keeps the key it was given.
    CMessageBoxResponder messages;
    CDomainComanda refused(&db());
    refused.Set_ID_SOCIETA(42); // no such company
    EXPECT_FALSE(refused.DB_AddNew());
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_GT(refused.Get_ID(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);
}

// P_COMANDA_CHIUDI: 1 closes the ticket (state "Chiusa", end time) and frees its tables; 0 only
// frees them. A table another open ticket holds stays as it is; other tickets are untouched.
TEST_F(TicketDomain, TheClosingProcedureClosesTheTicketAndFreesItsTables) {
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        sql("DELETE FROM COMANDA");
        sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2");
        const long mine = ticket(COleDateTime(2024, 6, 1, 20, 0, 0));
        const long other = ticket(COleDateTime(2024, 6, 1, 20, 30, 0));
        link(mine, 1, 1);
        link(mine, 1, 2);
        link(other, 1, 2);
        link(other, 2, 1);
        const QString fineAltra = rows(QStringLiteral("SELECT DATA_FINE FROM COMANDA WHERE ID = %1").arg(other)).join("");
        const QString fineMia = rows(QStringLiteral("SELECT DATA_FINE FROM COMANDA WHERE ID = %1").arg(mine)).join("");
        db().ExecuteSQL("EXECUTE PROCEDURE P_COMANDA_CHIUDI(?, ?)", {qlonglong(mine), flag});
        EXPECT_EQ(stato(1, 1), "1");
        EXPECT_EQ(stato(1, 2), "2"); // still held by the other open ticket
        EXPECT_EQ(stato(2, 1), "2");
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = %1").arg(mine)),
                  QStringList({flag == 1 ? "2" : "1"}));
        const QString fine = rows(QStringLiteral("SELECT DATA_FINE FROM COMANDA WHERE ID = %1").arg(mine)).join("");
        if (flag == 1)
            EXPECT_NE(fine, fineMia);
        else
            EXPECT_EQ(fine, fineMia);
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = %1").arg(other)),
                  QStringList({"1"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT DATA_FINE FROM COMANDA WHERE ID = %1").arg(other)).join(""), fineAltra);
    }
}

// The ticket's amounts, exact: covers x cover price, the service share of the orders (a
// reversal lowers the orders and with them the service), and the sum.
TEST(TicketTotals, CoversServiceAndTotalExact) {
    struct Case {
        const char* ordini;
        long coperti;
        const char* prezzo;
        const char* servizio;
        const char* totCoperti;
        const char* totServizio;
        const char* totale;
    };
    const Case cases[] = {
        {"80", 3, "1.50", "10", "4.5", "8", "92.5"},
        {"60", 3, "1.50", "10", "4.5", "6", "70.5"}, // 80 ordered, 20 reversed
        {"33.33", 1, "0", "12.5", "0", "4.16625", "37.49625"},
        {"0", 0, "2", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordini);
        const auto t = CDomainComanda::CalcolaTotali(dec(c.ordini), c.coperti, dec(c.prezzo), dec(c.servizio));
        EXPECT_TRUE(t.coperti == dec(c.totCoperti)) << t.coperti.ToString2(LOCALE_INVARIANT, false).toStdString();
        EXPECT_TRUE(t.servizio == dec(c.totServizio)) << t.servizio.ToString2(LOCALE_INVARIANT, false).toStdString();
        EXPECT_TRUE(t.comanda == dec(c.totale)) << t.comanda.ToString2(LOCALE_INVARIANT, false).toStdString();
        EXPECT_TRUE(t.ordinazioni == dec(c.ordini));
    }
}

// A table taken off a ticket is unlinked and free unless another open ticket holds it; the
// state of a ticket's tables is set on its tables only.
TEST_F(TicketDomain, FreeingATableAndTheStateOfATicketsTables) {
    const auto [mine, other] = twoTickets();
    db().ExecuteSQL("{call P_COMANDA_MODIFICA_STATO_TAVOLI( ?, ? )}", {qlonglong(mine), 5});
    EXPECT_EQ(stato(1, 1), "5");
    EXPECT_EQ(stato(1, 2), "5");
    EXPECT_EQ(stato(2, 1), "1");
    db().ExecuteSQL("{call P_COMANDA_LIBERA_TAVOLO( ?, ?, ? )}", {qlonglong(mine), 1, 1});
    db().ExecuteSQL("{call P_COMANDA_LIBERA_TAVOLO( ?, ?, ? )}", {qlonglong(mine), 1, 2});
    EXPECT_EQ(stato(1, 1), "1");
    EXPECT_EQ(stato(1, 2), "5"); // the other ticket still sits there
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM COMANDA_TAVOLO WHERE ID_COMANDA = %1").arg(mine)),
              QStringList({"0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM COMANDA_TAVOLO WHERE ID_COMANDA = %1").arg(other)),
              QStringList({"2"}));
}

// A ticket deleted takes its orders, its pre-bill and its links with it and frees its tables as
// closing does; a bill document stays.
TEST_F(TicketDomain, DeletingATicketTakesItsOrdersPreBillAndLinks) {
    const auto [mine, other] = twoTickets();
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2");
    for (int id : {701, 702, 703, 704, 705})
        sql(QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE) VALUES (%1, 42)").arg(id));
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 701)").arg(mine));
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 702)").arg(mine));
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 704)").arg(other));
    sql(QStringLiteral("UPDATE COMANDA SET ID_PRECONTO = 703 WHERE ID = %1").arg(mine));
    sql(QStringLiteral("INSERT INTO COMANDA_CONTO (ID_COMANDA, ID_CONTO) VALUES (%1, 705)").arg(mine));
    db().ExecuteSQL("{call P_COMANDA_ELIMINA( ? )}", {qlonglong(mine)});
    EXPECT_EQ(rows("SELECT ID FROM DOCUMENTO WHERE ID BETWEEN 701 AND 705 ORDER BY ID"), QStringList({"704", "705"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM COMANDA WHERE ID = %1").arg(mine)), QStringList({"0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM COMANDA_TAVOLO WHERE ID_COMANDA = %1) + "
                                  "(SELECT COUNT(*) FROM COMANDA_CONTO WHERE ID_COMANDA = %1) + "
                                  "(SELECT COUNT(*) FROM COMANDA_ORDINE WHERE ID_COMANDA = %1) FROM RDB$DATABASE")
                       .arg(mine)),
              QStringList({"0"}));
    EXPECT_EQ(stato(1, 1), "1");
    EXPECT_EQ(stato(1, 2), "2");
}

// A table added is free with its seats; an edit writes its seats, and of a table not there
// writes nothing.
TEST_F(TicketDomain, TableAddedFreeAndItsSeatsWritten) {
    CDomainTavolo t(&db());
    t.Set_ID_SALA(2);
    t.Set_NUMERO(7);
    t.Set_MAX_COPERTI(6);
    t.Set_ID_STATO_TAVOLO(2);
    ASSERT_TRUE(t.DB_AddNew());
    EXPECT_EQ(
        rows("SELECT MAX_COPERTI || '/' || ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 2 AND NUMERO = 7"),
        QStringList({"6/1"}));
    t.Set_MAX_COPERTI(8);
    ASSERT_TRUE(t.DB_Edit());
    t.Set_NUMERO(99);
    ASSERT_TRUE(t.DB_Edit());
    EXPECT_EQ(rows("SELECT NUMERO || '=' || MAX_COPERTI FROM TAVOLO WHERE ID_SALA = 2 ORDER BY NUMERO"),
              QStringList({"1=2", "7=8"}));
    CDomainTavolo doppio(&db());
    doppio.Set_ID_SALA(2);
    doppio.Set_NUMERO(7);
    doppio.Set_MAX_COPERTI(2);
    EXPECT_THROW(doppio.DB_AddNew(), CDBException);
}

// A room with its tables: saved, loaded and saved again the same; a table struck out frees its
// number for another row; a failure at the last table stores nothing; a delete takes the room
// with its tables.
TEST_F(TicketDomain, RoomWithItsTablesAllOrNothing) {
    const auto stanza = [this](long id) {
        return rows(
            QStringLiteral("SELECT S.DESCRIZIONE || ' > ' || COALESCE((SELECT LIST(R, ' ') FROM (SELECT "
                           "NUMERO || '=' || MAX_COPERTI || '/' || COALESCE(ID_STATO_TAVOLO, 0) AS R FROM "
                           "TAVOLO WHERE ID_SALA = S.ID ORDER BY NUMERO)), '') FROM SALA S WHERE S.ID = %1")
                .arg(id));
    };
    sql("ALTER SEQUENCE GEN_SALA_ID RESTART WITH 100"); // rooms 1 and 2 are the fixture's
    CDomainSala sala(&db());
    sala.Set_DESCRIZIONE("Giardino");
    sala.Set_TAVOLI({{-1, 1, 4, false}, {-1, 2, 6, false}});
    ASSERT_TRUE(sala.DB_AddNew());
    const long id = sala.Get_ID();
    EXPECT_EQ(stanza(id), QStringList({"Giardino > 1=4/1 2=6/1"}));
    CDomainSala loaded(&db());
    loaded.Set_ID(id);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_TAVOLI(), (QList<CDomainSala::STavolo>{{1, 1, 4, false}, {2, 2, 6, false}}));
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stanza(id), QStringList({"Giardino > 1=4/1 2=6/1"}));

    // Table 1 struck out, table 2 renumbered 1.
    loaded.Set_TAVOLI({{1, 0, 0, true}, {2, 1, 8, false}});
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stanza(id), QStringList({"Giardino > 1=8/1"}));

    sql("CREATE EXCEPTION E_TEST_SALA 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_SALA FOR TAVOLO BEFORE INSERT AS BEGIN IF (NEW.NUMERO = 9) THEN EXCEPTION "
        "E_TEST_SALA; "
        "END");
    CDomainSala nuova(&db());
    nuova.Set_DESCRIZIONE("Mai salvata");
    nuova.Set_TAVOLI({{-1, 3, 2, false}, {-1, 9, 2, false}});
    EXPECT_THROW(nuova.DB_AddNew(), CDBException);
    EXPECT_EQ(nuova.Get_ID(), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SALA WHERE DESCRIZIONE = 'Mai salvata'"), 0);
    loaded.Set_DESCRIZIONE("Cambiata");
    loaded.Set_TAVOLI({{1, 1, 2, false}, {-1, 9, 2, false}});
    EXPECT_THROW(loaded.DB_Edit(), CDBException);
    EXPECT_EQ(stanza(id), QStringList({"Giardino > 1=8/1"}));
    EXPECT_FALSE(db().IsInTransaction());

    ASSERT_TRUE(loaded.DB_Delete());
    EXPECT_EQ(stanza(id), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = %1").arg(id)), 0);
}

// ---- The ticket's save: its row, tables and orders all or nothing ---------------------------

class TicketSave : public TicketDomain {
protected:
    void SetUp() override {
        TicketDomain::SetUp();
        for (int id : {701, 702, 703, 704})
            sql(QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE) VALUES (%1, 42)").arg(id));
    }
    // A new ticket for tables 1 and 2 of room 1 (occupied) with orders 701 and 702.
    static void fill(CDomainComanda& c) {
        c.Set_DATA_INIZIO(COleDateTime(2024, 6, 1, 20, 15, 0));
        c.Set_DATA_FINE(COleDateTime(2024, 6, 1, 22, 0, 0));
        c.Set_NUMERO_COPERTI(5);
        c.Set_ID_CAMERIERE(9);
        c.Set_ID_SOCIETA(1);
        c.Set_ID_LOCALE(5);
        c.Set_ID_STATO_COMANDA(1);
        c.Set_PREZZO_COPERTO(dec("2.50"));
        c.Set_PERCENTUALE_SERVIZIO(dec("10"));
        c.Set_TAVOLI({{1, 1, 2}, {1, 2, 2}});
        c.Set_ORDINI({701, 702});
    }
    // Everything a ticket's save writes: the ticket rows, the links, the tables' states and
    // the documents.
    QStringList snapshot() {
        QStringList out;
        out << rows("SELECT ID || '|' || COALESCE(ID_SOCIETA, 0) || '|' || COALESCE(ID_LOCALE, 0) || '|' || "
                    "COALESCE(ID_CAMERIERE, 0) || '|' || COALESCE(ID_STATO_COMANDA, 0) || '|' || "
                    "NUMERO_COPERTI || "
                    "'|' || DATA_INIZIO || '|' || COALESCE(CAST(DATA_FINE AS VARCHAR(30)), 'NULL') || '|' || "
                    "PREZZO_COPERTO || '|' || PERCENTUALE_SERVIZIO || '|' || COALESCE(ID_PRECONTO, 0) FROM "
                    "COMANDA "
                    "ORDER BY ID")
            << rows("SELECT ID_COMANDA || ':' || ID_SALA || '/' || NUMERO_TAVOLO FROM COMANDA_TAVOLO ORDER "
                    "BY 1")
            << rows("SELECT ID_COMANDA || ':' || ID_ORDINE FROM COMANDA_ORDINE ORDER BY 1")
            << rows("SELECT ID_SALA || '/' || NUMERO || '=' || COALESCE(ID_STATO_TAVOLO, 0) FROM TAVOLO "
                    "ORDER BY 1")
            << rows("SELECT LIST(ID, ',') FROM (SELECT ID FROM DOCUMENTO ORDER BY ID)");
        return out;
    }
};

// A ticket saved, loaded into another object and saved again by it is the same ticket: the same
// row, tables, states and orders, and the loaded object holds what the first one held.
TEST_F(TicketSave, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    CDomainComanda c(&db());
    fill(c);
    ASSERT_TRUE(c.Salva(true));
    ASSERT_GT(c.Get_ID(), 0);
    const QStringList saved = snapshot();
    EXPECT_EQ(
        saved.mid(1, 4),
        QStringList({QStringLiteral("%1:1/1").arg(c.Get_ID()), QStringLiteral("%1:1/2").arg(c.Get_ID()),
                     QStringLiteral("%1:701").arg(c.Get_ID()), QStringLiteral("%1:702").arg(c.Get_ID())}));
    EXPECT_TRUE(saved.contains("1/1=2") && saved.contains("1/2=2") && saved.contains("2/1=1"))
        << saved.join(' ').toStdString();

    CDomainComanda loaded(&db());
    loaded.Set_ID(c.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    loaded.CaricaCollegamenti();
    EXPECT_EQ(loaded.Get_TAVOLI(), c.Get_TAVOLI());
    EXPECT_EQ(loaded.Get_ORDINI(), c.Get_ORDINI());
    EXPECT_EQ(loaded.Get_DATA_FINE().Format(), QString("01/06/2024 22:00:00"));
    ASSERT_TRUE(loaded.Salva(false));
    EXPECT_EQ(snapshot(), saved);
}

// An edit: a table taken off is released, an order taken off goes with its document, a new
// order is linked, and an order another station linked meanwhile stays. A ticket whose row has
// gone is refused with nothing written.
TEST_F(TicketSave, AnEditWritesTheLinksAsHeldAndAGoneTicketNothing) {
    CDomainComanda c(&db());
    fill(c);
    ASSERT_TRUE(c.Salva(true));
    const long id = c.Get_ID();
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 704)").arg(id));
    c.Set_TAVOLI({{1, 1, 2}});
    c.Set_ORDINI({701, 703});
    c.Set_ORDINI_TOLTI({702});
    c.Set_NUMERO_COPERTI(3);
    ASSERT_TRUE(c.Salva(false));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = %1 ORDER BY 1").arg(id)),
        QStringList({"701", "703", "704"}));
    EXPECT_EQ(rows("SELECT ID FROM DOCUMENTO WHERE ID = 702"), QStringList());
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT ID_SALA || '/' || NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE ID_COMANDA = %1")
                       .arg(id)),
              QStringList({"1/1"}));
    EXPECT_EQ(stato(1, 2), "1");
    EXPECT_EQ(count(QStringLiteral("SELECT NUMERO_COPERTI FROM COMANDA WHERE ID = %1").arg(id)), 3);

    const QStringList before = snapshot();
    CDomainComanda gone(&db());
    fill(gone);
    gone.Set_ID(id + 100);
    EXPECT_FALSE(gone.Salva(false));
    EXPECT_EQ(gone.Get_ID(), id + 100);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(db().IsInTransaction());
}

// The orders saved alone: the links read inside the write, an order taken off deleted with its
// document, a held one linked once (a key below 1 skipped), one linked meanwhile kept.
TEST_F(TicketSave, OrdersSavedAlone) {
    CDomainComanda c(&db());
    fill(c);
    ASSERT_TRUE(c.Salva(true));
    sql(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (%1, 704)")
            .arg(c.Get_ID()));
    CDomainComanda ordini(&db());
    ordini.Set_ID(c.Get_ID());
    ordini.Set_ORDINI({701, 703, 703, -1});
    ordini.Set_ORDINI_TOLTI({702});
    ASSERT_TRUE(ordini.SalvaOrdini());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = %1 ORDER BY 1")
                       .arg(c.Get_ID())),
              QStringList({"701", "703", "704"}));
    EXPECT_EQ(rows("SELECT ID FROM DOCUMENTO WHERE ID = 702"), QStringList());
}

// A write refused at the last row (the last order link, or the last table's state) leaves
// everything as it was, a new ticket without its key, and no transaction open; the error
// reaches the caller as CDBException.
struct LastRowFailure {
    const char* name;
    const char* trigger;
    bool nuova;
};

class TicketSaveFailure : public TicketSave, public ::testing::WithParamInterface<LastRowFailure> {};

TEST_P(TicketSaveFailure, AFailureAtTheLastRowLeavesNothing) {
    const LastRowFailure& f = GetParam();
    CDomainComanda c(&db());
    fill(c);
    if (!f.nuova) {
        c.Set_ORDINI({701});
        c.Set_TAVOLI({{1, 1, 2}});
        ASSERT_TRUE(c.Salva(true));
        fill(c);
        c.Set_NUMERO_COPERTI(8);
        c.Set_ORDINI_TOLTI({});
    }
    const long id = c.Get_ID();
    const QStringList before = snapshot();
    sql("CREATE EXCEPTION E_TEST_COMANDA 'scrittura rifiutata'");
    sql(QString::fromLatin1(f.trigger));
    EXPECT_THROW(c.Salva(f.nuova), CDBException);
    EXPECT_EQ(c.Get_ID(), id);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(db().IsInTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TicketSaveFailure,
    ::testing::Values(
        LastRowFailure{
            "NewLastOrder",
            "CREATE TRIGGER T_TEST_COMANDA FOR COMANDA_ORDINE BEFORE INSERT AS BEGIN IF (NEW.ID_ORDINE = "
            "702) THEN EXCEPTION E_TEST_COMANDA; END",
            true},
        LastRowFailure{
            "NewLastTableState",
            "CREATE TRIGGER T_TEST_COMANDA FOR TAVOLO BEFORE UPDATE AS BEGIN IF (NEW.NUMERO = 2) THEN "
            "EXCEPTION E_TEST_COMANDA; END",
            true},
        LastRowFailure{
            "EditLastOrder",
            "CREATE TRIGGER T_TEST_COMANDA FOR COMANDA_ORDINE BEFORE INSERT AS BEGIN IF (NEW.ID_ORDINE = "
            "702) THEN EXCEPTION E_TEST_COMANDA; END",
            false}),
    [](const ::testing::TestParamInfo<LastRowFailure>& info) { return std::string(info.param.name); });

// The pre-bill's covers, cover price and service written to the ticket's row, nothing else.
TEST_F(TicketSave, CoversAndServiceWrittenAlone) {
    CDomainComanda c(&db());
    fill(c);
    ASSERT_TRUE(c.Salva(true));
    CDomainComanda preconto(&db());
    preconto.Set_ID(c.Get_ID());
    preconto.Set_NUMERO_COPERTI(7);
    preconto.Set_PREZZO_COPERTO(dec("3.125"));
    preconto.Set_PERCENTUALE_SERVIZIO(dec("12.5"));
    preconto.ScriviCopertiEServizio();
    CDomainComanda read(&db());
    read.Set_ID(c.Get_ID());
    ASSERT_TRUE(read.DB_Load());
    EXPECT_EQ(read.Get_NUMERO_COPERTI(), 7);
    EXPECT_EQ(read.Get_PREZZO_COPERTO().ToString2(LOCALE_INVARIANT, false), QString("3.125"));
    EXPECT_EQ(read.Get_PERCENTUALE_SERVIZIO().ToString2(LOCALE_INVARIANT, false), QString("12.5"));
    EXPECT_EQ(read.Get_ID_CAMERIERE(), 9);
    EXPECT_EQ(read.Get_DATA_FINE().Format(), QString("01/06/2024 22:00:00"));
}

} // namespace
