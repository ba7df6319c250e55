// The payment processes: a payment stored with its links, down-payment split, closing or
// reopening of its instalments and cash-journal entry in one write, and nothing of it when
// any step fails.
#include "PaymentFixture.h"
#include "warehouse/payments/bills/CProcessEliminaEffetto.h"
#include "warehouse/payments/bills/CProcessGestisciScadenzeDaInserimentoEffetto.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include "warehouse/payments/bills/CProcessModificaEffetto.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoInserito.h"

namespace payment_processes_test {

class PaymentProcesses : public PaymentFixture {
protected:
    // Stores a payment of the amount settling the instalments as the insert process does after
    // the dialog's OK (ordered, split when asked).
    long insert(const char* amount, const QList<CDomainScadenza>& settled, bool split = false,
                long direction = 1, bool expectOk = true) {
        CProcessInserisciEffetto p(nullptr, &db());
        prepare(p.m_effetto, amount, direction);
        for (CDomainScadenza s : settled)
            p.m_effetto.SCADENZE_Add(s);
        p.m_effetto.OrdinaScadenze();
        p.m_effetto.CalcolaAcconto(split);
        p.m_effetto.SCADENZE_Set(CDomainListaScadenze(p.m_effetto.SCADENZE_Get()));
        EXPECT_EQ(p.Registra(), expectOk);
        return p.m_effetto.Get_ID();
    }
    CDomainEffetto loaded(long id) {
        CDomainEffetto e(&db());
        e.Set_ID(id);
        EXPECT_TRUE(e.DB_Load());
        return e;
    }
    QStringList journal() {
        return rows("SELECT DESCRIZIONE, IMPORTO, F_ATTIVO, ID_TIPO_PAGAMENTO, ID_SOGGETTO, ID_SOCIETA, ID_CONTO, "
                    "NOTA, ANNO, CAST(DATA AS DATE), ID_EFFETTO FROM VOCE_GIORNALE_CASSA ORDER BY ID");
    }
};

// One schedule settled whole is closed, one settled in part stays open; a vanished instalment
// is skipped; the entry tells every instalment with its sign and number.
TEST_F(PaymentProcesses, InsertClosesAndWritesTheEntry) {
    const long a = schedule(1, {"100", "50"}, "Fattura A");
    const long b = schedule(1, {"30", "40"}, "Fattura B");
    const long c = schedule(-1, {"10"}, "Nota C");
    const QList<CDomainScadenza> settled =
        instalments(a) + QList<CDomainScadenza>{instalments(b)[0]} + instalments(c);
    const long id = insert("210", settled);
    ASSERT_GT(id, 0);
    EXPECT_EQ(state(a), "1 1|100|1 2|50|1");
    EXPECT_EQ(state(b), "0 1|30|1 2|40|0");
    EXPECT_EQ(state(c), "1 1|10|1");
    EXPECT_EQ(rows("SELECT ID_TIPO_PAGAMENTO, CAST(DATA_PAGAMENTO AS DATE), NOTA FROM SCADENZA WHERE ID = ?",
                   {qlonglong(a * 100 + 1)}),
              QStringList{"2|2026-03-21|\r\nsaldo"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EFFETTO_SCADENZA WHERE ID_EFFETTO = %1").arg(id)), 4);
    const QStringList j = journal();
    ASSERT_EQ(j.size(), 1);
    EXPECT_EQ(j[0], QStringLiteral("Nota C [sc. 10/04/2026 € -10,00]  (1/1)\r\n"
                                   "Fattura A [sc. 10/04/2026 € 100,00]  (1/2)\r\n"
                                   "Fattura B [sc. 10/04/2026 € 30,00]  (1/2)\r\n"
                                   "Fattura A [sc. 10/05/2026 € 50,00]  (2/2)\r\n"
                                   "|210.00|1|2|6|1|1|saldo|2026|2026-03-21|%1")
                        .arg(id));
}

// An instalment removed meanwhile is skipped by the closing; its schedule's others count.
TEST_F(PaymentProcesses, AVanishedInstalmentIsSkipped) {
    const long a = schedule(1, {"100", "50"});
    CDomainEffetto e(&db());
    prepare(e, "150");
    for (CDomainScadenza s : instalments(a))
        e.SCADENZE_Add(s);
    sql(QStringLiteral("DELETE FROM SCADENZA WHERE ID = %1").arg(a * 100 + 2));
    CProcessGestisciScadenzeDaInserimentoEffetto p(nullptr, &db(), &e);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(state(a), "1 1|100|1");
}

// Without the flags nothing but the payment and its links; a payment without instalments
// gets the default description.
TEST_F(PaymentProcesses, FlagsOffAndTheDefaultDescription) {
    const long a = schedule(1, {"100"});
    CProcessInserisciEffetto p(nullptr, &db());
    prepare(p.m_effetto, "100");
    p.m_effetto.Set_F_CHIUDI_SCADENZE(0);
    p.m_effetto.Set_F_REG_GIORNALE_CASSA(0);
    p.m_effetto.SCADENZE_Set(CDomainListaScadenze(&db()));
    for (CDomainScadenza s : instalments(a))
        p.m_effetto.SCADENZE_Add(s);
    ASSERT_TRUE(p.Registra());
    EXPECT_EQ(state(a), "0 1|100|0");
    EXPECT_TRUE(journal().isEmpty());

    CDomainEffetto e(&db());
    prepare(e, "5");
    CProcessGeneraVoceGiornaleCassaDaEffettoInserito voce(nullptr, &db(), &e);
    voce.m_strDescrizioneDefault = "Corrispettivo";
    e.Set_ID(p.m_effetto.Get_ID());
    ASSERT_TRUE(voce.Run());
    EXPECT_TRUE(journal().value(0).startsWith("Corrispettivo|5.00|")) << journal().value(0).toStdString();
}

// The split is written with the payment: 100 closed, 20 closed with its down-payment note,
// 30.00 open right after, the third instalment untouched and the schedule counted again.
TEST_F(PaymentProcesses, InsertWritesTheSplit) {
    const long a = schedule(1, {"100", "50", "70"});
    const long id = insert("120", instalments(a), true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(state(a), "0 1|100.00|1 2|20.00|1 3|30.00|0 4|70.00|0");
    EXPECT_EQ(rows("SELECT NUMERO_SCADENZE FROM SCADENZARIO WHERE ID = ?", {qlonglong(a)}), QStringList{"4"});
    EXPECT_EQ(rows("SELECT NOTA FROM SCADENZA WHERE ID_SCADENZARIO = ? AND NUMERO = 2", {qlonglong(a)}),
              QStringList{"ACCONTO su € 50,00\r\n\r\nsaldo"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EFFETTO_SCADENZA WHERE ID_EFFETTO = %1").arg(id)), 2);
    EXPECT_TRUE(journal().value(0).contains("€ 20,00]  (2/4)")) << journal().value(0).toStdString();
}

// A failure in the closing or in the cash entry takes everything back: no payment, no link,
// no split, instalments as they were; the user reads the engine's text.
TEST_F(PaymentProcesses, AFailingStepLeavesNothing) {
    struct Case {
        const char* step;
        const char* trigger;
    } cases[] = {
        {"closing", "CREATE TRIGGER T_GUASTO FOR SCADENZARIO BEFORE UPDATE AS BEGIN EXCEPTION E_GUASTO; END"},
        {"cash entry", "CREATE TRIGGER T_GUASTO FOR VOCE_GIORNALE_CASSA BEFORE INSERT AS BEGIN EXCEPTION E_GUASTO; END"},
    };
    sql("CREATE EXCEPTION E_GUASTO 'Guasto di prova'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        sql("DELETE FROM SCADENZARIO");
        sql(c.trigger);
        const long a = schedule(1, {"100", "50", "70"});
        m_boxes.Clear();
        insert("120", instalments(a), true, 1, false);
        EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_SCADENZA"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA"), 0);
        EXPECT_EQ(state(a), "0 1|100|0 2|50|0 3|70|0");
        EXPECT_EQ(rows("SELECT NUMERO_SCADENZE FROM SCADENZARIO WHERE ID = ?", {qlonglong(a)}), QStringList{"3"});
        QStringList texts;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            texts << r.text;
        EXPECT_TRUE(texts.join('|').contains("Guasto di prova")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.join('|').contains("Il pagamento non è stato registrato")) << texts.join('|').toStdString();
        sql("DROP TRIGGER T_GUASTO");
    }
}

// Deleting: with the closing flag off the user is asked; No keeps the instalments closed, Yes
// reopens them; the cash entry goes with the payment.
TEST_F(PaymentProcesses, DeleteAsksAndReopens) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        sql("DELETE FROM EFFETTO");
        sql("DELETE FROM SCADENZARIO");
        const long a = schedule(1, {"100"});
        const long id = insert("100", instalments(a));
        sql(QStringLiteral("UPDATE EFFETTO SET F_CHIUDI_SCADENZE = 0 WHERE ID = %1").arg(id));
        ASSERT_EQ(state(a), "1 1|100|1");
        CProcessEliminaEffetto p(nullptr, &db());
        p.m_effetto.Set_ID(id);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        m_boxes.Answer(answer);
        ASSERT_TRUE(p.Run());
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.Requests()[0].text,
                  "Eliminare il pagamento \"Bonifico\" del 20/03/2026 di € 100,00\nemesso da: Rossi Spa?");
        EXPECT_EQ(m_boxes.Requests()[1].text, "ATTENZIONE\n\nRiaprire tutte le scadenze associate al pagamento?");
        EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA"), 0);
        EXPECT_EQ(state(a), answer == IDYES ? "0 1|100|0" : "1 1|100|1");
    }
}

// Modifying: an instalment kept ends closed, a dropped one open; the flag turned off only
// reopens, turned on only closes; the cash entry replaced, removed, added.
TEST_F(PaymentProcesses, ModifyReopensTheOldAndClosesTheNew) {
    struct Case {
        const char* what;
        long closeBefore, closeAfter, journalBefore, journalAfter;
        const char* state;
        int entries;
    } cases[] = {
        {"both on", 1, 1, 1, 1, "0 1|100|1 2|50|0", 1},
        {"closing turned off", 1, 0, 1, 0, "0 1|100|0 2|50|0", 0},
        {"closing turned on", 0, 1, 0, 1, "0 1|100|1 2|50|0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM EFFETTO");
        sql("DELETE FROM SCADENZARIO");
        const long a = schedule(1, {"100", "50"});
        CProcessInserisciEffetto ins(nullptr, &db());
        prepare(ins.m_effetto, "150");
        ins.m_effetto.Set_F_CHIUDI_SCADENZE(c.closeBefore);
        ins.m_effetto.Set_F_REG_GIORNALE_CASSA(c.journalBefore);
        for (CDomainScadenza s : instalments(a))
            ins.m_effetto.SCADENZE_Add(s);
        ASSERT_TRUE(ins.Registra());
        CProcessModificaEffetto p(nullptr, &db());
        p.m_effetto = loaded(ins.m_effetto.Get_ID());
        const CDomainEffetto before = p.m_effetto;
        CDomainListaScadenze kept(&db());
        kept.Add(instalments(a)[0]);
        p.m_effetto.SCADENZE_Set(kept);
        p.m_effetto.Set_IMPORTO(Decimal(100));
        p.m_effetto.Set_F_CHIUDI_SCADENZE(c.closeAfter);
        p.m_effetto.Set_F_REG_GIORNALE_CASSA(c.journalAfter);
        ASSERT_TRUE(p.Registra(before));
        EXPECT_EQ(state(a), c.state);
        const QStringList j = journal();
        ASSERT_EQ(j.size(), c.entries);
        if (c.entries) {
            EXPECT_TRUE(j[0].contains("|100.00|")) << j[0].toStdString();
        }
    }
}

// A description longer than the column is cut after a whole line and ends with "…"; the
// widened note column takes 2,000 characters.
TEST_F(PaymentProcesses, LongTextsFit) {
    const long a = schedule(1, QStringList(60, "1"), QString(30, 'D'));
    CDomainEffetto e(&db());
    prepare(e, "60");
    for (CDomainScadenza s : instalments(a))
        e.SCADENZE_Add(s);
    const QString d = CProcessGeneraVoceGiornaleCassaDaEffettoInserito::Descrizione(e, {});
    EXPECT_LE(d.size(), 2000);
    EXPECT_TRUE(d.endsWith("\r\n…")) << d.right(20).toStdString();
    EXPECT_GT(d.size(), 1900);
    CProcessInserisciEffetto p(nullptr, &db());
    p.m_effetto = e;
    p.m_effetto.Set_NOTE(QString(2000, 'n'));
    ASSERT_TRUE(p.Registra());
    EXPECT_EQ(rows("SELECT CHAR_LENGTH(NOTA), CHAR_LENGTH(DESCRIZIONE) FROM VOCE_GIORNALE_CASSA"),
              QStringList{QStringLiteral("2000|%1").arg(d.size())});
}

} // namespace payment_processes_test
