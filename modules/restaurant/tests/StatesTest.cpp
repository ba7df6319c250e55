// The ticket and table states: upper-case descriptions, the table state's icon, a state gone
// meanwhile, the states whose roles are fixed, and the table states a new database carries.
#include "RestaurantUiFixture.h"

#include "controls/CIconsListCtrl.h"
#include "dblib/CProcedureId.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "restaurant/states/CDlgListaStatoComanda.h"
#include "restaurant/states/CDlgListaStatoTavolo.h"
#include "restaurant/states/CDlgStatoComanda.h"
#include "restaurant/states/CDlgStatoTavolo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class States : public RestaurantUi {};

TEST_F(States, ANewDatabaseCarriesTheTableStatesTheTicketsSet) {
    // Key 4 isn't among the seeded states, so the highest seeded key is 5, not the number of rows.
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE, ICONA, COLORE FROM STATO_TAVOLO ORDER BY ID"),
              QStringList({"1|Libero|0|65280", "2|ORDINATO|1|33023", "3|PRECONTO|2|65535", "5|OCCUPATO|4|255"}));
    // A new state takes a key past them.
    EXPECT_GT(CProcedureId::NewId(&db(), "GET_ID_STATO_TAVOLO"), 5);
}

TEST_F(States, ATableStateIsTypedInUpperCaseWithItsIcon) {
    CDlgListaStatoTavolo list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Sorted by description, not by key: OCCUPATO has key 5 but comes before ORDINATO, key 2.
    EXPECT_EQ(column(list.List(), 0), QStringList({"Libero", "OCCUPATO", "ORDINATO", "PRECONTO"}));
    // The handler is set before the click on New further down, because the form is worked while
    // that click runs. The icon picker is handled the same way, one level deeper.
    whenShown<CDlgStatoTavolo>([](CDlgStatoTavolo* form) {
        QLineEdit* edit = form->Edit("DESCRIZIONE");
        edit->setFocus();
        // Typed key by key in lower case, as a user would, so that the field itself has to turn
        // the text into upper case.
        QTest::keyClicks(edit, "prenotato");
        whenShown<CDlgSelezionaIcona>([](CDlgSelezionaIcona* picker) {
            ASSERT_EQ(picker->GetIconsList()->count(), 5) << "the table-state icons";
            picker->GetIconsList()->setCurrentRow(3);
            picker->accept();
            picker->done(IDOK);
        });
        form->m_btnIcona->click();
        // The picker's row index is the icon number: row 3 gives icon 3, which is also what gets
        // stored.
        EXPECT_EQ(form->GetIcona(), 3);
        click(form, IDOK);
        EXPECT_FALSE(form->isVisible());
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // The new state is at the top of the list, though by description it would come after PRECONTO.
    EXPECT_EQ(list.List().GetItemText(0, 0), "PRENOTATO");
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ICONA, COLORE FROM STATO_TAVOLO WHERE ID > 5"),
              QStringList({"PRENOTATO|3|<null>"}));
}

TEST_F(States, FixedStatesAreKeptAndAStateInUseIsNamed) {
    // State 4 is used by the table inserted below, state 6 by nothing; they separate a refusal for
    // use from a plain deletion.
    sql("INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA) VALUES (4, 'RISERVATO', 3)");
    sql("INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA) VALUES (6, 'PULIRE', 3)");
    sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Interna')");
    sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 1, 4, 4)");
    CDlgListaStatoTavolo list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Finds the row by its text, since positions shift as states are deleted. Two answers are
    // queued, the first for a question and the second for a message that may follow it.
    const auto deleteRow = [&](const QString& text, int answer) {
        list.List().UnselectAllItems();
        for (int r = 0; r < list.List().GetItemCount(); ++r)
            if (list.List().GetItemText(r, 0) == text)
                list.List().SelectItem(r, true);
        m_boxes.Clear();
        m_boxes.Answer(answer);
        m_boxes.Answer(IDOK);
        click(&list, CDorvoListDialogCore::IDC_DELETE);
    };
    for (const char* fixed : {"Libero", "ORDINATO", "PRECONTO", "OCCUPATO"}) {
        deleteRow(fixed, IDOK);
        EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nLo stato \"%1\" è usato dal programma e non può essere "
                                              "eliminato.")
                                          .arg(fixed));
    }
    deleteRow("RISERVATO", IDYES);
    // The refusal has to name the table that still refers to the state.
    EXPECT_TRUE(m_boxes.LastText().contains("tabella TAVOLO")) << m_boxes.LastText().toStdString();
    deleteRow("PULIRE", IDYES);
    // Only 6 is gone: 4 is held by the table, and 1, 2, 3 and 5 are fixed.
    EXPECT_EQ(rows("SELECT ID FROM STATO_TAVOLO ORDER BY ID"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(list.List().GetItemCount(), 5);

    // The ticket states: open and closed are kept.
    CDlgListaStatoComanda tickets(nullptr, &db());
    tickets.SetOperation(eOperationList);
    tickets.show();
    tickets.List().SelectItem(0, true);
    m_boxes.Clear();
    click(&tickets, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_TRUE(m_boxes.LastText().contains("è usato dal programma"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATO_COMANDA"), 2);
}

TEST_F(States, ATicketStateGoneMeanwhileIsNotSavedInSilence) {
    sql("INSERT INTO STATO_COMANDA (ID, DESCRIZIONE) VALUES (7, 'SOSPESA')");
    CDlgStatoComanda form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(7);
    form.show();
    EXPECT_EQ(form.Edit("DESCRIZIONE")->text(), "SOSPESA");
    // The row disappears while the form is open, as when another workstation deletes it.
    sql("DELETE FROM STATO_COMANDA WHERE ID = 7");
    form.Edit("DESCRIZIONE")->setText("ATTESA");
    m_boxes.Clear();
    click(&form, IDOK);
    // An update that matches no row raises no SQL error, so the form has to notice it and say so,
    // or the typed text would be lost unseen.
    EXPECT_TRUE(m_boxes.LastText().contains("non è più presente nella base dati")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form.isVisible());
    // The save must not bring the deleted state back as a new row either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATO_COMANDA WHERE ID = 7"), 0);
}
