// The price formulas of the quick-edit article list on a real database: applying a formula to
// the rows, checking, associating and running the stored formulas in one transaction.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgParametriFormula.h"
#include "partners/tests/WhenShown.h"
#include "platform/testing/QStringPrinter.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CDlgListaArticoli2.h"
#include "platform/LocaleService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace quick_edit_formula_test {

using L = CDlgListaArticoli2;

// Runs price formulas over a list of articles and compares the stored prices, the cells and the
// messages. Formulas reach the articles in two ways: typed text applied to a target column through
// run(), or a stored formula associated with an article and executed later by its own command.
// Dialogs opened by a command are handled by callbacks armed beforehand, and message boxes by
// answers given in advance. Values are mostly read back from the database, so a result that merely
// appears in the list does not pass. The last test compares a run with the whole-row edit of the
// same article.
class QuickEditFormula : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // Two discounts are in use, which decides the discount columns the menu and the target box
        // offer. The two settings after it switch on the commands for associated formulas.
        setting("default/sconti/numero", "2");
        setting("default/articolo/formula/prezzovendita", "1");
        setting("default/articolo/formula/costonetto", "1");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        // The three articles start equal: list price and net cost 10.00, sale price 20.00 and
        // 20.00 * 1.22 = 24.40 with VAT. Differences between them later come from the test's own
        // steps.
        for (const char* id : {"AB1", "XAB", "ZZZ"})
            db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, ID_TIPO_ARTICOLO, "
                            "PREZZO_ACQ_LISTINO_EURO, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
                            "PREZZO_PZ_EURO_IVATO, SCONTO_1) VALUES (?, 'Articolo', 'PZ', '22', 1, '10.00', "
                            "'10.00', '20.00', '24.40', '0')",
                            {QString::fromLatin1(id)});
        // Formula 7 is a constant of type 1. Formula 8 has type 2, which makes it a formula the
        // price commands do not find.
        sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (7, 'Fisso', '25', 1)");
        sql("INSERT INTO TIPO_FORMULA (ID, DESCRIZIONE) VALUES (2, 'Altro')");
        sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (8, 'Altro tipo', '30', "
            "2)");
    }
    std::unique_ptr<L> open() {
        auto d = std::make_unique<L>(&m_host, &db());
        d->show();
        click(d.get(), 9814);
        return d;
    }
    QStringList prices() { return rows("SELECT ID, PREZZO_PZ_EURO FROM ARTICOLO ORDER BY ID"); }
    // Target column, formula text, then the command.
    void run(L& d, int column, const char* formula, int command) {
        // A negative column chooses entry 0, the "* Colonna *" line that names no target. Other
        // values are looked up by the column number kept as item data, not by the visible text.
        d.ComboFormula()->setCurrentIndex(column < 0 ? 0 : d.ComboFormula()->findData(column));
        d.EditFormula()->setText(QString::fromLatin1(formula));
        d.ComandoFormula(command);
    }
    int row(L& d, const char* code) {
        return column(d.List(), L::eCodice).indexOf(QString::fromLatin1(code));
    }
};

TEST_F(QuickEditFormula, TheMenuAndTargetOfferTheDiscountsInUse) {
    auto d = open();
    QStringList targets;
    for (int i = 0; i < d->ComboFormula()->count(); ++i)
        targets << d->ComboFormula()->itemText(i);
    EXPECT_EQ(targets,
              QStringList({"* Colonna *", "Costo listino (i.e.)", "Sconto 1", "Sconto 2",
                           "Costo netto (i.e.)", "Ricarico", "Prezzo vendita (i.e.)", "Prezzo vendita (i.i.)",
                           "Sconto vendita 1", "Sconto vendita 2", "Margine"}));
    QMenu menu;
    d->CostruisciMenuFormula(menu);
    const QList<QAction*> actions = menu.actions();
    // The menu must have its full size before entries are taken by position, so a mismatch ends
    // the test here. The submenu has 10 entries, as many as the target box without its "* Colonna
    // *" line.
    ASSERT_EQ(actions.size(), 10);
    EXPECT_EQ(actions[0]->menu()->actions().size(), 10);
    EXPECT_EQ(actions[0]->menu()->actions()[2]->text(), QString("Sconto 2 [SC2]"));
    EXPECT_EQ(actions[6]->text(),
              QString("Associa formula al prezzo di vendita degli articoli selezionati..."));
    // A column command adds its variable to the text.
    d->EditFormula()->setText("PV *");
    // The variable is added at the end with a space on both sides, so that a further operator or
    // variable can follow directly.
    d->ComandoFormula(L::eCostoNetto);
    EXPECT_EQ(d->EditFormula()->text(), QString("PV * CN "));
    // A variable of a discount not in use is still bound to its column.
    EXPECT_EQ(d->FieldVar(L::eSconto3), QString("SC3"));
    // The VAT column has no variable, and FieldVar answers with an empty text.
    EXPECT_TRUE(d->FieldVar(L::eIva).isEmpty());
    // Without the settings the association and run commands are not offered.
    setting("default/articolo/formula/prezzovendita", "0");
    setting("default/articolo/formula/costonetto", "0");
    auto plain = open();
    QMenu few;
    plain->CostruisciMenuFormula(few);
    // Four of the ten entries depend on the two settings, which leaves 6 in a dialog opened after
    // they are switched off.
    EXPECT_EQ(few.actions().size(), 6);
}

TEST_F(QuickEditFormula, AppliesAFormulaSkippingTheRowsItCannotCompute) {
    auto d = open();
    const QStringList before = prices();
    // The first case has a valid formula but no target column, the second a target but an unclosed
    // bracket. Both must stop before a price is written.
    const struct {
        int column;
        const char* formula;
        const char* message;
    } refused[] = {
        {-1, "PV * 2", "Selezionare la colonna su cui applicare la formula"},
        {L::ePrezzoVendita, "PV * (2", "Impossibile applicare la formula"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.formula);
        m_boxes.Clear();
        run(*d, c.column, c.formula, L::eApplicaTutti);
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromUtf8(c.message)))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(prices(), before);
    }
    // A zero division: the row keeps its prices and is named after "Operazione terminata".
    sql("UPDATE ARTICOLO SET SCONTO_1 = '4' WHERE ID = 'AB1'");
    auto e = open();
    m_boxes.Clear();
    run(*e, L::ePrezzoVendita, "PV / SC1 * 10", L::eApplicaTutti);
    EXPECT_EQ(prices(), QStringList({"AB1|50.00", "XAB|20.00", "ZZZ|20.00"}));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Operazione terminata"));
    EXPECT_TRUE(m_boxes.LastText().contains("XAB\nZZZ"));
    EXPECT_FALSE(m_boxes.LastText().contains("AB1"));
    // The price with VAT follows the net price: 50.00 * 1.22 = 61.00.
    EXPECT_EQ(e->List().GetItemText(row(*e, "AB1"), L::ePrezzoIvato), QString("61.00"));
    // Only the selected rows.
    e->List().SelectItem(row(*e, "ZZZ"), true);
    // ZZZ goes from 20.00 to 21.00, while AB1 and XAB keep the prices of the previous run.
    run(*e, L::ePrezzoVendita, "PV + 1", L::eApplicaSelezionati);
    EXPECT_EQ(prices(), QStringList({"AB1|50.00", "XAB|20.00", "ZZZ|21.00"}));
}

TEST_F(QuickEditFormula, AsksForTheParametersThatAreNoColumn) {
    auto d = open();
    // Column variables only: no dialog.
    m_boxes.Clear();
    run(*d, L::ePrezzoVendita, "CN * 3", L::eApplicaTutti);
    EXPECT_EQ(prices(), QStringList({"AB1|30.00", "XAB|30.00", "ZZZ|30.00"}));
    // Another word asks; Cancel ends without a message.
    QStringList asked;
    // The parameter dialog lists names in column 0 and values in column 1. The names are collected
    // before it is cancelled, and K is the sole entry because CN is bound to a column.
    whenShown<CDlgParametriFormula>([&](CDlgParametriFormula* p) {
        for (int r = 0; r < p->m_List->GetItemCount(); ++r)
            asked << p->m_List->GetItemText(r, 0);
        p->OnCancel();
    });
    m_boxes.Clear();
    run(*d, L::ePrezzoVendita, "CN * K", L::eApplicaTutti);
    EXPECT_EQ(asked, QStringList{"K"});
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(prices(), QStringList({"AB1|30.00", "XAB|30.00", "ZZZ|30.00"}));
    whenShown<CDlgParametriFormula>([](CDlgParametriFormula* p) {
        // The net cost is still 10.00, since the earlier formula changed the sale price, so K =
        // 1.5 gives 15.00 and not 45.00.
        p->m_List->SetItemText(0, 1, QStringLiteral("1.5"));
        p->OnOK();
    });
    run(*d, L::ePrezzoVendita, "CN * K", L::eApplicaTutti);
    EXPECT_EQ(prices(), QStringList({"AB1|15.00", "XAB|15.00", "ZZZ|15.00"}));
}

TEST_F(QuickEditFormula, ResultsCarryTheDecimalsOfTheirColumn) {
    // A net cost of 10000.00 makes the third decimal of a percentage visible, as 0.001% of it is
    // 0.10.
    sql("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '10000.00', PREZZO_ACQ_PZ_EURO = '10000.00' WHERE ID "
        "= 'AB1'");
    auto d = open();
    d->List().SelectItem(row(*d, "AB1"), true);
    // A markup of 33.3333 is kept as 33.333 and gives 13333.30; two decimals would give 13333.00.
    // A margin of 50.0049 becomes 50.005, and 10000 / 0.49995 gives 20002.00; two decimals would
    // give 20000.00. The discount has no price to compare and is checked in its own column after
    // the loop.
    const struct {
        int column;
        const char* formula;
        const char* price;
    } cases[] = {
        {L::eRicarico, "33.3333", "13333.30"}, // one decimal more than the prices
        {L::eMargine, "50.0049", "20002.00"},  // one decimal more than the discounts
        {L::eSconto1, "12.345", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        run(*d, c.column, c.formula, L::eApplicaSelezionati);
        if (c.price) {
            EXPECT_EQ(rows("SELECT PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = 'AB1'"), QStringList{c.price});
        }
    }
    // The discount keeps two decimals, with the half rounded up: 12.345 becomes 12.35.
    EXPECT_EQ(rows("SELECT SCONTO_1 FROM ARTICOLO WHERE ID = 'AB1'"), QStringList{"12.35"});
}

TEST_F(QuickEditFormula, YesToAllHoldsUntilTheRunEnds) {
    auto d = open();
    m_boxes.Clear();
    m_boxes.Answer(IDYESTOALL);
    // A negative discount raises a question. Three rows would ask three times, but the answer
    // given for the first also holds for the other two.
    run(*d, L::eSconto1, "0 - 5", L::eApplicaTutti);
    EXPECT_EQ(m_boxes.Count(), 2); // one question, then the end
    EXPECT_EQ(rows("SELECT SCONTO_1 FROM ARTICOLO ORDER BY ID"), QStringList({"-5.00", "-5.00", "-5.00"}));
    // The next run asks again; No to all leaves that row and ends the run.
    m_boxes.Clear();
    m_boxes.Answer(IDNOTOALL);
    run(*d, L::eSconto1, "0 - 7", L::eApplicaTutti);
    EXPECT_EQ(m_boxes.Count(), 2);
    // The values are still -5.00, so the refused -7 reached none of the three rows, and the count
    // of 2 shows that the question was not repeated.
    EXPECT_EQ(rows("SELECT SCONTO_1 FROM ARTICOLO ORDER BY ID"), QStringList({"-5.00", "-5.00", "-5.00"}));
}

TEST_F(QuickEditFormula, ChecksTheFormula) {
    auto d = open();
    // "PV * X" counts as correct because an unknown word is a parameter to ask for, not an error.
    // Two operators in a row and an open bracket are errors.
    const struct {
        const char* formula;
        bool correct;
    } cases[] = {{"PV * 1.1", true}, {"PV * X", true}, {"PV * * 2", false}, {"(PV", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        d->EditFormula()->setText(QString::fromLatin1(c.formula));
        EXPECT_EQ(d->ControllaFormula(true), c.correct);
        // The boxes are cleared between the two calls, so the message compared below comes from
        // the menu command and not from ControllaFormula.
        m_boxes.Clear();
        d->ComandoFormula(L::eControllaFormula);
        EXPECT_EQ(m_boxes.LastText().startsWith("La formula è corretta"), c.correct);
    }
}

// Chooses the formula of that description in the formula list shown next.
void chooseFormula(const char* description, bool ok = true) {
    // The captures are copies because the callback runs after this function has returned. For the
    // description just the pointer is copied, so the text must outlive the call, as the string
    // literals used here do.
    whenShown<CDlgListaFormula>([description, ok](CDlgListaFormula* f) {
        CDorvoListCtrl* list = f->findChild<CDorvoListCtrl*>();
        ASSERT_NE(list, nullptr);
        // Every cell is compared, so the helper does not depend on which column holds the
        // description.
        for (int r = 0; r < list->GetItemCount(); ++r)
            for (int c = 0; c < list->GetColumnCount(); ++c)
                if (list->GetItemText(r, c) == QString::fromUtf8(description))
                    list->SelectItem(r, true);
        if (ok)
            f->OnOK();
        else
            f->OnCancel();
    });
}

TEST_F(QuickEditFormula, AssociatesAFormulaWithTheSelectedArticlesInOneTransaction) {
    auto d = open();
    m_boxes.Clear();
    d->ComandoFormula(L::eAssociaPrezzoVendita);
    EXPECT_TRUE(m_boxes.LastText().contains("Selezionare almeno un articolo"));
    d->List().SelectItem(row(*d, "AB1"), true);
    // The second call adds to the selection: AB1 and ZZZ are both written below.
    d->List().SelectItem(row(*d, "ZZZ"), true);
    // The formula is selected and the dialog then cancelled, which shows that a selection alone
    // associates nothing.
    chooseFormula("Fisso", false);
    d->ComandoFormula(L::eAssociaPrezzoVendita);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE ID_FORMULA_PREZZO_VENDITA IS NOT NULL"),
              QStringList{"0"});
    // The marks are set to 0 first, so a 1 found below was set by the association. XAB, not
    // selected, keeps 0 and no formula.
    sql("UPDATE ARTICOLO SET F_MODIFICATO = 0");
    chooseFormula("Fisso");
    m_boxes.Clear();
    d->ComandoFormula(L::eAssociaPrezzoVendita);
    EXPECT_EQ(m_boxes.LastText(), QString("Associazione formula terminata"));
    EXPECT_EQ(rows("SELECT ID, ID_FORMULA_PREZZO_VENDITA, F_MODIFICATO FROM ARTICOLO ORDER BY ID"),
              QStringList({"AB1|7|1", "XAB|<null>|0", "ZZZ|7|1"}));
    EXPECT_EQ(d->List().GetItemText(row(*d, "ZZZ"), L::eFormulaPrezzoVendita), QString("Fisso"));
    // The cell shows the description and carries the formula's ID as item data, so both have to be
    // updated together.
    EXPECT_EQ(d->List().GetItemData(row(*d, "ZZZ"), L::eFormulaPrezzoVendita), DWORD(7));
    // A refused write rolls every article back, and the cells keep what the database holds.
    sql("CREATE EXCEPTION E_TEST_FORMULA 'rifiutato'");
    // ZZZ is refused and XAB is not. With both selected, an association kept for XAB would show
    // that the writes were not undone together.
    sql("CREATE TRIGGER T_TEST_FORMULA FOR ARTICOLO BEFORE UPDATE AS BEGIN IF (NEW.ID = 'ZZZ') THEN "
        "EXCEPTION E_TEST_FORMULA; END");
    d->List().UnselectAllItems();
    d->List().SelectItem(row(*d, "XAB"), true);
    d->List().SelectItem(row(*d, "ZZZ"), true);
    // The description changes while the article list is open, so the formula list has to read it
    // from the database to offer "Fisso 25".
    sql("UPDATE FORMULA SET DESCRIZIONE = 'Fisso 25' WHERE ID = 7");
    chooseFormula("Fisso 25");
    m_boxes.Clear();
    // The net-cost association is used because no article has one yet: a formula left in the table
    // or a text left in the cell can come from this failed attempt alone.
    d->ComandoFormula(L::eAssociaCostoNetto);
    EXPECT_EQ(m_boxes.LastText(), QString("Associazione formula non eseguita"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE ID_FORMULA_COSTO_NETTO IS NOT NULL"),
              QStringList{"0"});
    EXPECT_EQ(d->List().GetItemText(row(*d, "XAB"), L::eFormulaCostoNetto), QString());
}

TEST_F(QuickEditFormula, RunsEveryAssociatedFormulaOrNone) {
    {
        // This dialog lives in its own block and is gone before the associations are stored and
        // the next list is opened.
        auto d = open();
        m_boxes.Clear();
        d->ComandoFormula(L::eEseguiPrezzoVendita);
        EXPECT_TRUE(m_boxes.LastText().contains("Nessuna formula è associata agli articoli."));
    }
    sql("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 7 WHERE ID IN ('AB1', 'XAB')");
    auto d = open();
    // A formula with no variable asks first: No changes nothing.
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    d->ComandoFormula(L::eEseguiPrezzoVendita);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(prices(), QStringList({"AB1|20.00", "XAB|20.00", "ZZZ|20.00"}));
    m_boxes.Answer(IDYES);
    d->ComandoFormula(L::eEseguiPrezzoVendita);
    EXPECT_EQ(m_boxes.LastText(), QString("Applicazione formule completata"));
    // The constant 25 gives 25.00 net and 25.00 * 1.22 = 30.50 with VAT. ZZZ has no formula and
    // keeps both prices.
    EXPECT_EQ(rows("SELECT ID, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID"),
              QStringList({"AB1|25.00|30.50", "XAB|25.00|30.50", "ZZZ|20.00|24.40"}));
    // An article whose formula is no price formula of the list: the whole run rolled back.
    sql("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 8 WHERE ID = 'ZZZ'");
    // Both prices are moved away from 25.00. Otherwise a run that was kept and one that was rolled
    // back would leave the same values.
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO = '1.00' WHERE ID IN ('AB1', 'XAB')");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->ComandoFormula(L::eEseguiPrezzoVendita);
    EXPECT_EQ(m_boxes.LastText(), QString("Applicazione formule fallita"));
    // Request 0 is the question about the constant formula and request 1 names the missing
    // formula; the failure message comes last.
    EXPECT_TRUE(m_boxes.Requests().value(1).text.contains("Impossibile trovare la formula con codice 8"));
    EXPECT_EQ(prices(), QStringList({"AB1|1.00", "XAB|1.00", "ZZZ|20.00"}));
    // The net cost: list and sale prices follow.
    sql("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = NULL, ID_FORMULA_COSTO_NETTO = 7 WHERE ID = 'AB1'");
    m_boxes.Answer(IDYES);
    d->ComandoFormula(L::eEseguiCostoNetto);
    EXPECT_EQ(rows("SELECT PREZZO_ACQ_PZ_EURO FROM ARTICOLO WHERE ID = 'AB1'"), QStringList{"25.00"});
}

// The run stores each article as the article's own whole-row edit stores it: the price the
// formula gives, the prices that follow it, the discounts and imposed price rounded to their
// precision, the changed mark; the other columns as they were (the density, which the
// whole-row edit rewrites with five decimals, is left as typed).
TEST_F(QuickEditFormula, ARunStoresWhatTheArticleEditStores) {
    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (9, 'Ricarico', 'CN * 1.5', "
        "1)");
    // P1 and P2 are twins: P1 keeps what the run stores, and P2 is later stored through
    // CDomainArticolo. Several values have a third decimal, such as 5.555 and 9.999, so a
    // difference in rounding between the two ways can show.
    for (const char* id : {"P1", "P2"})
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_ACQ_LISTINO_EURO, SCONTO_1, "
                        "SCONTO_2, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, "
                        "PREZZO_IMPOSTO_IVATO, SCONTO_PREZZO_IMPOSTO, SCONTO_VEND1, SCONTO_VEND4, PROVVIGIONE, "
                        "DENSITA, NOTE, INFO_NUM1, ART_PESO_KG, F_MODIFICATO) VALUES (?, 'Prova', 'PZ', '10', "
                        "'20.00', '10', '5.555', '17.10', '30.00', '33.00', '9.999', '1.234', '3.456', '7', "
                        "'2.5', '0.75', 'Nota', '4', '1.2', 0)",
                        {QString::fromLatin1(id)});
    const QString columns = QStringLiteral(
        "DESCRIZIONE, UM, ID_IVA, PREZZO_ACQ_LISTINO_EURO, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, "
        "PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, PREZZO_IMPOSTO_IVATO, SCONTO_PREZZO_IMPOSTO, "
        "SCONTO_VEND1, SCONTO_VEND2, SCONTO_VEND3, SCONTO_VEND4, PROVVIGIONE, NOTE, INFO_NUM1, "
        "ART_PESO_KG, F_MODIFICATO, ID_FORMULA_PREZZO_VENDITA, ID_FORMULA_COSTO_NETTO");
    // The column names are put into the text because a statement parameter can stand for a value
    // but not for a name; the ID is passed as a parameter.
    const auto stored = [&](const char* id) {
        return rows(QStringLiteral("SELECT %1 FROM ARTICOLO WHERE ID = ?").arg(columns), {QString::fromLatin1(id)});
    };
    // The prices both articles start from.
    const auto reset = [&](const char* which) {
        // The associations are left alone here, so P2 keeps its formula ID and can still match P1
        // in those columns after a reset.
        sql(QStringLiteral("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '20.00', SCONTO_2 = '5.555', "
                           "PREZZO_ACQ_PZ_EURO = '17.10', PREZZO_PZ_EURO = '30.00', PREZZO_PZ_EURO_IVATO = "
                           "'33.00', PREZZO_IMPOSTO_IVATO = '9.999', SCONTO_PREZZO_IMPOSTO = '1.234', "
                           "SCONTO_VEND1 = '3.456', F_MODIFICATO = 0 WHERE %1")
                .arg(QLatin1String(which)));
    };
    const struct {
        int run;
        const char* formula;
        const char* price;
    } cases[] = {
        {L::eEseguiPrezzoVendita, "ID_FORMULA_PREZZO_VENDITA", "PREZZO_PZ_EURO"},
        {L::eEseguiCostoNetto, "ID_FORMULA_COSTO_NETTO", "PREZZO_ACQ_PZ_EURO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // Both associations are removed first, so each pass works with one kind of formula and the
        // sale-price pass leaves nothing behind for the net-cost pass.
        sql(QStringLiteral("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = NULL, ID_FORMULA_COSTO_NETTO = "
                           "NULL, F_MODIFICATO = 0"));
        sql(QStringLiteral("UPDATE ARTICOLO SET %1 = 9 WHERE ID IN ('P1', 'P2')").arg(QLatin1String(c.formula)));
        reset("ID IN ('P1', 'P2')");
        auto d = open();
        m_boxes.Clear();
        // The column word is offered as a parameter too: confirmed as it is.
        whenShown<CDlgParametriFormula>([](CDlgParametriFormula* p) { p->OnOK(); });
        d->ComandoFormula(c.run);
        ASSERT_EQ(m_boxes.LastText(), QString("Applicazione formule completata"));
        // P2 went through the run as well: put it back, then store the same price the whole-row way.
        const QString price =
            rows(QStringLiteral("SELECT %1 FROM ARTICOLO WHERE ID = 'P1'").arg(QLatin1String(c.price))).value(0);
        // In the net-cost pass 17.10 is the starting value, so a run that wrote nothing would be
        // noticed here.
        EXPECT_NE(price, QString("17.10"));
        // The changed mark goes back to 0 as well, so the whole-row edit has to set it itself for
        // P2 to equal P1.
        reset("ID = 'P2'");
        CDomainArticolo a(&db());
        a.Set_ID("P2");
        ASSERT_TRUE(a.DB_Load());
        // The text read from the database has a decimal point, so it is parsed with the invariant
        // locale and not with the user's.
        const Decimal value(price, LOCALE_INVARIANT);
        // The same target price is set as in the run, through its own setter. The prices that
        // depend on it are then part of the comparison too.
        if (c.run == L::eEseguiPrezzoVendita)
            a.Set_PREZZO_PZ_EURO(value, true);
        else
            a.Set_PREZZO_ACQ_PZ_EURO(value, true, true);
        ASSERT_TRUE(a.DB_Edit());
        EXPECT_EQ(stored("P1"), stored("P2"));
        // The density is read for P1 alone: the run must leave it at 0.75, as it was typed.
        EXPECT_EQ(rows("SELECT F_MODIFICATO, DENSITA FROM ARTICOLO WHERE ID = 'P1'"), QStringList{"1|0.75"});
    }
    // AB1 and ZZZ had no formula in either pass, so their prices show that the runs did not reach
    // beyond the associated articles.
    EXPECT_EQ(rows("SELECT ID, PREZZO_PZ_EURO FROM ARTICOLO WHERE ID IN ('AB1', 'ZZZ') ORDER BY ID"),
              QStringList({"AB1|20.00", "ZZZ|20.00"}));
}

} // namespace quick_edit_formula_test
