// The price lists' form and list, driven as a user does: offscreen windows over a private
// database with a few articles, the regeneration procedures of the schema, message boxes
// answered by a responder.
#include "partners/tables/CDlgListaListino.h"
#include "partners/tables/CDlgListino.h"

#include "PricingFixture.h"
#include "WhenShown.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

// The tests drive a CDlgListino directly, or through a CDlgListaListino, and read the tables back
// with row() and prices(), so they check what reached the database as well as what the window
// shows. Expected prices rest on the two articles SetUp() creates: mark-up and margin start from
// the purchase price, discounts from the selling price. A form gets its operation, and for a
// modification its ID, before show(); OnOK() then closes it with IDOK or leaves it open. An answer
// is given to m_boxes before the action that raises the question, and its count runs on through a
// test.
class PriceLists : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        setting("precisione/prezzi", "2");
        setting("precisione/sconti", "2");
        // With four discounts in use, the discounts case stores and applies the whole set; a test
        // that needs fewer overrides this before it builds its form.
        setting("default/sconti/numero", "4");
        // The rate goes in before the articles, because article() writes '22' as their ID_IVA.
        sql("UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA) VALUES ('22', '22')");
        article("A1", "8.00", "100.00");
        article("A2", "3.50", "20.00");
    }
    void article(const char* id, const char* costo, const char* prezzo) {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, ID_IVA) VALUES (?, ?, ?, '22')",
            {QString(id), QString(costo), QString(prezzo)});
    }
    // The prices of a list as "A1=9.00 A2=3.94", by article.
    QString prices(const QString& list) {
        QSqlQuery q(db().Connection());
        q.prepare(
            "SELECT ID_ARTICOLO, PREZZO FROM LISTINO_ARTICOLO WHERE ID_LISTINO = ? ORDER BY ID_ARTICOLO");
        // Binding the ID lets codes with an apostrophe, such as L'1, through without escaping. A
        // list without prices gives an empty string.
        q.addBindValue(list);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "=" + q.value(1).toString();
        return out.join(' ');
    }
    // One LISTINO row as nine cells joined by "|". A NULL becomes "-", which keeps a percentage
    // never stored apart from a stored 0.00, and a missing row gives "none".
    QString row(const QString& list) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT DESCRIZIONE, TIPO_LISTINO, RICARICO, SCONTO1, SCONTO2, SCONTO3, SCONTO4, MARGINE, "
                  "LIVELLO_DISTINTA FROM LISTINO WHERE ID = ?");
        q.addBindValue(list);
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return "none";
        QStringList parts;
        // The bound has to match the number of columns selected above, and their order is the
        // order of the cells in the expected strings.
        for (int i = 0; i < 9; ++i)
            parts << (q.isNull(i) ? QString("-") : q.value(i).toString());
        return parts.join('|');
    }
    // Enters the percentage as text with a decimal comma, so the edit's own parsing is exercised.
    // Being static, it can be called from the fill lambdas, which capture nothing.
    static void percent(CDecimalPercentageEdit* edit, const char* typed) {
        edit->setText(QString::fromUtf8(typed));
    }
};

TEST_F(PriceLists, EachKindLeavesThePricesOfItsRule) {
    struct Case {
        const char* name;
        std::function<void(CDlgListino&)> fill;
        const char* prices;
        const char* row;
    };
    const Case cases[] = {
        {"mark-up 12,5",
         [](CDlgListino& f) {
             // 8.00 x 1.125 = 9.00, and 3.50 x 1.125 = 3.9375, which rounds to 3.94 at two
             // decimals.
             f.m_radioRicarico->click();
             percent(f.m_editRicarico, "12,5");
         },
         "A1=9.00 A2=3.94", "PROVA|1|12.500|-|-|-|-|-|1"},
        {"discounts 10/5/0/0",
         [](CDlgListino& f) {
             // Discounts apply one after the other, not as a sum of 15: 100.00 x 0.90 x 0.95 =
             // 85.50 and 20.00 x 0.855 = 17.10. The two left untouched are stored as 0.00, not
             // NULL.
             f.m_radioSconti->click();
             percent(f.m_editSconto[0], "10");
             percent(f.m_editSconto[1], "5");
         },
         "A1=85.50 A2=17.10", "PROVA|2|-|10.00|5.00|0.00|0.00|-|1"},
        {"margin 50 as a mark-up of 100",
         [](CDlgListino& f) {
             // The margin is a share of the selling price: 50 / (100 - 50) is a mark-up of 100%,
             // so 8.00 becomes 16.00. The row keeps the margin as typed and leaves RICARICO NULL.
             f.m_radioMargine->click();
             percent(f.m_editMargine, "50");
         },
         "A1=16.00 A2=7.00", "PROVA|3|-|-|-|-|-|50.000|1"},
        {"margin 0 as a mark-up of 0",
         [](CDlgListino& f) {
             // Zero is a valid margin, stored as 0.000 and not as NULL, and the prices equal the
             // purchase prices.
             f.m_radioMargine->click();
             percent(f.m_editMargine, "0");
         },
         "A1=8.00 A2=3.50", "PROVA|3|-|-|-|-|-|0.000|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts the same code, which would be refused as a duplicate if the previous
        // case's list were still there.
        sql("DELETE FROM LISTINO");
        CDlgListino form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        // A new form starts as manual, so a case has to click its own radio button before it fills
        // in a percentage.
        EXPECT_TRUE(form.m_radioManuale->isChecked());
        EXPECT_TRUE(form.m_editLivello->isVisible());
        form.m_editCodice->setText("L'1");
        form.m_editDescrizione->setText("prova");
        c.fill(form);
        form.OnOK();
        EXPECT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
        EXPECT_EQ(prices("L'1"), QString(c.prices));
        // The description was entered as "prova" and is expected in capitals; the final 1 is the
        // level a new form proposes.
        EXPECT_EQ(row("L'1"), QString(c.row));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(PriceLists, AListTurnedManualRegeneratesNothingAndKeepsItsPercentages) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, SCONTO1, SCONTO2, SCONTO3, SCONTO4, "
        "LIVELLO_DISTINTA) "
        "VALUES ('S''C', 'SCONTI', 2, '10.00', '5.00', '0.00', '0.00', 3)");
    // 77.00 is deliberately not what the discounts would give (100.00 x 0.90 x 0.95 = 85.50), so a
    // regeneration would show in the final check.
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('S''C', 'A1', '77.00')");
    CDlgListino form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.GetListino().Set_ID("S'C");
    form.show();
    EXPECT_TRUE(form.m_editCodice->isReadOnly());
    EXPECT_TRUE(form.m_radioSconti->isChecked());
    EXPECT_EQ(form.m_editSconto[0]->Get_Number(), Decimal(10));
    EXPECT_TRUE(form.m_editSconto[3]->isEnabled());
    EXPECT_FALSE(form.m_editRicarico->isEnabled());
    EXPECT_EQ(form.m_editLivello->value(), 3);
    form.m_radioManuale->click();
    // Turning manual disables the discounts but must not clear them: the row below still holds
    // 10.00 and 5.00, with only the type changed to 0.
    for (CDecimalPercentageEdit* edit : form.m_editSconto)
        EXPECT_FALSE(edit->isEnabled());
    form.OnOK();
    EXPECT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_EQ(row("S'C"), QString("SCONTI|0|-|10.00|5.00|0.00|0.00|-|3"));
    EXPECT_EQ(prices("S'C"), QString("A1=77.00"));
}

TEST_F(PriceLists, TheNumberOfDiscountsEnablesAndChecksThatMany) {
    setting("default/sconti/numero", "2");
    CDlgListino form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editCodice->setText("D");
    form.m_editDescrizione->setText("D");
    form.m_radioSconti->click();
    const std::array<bool, 4> enabled{true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.m_editSconto[i]->isEnabled(), enabled[i]) << i;
    // Discount 3 is not checked; discount 2 of 120 asks, No keeps the form with the focus there.
    form.m_editSconto[2]->Set_Number(Decimal(150));
    percent(form.m_editSconto[1], "120");
    // The answer is queued first because OnOK() asks its question before it returns.
    m_boxes.Answer(IDNO);
    form.OnOK();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nLo sconto 2 (120,00%) non ha un valore compreso tra 0% e "
                      "100%.\n\nSicuri di voler continuare?"));
    // The second button, No, is the default, so pressing Enter by reflex does not accept the odd
    // discount.
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.m_editSconto[1]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO"), 0);
    // Yes stores it.
    m_boxes.Answer(IDYES);
    form.OnOK();
    EXPECT_EQ(form.result(), IDOK);
    // The disabled third discount is stored all the same: 150.00, not 0.00.
    EXPECT_EQ(row("D"), QString("D|2|-|0.00|120.00|150.00|0.00|-|1"));
    // It also counts in the price: 100.00 x (1 - 1.20) = -20.00, then x (1 - 1.50) = 10.00. For
    // A2, 20.00 gives -4.00 and then 2.00.
    EXPECT_EQ(prices("D"), QString("A1=10.00 A2=2.00"));
}

TEST_F(PriceLists, TheChecksRefuseBeforeAnyWrite) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L''1', 'C''E', 0)");
    struct Case {
        const char* name;
        const char* code;
        const char* description;
        std::function<void(CDlgListino&)> fill;
        // A null message means that only the number of boxes is checked, not the wording.
        const char* message;
    } cases[] = {
        {"empty code", "", "X", [](CDlgListino&) {}, "Inserire un codice"},
        {"empty description", "N", "", [](CDlgListino&) {}, "Inserire una descrizione"},
        {"margin 100", "N", "X",
         [](CDlgListino& f) {
             // A margin of 100 has no equivalent mark-up, since 100 / (100 - 100) divides by zero.
             f.m_radioMargine->click();
             percent(f.m_editMargine, "100");
         },
         "Margine non valido!"},
        {"duplicate code", "L'1", "X", [](CDlgListino&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder is shared by the cases, so each one measures its own box against the count
        // at its start.
        const int before = m_boxes.Count();
        CDlgListino form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        form.m_editCodice->setText(c.code);
        form.m_editDescrizione->setText(c.description);
        c.fill(form);
        form.OnOK();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_boxes.Count(), before + 1);
        if (c.message) {
            EXPECT_EQ(m_boxes.LastText(), QString(c.message));
        }
        EXPECT_EQ(form.m_editDescrizione->text(), QString(c.description)) << "the form keeps its values";
        EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO"), 1);
        // The list already there must survive the duplicate attempt too, with its description and
        // its NULL columns unchanged.
        EXPECT_EQ(row("L'1"), QString("C'E|0|-|-|-|-|-|-|-"));
    }
}

TEST_F(PriceLists, AFailedRegenerationLeavesTheListAndThePricesAsTheyWere) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO) VALUES ('R', 'RICARICO', 1, "
        "'10.000')");
    // 8.80 is 8.00 plus 10%. A2 has no price here, so even a partly kept regeneration would show
    // as an extra entry.
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('R', 'A1', '8.80')");
    sql("CREATE EXCEPTION E_PROVA_LISTINO 'prezzi bloccati'");
    // Created after the price above is inserted, because from here on any write to
    // LISTINO_ARTICOLO raises the exception.
    sql("CREATE TRIGGER T_PROVA_LISTINO FOR LISTINO_ARTICOLO BEFORE INSERT OR UPDATE OR DELETE AS "
        "BEGIN EXCEPTION E_PROVA_LISTINO; END");
    for (EDorvoWindowOperation operation : {eOperationModify, eOperationInsert}) {
        SCOPED_TRACE(operation);
        const int before = m_boxes.Count();
        CDlgListino form(nullptr, &db());
        form.SetOperation(operation);
        form.GetListino().Set_ID(operation == eOperationModify ? "R" : "");
        form.show();
        if (operation == eOperationInsert) {
            form.m_editCodice->setText("NUOVO");
            form.m_editDescrizione->setText("NUOVO");
            form.m_radioRicarico->click();
        }
        // When modifying, the mark-up radio needs no click, as the list is loaded with type 1. A
        // regeneration that went through would give A1=12.00.
        percent(form.m_editRicarico, "50");
        form.OnOK();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_boxes.Count(), before + 1);
        EXPECT_TRUE(m_boxes.LastText().contains("prezzi bloccati")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(row("R"), QString("RICARICO|1|10.000|-|-|-|-|-|-"));
        // The header of the new list must disappear along with its prices, so both writes have to
        // be undone together.
        EXPECT_EQ(row("NUOVO"), QString("none"));
        EXPECT_EQ(prices("R"), QString("A1=8.80"));
        // A transaction left open would carry over into the next round and any later use of this
        // connection.
        EXPECT_FALSE(db().IsInTransaction());
    }
}

TEST_F(PriceLists, TheListShowsInsertsUpdatesAndDeletesLists) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO, LIVELLO_DISTINTA) VALUES ('B', "
        "'BETA', 1, '25', 2)");
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('A''1', 'ALFA', 0)");
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (1, 'ROSSI SRL')");
    // This reference from a partner is what later makes the deletion of B fail.
    sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_LISTINO) VALUES (1, 'B')");
    CDlgListaListino list(nullptr, &db());
    list.show();
    CDorvoListCtrl& rows = RowsOf(&list);
    ASSERT_EQ(rows.GetItemCount(), 2);
    // B was inserted first, yet A'1 is on top, so the rows don't follow the order of insertion.
    EXPECT_EQ(rows.GetItemText(0, 0), QString("A'1"));
    EXPECT_EQ(rows.GetItemText(0, 2), QString("Manuale"));
    EXPECT_EQ(rows.GetItemText(1, 2), QString("Ricarico: 25,000%"));
    EXPECT_EQ(rows.GetItemText(1, 3), QString("2"));

    // A new list comes first, selected.
    whenShown<CDlgListino>([](CDlgListino* form) {
        QTest::keyClicks(form->m_editCodice, "c");
        QTest::keyClicks(form->m_editDescrizione, "gamma");
        form->m_radioRicarico->click();
        percent(form->m_editRicarico, "10");
        form->OnOK();
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    ASSERT_EQ(rows.GetItemCount(), 3);
    EXPECT_EQ(rows.GetItemText(0, 1), QString("GAMMA"));
    EXPECT_TRUE(rows.IsItemSelected(0));
    // 8.00 x 1.10 = 8.80 and 3.50 x 1.10 = 3.85, under the code "c" stored as C.
    EXPECT_EQ(prices("C"), QString("A1=8.80 A2=3.85"));

    // Modify rewrites the row.
    rows.UnselectAllItems();
    rows.SelectItem(2, true);
    whenShown<CDlgListino>([](CDlgListino* form) {
        EXPECT_EQ(form->m_editCodice->text(), QString("B"));
        form->m_editDescrizione->setText("BETA 2");
        form->OnOK();
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(rows.GetItemText(2, 1), QString("BETA 2"));

    // A list a partner uses stays, and the message names the partner.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // Two boxes: the confirmation, answered Yes, and then the refusal. B is still selected from
    // the modification.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, QString("Eliminare l'elemento selezionato?"));
    EXPECT_TRUE(m_boxes.LastText().contains("ROSSI SRL")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows.GetItemCount(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO WHERE ID = 'B'"), 1);

    // One nobody uses goes, with its prices.
    rows.UnselectAllItems();
    rows.SelectItem(0, true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(rows.GetItemCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO WHERE ID = 'C'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO_ARTICOLO WHERE ID_LISTINO = 'C'"), 0);

    // Choosing.
    rows.UnselectAllItems();
    // With C gone, index 0 is A'1 again.
    rows.SelectItem(0, true);
    click(&list, IDOK);
    EXPECT_EQ(list.GetId(), QString("A'1"));
    EXPECT_EQ(list.GetDescrizione(), QString("ALFA"));
}

} // namespace
