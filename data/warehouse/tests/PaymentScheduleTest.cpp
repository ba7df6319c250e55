// Payment schedules: instalment generation (dates, end of month, weekdays, different months,
// amounts and remainder), loading and saving with due dates and documents; due-date lists.
#include "DocumentFixture.h"
#include "data/warehouse/CDomainScadenzario.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// One row of a payment formula: days from the movement date, share in percent and end-of-month
// mode. In the cases below mode 0 keeps the day, 1 goes to the end of the month and moves back
// from a closed weekday, and 2 does the same but moves forward. The share is text because it is
// stored as text.
struct Row {
    long giorni;
    const char* percentuale;
    long fineMese;
    long tipo = -1; // no payment type
};

// The protected calendar helpers.
struct Calendar : CDomainScadenzario {
    using CDomainScadenzario::FitScadenzaInWeek;
    using CDomainScadenzario::GetLastDayOfTheMonth;
};

// A date that is null or invalid becomes a dash, so a missing date shows up in a comparison
// instead of being formatted.
QString day(const COleDateTime& d) {
    return d.GetStatus() == COleDateTime::valid ? d.Format(QStringLiteral("%d/%m/%Y")) : QStringLiteral("-");
}

COleDateTime scheduleDate(int y, int m, int d) {
    return COleDateTime(y, m, d, 0, 0, 0);
}

class PaymentSchedule : public DocumentFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the statements below need its database.
        DocumentFixture::SetUp();
        // Types 1 to 3 are the ones the tests refer to, while 999 stands for a missing type.
        // MATCHING (ID) makes the statement replace a type that already has the key.
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bonifico') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, 'Ri.Ba.') MATCHING (ID)");
    }
    // Stores a formula with its rows and returns its key. The key comes from a counter in the
    // fixture, so a test can create several formulas in a loop without a clash.
    long formula(const QList<Row>& rows, const QString& description = QStringLiteral("Formula")) {
        const long id = ++m_formula;
        db().ExecuteSQL("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (?, ?)", {qlonglong(id), description});
        // A row whose type is not positive is stored with a NULL payment type, not with -1.
        for (const Row& r : rows)
            db().ExecuteSQL("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, "
                            "F_FINE_MESE, ID_TIPO_PAGAMENTO) VALUES (?, ?, ?, ?, ?)",
                            {qlonglong(r.giorni), QString::fromLatin1(r.percentuale), qlonglong(id),
                             qlonglong(r.fineMese), r.tipo > 0 ? QVariant(qlonglong(r.tipo)) : QVariant()});
        return id;
    }
    // Builds a schedule in memory only; nothing is stored until a test calls DB_AddNew.
    CDomainScadenzario schedule(const COleDateTime& when, const char* total) {
        CDomainScadenzario s(&db());
        s.Set_DATA_MOVIMENTO(when);
        s.Set_IMPORTO_IMPONIBILE(dec(total));
        s.Set_DESCRIZIONE(QStringLiteral("Fattura 1"));
        s.Set_ID_SOGGETTO(kCliente);
        return s;
    }
    // Renders each instalment as date, amount and number in list order, so one comparison covers
    // content, order and numbering.
    static QStringList instalments(const CDomainScadenzario& s) {
        QStringList out;
        for (int i = 0; i < s.SCADENZE_GetSize(); ++i) {
            const CDomainScadenza d = s.SCADENZE_GetAt(i);
            out << QStringLiteral("%1 %2 %3").arg(day(d.Get_DATA_SCADENZA()), txt(d.Get_IMPORTO())).arg(d.Get_NUMERO());
        }
        return out;
    }
    // The registration date is fixed at 1 March 2007 whatever the due date.
    CDomainScadenza due(const COleDateTime& when, const char* amount, long number = 1) {
        CDomainScadenza d(&db());
        d.Set_DATA_SCADENZA(when);
        d.Set_DATA_REGISTRAZIONE(scheduleDate(2007, 3, 1));
        d.Set_IMPORTO(dec(amount));
        d.Set_NUMERO(number);
        return d;
    }
    // A saved schedule with due dates of the given days of April 2007.
    long saved(const QList<int>& days) {
        // The total is 300.00 for any number of days, with 100.00 for each due date; saved({10})
        // thus leaves 200.00 of the schedule uncovered.
        CDomainScadenzario s = schedule(scheduleDate(2007, 3, 1), "300.00");
        for (int d : days) {
            CDomainScadenza x = due(scheduleDate(2007, 4, d), "100.00");
            s.SCADENZE_Add(x);
        }
        s.SetTransController(true);
        // A non-fatal check, as in loaded below: the fatal ASSERT forms of GoogleTest work only in
        // functions that return void.
        EXPECT_TRUE(s.DB_AddNew());
        return s.Get_ID();
    }
    // Loads into a new object, so what a test then reads comes from the database and not from the
    // object that was saved.
    CDomainScadenzario loaded(long id) {
        CDomainScadenzario s(&db());
        s.Set_ID(id);
        EXPECT_TRUE(s.DB_Load());
        return s;
    }
    long m_formula = 0;
};

TEST_F(PaymentSchedule, WorkedExamplesOfTheGeneration) {
    struct Case {
        const char* name;
        COleDateTime when;
        const char* total;
        QList<Row> rows;
        // When set, an instalment that would fall in the month of the one before goes to the first
        // of the next month, and the weekday fit follows. From 5 March, 15 days later is 20 March,
        // which becomes Sunday 1 April and then Monday 2 April. From December the year advances
        // too.
        bool differentMonths;
        QStringList expected;
    };
    // In the first case 10 January plus 60 days is 11 March; the month ends on Saturday the 31st,
    // which moves back to Friday the 30th. Three shares of 333.30 make 999.90, and the missing
    // 0.10 goes on the first. With shares of 60 and 60 percent the remainder is -20.00, so the
    // first drops from 60.00 to 40.00.
    const Case cases[] = {
        {"end of month back, remainder on the first", COleDateTime(2007, 1, 10, 9, 30, 0), "1000.00",
         {{30, "33.33", 1}, {60, "33.33", 1}, {90, "33.33", 1}}, false,
         {"28/02/2007 333.40 1", "30/03/2007 333.30 2", "30/04/2007 333.30 3"}},
        {"different months", scheduleDate(2007, 3, 5), "100.00", {{0, "50", 0}, {15, "50", 0}}, true,
         {"05/03/2007 50.00 1", "02/04/2007 50.00 2"}},
        {"shares over 100 percent", scheduleDate(2007, 3, 5), "100.00", {{30, "60", 0}, {60, "60", 0}}, false,
         {"04/04/2007 40.00 1", "04/05/2007 60.00 2"}},
        {"November into December", scheduleDate(2007, 11, 20), "10.00", {{0, "50", 0}, {3, "50", 0}}, true,
         {"20/11/2007 5.00 1", "03/12/2007 5.00 2"}},
        {"December into January", scheduleDate(2007, 12, 10), "10.00", {{0, "50", 0}, {5, "50", 0}}, true,
         {"10/12/2007 5.00 1", "01/01/2008 5.00 2"}},
        {"end of month on a Saturday, back", scheduleDate(2007, 3, 10), "10.00", {{0, "100", 1}}, false,
         {"30/03/2007 10.00 1"}},
        {"end of month on a Saturday, forward", scheduleDate(2007, 3, 10), "10.00", {{0, "100", 2}}, false,
         {"02/04/2007 10.00 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDomainScadenzario s = schedule(c.when, c.total);
        // The window 0 to 4 is Monday to Friday, as weekdays count from 0 for Monday.
        ASSERT_TRUE(s.GeneraScadenze(formula(c.rows), 0, 4, c.differentMonths));
        EXPECT_EQ(instalments(s), c.expected);
        EXPECT_EQ(s.Get_NUMERO_SCADENZE(), c.expected.size());
    }
}

TEST_F(PaymentSchedule, TheEndOfFebruaryIsTheCalendars) {
    // The century years matter here: 1900 and 2100 divide by 100 but not by 400 and have 28 days,
    // while 2000 has 29.
    struct Case {
        int year;
        int last;
    } const cases[] = {{2008, 29}, {2007, 28}, {1900, 28}, {2000, 29}, {2100, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Calendar::GetLastDayOfTheMonth(2, c.year), c.last);
        CDomainScadenzario s = schedule(scheduleDate(c.year, 2, 1), "10.00");
        // The window 0 to 6 takes in the whole week, so no weekday shift can hide the end of the
        // month, and the day read back is the one the calendar helper gave.
        ASSERT_TRUE(s.GeneraScadenze(formula({{0, "100", 1}}), 0, 6, false));
        EXPECT_EQ(s.SCADENZE_GetAt(0).Get_DATA_SCADENZA().GetDay(), c.last);
    }
    EXPECT_EQ(Calendar::GetLastDayOfTheMonth(4, 2007), 30);
    EXPECT_EQ(Calendar::GetLastDayOfTheMonth(12, 2007), 31);
    // A month outside 1 to 12 does not throw; for 13 the answer is 31.
    EXPECT_EQ(Calendar::GetLastDayOfTheMonth(13, 2007), 31);
}

TEST_F(PaymentSchedule, TheWeekdayFitKeepsTheTimeAndNeverLoops) {
    COleDateTime saturday(2007, 3, 31, 15, 20, 0);
    // The last argument gives the direction: true moves back, from Saturday to Friday, and false
    // moves forward, from Sunday to Monday. The hour must stay as it was.
    Calendar::FitScadenzaInWeek(saturday, 0, 4, true);
    EXPECT_EQ(saturday.Format(), QStringLiteral("30/03/2007 15:20:00"));
    COleDateTime sunday(2007, 4, 1, 0, 0, 0);
    Calendar::FitScadenzaInWeek(sunday, 0, 4, false);
    EXPECT_EQ(day(sunday), QStringLiteral("02/04/2007"));
    // The first window is the full week, so there is nothing to move. The others are no usable
    // window, being negative, reversed or past 6, and there the date must stay as it is instead of
    // being searched for without end.
    for (auto window : {std::pair{0, 6}, std::pair{-1, 4}, std::pair{4, 2}, std::pair{0, 7}, std::pair{7, 9}}) {
        COleDateTime d = scheduleDate(2007, 3, 31);
        Calendar::FitScadenzaInWeek(d, window.first, window.second, false);
        EXPECT_EQ(day(d), QStringLiteral("31/03/2007")) << window.first << ".." << window.second;
    }
    COleDateTime invalid = scheduleDate(2007, 3, 31);
    invalid.SetStatus(COleDateTime::invalid);
    // The window is a proper one, Saturday alone, so it is the date's status that is at stake
    // here: it must remain invalid.
    Calendar::FitScadenzaInWeek(invalid, 5, 5, false);
    EXPECT_EQ(invalid.GetStatus(), COleDateTime::invalid);
}

TEST_F(PaymentSchedule, ABadWindowOrDateIsRefusedAndAppendsNothing) {
    const long f = formula({{30, "100", 0}});
    for (auto window : {std::pair{-1, 4}, std::pair{4, 2}, std::pair{0, 7}}) {
        CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "100.00");
        // Cleared in each round, so that the count of one below belongs to this call alone.
        m_messages.Clear();
        EXPECT_FALSE(s.GeneraScadenze(f, window.first, window.second, false));
        EXPECT_EQ(s.SCADENZE_GetSize(), 0);
        EXPECT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().startsWith(QStringLiteral("ATTENZIONE\n")));
    }
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "100.00");
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // Formula and window are good here, which leaves the movement date as the only ground for the
    // refusal.
    s.Set_DATA_MOVIMENTO(bad);
    EXPECT_FALSE(s.GeneraScadenze(f, 0, 4, false));
    EXPECT_EQ(s.SCADENZE_GetSize(), 0);
}

TEST_F(PaymentSchedule, AMissingFormulaIsRefused) {
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "100.00");
    // This test stores no formula, and the fixture's counter starts from 1, so key 999 finds
    // nothing.
    EXPECT_FALSE(s.GeneraScadenze(999, 0, 4, false));
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("ATTENZIONE\nLa formula di pagamento fornita è inesistente."));
    EXPECT_EQ(s.SCADENZE_GetSize(), 0);
}

TEST_F(PaymentSchedule, GenerationAppendsAfterTheDueDatesThereAre) {
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "100.00");
    // Three due dates of 10.00 leave 70.00 of the 100.00 for the generations below to share out.
    for (int i = 1; i <= 3; ++i) {
        CDomainScadenza d = due(scheduleDate(2007, 3, 10 + i), "10.00", i);
        s.SCADENZE_Add(d);
    }
    // No rows: nothing appended, the count follows the list.
    s.Set_NUMERO_SCADENZE(0);
    // A formula without rows is a success, not a refusal. The count had been set to 0 and must
    // come back as 3, so it is taken from the list even when nothing is appended.
    EXPECT_TRUE(s.GeneraScadenze(formula({}), 0, 4, false));
    EXPECT_EQ(s.Get_NUMERO_SCADENZE(), 3);
    // The 70.00 left split in three: numbers from 4, the remainder on the fourth.
    ASSERT_TRUE(s.GeneraScadenze(formula({{30, "33.33", 0}, {60, "33.33", 0}, {90, "33.33", 0}}), 0, 6, false));
    EXPECT_EQ(instalments(s), (QStringList{"11/03/2007 10.00 1", "12/03/2007 10.00 2", "13/03/2007 10.00 3",
                                           "04/04/2007 23.34 4", "04/05/2007 23.33 5", "03/06/2007 23.33 6"}));
    // Covered: instalments of 0 and no remainder.
    ASSERT_TRUE(s.GeneraScadenze(formula({{10, "50", 0}, {20, "50", 0}}), 0, 6, false));
    EXPECT_EQ(txt(s.SCADENZE_GetAt(6).Get_IMPORTO()), QStringLiteral("0.00"));
    EXPECT_EQ(txt(s.SCADENZE_GetAt(7).Get_IMPORTO()), QStringLiteral("0.00"));
    EXPECT_EQ(s.Get_NUMERO_SCADENZE(), 8);
}

TEST_F(PaymentSchedule, AnInstalmentCopiesTheScheduleAndTheRowsPaymentType) {
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "90.00");
    s.Set_F_ATTIVO(-1);
    s.Set_SOGGETTO(QStringLiteral("Rossi Spa"));
    ASSERT_TRUE(s.GeneraScadenze(formula({{0, "30", 0, 2}, {30, "30", 0}, {60, "40", 0, 1}}, "30-60 gg"), 0, 6, false));
    // The second row has no payment type and yet 2 is expected: it takes over the type of the row
    // before it. The description checked after the loop follows the same rule.
    const long types[] = {2, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const CDomainScadenza d = s.SCADENZE_GetAt(i);
        EXPECT_EQ(d.Get_ID_TIPO_PAGAMENTO(), types[i]);
        // The note is a fixed sentence, a line break and the description of the formula.
        EXPECT_EQ(d.Get_NOTA(), QStringLiteral("generata con condizioni di pagamento:\r\n30-60 gg"));
        EXPECT_EQ(d.Get_F_ATTIVA(), -1);
        EXPECT_EQ(d.Get_ID_SOGGETTO(), kCliente);
        EXPECT_EQ(d.Get_SOGGETTO(), QStringLiteral("Rossi Spa"));
        EXPECT_EQ(d.Get_DESCRIZIONE_SCADENZARIO(), QStringLiteral("Fattura 1"));
        // The registration date of an instalment is the movement date of the schedule.
        EXPECT_EQ(day(d.Get_DATA_REGISTRAZIONE()), QStringLiteral("05/03/2007"));
        EXPECT_EQ(d.Get_F_EVASA(), 0);
        // A generated instalment has key 0 until the schedule is saved.
        EXPECT_EQ(d.Get_ID(), 0);
    }
    EXPECT_EQ(s.SCADENZE_GetAt(1).Get_DESCRIZIONE_TIPO_PAGAMENTO(), QStringLiteral("Bonifico"));
}

TEST_F(PaymentSchedule, SaveAndLoadWithDueDatesAndDocuments) {
    const long doc = warehouse_test::SaveDocument(db(), warehouse_test::Numbered(kFattura, 7));
    sql("INSERT INTO COLLABORATORE (ID, COGNOME) VALUES (4, 'Verdi')");
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "1000.00");
    // The third decimal must not reach the results: the total reads back as 1220.00 and splits
    // into two instalments of 610.00.
    s.Set_IMPORTO_IVA(dec("220.004"));
    s.Set_ID_FORMULA_PAGAMENTO(formula({{30, "50", 0}, {60, "50", 0}}));
    s.Set_ID_COLLABORATORE(4);
    s.Set_NOTA(QStringLiteral("nota"));
    ASSERT_TRUE(s.GeneraScadenze(s.Get_ID_FORMULA_PAGAMENTO(), 0, 4, false));
    ASSERT_GE(s.DOCUMENTI_Add(doc, 1), 0);
    // A document already in the list is refused with -1. The flag of the first call stands, which
    // is why 1 is expected after the load.
    EXPECT_EQ(s.DOCUMENTI_Add(doc, 0), -1);
    // The save must not trust this figure: it stores the number of due dates actually in the list,
    // 2.
    s.Set_NUMERO_SCADENZE(99);
    s.SetTransController(true);
    ASSERT_TRUE(s.DB_AddNew());
    ASSERT_GT(s.Get_ID(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT NUMERO_SCADENZE FROM SCADENZARIO WHERE ID = %1").arg(s.Get_ID())), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = %1").arg(s.Get_ID())), 2);

    const CDomainScadenzario l = loaded(s.Get_ID());
    // Total, subject name, formula description and company name were not set on the saved object,
    // so the load has to work them out or look them up.
    EXPECT_EQ(txt(l.Get_IMPORTO_TOTALE()), QStringLiteral("1220.00"));
    EXPECT_EQ(l.Get_SOGGETTO(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(l.Get_DESCRIZIONE_FORMULA_PAGAMENTO(), QStringLiteral("Formula"));
    EXPECT_EQ(l.Get_SOC_ID(), m_company);
    EXPECT_EQ(l.Get_SOC_NOME(), QStringLiteral("Negozio"));
    EXPECT_EQ(l.Get_ID_COLLABORATORE(), 4);
    // The year was not set either; it matches that of the movement date.
    EXPECT_EQ(l.Get_ANNO(), 2007);
    EXPECT_EQ(l.Get_NUMERO_SCADENZE(), 2);
    EXPECT_EQ(instalments(l), (QStringList{"04/04/2007 610.00 1", "04/05/2007 610.00 2"}));
    ASSERT_EQ(l.DOCUMENTI_GetSize(), 1);
    EXPECT_EQ(l.DOCUMENTI_GetAt(0).Get_ID(), doc);
    EXPECT_EQ(l.DOCUMENTI_GetAt(0).Get_F_RIPORTA_IN_DOCUMENTO(), 1);
    // The residual is what the instalments leave open: 1220.00 less twice 610.00.
    EXPECT_TRUE(l.Get_IMPORTO_RESIDUO().IsZero());

    // Edited: the documents rewritten, not doubled.
    CDomainScadenzario e = loaded(s.Get_ID());
    e.SetTransController(true);
    // Nothing was changed before this edit, so the counts of links and due dates must be the same
    // as after the first save.
    ASSERT_TRUE(e.DB_Edit());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZARIO_DOCUMENTO WHERE ID_SCADENZARIO = %1").arg(s.Get_ID())), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = %1").arg(s.Get_ID())), 2);

    CDomainScadenzario missing(&db());
    // A key beyond the one just stored, so the load finds no row and must say so by returning
    // false.
    missing.Set_ID(s.Get_ID() + 100);
    EXPECT_FALSE(missing.DB_Load());
}

TEST_F(PaymentSchedule, KeysOfZeroAreStoredNull) {
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "10.00");
    // The schedule helper fills in a subject, so the zero has to be set explicitly here.
    s.Set_ID_SOGGETTO(0);
    s.Set_ID_FORMULA_PAGAMENTO(0);
    s.Set_ID_COLLABORATORE(0);
    s.SetTransController(true);
    ASSERT_TRUE(s.DB_AddNew());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZARIO WHERE ID = %1 AND ID_SOGGETTO IS NULL AND "
                                   "ID_FORMULA_PAGAMENTO IS NULL AND ID_COLLABORATORE IS NULL")
                        .arg(s.Get_ID())),
              1);
    const CDomainScadenzario l = loaded(s.Get_ID());
    // The round trip is not symmetrical: 0 goes in, NULL is stored and -1 comes back. Code that
    // tests for a missing key has to accept both 0 and -1.
    EXPECT_EQ(l.Get_ID_SOGGETTO(), -1);
    EXPECT_EQ(l.Get_ID_FORMULA_PAGAMENTO(), -1);
    EXPECT_EQ(l.Get_ID_COLLABORATORE(), -1);
    EXPECT_TRUE(l.Get_SOGGETTO().isEmpty());
}

// The last instalment failing takes the header and the first instalment back with it, whether
// the schedule controls the transaction or not (the default).
TEST_F(PaymentSchedule, AFailedDueDateStepRollsEverythingBack) {
    // The pass without control comes first and goes on to mend and edit the schedule, so it has to
    // leave both tables empty for the pass that follows.
    for (bool controller : {false, true}) {
        SCOPED_TRACE(controller);
        CDomainScadenzario s = schedule(scheduleDate(2007, 3, 5), "10.00");
        CDomainScadenza good = due(scheduleDate(2007, 4, 1), "5.00");
        CDomainScadenza bad = due(scheduleDate(2007, 5, 1), "5.00");
        // The faulty due date is the later one, so the header and the good one are written before
        // the failure and there is something to take back.
        bad.Set_ID_TIPO_PAGAMENTO(999); // no such payment type
        s.SCADENZE_Add(good);
        s.SCADENZE_Add(bad);
        if (controller)
            s.SetTransController(true);
        EXPECT_FALSE(s.DB_AddNew());
        EXPECT_EQ(s.Get_ID(), -1);
        // The object is rolled back as well as the database: the schedule's key returns to -1 and
        // the first due date's to 0. Keys left behind would make the next attempt take the rows
        // for stored ones.
        EXPECT_EQ(s.SCADENZE_GetAt(0).Get_ID(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZARIO"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 0);
        EXPECT_FALSE(db().IsInTransaction());
        if (controller)
            continue;
        // Mended, the same object saves.
        s.SCADENZE_Get().ElementAt(1).Set_ID_TIPO_PAGAMENTO(2);
        EXPECT_TRUE(s.DB_AddNew());
        EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 2);
        // An edit whose new last instalment fails leaves the stored schedule as it was.
        CDomainScadenza worse = due(scheduleDate(2007, 6, 1), "5.00");
        worse.Set_ID_TIPO_PAGAMENTO(999);
        s.Set_DESCRIZIONE(QStringLiteral("cambiata"));
        s.SCADENZE_Add(worse);
        // The description was changed and a third due date added, so a partial edit would show
        // either in the stored description or in the number of due dates.
        EXPECT_FALSE(s.DB_Edit());
        EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZARIO WHERE DESCRIZIONE = 'Fattura 1'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 2);
        EXPECT_FALSE(db().IsInTransaction());
        // The next pass expects SCADENZA to be empty too, so this relies on the due dates going
        // away with their schedule.
        sql("DELETE FROM SCADENZARIO");
    }
}

TEST_F(PaymentSchedule, DeleteIsRefusedAndWritesNothing) {
    const long id = saved({10, 20});
    CDomainScadenzario s = loaded(id);
    // A changed field makes the check stricter: the refused delete must not save the object on its
    // way out either.
    s.Set_DESCRIZIONE(QStringLiteral("cambiata"));
    s.SetTransController(true);
    EXPECT_FALSE(s.DB_Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZARIO WHERE ID = %1 AND DESCRIZIONE = 'Fattura 1'").arg(id)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 2);
}

TEST_F(PaymentSchedule, TheSubjectGivesNameFormulaAndDirection) {
    // The formula expected below is this configured default; the test stores no formula with key
    // 77.
    setting("default/documento/formulapagamento", "77");
    sql("UPDATE AZIENDA SET F_TIPO_RAPPORTO = 2 WHERE ID = 8");
    CDomainScadenzario s(&db());
    s.Set_ID_SOGGETTO(kFornitore);
    s.Set_F_ATTIVO(1);
    ASSERT_TRUE(s.DB_Load_SOGGETTO(true, true));
    EXPECT_EQ(s.Get_SOGGETTO(), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(s.Get_ID_FORMULA_PAGAMENTO(), 77);
    // Set to 1 before the load and expected as -1 after it, so the direction comes from the
    // subject and replaces what the caller had chosen.
    EXPECT_EQ(s.Get_F_ATTIVO(), -1);
    // With no subject there is nothing to load, and the method reports it by returning false.
    s.Set_ID_SOGGETTO(-1);
    EXPECT_FALSE(s.DB_Load_SOGGETTO(true, true));
}

// Due-date lists.

TEST_F(PaymentSchedule, TheListSavesInDateOrderAndRenumbers) {
    CDomainScadenzario s = schedule(scheduleDate(2007, 3, 1), "40.00");
    // Added as undated, May, April with number 3, April with number 1. The save orders by due
    // date, then by the old number on equal dates, with a missing date last. Numbers are then
    // given again from 1, so the two April dates become 1 and 2, May 3 and the undated one 4.
    CDomainScadenza may = due(scheduleDate(2007, 5, 10), "10.00", 2);
    CDomainScadenza april3 = due(scheduleDate(2007, 4, 10), "10.00", 3);
    CDomainScadenza april1 = due(scheduleDate(2007, 4, 10), "10.00", 1);
    CDomainScadenza undated = due(scheduleDate(2007, 1, 1), "10.00", 0);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    undated.Set_DATA_SCADENZA(none);
    april1.Set_NOTA(QStringLiteral("uno"));
    april3.Set_NOTA(QStringLiteral("tre"));
    for (CDomainScadenza* d : {&undated, &may, &april3, &april1})
        s.SCADENZE_Add(*d);
    s.SetTransController(true);
    ASSERT_TRUE(s.DB_AddNew());
    QSqlQuery q(db().Connection());
    // Read straight from the table, so that the stored numbers are checked and not those of the
    // object in memory.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT NUMERO, NOTA, DATA_SCADENZA FROM SCADENZA WHERE ID_SCADENZARIO = %1 ORDER BY NUMERO").arg(s.Get_ID())));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toDate().toString("dd/MM"));
    // May and the undated one have no note, hence the two blanks in a row; the last entry ends in
    // a blank because its date is empty too.
    EXPECT_EQ(rows, (QStringList{"1 uno 10/04", "2 tre 10/04", "3  10/05", "4  "}));
    EXPECT_EQ(s.SCADENZE_GetAt(3).Get_NUMERO_SCADENZE_SCADENZARIO(), 4);
}

TEST_F(PaymentSchedule, EditingReconcilesTheStoredDueDates) {
    const long id = saved({10, 20, 30});
    const long bill = 5;
    sql(QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO) VALUES (%1, '1')").arg(bill));
    CDomainScadenzario s = loaded(id);
    ASSERT_EQ(s.SCADENZE_GetSize(), 3);
    const long removed = s.SCADENZE_GetAt(1).Get_ID();
    // The due date about to be removed is tied to a bill, so the edit has to clear this link as
    // well as the row.
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (%1, %2)").arg(bill).arg(removed));
    // One removed, one new: the new one gets a key and survives the clean-up.
    s.SCADENZE_Get().RemoveAt(1);
    CDomainScadenza added = due(scheduleDate(2007, 4, 25), "100.00");
    s.SCADENZE_Add(added);
    s.SetTransController(true);
    ASSERT_TRUE(s.DB_Edit());
    EXPECT_GT(s.SCADENZE_GetAt(2).Get_ID(), 0);
    // Three stored, one removed and one added makes three again; the two checks that follow show
    // that the removed row and its link are gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = %1").arg(id)), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID = %1").arg(removed)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_SCADENZA"), 0);
    // Numbering runs on over kept and new due dates together, so the last of the three is stored
    // as number 3.
    EXPECT_EQ(count(QStringLiteral("SELECT NUMERO FROM SCADENZA WHERE ID = %1").arg(s.SCADENZE_GetAt(2).Get_ID())), 3);
    // All removed: all go.
    CDomainScadenzario empty = loaded(id);
    // An empty list counts as an instruction: the edit deletes the stored due dates instead of
    // leaving them alone, and the header's count drops to 0.
    empty.SCADENZE_RemoveAll();
    empty.SetTransController(true);
    ASSERT_TRUE(empty.DB_Edit());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = %1").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT NUMERO_SCADENZE FROM SCADENZARIO WHERE ID = %1").arg(id)), 0);
}

TEST_F(PaymentSchedule, ADueDateReconcilesItsBillLinks) {
    for (int bill : {5, 7, 9})
        sql(QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO) VALUES (%1, '1')").arg(bill));
    const long id = saved({10});
    const long key = loaded(id).SCADENZE_GetAt(0).Get_ID();
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (5, %1)").arg(key));
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (9, %1)").arg(key));
    CDomainScadenza d(&db());
    d.Set_ID(key);
    ASSERT_TRUE(d.DB_Load());
    EXPECT_EQ(d.EFFETTI_GetSize(), 2);
    // An index past the end gives -1 here and does not throw, unlike SCADENZE_GetAt on a schedule.
    EXPECT_EQ(d.EFFETTI_GetAt(2), -1);
    d.EFFETTI_RemoveAll();
    // The stored links are 5 and 9 and the new list is 5 and 7, so one edit has to keep a link,
    // delete one and insert one.
    d.EFFETTI_Add(5);
    d.EFFETTI_Add(7);
    d.SetTransController(true);
    ASSERT_TRUE(d.DB_Edit());
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_EFFETTO FROM EFFETTO_SCADENZA WHERE ID_SCADENZA = %1 ORDER BY 1").arg(key)));
    QList<int> links;
    while (q.next())
        links << q.value(0).toInt();
    EXPECT_EQ(links, (QList<int>{5, 7}));
}

// A schedule's load reads its instalments' bill links at once: each instalment gets its own.
TEST_F(PaymentSchedule, AScheduleLoadsEachInstalmentsBillLinks) {
    for (int bill : {5, 7, 9})
        sql(QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO) VALUES (%1, '1')").arg(bill));
    // A second schedule whose due date is tied to bill 7 as well. Its link must not turn up among
    // those of the schedule under test.
    const long other = saved({10});
    const long id = saved({10, 20, 30});
    const CDomainScadenzario before = loaded(id);
    const long first = before.SCADENZE_GetAt(0).Get_ID();
    const long third = before.SCADENZE_GetAt(2).Get_ID();
    // The first due date gets two bills, the third gets one and the second none, so links handed
    // to the wrong neighbour would be noticed.
    for (const auto& [bill, key] : {std::pair{5, first}, {9, first}, {7, third}})
        sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (%1, %2)").arg(bill).arg(key));
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (7, %1)")
            .arg(loaded(other).SCADENZE_GetAt(0).Get_ID()));
    const CDomainScadenzario s = loaded(id);
    ASSERT_EQ(s.SCADENZE_GetSize(), 3);
    const QVector<long> primo = s.SCADENZE_GetAt(0).EFFETTI();
    QList<long> links(primo.begin(), primo.end());
    // Sorted before the comparison, because the order in which the links are loaded is not part of
    // what is checked.
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, QList<long>({5, 9}));
    EXPECT_EQ(s.SCADENZE_GetAt(1).EFFETTI_GetSize(), 0);
    EXPECT_EQ(s.SCADENZE_GetAt(2).EFFETTI(), QVector<long>({7}));
}

TEST_F(PaymentSchedule, NoPaymentTypeIsStoredNullAndReadMinusOne) {
    // Both values mean no payment type, and both must end up as NULL and read back as -1.
    for (long type : {0L, -1L}) {
        SCOPED_TRACE(type);
        CDomainScadenzario s = schedule(scheduleDate(2007, 3, 1), "10.00");
        CDomainScadenza d = due(scheduleDate(2007, 4, 1), "10.00");
        d.Set_ID_TIPO_PAGAMENTO(type);
        // This description belongs to no type and must not come back after the load, which finds
        // it only through the key.
        d.Set_DESCRIZIONE_TIPO_PAGAMENTO(QStringLiteral("vecchia"));
        s.SCADENZE_Add(d);
        s.SetTransController(true);
        ASSERT_TRUE(s.DB_AddNew());
        const CDomainScadenza l = loaded(s.Get_ID()).SCADENZE_GetAt(0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCADENZA WHERE ID = %1 AND ID_TIPO_PAGAMENTO IS NULL").arg(l.Get_ID())), 1);
        EXPECT_EQ(l.Get_ID_TIPO_PAGAMENTO(), -1);
        EXPECT_TRUE(l.Get_DESCRIZIONE_TIPO_PAGAMENTO().isEmpty());
    }
    // The total of an empty list is a plain zero, printed without decimals.
    EXPECT_EQ(txt(CDomainListaScadenze(&db()).Get_TOTALE_SCADENZE()), QStringLiteral("0"));
}

TEST_F(PaymentSchedule, DeletingADueDate) {
    sql("INSERT INTO EFFETTO (ID, IMPORTO) VALUES (5, '1')");
    const long id = saved({10});
    CDomainScadenza d = loaded(id).SCADENZE_GetAt(0);
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (5, %1)").arg(d.Get_ID()));
    d.SetTransController(true);
    ASSERT_TRUE(d.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCADENZA"), 0);
    // The link to the bill goes with the due date; the test removes no link itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO_SCADENZA"), 0);
    m_messages.Clear();
    // The object still holds the key of the deleted row. The second delete finds no row, warns and
    // returns false, and must not leave a transaction open behind it.
    EXPECT_FALSE(d.DB_Delete());
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("ATTENZIONE\n\nLa scadenza indicata non è più presente nella "
                                                    "base dati.\nImpossibile eliminare tale scadenza"));
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(PaymentSchedule, ListIndexesAreChecked) {
    CDomainScadenzario s(&db());
    // An index outside the list throws, whereas a search by an unknown key returns a due date
    // without a database, which is how a caller recognises that nothing was found.
    EXPECT_THROW(s.SCADENZE_GetAt(0), std::invalid_argument);
    EXPECT_EQ(s.SCADENZE_GetByID(3).GetDatabase(), nullptr);
    CDomainListaScadenze list(&db());
    // A list cannot be deleted through DB_Update: the operation is refused with false.
    EXPECT_FALSE(list.DB_Update(CDomainClass::DB_OP_DELETE));
}

// The equal split of the generation dialog: amounts with the remainder on the first, the
// weekday window carried over to the next due date, the note and the payment type.
TEST_F(PaymentSchedule, TheEqualSplitOfAnAmount) {
    struct Case {
        const char* name;
        const char* amount;
        // The count is text, as typed. Empty, not a number and zero are all expected to give no
        // instalments, without a warning.
        const char* count;
        int precision;
        COleDateTime start;
        // When false, the first due date falls 30 days after the start, here 1 April for 2 March.
        // When true it is the start itself, fitted into the window.
        bool firstAtStart;
        // A shifted date is the base for the next one: Saturday 7 March moves to Monday 9 March,
        // and 30 days from there is 8 April. Counted from the original Saturday it would have been
        // 6 April.
        int from, to;
        QStringList expected; // "date amount"
    };
    // 7 March 2026 is a Saturday.
    const QList<Case> cases = {
        {"100 in three", "100.00", "3", 2, scheduleDate(2026, 3, 2), false, 0, 6,
         {"01/04/2026 33.34", "01/05/2026 33.33", "31/05/2026 33.33"}},
        {"a negative amount", "-100.00", "3", 2, scheduleDate(2026, 3, 2), false, 0, 6,
         {"01/04/2026 -33.34", "01/05/2026 -33.33", "31/05/2026 -33.33"}},
        {"one instalment", "99.999", "1", 2, scheduleDate(2026, 3, 2), false, 0, 6, {"01/04/2026 100.00"}},
        // 0.125 is a tie: half away from zero, 0.13 (ties to even would give 0.12), the remainder
        // -0.01 on the first
        {"a tie in two", "0.25", "2", 2, scheduleDate(2026, 3, 2), false, 0, 6,
         {"01/04/2026 0.12", "01/05/2026 0.13"}},
        {"a negative tie in two", "-0.25", "2", 2, scheduleDate(2026, 3, 2), false, 0, 6,
         {"01/04/2026 -0.12", "01/05/2026 -0.13"}},
        {"none", "100.00", "0", 2, scheduleDate(2026, 3, 2), false, 0, 6, {}},
        {"empty count", "100.00", "", 2, scheduleDate(2026, 3, 2), false, 0, 6, {}},
        {"count no number", "100.00", "x", 2, scheduleDate(2026, 3, 2), false, 0, 6, {}},
        {"precision 0", "100", "3", 0, scheduleDate(2026, 3, 2), false, 0, 6, {"01/04/2026 34", "01/05/2026 33", "31/05/2026 33"}},
        {"Saturday start moves to Monday, next from Monday", "10.00", "2", 2, scheduleDate(2026, 3, 7), true, 0, 4,
         {"09/03/2026 5.00", "08/04/2026 5.00"}},
        {"first at start inside the window", "10.00", "1", 2, scheduleDate(2026, 3, 4), true, 0, 4, {"04/03/2026 10.00"}},
        {"first at start outside the window", "10.00", "1", 2, scheduleDate(2026, 3, 8), true, 0, 4, {"09/03/2026 10.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The precision is given both as the setting and in the request below, so the two cannot
        // disagree. With 0 decimals 100 in three gives 34, 33 and 33.
        setting("precisione/totali", QString::number(c.precision));
        CDomainListaScadenze list(&db());
        // A due date already in the list must disappear: the split replaces the contents and does
        // not append, which the cases with an empty result show best.
        list.Add(CDomainScadenza(&db()));
        SRateUguali rate;
        rate.importo = dec(c.amount);
        rate.numero = QString::fromLatin1(c.count);
        rate.decorrenza = c.start;
        rate.registrazione = scheduleDate(2026, 3, 1);
        rate.primaAllaDecorrenza = c.firstAtStart;
        rate.giornoDa = c.from;
        rate.giornoA = c.to;
        rate.idTipoPagamento = 2;
        rate.tipoPagamento = QStringLiteral("Bonifico");
        rate.precisione = c.precision;
        m_messages.Clear();
        EXPECT_TRUE(list.GeneraRateUguali(rate));
        EXPECT_EQ(m_messages.Count(), 0);
        QStringList got;
        for (int i = 0; i < list.GetSize(); ++i) {
            const CDomainScadenza& d = list.GetAt(i);
            got << QStringLiteral("%1 %2").arg(day(d.Get_DATA_SCADENZA()), txt(d.Get_IMPORTO()));
            EXPECT_EQ(day(d.Get_DATA_REGISTRAZIONE()), QStringLiteral("01/03/2026"));
            // A generated instalment is unpaid, so its payment date has the null status and is not
            // merely some default day.
            EXPECT_EQ(d.Get_DATA_PAGAMENTO().GetStatus(), COleDateTime::null);
            EXPECT_EQ(d.Get_NOTA(), QStringLiteral("generata"));
            EXPECT_EQ(d.Get_F_EVASA(), 0);
            EXPECT_EQ(d.Get_ID_TIPO_PAGAMENTO(), 2);
            EXPECT_EQ(d.Get_DESCRIZIONE_TIPO_PAGAMENTO(), QStringLiteral("Bonifico"));
        }
        EXPECT_EQ(got, c.expected);
    }
}

// A configured window: a missing key leaves that end open; a window with no weekday is
// refused with one warning and generates nothing.
TEST_F(PaymentSchedule, TheConfiguredWeekdayWindow) {
    // Neither value is a weekday, so an end that the call failed to write would be seen at once.
    int from = -9, to = -9;
    CDomainListaScadenze::FinestraSettimanaConfigurata(&db(), from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(0, 6));
    // Each key is set on its own to show that the two ends are independent: first 2 to 6 with the
    // upper end still open, then 2 to 4.
    setting("default/scadenzario/genscadenzesettimanada", "2");
    CDomainListaScadenze::FinestraSettimanaConfigurata(&db(), from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(2, 6));
    setting("default/scadenzario/genscadenzesettimanaa", "4");
    CDomainListaScadenze::FinestraSettimanaConfigurata(&db(), from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(2, 4));
    for (auto window : {std::pair{5, 2}, std::pair{-1, 3}, std::pair{0, 7}}) {
        CDomainListaScadenze list(&db());
        SRateUguali rate;
        // Amount, count and start are all usable, so the refusal can only be due to the window. An
        // unusable window returns false with a warning, while an unusable count returns true
        // without one.
        rate.importo = dec("100");
        rate.numero = QStringLiteral("3");
        rate.decorrenza = scheduleDate(2026, 3, 7);
        rate.giornoDa = window.first;
        rate.giornoA = window.second;
        m_messages.Clear();
        EXPECT_FALSE(list.GeneraRateUguali(rate));
        EXPECT_EQ(list.GetSize(), 0);
        EXPECT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().startsWith(QStringLiteral("ATTENZIONE\nI giorni della settimana")));
    }
}

} // namespace
