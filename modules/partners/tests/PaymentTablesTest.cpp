// Payment formulas and payment types, driven as a user does: offscreen forms and lists over a
// private database, message boxes answered by a responder, nested modal windows by a timer.
#include "partners/tables/CDlgFormulaPagamento.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "partners/tables/CDlgTipoPagamento.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "controls/CExtComboBox.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "CommercialFixture.h"
#include "WhenShown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Formula = CDlgFormulaPagamento;

// Checks the forms and lists of payment formulas and payment types, first through their widgets
// and then through what SQL reads back. SetUp leaves two known payment types, formula() stores a
// formula directly in the tables, and generate() has a form build its rows on screen. A test sets
// the operation, and the id when it edits a stored record, before show(); it then compares cells,
// messages and table contents. m_boxes keeps counting messages until Clear(), so counts add up
// within a test.
class PaymentTables : public CommercialFixture {
protected:
    // The base SetUp has to run first, because sql() works on the database it prepares. The list
    // tests compare whole lists of types, so a type left over from the new database would break
    // them.
    void SetUp() override {
        CommercialFixture::SetUp();
        // Only the types of the test (not the counter's cash and card of a new database).
        sql("DELETE FROM TIPO_PAGAMENTO");
        // The tests use the ids 901 and 902 as literals, and F_BANCO 0 is what the list of types
        // shows as "No".
        sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (901, 'RIBA', 0)");
        sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (902, 'BONIFICO', 0)");
    }
    // Selects by the data of the entry, not its text. Without a match the selection stays as it
    // was, and with duplicates the last one wins because the loop does not stop. The cast through
    // int keeps the sign of a 32-bit value, so 0xFFFFFFFF compares equal to -1.
    static void chooseData(CExtComboBox* combo, long data) {
        for (int i = 0; i < combo->GetCount(); ++i)
            if (long(int(combo->GetItemData(i))) == data)
                combo->SetCurSel(i);
    }
    // A new formula form, shown, with `n` instalments generated.
    static void generate(Formula& form, const QString& n) {
        // The caller has already set the operation and shown the form. Nothing is checked here, so
        // a test can pass a number out of range and see how the form itself answers.
        form.m_editNumeroRate->setText(n);
        form.m_btnGenera->click();
    }
    // A stored formula with the rows (days, percentage).
    long formula(const char* name, std::initializer_list<std::pair<int, const char*>> voci) {
        // Static, so the numbering runs on through the whole process: the first formula gets 701,
        // the next 702, whichever test asks for them. Two formulas of one test therefore never
        // share an id.
        static long next = 700;
        const long id = ++next;
        // The charge of 1.5 is what the update test expects to find in the form when it opens a
        // formula stored here.
        sql(QStringLiteral("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE, SPESE_INCASSO, F_SPESE_INCASSO_TOTALE, "
                           "F_RIPORTA_IN_NOTE_DOCUMENTO) VALUES (%1, '%2', '1.5', 0, 0)")
                .arg(id)
                .arg(name));
        // The rows get neither an id nor a payment type. The update test reads the ids back from
        // the table, and the test of a type in use sets the type with a separate UPDATE.
        for (const auto& [giorni, percentuale] : voci)
            sql(QStringLiteral("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, "
                               "F_FINE_MESE) VALUES (%1, '%2', %3, 0)")
                    .arg(giorni)
                    .arg(percentuale)
                    .arg(id));
        return id;
    }

};

// The shares are rounded to two decimals and the first row takes the difference. For 3 rows, 3 x
// 33.33 is 99.99, so the first becomes 33.34; for 7 rows, 100 / 7 rounds up to 14.29, six of them
// make 85.74, and the first drops to 14.26.
TEST_F(PaymentTables, GenerationSplitsOneHundredOverTheInstalments) {
    const struct {
        const char* n;
        QStringList percentages;
    } cases[] = {
        {"1", {"100"}},
        {"3", {"33.34", "33.33", "33.33"}},
        {"7", {"14.26", "14.29", "14.29", "14.29", "14.29", "14.29", "14.29"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // A fresh form for each case, since generating over rows already in the list is refused.
        Formula form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_EQ(form.m_comboOgni->GetCount(), 24);
        EXPECT_EQ(form.m_comboPrima->GetCount(), 25);
        generate(form, c.n);
        EXPECT_EQ(column(*form.m_List, Formula::eColPercentuale), c.percentages);
        // Compared as decimals, so the sum has to be 100 to the last cent: 14.26 + 6 x 14.29 is
        // exactly 100, with no tolerance.
        EXPECT_EQ(form.SommaPercentuali(), Decimal(100L));
        EXPECT_EQ(form.m_List->GetItemText(0, Formula::eColRata), "1");
        EXPECT_EQ(form.m_List->GetItemText(0, Formula::eColGiorni), "30"); // the 30-day items
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // Days and step from the combos, "Fine mese" and the payment type on every row.
    Formula form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // The combos and the check box are set before the button is pressed, because generation takes
    // its values from them. Row i gets first + i x step days: with 0 and 60 that is 0, 60 and 120.
    chooseData(form.m_comboPrima, 0);
    chooseData(form.m_comboOgni, 60);
    chooseData(form.m_comboTipoPagamento, 902);
    form.m_checkFineMese->setChecked(true);
    generate(form, "3");
    EXPECT_EQ(column(*form.m_List, Formula::eColGiorni), QStringList({"0", "60", "120"}));
    EXPECT_EQ(column(*form.m_List, Formula::eColFineMese), QStringList({"1", "1", "1"}));
    EXPECT_EQ(column(*form.m_List, Formula::eColTipo), QStringList({"BONIFICO", "BONIFICO", "BONIFICO"}));
    // The cell shows the description of the type while its item data carries the id, here 902 next
    // to the text BONIFICO.
    EXPECT_EQ(form.m_List->GetItemData(2, Formula::eColTipo), 902u);
    EXPECT_EQ(m_boxes.Count(), 0);

    // Over rows already there, struck out or not: refused, nothing changes.
    for (int row = 0; row < 3; ++row)
        form.m_List->SetItemStrikeOut(row, true);
    generate(form, "2");
    EXPECT_TRUE(m_boxes.LastText().contains("Sono già presenti delle rate")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(form.m_List->GetItemCount(), 3);
    // The list has to be emptied before the cases below: with rows still in it the refusal would
    // be about them and not about the bounds.
    form.m_btnElimina->click();
    EXPECT_EQ(form.m_List->GetItemCount(), 0);

    // Outside 1 to 360: refused with the bounds, no row.
    for (const char* n : {"0", "361", "2147483647"}) {
        // Cleared for each number, so that the count of 1 below belongs to this number alone.
        // 2147483647 is the largest signed 32-bit value and has to be refused like 361, without
        // overflowing on the way.
        m_boxes.Clear();
        generate(form, n);
        EXPECT_EQ(m_boxes.Count(), 1) << n;
        EXPECT_TRUE(m_boxes.LastText().contains("compreso tra 1 e 360")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.m_List->GetItemCount(), 0) << n;
    }
    // The upper bound itself is accepted. The combos still hold 0 and 60, so the last row, index
    // 359, falls at 359 x 60 = 21540 days, and the 360 rounded shares must still add up to 100.
    generate(form, "360");
    EXPECT_EQ(form.m_List->GetItemCount(), 360);
    EXPECT_EQ(form.m_List->GetItemText(359, Formula::eColGiorni), QString::number(359 * 60));
    EXPECT_EQ(form.SommaPercentuali(), Decimal(100L));
}

TEST_F(PaymentTables, TheSumOfThePercentagesMustBeExactlyOneHundred) {
    // A struck out row does not count towards the sum, which is why a single row of 100 is
    // reported as less than 100 once it is struck. The cases share one database, so the one that
    // is stored comes last: stored earlier, it could be counted by the query of the refused cases.
    const struct {
        const char* cell;
        bool strike;
        const char* word; // null: stored
    } cases[] = {
        {"100.01", false, "maggiore"},
        {"99.99", false, "minore"},
        {"100", true, "minore"},
        {"100", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        m_boxes.Clear();
        Formula form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        form.m_editDescrizione->setText("a vista");
        generate(form, "1");
        // The edit goes through the cell editor's own path and is accepted even at 100.01 or
        // 99.99. The sum is judged when OK is pressed, not while a cell is being changed.
        ASSERT_EQ(form.m_List->EditItemText(0, Formula::eColPercentuale, c.cell), 1);
        form.m_List->SetItemStrikeOut(0, c.strike);
        click(&form, IDOK);
        if (c.word) {
            ASSERT_EQ(m_boxes.Count(), 1);
            EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("è %1 del 100%").arg(c.word)))
                << m_boxes.LastText().toStdString();
            // A refused store must leave the form open with no header row written, so the user can
            // correct the percentage and press OK again.
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(count("SELECT COUNT(*) FROM FORMULA_PAGAMENTO WHERE DESCRIZIONE = 'A VISTA'"), 0);
        } else {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            EXPECT_EQ(form.result(), IDOK);
            // GetId() gives the id of the new formula even after the form has closed. The row
            // carries the default 30 days, no end of month, and a null type because none was
            // chosen in the combo.
            EXPECT_EQ(rows(QStringLiteral("SELECT GIORNI, PERCENTUALE, F_FINE_MESE, ID_TIPO_PAGAMENTO FROM "
                                          "VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1")
                               .arg(form.GetId())),
                      QStringList({"30|100|0|<null>"}));
        }
    }
}

// The number proposed for a row is 100 less the percentage of the other row, and never below 0:
// 25.5 leaves 74.5, while 120 gives 0 and not -20.
TEST_F(PaymentTables, ThePercentageEditorProposesTheRemainder) {
    Formula form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    generate(form, "1");
    ASSERT_EQ(form.m_List->EditItemText(0, Formula::eColPercentuale, "60"), 1);
    // The second row is put in by hand, because generating again would be refused. Its 60 days
    // differ from the 30 of the first row, so the check for duplicate days stays out of the way.
    const int row = form.m_List->InsertItem(1, QStringLiteral("2"));
    form.m_List->SetItemText(row, Formula::eColGiorni, QStringLiteral("60"));
    const struct {
        const char* first;
        const char* proposal;
    } cases[] = {{"60", "40"}, {"120", "0"}, {"100", "0"}, {"25.5", "74.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // SetItemText writes the cell without opening an editor, which makes it possible to set up
        // a first row of 120.
        form.m_List->SetItemText(0, Formula::eColPercentuale, c.first);
        auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(form.m_List->EditLabel(row, Formula::eColPercentuale));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Get_Number(), Decimal(QString::fromLatin1(c.proposal), 127));
        EXPECT_EQ(box->Get_Precision(), 2);
        // Escape drops the proposal instead of storing it, so the row is unchanged for the next
        // case. Processing the pending events lets the closing of this editor finish before
        // another one is opened.
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

// Escape in a cell editor ends that edit only; a formula whose rows changed asks before
// Escape throws the change away, one left as it was closes at once.
TEST_F(PaymentTables, EscapeEndsACellEditFirstAndAChangedFormulaAsksBeforeClosing) {
    // Both passes open this same stored formula. Neither one saves, so the second also starts from
    // 30 days, and the query at the end must still find 30.
    const long id = formula("TRENTA", {{30, "100"}});
    const QString question = QStringLiteral("I dati inseriti andranno persi.\n\nAnnullare comunque?");
    for (const bool confirmEdit : {false, true}) {
        SCOPED_TRACE(confirmEdit ? "edit ended by Enter" : "edit ended by Escape");
        Formula form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(id);
        form.show();
        // The simulated keys depend on focus, and a widget takes focus only within the active
        // window, so the form is activated before the list and then the editor are focused.
        QApplication::setActiveWindow(&form);
        form.m_List->setFocus();
        QWidget* box = form.m_List->EditLabel(0, Formula::eColGiorni);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // The typed digits replace the text of the editor: after Enter the cell reads 45, not
        // 3045.
        QTest::keyClicks(box, "45");
        QTest::keyClick(box, confirmEdit ? Qt::Key_Return : Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible()) << "the key ended the edit only";
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.m_List->GetItemText(0, Formula::eColGiorni), confirmEdit ? "45" : "30");

        // The answer is set before the key is pressed, because the message box is answered while
        // the key press is still being handled. In the pass that changed nothing, no box appears
        // at all.
        m_boxes.Answer(IDNO);
        QTest::keyClick(form.m_List, Qt::Key_Escape);
        if (confirmEdit) {
            ASSERT_EQ(m_boxes.Count(), 1);
            EXPECT_EQ(m_boxes.LastText(), question);
            EXPECT_TRUE(form.isVisible()) << "No keeps the rows as edited";
            EXPECT_EQ(form.m_List->GetItemText(0, Formula::eColGiorni), "45");
            m_boxes.Answer(IDYES);
            QTest::keyClick(form.m_List, Qt::Key_Escape);
            // The messages were not cleared after the first question, so 2 means that the second
            // Escape asked again after the No.
            EXPECT_EQ(m_boxes.Count(), 2);
        } else {
            EXPECT_EQ(m_boxes.Count(), 0) << "nothing changed: nothing to ask";
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), IDCANCEL);
        m_boxes.Clear();
    }
    // Even the pass that accepted 45 in the cell leaves 30 in the table: ending a cell edit
    // changes the list, and the database is written on OK.
    EXPECT_EQ(rows(QStringLiteral("SELECT GIORNI FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1").arg(id)),
              QStringList({"30"}));
}

TEST_F(PaymentTables, DuplicateDaysAreRefusedStruckOutRowsIncluded) {
    Formula form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    generate(form, "3"); // 30, 60, 90
    // Column 1 edited: the days of any other row.
    EXPECT_EQ(form.m_List->EditItemText(1, Formula::eColGiorni, "30"), 1);
    EXPECT_EQ(m_boxes.LastText(), "Rata già presente!");
    EXPECT_EQ(form.m_List->GetItemText(1, Formula::eColGiorni), "60");
    // Row 0 is struck out but keeps its 30 days, and these still block row 2 from taking them.
    form.m_List->SetItemStrikeOut(0, true);
    m_boxes.Clear();
    form.m_List->EditItemText(2, Formula::eColGiorni, "30");
    EXPECT_EQ(m_boxes.LastText(), "Rata già presente!");
    EXPECT_EQ(form.m_List->GetItemText(2, Formula::eColGiorni), "90");
    // An empty text is refused without a message.
    m_boxes.Clear();
    form.m_List->EditItemText(2, Formula::eColGiorni, "");
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(form.m_List->GetItemText(2, Formula::eColGiorni), "90");
    form.m_List->EditItemText(2, Formula::eColGiorni, "120");
    EXPECT_EQ(form.m_List->GetItemText(2, Formula::eColGiorni), "120");
    EXPECT_EQ(m_boxes.Count(), 0);
    // Another column: the first row with this row's days must be this row.
    form.m_List->SetItemText(2, Formula::eColGiorni, QStringLiteral("30"));
    // Rows 0 and 2 now both hold 30 days. The search finds row 0 first, which is not the row being
    // edited, so even a change of percentage is refused and the generated 33.33 stays.
    form.m_List->EditItemText(2, Formula::eColPercentuale, "10");
    EXPECT_EQ(m_boxes.LastText(), "Rata già presente!");
    EXPECT_EQ(form.m_List->GetItemText(2, Formula::eColPercentuale), "33.33");
    m_boxes.Clear();
    // The same duplicate exists, but the first row with 30 days is now the edited one, so the
    // change goes through.
    form.m_List->EditItemText(0, Formula::eColPercentuale, "10");
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(form.m_List->GetItemText(0, Formula::eColPercentuale), "10");
}

TEST_F(PaymentTables, AnUpdateRewritesEveryRowAndAFailingRowLeavesTheFormulaAsItWas) {
    // Without a precision of totals the charge keeps its cents.
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'precisione/totali'");
    const long id = formula("30-60", {{30, "50"}, {60, "50"}});
    // Ordered by days, so that position 0 here is the 30-day row, which is also row 0 of the
    // form's list.
    const QStringList before = rows(QStringLiteral("SELECT ID FROM VOCE_FORMULA_PAGAMENTO WHERE "
                                                   "ID_FORMULA_PAGAMENTO = %1 ORDER BY GIORNI")
                                        .arg(id));
    {
        Formula form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(id);
        form.show();
        EXPECT_EQ(form.m_editDescrizione->text(), "30-60");
        EXPECT_EQ(form.m_editSpese->Get_Number(), Decimal(QStringLiteral("1.5"), 127));
        EXPECT_EQ(column(*form.m_List, Formula::eColGiorni), QStringList({"30", "60"}));
        // The first column shows the instalment number, while its item data holds the ID of the
        // stored row.
        EXPECT_EQ(form.m_List->GetItemData(0, Formula::eColRata), DWORD(before.value(0).toLong()));
        form.m_editSpese->Set_Number(Decimal(QStringLiteral("2.25"), 127));
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.result(), IDOK);
    }
    const QStringList after = rows(QStringLiteral("SELECT ID FROM VOCE_FORMULA_PAGAMENTO WHERE "
                                                  "ID_FORMULA_PAGAMENTO = %1 ORDER BY GIORNI")
                                       .arg(id));
    EXPECT_EQ(after.size(), 2);
    // Storing replaces the rows, even though the charge was the one value edited, so the ids
    // differ afterwards. Code that keeps the id of an instalment across a store would lose it.
    EXPECT_NE(after, before);
    EXPECT_EQ(text(QStringLiteral("SELECT SPESE_INCASSO FROM FORMULA_PAGAMENTO WHERE ID = %1").arg(id)), "2.25");

    // A row the database refuses: nothing of the store stays, the form keeps its values.
    sql("CREATE EXCEPTION E_RATA_RIFIUTATA 'rata rifiutata'");
    // The exception is created before the trigger that names it. The trigger rejects only a row of
    // 999 days, so other statements of the same store can succeed and then have to be undone.
    sql("CREATE TRIGGER T_RATA_RIFIUTATA FOR VOCE_FORMULA_PAGAMENTO BEFORE INSERT AS "
        "BEGIN IF (NEW.GIORNI = 999) THEN EXCEPTION E_RATA_RIFIUTATA; END");
    Formula form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(id);
    form.show();
    form.m_editDescrizione->setText("CAMBIATA");
    ASSERT_EQ(form.m_List->EditItemText(1, Formula::eColGiorni, "999"), 1);
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.m_editDescrizione->text(), "CAMBIATA");
    EXPECT_EQ(form.m_List->GetItemText(1, Formula::eColGiorni), "999");
    // The header keeps its old description although CAMBIATA was typed. The rows still have the
    // ids of the first store, so not even the removal of the old rows survives the failure.
    EXPECT_EQ(text(QStringLiteral("SELECT DESCRIZIONE FROM FORMULA_PAGAMENTO WHERE ID = %1").arg(id)), "30-60");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1 ORDER BY "
                                  "GIORNI")
                       .arg(id)),
              after);

    // Deleted meanwhile by another user: said, nothing written, the form stays.
    form.m_List->EditItemText(1, Formula::eColGiorni, "90");
    // The header goes while the form is still open on it. The store must not bring it back as a
    // new formula, nor leave rows under an id that has no header.
    sql(QStringLiteral("DELETE FROM FORMULA_PAGAMENTO WHERE ID = %1").arg(id));
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_TRUE(m_boxes.LastText().contains("non esiste più")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMULA_PAGAMENTO WHERE DESCRIZIONE = 'CAMBIATA'"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1")
                        .arg(id)),
              0);
}

TEST_F(PaymentTables, FormulaListInsertsSelectsAndRefusesToDeleteAFormulaInUse) {
    const long used = formula("USATA", {{30, "100"}});
    const long free = formula("LIBERA", {{0, "100"}});
    // This partner is the one use that the refusal has to count, hence "1 anagrafica".
    sql(QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, ID_FORMULA_PAGAMENTO) VALUES (10, 'Cliente', %1)")
            .arg(used));
    CDlgListaFormulaPagamento list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // In this test the name rows means the list control and hides the fixture's rows() query
    // helper, so the tables are checked with count().
    CDorvoListCtrl& rows = *list.findChild<CDorvoListCtrl*>();
    EXPECT_TRUE(column(rows, 0).contains("USATA"));

    // Deleting the formula a partner uses: asked, then refused naming the use.
    const auto select = [&](const QString& name) {
        // The old selection is dropped first, because OnEventDelete works on the selected item and
        // takes no argument.
        rows.UnselectAllItems();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 0) == name)
                rows.SelectItem(row, true);
    };
    select("USATA");
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    // Two messages: request 0 is the question, answered with Yes, and the last one is the refusal.
    // A formula that is free to go brings up the question alone.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Eliminare la formula pagamento \"USATA\"?");
    EXPECT_TRUE(m_boxes.LastText().contains("1 anagrafica")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FORMULA_PAGAMENTO WHERE ID = %1").arg(used)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1")
                        .arg(used)),
              1);
    // One nobody uses goes with its rows.
    m_boxes.Clear();
    select("LIBERA");
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_FALSE(column(rows, 0).contains("LIBERA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = %1")
                        .arg(free)),
              0);
}

TEST_F(PaymentTables, APaymentTypeWithoutCodeAndPrintStoresNulls) {
    // Declared outside the blocks, because the id is needed after the form that produced it has
    // been destroyed.
    long id = 0;
    {
        CDlgTipoPagamento form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_TRUE(form.m_groupBanco->isVisible());
        EXPECT_EQ(form.m_comboStampa->currentText(), "Nessuna stampa predefinita");
        form.m_editDescrizione->setText("contanti");
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form.result(), IDOK);
        id = form.GetId();
    }
    // Fields left empty are stored as NULL and not as empty text, and "contanti" is stored in
    // capitals. The unticked box gives 0, not NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT DESCRIZIONE, CODICE_CASSA, F_TIPO_STAMPA_BANCO, CODICE_ESTERNO, F_BANCO "
                                  "FROM TIPO_PAGAMENTO WHERE ID = %1")
                       .arg(id)),
              QStringList({"CONTANTI|<null>|<null>|<null>|0"}));
    {
        CDlgTipoPagamento form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(id);
        form.show();
        EXPECT_EQ(form.m_comboStampa->currentText(), "Nessuna stampa predefinita");
        EXPECT_TRUE(form.m_editCodiceCassa->text().isEmpty());
        form.m_editCodiceCassa->setText("7");
        form.m_checkBanco->setChecked(true);
        // The qualified call picks Qt's own findText whatever CExtComboBox declares. A text that
        // is missing would give -1, and the check for print type 1 below would then fail.
        form.m_comboStampa->setCurrentIndex(form.m_comboStampa->QComboBox::findText(QStringLiteral("Scontrino")));
        click(&form, IDOK);
        EXPECT_EQ(form.result(), IDOK);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT CODICE_CASSA, F_TIPO_STAMPA_BANCO, F_BANCO FROM TIPO_PAGAMENTO WHERE ID = %1")
                       .arg(id)),
              QStringList({"7|1|1"}));

    // The list: the columns, "Si"/"No", an empty register code for NULL.
    CDlgListaTipoPagamento list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    CDorvoListCtrl& rowsOf = *list.findChild<CDorvoListCtrl*>();
    QStringList titles;
    for (int c = 0; c < rowsOf.GetColumnCount(); ++c) {
        CDorvoListColumnInfo info;
        rowsOf.GetColumn(c, info);
        titles << info.m_title;
    }
    EXPECT_EQ(titles, QStringList({"Descrizione", "Descr. ridotta", "Ven. Banco", "Cod. Cassa", "Cod. Esterno"}));
    // Takes columns 0, 2 and 3: description, counter sale and register code. The rows are expected
    // by description, although RIBA was inserted first and CONTANTI last.
    QStringList shown;
    for (int row = 0; row < rowsOf.GetItemCount(); ++row)
        shown << QStringList({rowsOf.GetItemText(row, 0), rowsOf.GetItemText(row, 2), rowsOf.GetItemText(row, 3)})
                     .join('|');
    EXPECT_EQ(shown, QStringList({"BONIFICO|No|", "CONTANTI|Si|7", "RIBA|No|"}));
}

TEST_F(PaymentTables, APaymentTypeDeletedMeanwhileOrInUse) {
    CDlgTipoPagamento form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(901);
    form.show();
    form.m_editDescrizione->setText("RIBA 2");
    // Deleted after the form has loaded it, as another user could do. The store must find the
    // record gone, keep what was typed and not insert it again.
    sql("DELETE FROM TIPO_PAGAMENTO WHERE ID = 901");
    click(&form, IDOK);
    EXPECT_TRUE(m_boxes.LastText().contains("non esiste più")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.m_editDescrizione->text(), "RIBA 2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_PAGAMENTO WHERE ID = 901"), 0);

    // A type an instalment uses stays.
    const long id = formula("BONIFICO 30", {{30, "100"}});
    // formula() leaves the type of its rows empty, so the use of type 902 is added here.
    sql(QStringLiteral("UPDATE VOCE_FORMULA_PAGAMENTO SET ID_TIPO_PAGAMENTO = 902 WHERE ID_FORMULA_PAGAMENTO = %1")
            .arg(id));
    CDlgListaTipoPagamento list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    CDorvoListCtrl& rowsOf = *list.findChild<CDorvoListCtrl*>();
    // Checked with ASSERT because the next line selects row 0 blindly. With 901 gone, BONIFICO is
    // the first row.
    ASSERT_EQ(rowsOf.GetItemText(0, 0), "BONIFICO");
    rowsOf.SelectItem(0, true);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_TRUE(m_boxes.LastText().contains("1 rata di condizione di pagamento")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_PAGAMENTO WHERE ID = 902"), 1);
    EXPECT_EQ(rowsOf.GetItemText(0, 0), "BONIFICO");
}

} // namespace
