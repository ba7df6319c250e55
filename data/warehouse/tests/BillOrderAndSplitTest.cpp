// The order in which a payment takes its instalments and the down-payment split: computed in
// memory, written only when the payment is stored.
#include "DocumentFixture.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainScadenzario.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace document_test;

namespace bill_split_test {

COleDateTime giorno(int y, int m, int d) {
    return COleDateTime(y, m, d, 0, 0, 0);
}

class BillSplit : public DocumentFixture {
protected:
    // A stored schedule of the direction with instalments of the given amounts, due a month
    // apart from April 2024.
    CDomainScadenzario schedule(long direction, std::initializer_list<const char*> amounts,
                                const QString& description = QStringLiteral("Fattura 1")) {
        CDomainScadenzario s(&db());
        s.Set_DATA_MOVIMENTO(giorno(2024, 3, 1));
        s.Set_DESCRIZIONE(description);
        s.Set_ID_SOGGETTO(kCliente);
        s.Set_F_ATTIVO(direction);
        Decimal total(0);
        for (const char* a : amounts)
            total += dec(a);
        s.Set_IMPORTO_IMPONIBILE(total);
        int month = 4;
        for (const char* a : amounts) {
            CDomainScadenza d(&db());
            d.Set_DATA_SCADENZA(giorno(2024, month++, 10));
            d.Set_IMPORTO(dec(a));
            d.Set_NOTA(QStringLiteral("rata"));
            s.SCADENZE_Add(d);
        }
        s.SetTransController(true);
        EXPECT_TRUE(s.DB_AddNew());
        sql(QStringLiteral("UPDATE SCADENZARIO SET NUMERO_SCADENZE = %1 WHERE ID = %2")
                .arg(amounts.size())
                .arg(s.Get_ID()));
        CDomainScadenzario l(&db());
        l.Set_ID(s.Get_ID());
        EXPECT_TRUE(l.DB_Load_SCADENZE());
        return l;
    }
    // The schedule's instalments as a payment's rows show them: amounts signed.
    static void settle(CDomainEffetto& e, const CDomainScadenzario& s) {
        for (int i = 0; i < s.SCADENZE_GetSize(); ++i) {
            CDomainScadenza d = s.SCADENZE_GetAt(i);
            d.Set_IMPORTO(d.Get_IMPORTO() * Decimal(qlonglong(d.Get_F_ATTIVA())));
            e.SCADENZE_Add(d);
        }
    }
    QString stored(long schedule) {
        QStringList out;
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral("SELECT NUMERO, IMPORTO, F_EVASA FROM SCADENZA WHERE ID_SCADENZARIO = %1 ORDER BY NUMERO")
                   .arg(schedule));
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out.join(' ');
    }
};

// Rows of the other direction first, then by due date, then by schedule.
TEST_F(BillSplit, OrderOfTheInstalments) {
    const CDomainScadenzario b = schedule(1, {"10", "20"}, QStringLiteral("B"));
    const CDomainScadenzario a = schedule(1, {"30"}, QStringLiteral("A"));
    const CDomainScadenzario p = schedule(-1, {"5", "6"}, QStringLiteral("P"));
    for (long direction : {1L, -1L}) {
        CDomainEffetto e(&db());
        e.Set_F_ATTIVO(direction);
        settle(e, b);
        settle(e, a);
        settle(e, p);
        e.OrdinaScadenze();
        QStringList order;
        for (int i = 0; i < e.SCADENZE_GetSize(); ++i)
            order << e.SCADENZE_GetAt(i).Get_DESCRIZIONE_SCADENZARIO() + txt(e.SCADENZE_GetAt(i).Get_IMPORTO());
        EXPECT_EQ(order.join(' '), direction == 1 ? QStringLiteral("P-5.00 P-6.00 A30.00 B10.00 B20.00")
                                                  : QStringLiteral("A30.00 B10.00 B20.00 P-5.00 P-6.00"))
            << direction << " " << order.join(' ').toStdString();
    }
}

// 120 against 100 + 50 (+ a third): 100 whole, 50 split into 20 paid and 30.00 open, the third
// not taken; mirrored for a payable payment. Nothing is written before the payment's save.
TEST_F(BillSplit, DownPaymentSplit) {
    struct Case {
        long direction;
        const char* note;
    } cases[] = {{1, "ACCONTO su € 50,00\r\nrata\r\nbonifico"}, {-1, "ACCONTO su € -50,00\r\nrata\r\nbonifico"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        sql("DELETE FROM SCADENZARIO");
        const CDomainScadenzario s = schedule(c.direction, {"100", "50", "70"});
        CDomainEffetto e(&db());
        e.Set_F_ATTIVO(c.direction);
        e.Set_IMPORTO(dec("120"));
        e.Set_NOTE(QStringLiteral("bonifico"));
        e.Set_DATA_REGISTRAZIONE(giorno(2024, 5, 20));
        settle(e, s);
        e.OrdinaScadenze();
        e.CalcolaAcconto(true);
        ASSERT_EQ(e.SCADENZE_GetSize(), 2);
        EXPECT_EQ(txt(e.SCADENZE_GetAt(0).Get_IMPORTO()), c.direction == 1 ? "100.00" : "-100.00");
        EXPECT_EQ(e.SCADENZE_GetAt(0).Get_NOTA(), QStringLiteral("rata\r\nbonifico"));
        EXPECT_EQ(txt(e.SCADENZE_GetAt(1).Get_IMPORTO()), "20.00");
        EXPECT_EQ(e.SCADENZE_GetAt(1).Get_NOTA(), QString::fromUtf8(c.note));
        ASSERT_TRUE(e.HasACCONTO());
        EXPECT_EQ(txt(e.Get_ACCONTO().Get_IMPORTO()), "30.00");
        EXPECT_EQ(e.Get_ACCONTO().Get_F_EVASA(), 0);
        EXPECT_EQ(stored(s.Get_ID()), "1:100.00:0 2:50.00:0 3:70.00:0");

        // The save writes it: the new instalment right after the split one, all renumbered.
        db().BeginTrans();
        ASSERT_TRUE(e.DB_Write_ACCONTO());
        db().CommitTrans();
        EXPECT_EQ(stored(s.Get_ID()), "1:100.00:0 2:20.00:0 3:30.00:0 4:70.00:0");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZARIO WHERE NUMERO_SCADENZE = 4 AND ID = %1")
                            .arg(s.Get_ID())),
                  1);
        EXPECT_EQ(e.SCADENZE_GetAt(1).Get_NUMERO_SCADENZE_SCADENZARIO(), 4);
        EXPECT_EQ(e.Get_ACCONTO().Get_NUMERO(), 3);
        EXPECT_GT(e.Get_ACCONTO().Get_ID(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EFFETTO_SCADENZA WHERE ID_SCADENZA = %1")
                            .arg(e.Get_ACCONTO().Get_ID())),
                  0);
    }
}

// The open rest of a split instalment keeps its cents, in both directions: the payment's list
// carries the instalments up to the covered part, the schedule then holds that part and the
// rest right after it, and its instalments still add up to its total.
TEST_F(BillSplit, TheOpenRestKeepsItsCents) {
    struct Case {
        long direction;
        const char* payment;
        std::initializer_list<const char*> instalments;
        const char* taken; // the payment's instalments, signed as its rows
        const char* rest;
        const char* stored;
    } cases[] = {
        {1, "120.40", {"100", "50"}, "100.00 20.40", "29.60", "1:100.00:0 2:20.40:0 3:29.60:0"},
        {-1, "120.40", {"100", "50"}, "-100.00 20.40", "29.60", "1:100.00:0 2:20.40:0 3:29.60:0"},
        {1, "0.49", {"100", "50"}, "0.49", "99.51", "1:0.49:0 2:99.51:0 3:50.00:0"},
        {-1, "0.49", {"100", "50"}, "0.49", "99.51", "1:0.49:0 2:99.51:0 3:50.00:0"},
        {1,
         "99.99",
         {"33.34", "33.33", "33.33"},
         "33.34 33.33 33.32",
         "0.01",
         "1:33.34:0 2:33.33:0 3:33.32:0 4:0.01:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + c.payment);
        sql("DELETE FROM SCADENZARIO");
        const CDomainScadenzario s = schedule(c.direction, c.instalments);
        CDomainEffetto e(&db());
        e.Set_F_ATTIVO(c.direction);
        e.Set_IMPORTO(dec(c.payment));
        e.Set_DATA_REGISTRAZIONE(giorno(2024, 5, 20));
        settle(e, s);
        e.OrdinaScadenze();
        e.CalcolaAcconto(true);
        QStringList taken;
        for (int i = 0; i < e.SCADENZE_GetSize(); ++i)
            taken << txt(e.SCADENZE_GetAt(i).Get_IMPORTO());
        EXPECT_EQ(taken.join(' '), c.taken);
        ASSERT_TRUE(e.HasACCONTO());
        EXPECT_EQ(txt(e.Get_ACCONTO().Get_IMPORTO()), c.rest);

        db().BeginTrans();
        ASSERT_TRUE(e.DB_Write_ACCONTO());
        db().CommitTrans();
        EXPECT_EQ(stored(s.Get_ID()), c.stored);
        EXPECT_EQ(txt(e.Get_ACCONTO().Get_IMPORTO()), c.rest) << "as stored";
        CDomainScadenzario after(&db());
        after.Set_ID(s.Get_ID());
        ASSERT_TRUE(after.DB_Load());
        Decimal sum(0);
        for (int i = 0; i < after.SCADENZE_GetSize(); ++i)
            sum += after.SCADENZE_GetAt(i).Get_IMPORTO();
        EXPECT_EQ(txt(sum), txt(after.Get_IMPORTO_TOTALE()))
            << "the instalments add up to the schedule's total";
    }
}

// A copy, or an assignment over an object made without a connection, keeps the instalment's
// precision: the amount it rounds next keeps its cents.
TEST_F(BillSplit, CopiesKeepThePrecision) {
    CDomainScadenza source(&db());
    CDomainScadenza assigned;
    assigned = source;
    assigned.Set_IMPORTO(dec("29.60"));
    EXPECT_EQ(txt(assigned.Get_IMPORTO()), "29.60");
    CDomainEffetto payment(&db());
    CDomainEffetto copy(payment);
    CDomainEffetto other;
    other = payment;
    for (CDomainEffetto* e : {&copy, &other}) {
        e->Set_F_ATTIVO(1);
        e->Set_IMPORTO(dec("0.49"));
        CDomainScadenza d(&db());
        d.Set_IMPORTO(dec("100"));
        e->SCADENZE_Add(d);
        e->CalcolaAcconto(true);
        ASSERT_TRUE(e->HasACCONTO());
        EXPECT_EQ(txt(e->Get_ACCONTO().Get_IMPORTO()), "99.51");
    }
}

// Without the flag, or with a payment that covers everything, the list stays whole.
TEST_F(BillSplit, NoSplit) {
    const CDomainScadenzario s = schedule(1, {"100", "50"});
    for (auto [flag, amount] : {std::pair{false, "120"}, std::pair{true, "150"}, std::pair{true, "200"}}) {
        CDomainEffetto e(&db());
        e.Set_F_ATTIVO(1);
        e.Set_IMPORTO(dec(amount));
        settle(e, s);
        e.CalcolaAcconto(flag);
        EXPECT_FALSE(e.HasACCONTO()) << amount;
        ASSERT_EQ(e.SCADENZE_GetSize(), 2);
        EXPECT_EQ(txt(e.SCADENZE_GetAt(1).Get_IMPORTO()), "50.00");
        EXPECT_TRUE(e.DB_Write_ACCONTO());
    }
    EXPECT_EQ(stored(s.Get_ID()), "1:100.00:0 2:50.00:0");
}

} // namespace bill_split_test
