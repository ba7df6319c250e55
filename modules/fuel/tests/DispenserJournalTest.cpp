// The dispenser journal: the rows a new journal starts with and the day's planned prices, the
// readings kept whole and checked, the save with its fuel movement, document and readings, a
// modify that rebuilds them in place, a failure that leaves nothing, and the question before a
// change of depot drops typed readings (Sì saves them under the depot they were typed for).
#include "StationDayFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"

#include <QDateTimeEdit>

class DispenserJournal : public StationDay {
protected:
    using J = CDlgGiornaleErogatore;
    // A new journal's form, shown.
    void open(J& form) {
        form.SetOperation(eOperationInsert);
        form.show();
    }
    static int rowOf(CDorvoListCtrl& list, const QString& dispenser) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, J::eColErogatore) == dispenser)
                return row;
        return -1;
    }
    static void type(J& form, const QString& dispenser, int column, const QString& text) {
        CDorvoListEditableCtrl* list = form.GetList();
        list->EditItemText(rowOf(*list, dispenser), column, text);
    }
};

// A new journal lists the depot's dispensers: previous reading the dispenser's, current 0; the
// price planned for the journal's day and depot replaces the fuel's price, a plan of another
// day or depot does not; a later date applies its own plans to prices not typed by hand.
TEST_F(DispenserJournal, ANewJournalTakesTheReadingsAndTheDaysPlannedPrices) {
    plan("E1", kAlfaUno, QDate(2026, 6, 15), "1.75");
    plan("E2", kAlfaUno, QDate(2026, 6, 16), "1.70");
    plan("E3", kAlfaDue, QDate(2026, 6, 15), "1.60");
    J form(nullptr, &db());
    open(form);
    CDorvoListEditableCtrl* list = form.GetList();
    EXPECT_EQ(column(*list, J::eColErogatore), QStringList({"E1", "E2", "E3"}));
    EXPECT_EQ(column(*list, J::eColLetturaPrecedente), QStringList({"1000", "500.5", "200"}));
    EXPECT_EQ(column(*list, J::eColLetturaCorrente), QStringList({"0", "0", "0"}));
    EXPECT_EQ(column(*list, J::eColPrezzo), QStringList({"1.75", "1.80", "1.90"}));
    EXPECT_EQ(column(*list, J::eColCisterna), QStringList({"T1", "T1", "T2"}));

    type(form, "E1", J::eColPrezzo, "1.77");
    qobject_cast<QDateTimeEdit*>(CDialogItem::Find(&form, J::IDC_GIOERO_DATA))
        ->setDateTime(QDateTime(QDate(2026, 6, 16), QTime(10, 0)));
    EXPECT_EQ(column(*list, J::eColPrezzo), QStringList({"1.77", "1.70", "1.90"}))
        << "the typed price stays, the new day's plan applies, E1 goes back to no plan";
}

// A reading stored with zero decimals shows in whole units beside a typed one, and every number
// cell is shown in the Italian form (grouped, decimal comma) while it keeps the stored text.
TEST_F(DispenserJournal, NumbersShowInWholeUnitsAndTheItalianForm) {
    sql("UPDATE EROGATORE SET LETTURA_CORRENTE = '10000.000' WHERE ID = 'E1'");
    plan("E1", kAlfaUno, QDate(2026, 6, 15), "1.75");
    J form(nullptr, &db());
    open(form);
    CDorvoListEditableCtrl* list = form.GetList();
    type(form, "E1", J::eColLetturaCorrente, "10500");
    type(form, "E2", J::eColLetturaCorrente, "600.250");
    const struct {
        int row, column;
        const char *stored, *shown;
    } cells[] = {
        {0, J::eColLetturaPrecedente, "10000", "10.000"},
        {0, J::eColLetturaCorrente, "10500", "10.500"},
        {1, J::eColLetturaPrecedente, "500.5", "500,5"},
        {1, J::eColLetturaCorrente, "600.25", "600,25"},
        {0, J::eColPrezzo, "1.75", "1,75"},
        {2, J::eColPrezzo, "1.90", "1,90"},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(list->GetItemText(c.row, c.column), c.stored) << c.shown;
        EXPECT_EQ(list->GetDisplayText(c.row, c.column), c.shown);
    }
}

// Readings keep their decimals; a text that is no number and a negative reading are refused
// naming the dispenser, the cell unchanged; a current reading below the previous one stops the
// save, nothing written.
TEST_F(DispenserJournal, ReadingsAreKeptWholeAndChecked) {
    J form(nullptr, &db());
    open(form);
    CDorvoListEditableCtrl* list = form.GetList();
    type(form, "E1", J::eColLetturaCorrente, "1234.567");
    EXPECT_EQ(list->GetItemText(0, J::eColLetturaCorrente), "1234.567");
    type(form, "E2", J::eColLetturaCorrente, "abc");
    EXPECT_EQ(m_boxes.LastText(), "La lettura dell'erogatore E2 non è un numero.");
    type(form, "E3", J::eColPrezzo, "-1");
    EXPECT_EQ(m_boxes.LastText(), "Il prezzo dell'erogatore E3 non può essere negativo.");
    type(form, "E3", J::eColLetturaCorrente, "-5");
    EXPECT_EQ(m_boxes.LastText(), "La lettura dell'erogatore E3 non può essere negativa.");
    EXPECT_EQ(column(*list, J::eColLetturaCorrente), QStringList({"1234.567", "0", "0"}));
    EXPECT_EQ(list->GetItemText(2, J::eColPrezzo), "1.90");

    type(form, "E2", J::eColLetturaCorrente, "400");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "La lettura corrente dell'erogatore E2 è inferiore alla precedente.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIORNALE_EROGATORI"), 0);
}

// The save writes the journal and a line per dispenser; the fuel movement has a line per
// dispenser read with the exact difference, the document a line per dispenser read with price
// and VAT, the dispensers read take their new readings (E3, not read, keeps its own); the
// tanks' stock follows. A modify rebuilds the movement and updates the document in place.
TEST_F(DispenserJournal, SavingDerivesMovementDocumentAndReadingsAndAModifyRebuildsThem) {
    J form(nullptr, &db());
    open(form);
    type(form, "E1", J::eColLetturaCorrente, "1234.567");
    type(form, "E2", J::eColLetturaCorrente, "600");
    click(&form, IDOK);
    ASSERT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    const long id = form.GetId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_EROGATORE, LETTURA_INIZIALE, LETTURA_CORRENTE, PREZZO_CARBURANTE, "
                                  "ALIQUOTA_IVA, ID_IVA, ID_CISTERNA FROM VOCE_GIORNALE_EROGATORI "
                                  "WHERE ID_GIORNALE_EROGATORI = %1 ORDER BY ID")
                       .arg(id)),
              QStringList({"E1|1000|1234.567|1.80|22|22|T1", "E2|500.5|600|1.80|22|22|T1", "E3|200|0|1.90|22|22|T2"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT V.ID_EROGATORE, V.QUANTITA, V.ID_CISTERNA FROM VOCE_MOVIMENTO_CARBURANTE V "
                                  "JOIN MOVIMENTO_CARBURANTE M ON M.ID = V.ID_MOVIMENTO_CARBURANTE "
                                  "WHERE M.ID_GIORNALE_EROGATORI = %1 ORDER BY V.ID")
                       .arg(id)),
              QStringList({"E1|234.567|T1", "E2|99.5|T1"}));
    EXPECT_EQ(rows("SELECT ID, LETTURA_CORRENTE FROM EROGATORE WHERE ID_DEPOSITO = 11 ORDER BY ID"),
              QStringList({"E1|1234.567", "E2|600", "E3|200"}));
    EXPECT_EQ(text("SELECT SCARICATO FROM GIACENZA_CISTERNA WHERE ID_CISTERNA = 'T1'"), "334.067");
    EXPECT_EQ(rows(QStringLiteral("SELECT V.ID_ARTICOLO, V.QUANTITA, V.PREZZO_IVATO, V.PREZZO, V.ALIQUOTA_IVA "
                                  "FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO "
                                  "WHERE D.ID_GIORNALE_EROGATORI = %1 ORDER BY V.NRIGA")
                       .arg(id)),
              QStringList({"GAS|234.567|1.80|1.48|22", "GAS|99.5|1.80|1.48|22"}));
    const QString document = rows(QStringLiteral("SELECT ID, NUMERO, TOTALE FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = %1")
                                      .arg(id))
                                 .value(0);
    EXPECT_EQ(document.section('|', 2), "601.32")
        << "sold at the price with VAT: 234.567 x 1.80 = 422.22, 99.5 x 1.80 = 179.10";

    J modify(nullptr, &db());
    modify.SetId(id);
    modify.SetOperation(eOperationModify);
    modify.show();
    EXPECT_EQ(column(*modify.GetList(), J::eColLetturaCorrente), QStringList({"1234.567", "600", "0"}));
    type(modify, "E2", J::eColLetturaCorrente, "0");
    type(modify, "E3", J::eColLetturaCorrente, "210.25");
    click(&modify, IDOK);
    ASSERT_FALSE(modify.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT V.ID_EROGATORE, V.QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE V "
                                  "JOIN MOVIMENTO_CARBURANTE M ON M.ID = V.ID_MOVIMENTO_CARBURANTE "
                                  "WHERE M.ID_GIORNALE_EROGATORI = %1 ORDER BY V.ID")
                       .arg(id)),
              QStringList({"E1|234.567", "E3|10.25"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE"), 1);
    EXPECT_EQ(rows("SELECT ID, LETTURA_CORRENTE FROM EROGATORE WHERE ID_DEPOSITO = 11 ORDER BY ID"),
              QStringList({"E1|1234.567", "E2|500.5", "E3|210.25"}))
        << "E2, no longer read, takes back the reading it had before the journal";
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, NUMERO, TOTALE FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = %1")
                       .arg(id)),
              QStringList({document.section('|', 0, 1) + "|441.70"}))
        << "the same document and number: 422.22 for E1, 10.25 x 1.90 = 19.475, 19.48 for E3";
}

// A procedure that fails (its causal's setting gone) takes back the journal, its lines and
// whatever the procedures wrote; a depot without dispensers saves a journal with no line.
TEST_F(DispenserJournal, AFailingProcedureLeavesNothingAndAnEmptyDepotSavesAHeader) {
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/giornaleerogatori/causaledocumento'");
    {
        J form(nullptr, &db());
        open(form);
        type(form, "E1", J::eColLetturaCorrente, "1100");
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(m_boxes.LastText().contains("default/giornaleerogatori/causaledocumento"))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.GetId(), -1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIORNALE_EROGATORI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE"), 0);
    EXPECT_EQ(text("SELECT LETTURA_CORRENTE FROM EROGATORE WHERE ID = 'E1'"), "1000");

    sql("DELETE FROM EROGATORE WHERE ID_DEPOSITO = 12");
    sql("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) SELECT 'default/giornaleerogatori/causaledocumento', "
        "MAX(ID) FROM CAUSALE WHERE DESCRIZIONE = 'VENDITA DA GIORNALE EROGATORI'");
    J form(nullptr, &db());
    form.SetIdDeposito(kAlfaDue);
    open(form);
    EXPECT_EQ(form.GetList()->GetItemCount(), 0);
    click(&form, IDOK);
    ASSERT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_DEPOSITO FROM GIORNALE_EROGATORI"), QStringList({"1|12"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_GIORNALE_EROGATORI"), 0);
}

// Typed readings are not dropped by a change of depot without the question: Annulla keeps
// depot and readings, No drops them and shows the other depot's dispensers.
TEST_F(DispenserJournal, ADepotChangeAsksBeforeDroppingTypedReadings) {
    J form(nullptr, &db());
    open(form);
    type(form, "E1", J::eColLetturaCorrente, "1100");
    QComboBox* depot = comboOf(&form, J::IDC_GIOERO_DEPOSITO);
    m_boxes.Answer(IDCANCEL);
    choose(depot, qlonglong(kAlfaDue));
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!!\nAlcune modifiche apportate non sono state ancora salvate."));
    EXPECT_EQ(depot->currentData().toLongLong(), kAlfaUno);
    EXPECT_EQ(form.GetList()->GetItemText(0, J::eColLetturaCorrente), "1100");
    m_boxes.Answer(IDNO);
    choose(depot, qlonglong(kAlfaDue));
    EXPECT_EQ(column(*form.GetList(), J::eColErogatore), QStringList({"E9"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIORNALE_EROGATORI"), 0);

    // a reading typed is not dropped by Annulla without the question
    type(form, "E9", J::eColLetturaCorrente, "20");
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    form.OnCancel();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(form.isVisible());
}

// Sì to the question saves the readings as the journal of the company and depot they were typed
// for, before the change: depot 11 with its own dispensers, whose readings move; the depot or
// company chosen keeps its dispensers untouched and shows them with no reading typed.
TEST_F(DispenserJournal, YesSavesTheReadingsUnderTheDepotTheyWereTypedFor) {
    struct Case {
        const char* change;
        int combo;
        long choice;
        QStringList shown;
    } cases[] = {
        {"deposito", J::IDC_GIOERO_DEPOSITO, kAlfaDue, {"E9"}},
        {"società", J::IDC_GIOERO_SOCIETA, kBeta, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        J form(nullptr, &db());
        open(form);
        type(form, "E1", J::eColLetturaCorrente, "1100");
        type(form, "E3", J::eColLetturaCorrente, "250.5");
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        choose(comboOf(&form, c.combo), qlonglong(c.choice));
        EXPECT_EQ(m_boxes.Count(), 1);
        const long id = count("SELECT MAX(ID) FROM GIORNALE_EROGATORI");
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_SOCIETA, ID_DEPOSITO FROM GIORNALE_EROGATORI WHERE ID = %1")
                           .arg(id)),
                  QStringList({"1|11"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_SOCIETA, ID_DEPOSITO, ID_EROGATORE, LETTURA_CORRENTE FROM "
                                      "VOCE_GIORNALE_EROGATORI WHERE ID_GIORNALE_EROGATORI = %1 ORDER BY ID")
                           .arg(id)),
                  QStringList({"1|11|E1|1100", "1|11|E2|0", "1|11|E3|250.5"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_SOCIETA, ID_DEPOSITO FROM MOVIMENTO_CARBURANTE "
                                      "WHERE ID_GIORNALE_EROGATORI = %1")
                           .arg(id)),
                  QStringList({"1|11"}));
        EXPECT_EQ(rows(QStringLiteral(
                           "SELECT ID_SOCIETA, ID_DEPOSITO FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = %1")
                           .arg(id)),
                  QStringList({"1|11"}));
        EXPECT_EQ(rows("SELECT ID, LETTURA_CORRENTE FROM EROGATORE ORDER BY ID"),
                  QStringList({"E1|1100", "E2|500.5", "E3|250.5", "E9|10"}));
        EXPECT_EQ(comboOf(&form, c.combo)->currentData().toLongLong(), c.choice);
        EXPECT_EQ(column(*form.GetList(), J::eColErogatore), c.shown);
        EXPECT_EQ(form.GetId(), -1) << "the next save is a new journal";

        // the journal saved is taken back, the dispensers with it, for the next case
        sql(QStringLiteral("EXECUTE PROCEDURE DEL_MOVCARB_DA_GIOERO %1").arg(id));
        sql(QStringLiteral("EXECUTE PROCEDURE DEL_DOC_MAG_DA_GIOERO %1").arg(id));
        sql(QStringLiteral("EXECUTE PROCEDURE ELIMINA_GIORNALE_EROGATORI %1").arg(id));
        EXPECT_EQ(rows("SELECT ID, LETTURA_CORRENTE FROM EROGATORE ORDER BY ID"),
                  QStringList({"E1|1000", "E2|500.5", "E3|200", "E9|10"}));
    }
}
