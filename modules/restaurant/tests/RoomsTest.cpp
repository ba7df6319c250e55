// Rooms and their tables: the room form writes its table list in one transaction, keeps the
// tables open tickets hold, and refuses what would be refused halfway; the table form and the
// table list used by the plan and the tickets.
#include "RestaurantUiFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/rooms/CDlgListaTavolo.h"
#include "restaurant/rooms/CDlgSala.h"
#include "restaurant/rooms/CDlgTavolo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The rows of the room form's list: "number|seats", a struck-out row marked "x".
QStringList tableRows(CDlgSala& form) {
    // A struck-out row stays in the list with its texts, so the mark has to be read apart from
    // them: number 3 with 6 seats, struck out, gives "3|6|x".
    QStringList out;
    for (int r = 0; r < form.m_List->GetItemCount(); ++r)
        out << form.m_List->GetItemText(r, 0) + '|' + form.m_List->GetItemText(r, 1) +
                   (form.m_List->IsItemStrikeOut(r) ? "|x" : "");
    return out;
}

// The delete button works on the selection, so the old selection is dropped first or its rows
// would be struck out too. The row is only marked and keeps its index, so later calls can go on
// addressing rows by their old positions; the stored table goes when the form is saved with OK.
void strikeOut(CDlgSala& form, int row) {
    form.m_List->UnselectAllItems();
    form.m_List->SelectItem(row, true);
    form.m_btnElimina->click();
}

} // namespace

class Rooms : public RestaurantUi {
protected:
    // A negative id opens an empty form for a new room, any other id the stored room. Operation
    // and id are set before show(), and the form is shown without a modal loop, so the test itself
    // drives it and reads from isVisible() whether OK was accepted. The caller owns the form,
    // which lets it ask for GetId() after the form has closed.
    std::unique_ptr<CDlgSala> openRoom(long id) {
        auto form = std::make_unique<CDlgSala>(nullptr, &db());
        form->SetOperation(id < 0 ? eOperationInsert : eOperationModify);
        form->SetId(id);
        form->show();
        return form;
    }
    // One row reads "room|number|seats|state|layout", a missing layout as "<null>". The order by
    // room and number makes positions predictable, whatever order the form wrote the rows in.
    const char* kTables = "SELECT ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI FROM TAVOLO "
                          "ORDER BY ID_SALA, NUMERO";
};

TEST_F(Rooms, ANewRoomIsSavedWithItsTablesInTheFreeState) {
    // Without tables: its description only.
    auto empty = openRoom(-1);
    // Emptied before the click, so that LastText() can only come from this OK.
    m_boxes.Clear();
    click(empty.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo descrizione non può essere vuoto.");
    EXPECT_TRUE(empty->isVisible());
    empty->m_editDescrizione->setText("Veranda");
    click(empty.get(), IDOK);
    EXPECT_FALSE(empty->isVisible()) << m_boxes.LastText().toStdString();
    // The key is read from the form after saving: it was opened with -1 and holds the new room's
    // key once OK succeeds.
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM SALA WHERE ID = ?", {qlonglong(empty->GetId())}), QStringList{"Veranda"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO"), 0);

    // Three tables added: each the next number after the highest row not struck out, 4 seats;
    // a new row struck out leaves no trace.
    auto form = openRoom(-1);
    form->m_editDescrizione->setText("Sala grande");
    for (int i = 0; i < 3; ++i)
        form->m_btnAggiungi->click();
    // The 6 seats tell the row about to be struck out from the one that takes its number: if the
    // wrong one were saved, table 3 would have 6 seats instead of 4.
    form->m_List->EditItemText(2, 1, "6");
    strikeOut(*form, 2);
    form->m_btnAggiungi->click();
    // Striking out row 3 leaves 2 as the highest live number, so the next row is 3 again. The list
    // now holds two rows numbered 3, and the duplicate check must not count the struck-out one.
    EXPECT_EQ(tableRows(*form), QStringList({"1|4", "2|4", "3|6|x", "3|4"}));
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    const qlonglong id = form->GetId();
    EXPECT_EQ(rows(kTables), QStringList({QString("%1|1|4|1|<null>").arg(id), QString("%1|2|4|1|<null>").arg(id),
                                          QString("%1|3|4|1|<null>").arg(id)}));
}

TEST_F(Rooms, StoredTablesAreRenumberedAndStruckOutKeepingStateAndLayout) {
    duerooms();
    auto form = openRoom(1);
    EXPECT_EQ(form->m_editDescrizione->text(), "Interna");
    // The stored tables come in order of number, so row index 1 is table 2 and row index 2 is
    // table 3 in the edits below.
    EXPECT_EQ(tableRows(*form), QStringList({"1|4", "2|6", "3|2"}));
    // Table 2 is the one stored with state 2 and a layout, so it shows whether renumbering keeps
    // both.
    form->m_List->EditItemText(1, 0, "7");
    strikeOut(*form, 2);
    form->m_btnAggiungi->click();
    EXPECT_EQ(form->m_List->GetItemText(3, 0), "8") << "after the highest row still shown";
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    // Table 7 still has the 6 seats, state 2 and layout it had as table 2; deleting and inserting
    // it again as a new table would have given state 1 and no layout, as for table 8. Table 10 of
    // the other room is untouched.
    EXPECT_EQ(rows(kTables), QStringList({"1|1|4|1|<null>", "1|7|6|2|tavolo;10;20;110;80", "1|8|4|1|<null>",
                                          "2|10|8|1|<null>"}));
}

// Each case changes the description as well as the number of the third row, so a check made only
// after the room's own row was written would show up as "Cambiata". 0 and 65536 lie just outside
// the accepted range, "dieci" is no number and gets the same message, and "1" collides with the
// first row.
TEST_F(Rooms, AListThatCannotBeWrittenIsRefusedBeforeAnyWrite) {
    duerooms();
    const struct {
        const char* number;
        const char* message;
    } cases[] = {
        {"1", "Il tavolo 1 è presente più volte."},
        {"0", "deve essere compreso tra 1 e 65535"},
        {"65536", "deve essere compreso tra 1 e 65535"},
        {"dieci", "deve essere compreso tra 1 e 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A new form for each case, so a number typed in the previous one isn't carried over.
        auto form = openRoom(1);
        form->m_editDescrizione->setText("Cambiata");
        form->m_List->EditItemText(2, 0, c.number);
        m_boxes.Clear();
        click(form.get(), IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromUtf8(c.message))) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT DESCRIZIONE FROM SALA WHERE ID = 1"), QStringList{"Interna"});
        // Table 3 must still be there under its old number, as the third row was the one edited.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 3"), 1);
    }
}

TEST_F(Rooms, AFailureAtTheThirdTableTakesTheWholeRoomBack) {
    // The division by zero makes the database itself refuse table 3, something the form can't
    // foresee from its list. Tables 1 and 2 are accepted first, so there is something to roll
    // back.
    sql("CREATE TRIGGER TEST_TAVOLO_3 FOR TAVOLO BEFORE INSERT AS BEGIN "
        "IF (NEW.NUMERO = 3) THEN NEW.MAX_COPERTI = 1 / 0; END");
    auto form = openRoom(-1);
    form->m_editDescrizione->setText("Giardino");
    for (int i = 0; i < 3; ++i)
        form->m_btnAggiungi->click();
    m_boxes.Clear();
    click(form.get(), IDOK);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    // The form must not keep the key of a room that was rolled back: still -1, it stands for a new
    // room.
    EXPECT_EQ(form->GetId(), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SALA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO"), 0);
}

TEST_F(Rooms, TablesOpenTicketsHoldAreNeitherRenumberedNorDeleted) {
    duerooms();
    // Ticket 50 holds table 2 of room 1, which is row index 1 of the form's list.
    openTicket(50, 1, 2);
    // Renumbering or striking out the held table is refused, naming it; nothing is written.
    for (bool renumber : {true, false}) {
        auto form = openRoom(1);
        if (renumber)
            form->m_List->EditItemText(1, 0, "9");
        else
            strikeOut(*form, 1);
        m_boxes.Clear();
        click(form.get(), IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nIl tavolo 2 ha una comanda aperta"))
            << m_boxes.LastText().toStdString();
    }
    // A free table of the same room goes.
    auto form = openRoom(1);
    strikeOut(*form, 0);
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO FROM TAVOLO WHERE ID_SALA = 1 ORDER BY NUMERO"), QStringList({"2", "3"}));
    // Saving the room again must leave the ticket's link to table 2 in place, although another
    // table of the room was deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 1);

    // The room list refuses to delete the room; the other room goes after the question that
    // says its tables go with it.
    CDlgListaSala list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // The rows are picked by index below, so a wrong order would delete the wrong room; the test
    // stops here if it differs.
    ASSERT_EQ(column(list.List(), 0), QStringList({"Interna", "Terrazza"}));
    list.List().SelectItem(0, true);
    m_boxes.Clear();
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nLa sala non può essere eliminata: il tavolo 2 ha una comanda aperta.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SALA"), 2);
    // Without this the refused room would stay selected beside the second one.
    list.List().UnselectAllItems();
    list.List().SelectItem(1, true);
    m_boxes.Clear();
    // The answer is queued before the click, because the question is asked and answered while the
    // click runs.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // Stops the test when no box was shown, since first() needs an entry.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().first().caption, "CONFERMA");
    EXPECT_TRUE(m_boxes.LastText().contains("Anche i suoi tavoli saranno eliminati"));
    EXPECT_EQ(column(list.List(), 0), QStringList({"Interna"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = 2"), 0);
}

TEST_F(Rooms, TheTableFormAddsAFreeTableAndChangesOnlyTheSeats) {
    duerooms();
    CDlgTavolo insert(nullptr, &db());
    insert.SetOperation(eOperationInsert);
    insert.SetSala(2);
    insert.LockSala(true);
    insert.show();
    EXPECT_FALSE(insert.m_comboSala->isEnabled());
    EXPECT_EQ(insert.m_comboSala->currentText(), "Terrazza");
    // Number or seats 0: refused with the text, the focus on the field.
    const struct {
        const char* numero;
        const char* coperti;
        const char* message;
        QLineEdit* CDlgTavolo::*field;
    } refused[] = {{"", "4", "ATTENZIONE!\n\nSpecificare il numero del tavolo", &CDlgTavolo::m_editNumero},
                   {"11", "0", "ATTENZIONE!\n\nSpecificare il numero di coperti", &CDlgTavolo::m_editCoperti}};
    // Both fields are filled anew on each pass, so just one is wrong at a time. The member pointer
    // names the field that must have the focus; focusWidget() gives the form's own focus child,
    // even if the window isn't the active one.
    for (const auto& r : refused) {
        insert.m_editNumero->setText(r.numero);
        insert.m_editCoperti->setText(r.coperti);
        insert.activateWindow();
        m_boxes.Clear();
        click(&insert, IDOK);
        EXPECT_TRUE(insert.isVisible());
        EXPECT_EQ(m_boxes.LastText(), r.message);
        EXPECT_TRUE(insert.focusWidget() == insert.*r.field);
    }
    // The number is still the 11 left by the last refused case; only the seats are corrected.
    insert.m_editCoperti->setText("5");
    click(&insert, IDOK);
    EXPECT_FALSE(insert.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT MAX_COPERTI, ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 2 AND NUMERO = 11"),
              QStringList{"5|1"});

    CDlgTavolo modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    // Room and number together identify a table, so both are set before show(), and the form lets
    // neither be changed.
    modify.SetSala(1);
    modify.SetNumero(2);
    modify.show();
    EXPECT_TRUE(modify.m_editNumero->isReadOnly());
    EXPECT_FALSE(modify.m_comboSala->isEnabled());
    EXPECT_EQ(modify.m_editCoperti->text(), "6");
    modify.m_editCoperti->setText("3");
    click(&modify, IDOK);
    EXPECT_FALSE(modify.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(modify.GetCoperti(), 3);
    // Index 1 is table 2 of room 1, after 1|1. Only the seats went from 6 to 3; state 2 and the
    // layout stay.
    EXPECT_EQ(rows(kTables).at(1), "1|2|3|2|tavolo;10;20;110;80");
}

TEST_F(Rooms, TheTableListChoosesByRoomAndState) {
    // No room at all: empty, and OK chooses nothing.
    {
        // Opened before duerooms() adds the rooms, so the room combo has nothing to choose.
        CDlgListaTavolo list(nullptr, &db());
        list.show();
        EXPECT_EQ(list.List().GetItemCount(), 0);
        list.OnOK();
        EXPECT_TRUE(list.GetTavoli().isEmpty());
    }
    duerooms();
    {
        CDlgListaTavolo pick(nullptr, &db());
        pick.SetOperation(eOperationSelect);
        pick.show();
        EXPECT_EQ(pick.windowTitle(), "Selezionare un tavolo");
    }
    // The first room unless one is set; state 1 only.
    CDlgListaTavolo free(nullptr, &db());
    free.SetStatoTavolo(1);
    free.LockStatoTavoli(true);
    free.show();
    EXPECT_EQ(free.m_comboSala->currentText(), "Interna");
    EXPECT_FALSE(free.m_comboStato->isEnabled());
    // Table 2 is in state 2 and is filtered out.
    EXPECT_EQ(column(free.List(), 1), QStringList({"1", "3"}));
    EXPECT_EQ(column(free.List(), 3), QStringList({"Libero", "Libero"}));
    // Any state, then the other room by the combo.
    free.m_comboStato->setCurrentIndex(0);
    // Index 0 stands for any state. The lock only disables the combo for the user; setting the
    // index from code still refills the list.
    EXPECT_EQ(column(free.List(), 1), QStringList({"1", "2", "3"}));
    free.m_comboSala->setCurrentIndex(free.m_comboSala->findText("Terrazza"));
    EXPECT_EQ(column(free.List(), 1), QStringList({"10"}));
    free.List().SelectItem(0, true);
    free.OnOK();
    EXPECT_EQ(free.GetIdSala(), 2);
    EXPECT_EQ(free.GetTavolo(), 10);
    ASSERT_EQ(free.GetTavoli().size(), 1);

    // Several chosen: in list order.
    CDlgListaTavolo many(nullptr, &db());
    many.SetOperation(eOperationMultiSelect);
    many.SetSala(1);
    many.show();
    // The lower row is selected first, so the expected 1/1, 1/3 can't come from the order of
    // selection.
    many.List().SelectItem(2, true);
    many.List().SelectItem(0, true);
    many.OnOK();
    QStringList chosen;
    for (const CDomainTavolo& t : many.GetTavoli())
        chosen << QString("%1/%2").arg(t.Get_ID_SALA()).arg(t.Get_NUMERO());
    EXPECT_EQ(chosen, QStringList({"1/1", "1/3"}));
}
