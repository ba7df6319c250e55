// The room plan on a private database with two rooms: loading a room onto the editor, saving its
// layout, the design commands, the waiters' clicks and the table menu (its dialogs and processes
// replaced by recording stand-ins), and the live table states with the database's reset.
#include "RestaurantUiFixture.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/CDatabase.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/plan/CChildSala1.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace room_plan_test {

// The plan with its menus and windows recorded: each menu shown is kept as its items ("text",
// "text [off]"), and answered with the next queued command (none: nothing chosen).
class CSalaProva : public CChildSala1 {
public:
    using CChildSala1::CChildSala1;

    // One entry for each menu shown, in order, whether or not an answer was queued for it.
    QList<QStringList> menus;
    // Used up from the front, one for each menu. A command left in the list would answer a later
    // menu.
    QList<int> scelte;
    QStringList log;
    // The ticket that occupying a table returns; -1 stands for a cancelled occupation.
    long nuovaComanda = -1;
    // Handed back as the document of an order or a reversal; it shows up in the print command as
    // "/o 500".
    long documento = 500;
    bool processoRiuscito = true;
    long sceltaSala = -1;
    // The table form: the number it stores (inserting the row as the form does) and the seats.
    long numeroTavolo = -1;
    long copertiTavolo = 0;
    // Called by ApriTavolo before it returns, so the row is already there when the plan takes over
    // the new number. Left empty, the form reports its values without writing to the database.
    std::function<void(long sala, long numero)> salvaTavolo;

protected:
    // Takes the place of the popup, which would wait for a user. It records the menu first and
    // then answers it, so a menu without a queued answer can still be checked.
    int SceltaMenu(QMenu& menu, const QPoint&) override {
        QStringList voci;
        // Separators are left out, so positions in a recorded menu count the commands only.
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                voci << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" [off]"));
        menus << voci;
        return scelte.isEmpty() ? 0 : scelte.takeFirst();
    }
    long OccupaTavolo(long sala, long tavolo) override {
        log << QStringLiteral("occupa %1/%2").arg(sala).arg(tavolo);
        return nuovaComanda;
    }
    // The document is set even when processoRiuscito is false, so a caller that ignored the result
    // would still have a number to print with, and the log would show it.
    bool AggiungiOrdine(long comanda, long& doc) override {
        log << QStringLiteral("ordina %1").arg(comanda);
        doc = documento;
        return processoRiuscito;
    }
    bool StornaOrdine(long comanda, long& doc) override {
        log << QStringLiteral("storna %1").arg(comanda);
        doc = documento;
        return processoRiuscito;
    }
    void VisualizzaComanda(long comanda) override { log << QStringLiteral("visualizza %1").arg(comanda); }
    // Records which print process the plan built and runs none of them. The tests are made in this
    // order, so a CProcessInviaStorno is logged as a reversal even if it is also a
    // CProcessInviaComanda.
    void EseguiStampa(CProcessClass& processo) override {
        if (auto* server = dynamic_cast<CProcessInviaComandoServerStampa*>(&processo))
            log << QStringLiteral("server ") + server->GetComando().trimmed();
        else if (dynamic_cast<CProcessInviaStorno*>(&processo))
            log << QStringLiteral("locale storno");
        else if (dynamic_cast<CProcessInviaComanda*>(&processo))
            log << QStringLiteral("locale comanda");
    }
    long ScegliSala() override { return sceltaSala; }
    // A negative numeroTavolo plays a cancelled form: the call is logged, false is returned, and
    // nuovo and coperti stay untouched. Otherwise the row is stored first and the number and seats
    // are handed back after it.
    bool ApriTavolo(long sala, long numero, long& nuovo, long& coperti) override {
        log << QStringLiteral("tavolo %1/%2").arg(sala).arg(numero);
        if (numeroTavolo < 0)
            return false;
        if (salvaTavolo)
            salvaTavolo(sala, numeroTavolo);
        nuovo = numeroTavolo;
        coperti = copertiTavolo;
        return true;
    }
    // Logs the three values the plan passes, so a test can check that none of them is cut or
    // swapped.
    void RichiediConto(long sala, long tavolo, long comanda) override {
        log << QStringLiteral("conto %1/%2/%3").arg(sala).arg(tavolo).arg(comanda);
    }
};

// Left, top, right and bottom, in the same order as the numbers in a stored drawing.
QString bounds(const CDiagramEntity* e) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(e->GetLeft())
        .arg(e->GetTop())
        .arg(e->GetRight())
        .arg(e->GetBottom());
}

class RoomPlan : public RestaurantUi {
protected:
    void SetUp() override {
        // The base set-up must come first, since the statements below need its database.
        RestaurantUi::SetUp();
        duerooms();
        // Room 1: a wall with its size, one without, one that cannot be read.
        sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro;300;10;320;210')");
        sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro')");
        sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'sedia;1;2;3;4')");
        sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (2, 'muro;1;1;21;101')");
    }
    // The plan as the control panel makes it, the stored room `sala` (none: no value).
    std::unique_ptr<CSalaProva> open(const char* sala = "1") {
        // With a null sala nothing is written, so the plan finds whatever an earlier plan or test
        // step left as the stored room.
        if (sala)
            CDorvoWindowSupport::StoreRegistryValueForClass(
                QStringLiteral("CChildSala1"), QStringLiteral("Sala"), QString::fromLatin1(sala));
        auto plan = std::make_unique<CSalaProva>(&m_view, &db());
        // EXPECT and not ASSERT: googletest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(plan->Create(CChildSala1::IDD, &m_view));
        return plan;
    }
    // Finds a table by its number, not by its position, as adding and deleting entities shifts the
    // positions. Returns null when the plan has no such table, which the tests use to check a
    // deletion.
    static CDiagramTavolo* table(CChildSala1& plan, long number) {
        for (int i = 0; i < plan.m_editor->GetObjectCount(); ++i)
            if (auto* t = dynamic_cast<CDiagramTavolo*>(plan.m_editor->GetObjectA(i));
                t && t->GetTavolo() == number)
                return t;
        return nullptr;
    }
    // The plan as text, in editor order: type, the number for a table, and the bounds. Walls have
    // no number, so "muro 0,0,20,100" is a whole entry.
    static QStringList entities(CChildSala1& plan) {
        QStringList out;
        for (int i = 0; i < plan.m_editor->GetObjectCount(); ++i) {
            const CDiagramEntity* e = plan.m_editor->GetObjectA(i);
            const auto* t = dynamic_cast<const CDiagramTavolo*>(e);
            out << (t ? QStringLiteral("tavolo %1 ").arg(t->GetTavolo()) : e->GetType() + ' ') + bounds(e);
        }
        return out;
    }
    // A left click on the table's centre (or on an empty spot for number 0).
    static void clickTable(CChildSala1& plan, long number) {
        // Calls the plan's click handler directly, without a mouse event. A number that is not on
        // the plan ends up like an empty spot: index -1 and no entity.
        CDiagramTavolo* t = number > 0 ? table(plan, number) : nullptr;
        const int index = t ? plan.m_editor->GetDiagramEntityContainer()->IndexOf(t) : -1;
        plan.OnClickListaSala(index, QPoint(5, 5), t);
    }
    // Parent of the plans. As a member of the fixture it outlives the plans, which are local to
    // the test bodies.
    QWidget m_view;
};

TEST_F(RoomPlan, ARoomLoadsItsTablesAndWallsAndSkipsWhatCannotBeRead) {
    // The grid steps from x 10 by 120. For table 1 the place at 10 is taken by table 2, so it goes
    // to 130. For table 3 the place 250 to 350 meets the wall at 300, so it goes to 370.
    auto plan = open("1");
    EXPECT_EQ(plan->GetSala(), 1);
    EXPECT_EQ(plan->m_listSale->GetItemCount(), 2);
    EXPECT_EQ(plan->m_listSale->GetItemText(0), "Interna");
    // The selection is a row of the list, not a room ID: room 1 stands in row 0.
    EXPECT_EQ(plan->m_listSale->GetSelectedItem(), 0);
    // An empty drawing gives a table 100 by 60, a wall without size one 20 by 100. The tables
    // without a place take the free places of the grid side by side (120 apart), in number order,
    // around the table and the walls that have one.
    EXPECT_EQ(entities(*plan),
              QStringList({"tavolo 1 130,10,230,70", "tavolo 2 10,20,110,80", "tavolo 3 370,10,470,70",
                           "muro 300,10,320,210", "muro 0,0,20,100"}));
    // Still the state read while loading, although the reset made at the opening has already freed
    // this table in the database; the plan shows that at its first refresh.
    EXPECT_EQ(table(*plan, 2)->GetStato(), 2);
    EXPECT_EQ(table(*plan, 2)->GetBkColor(), 33023);
    EXPECT_EQ(table(*plan, 2)->GetCoperti(), 6);
    // Placing the tables that had no place does not count as a change, or each opening of such a
    // room would end with an offer to save.
    EXPECT_FALSE(plan->m_editor->IsModified());
    EXPECT_TRUE(plan->m_btnProgetta->isEnabled());
    EXPECT_FALSE(plan->m_btnAggiungi->isEnabled());
    EXPECT_EQ(plan->m_editTavolo->text(), "-------");
}

TEST_F(RoomPlan, NoRoomOrAStoredRoomGoneLoadsNothing) {
    // (no value first: the registry is still empty)
    for (const char* stored : {static_cast<const char*>(nullptr), "-1", "0", "99"}) {
        // Names the stored value in a failure message, since the loop runs the same checks for
        // four of them.
        SCOPED_TRACE(stored ? stored : "none");
        auto plan = open(stored);
        EXPECT_EQ(plan->GetSala(), -1);
        EXPECT_EQ(plan->m_listSale->GetSelectedItem(), -1);
        EXPECT_EQ(plan->m_editor->GetObjectCount(), 0);
        EXPECT_FALSE(plan->m_btnProgetta->isEnabled());
        // Qt ignores click() on a disabled button, so without a room there is no way into design
        // mode from here.
        plan->m_btnProgetta->click();
        EXPECT_FALSE(plan->IsInDesignMode());
    }
}

TEST_F(RoomPlan, TheLastRoomIsKeptForTheNextOpening) {
    {
        // The inner block destroys this plan before the next one opens, as when the window is
        // closed and opened again.
        auto plan = open("1");
        plan->m_listSale->SelectItem(1);
        // The handler is called by hand, after the row has been selected, because it goes by the
        // list's current selection.
        plan->OnSelchangeChsalaSala();
        EXPECT_EQ(plan->GetSala(), 2);
        // The wall at 1 to 21 crosses the first place of the grid, 10 to 110, so table 10 moves on
        // to 130.
        EXPECT_EQ(entities(*plan), QStringList({"tavolo 10 130,10,230,70", "muro 1,1,21,101"}));
    }
    // No value is written here, so room 2 can only come from what the first plan stored.
    auto again = open(nullptr);
    EXPECT_EQ(again->GetSala(), 2);
}

TEST_F(RoomPlan, SavingRewritesTheWallsAndOnlyTheDrawingOfTheTables) {
    auto plan = open("1");
    // One button does both: the first click enters design mode, the next one saves and leaves it.
    plan->m_btnProgetta->click();
    ASSERT_TRUE(plan->IsInDesignMode());
    EXPECT_EQ(plan->m_btnProgetta->text(), "Salva SALA");
    EXPECT_FALSE(plan->m_btnProgetta->icon().isNull()) << "the save picture";
    EXPECT_FALSE(plan->m_btnScegliSala->icon().isNull()) << "the room choice is no blank button";
    EXPECT_TRUE(plan->m_btnAggiungi->isEnabled());
    // One wall more, table 1 moved, a table entity whose row is missing.
    plan->scelte = {102};
    // The queued 102 picks the wall from the add menu; 101 would open the table form.
    plan->m_btnAggiungi->click();
    // Moves the entity directly, without the editor. The save must take the bounds from the
    // entity.
    table(*plan, 1)->SetRect(40, 50, 140, 110);
    auto* orphan = static_cast<CDiagramTavolo*>(CDiagramTavolo::CreateFromString("tavolo;500;500;560;560"));
    orphan->SetSala(1);
    // There is no row for table 77 in TAVOLO, so a save that inserted missing tables would be
    // caught below.
    orphan->SetTavolo(77);
    plan->m_editor->AddObject(orphan);
    // Plays another terminal changing the row after the plan has loaded it. The entity still holds
    // 4 seats and state 1, and the save must not write these back.
    sql("UPDATE TAVOLO SET MAX_COPERTI = 12, ID_STATO_TAVOLO = 3 WHERE ID_SALA = 1 AND NUMERO = 1");
    plan->m_btnProgetta->click();
    EXPECT_FALSE(plan->IsInDesignMode()) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(plan->m_editor->IsModified());
    // The wall stored without a size now has one, and the added wall follows it. The row that
    // could not be read never became an entity, so it is not written again.
    EXPECT_EQ(rows("SELECT PARAMETRI FROM OGGETTO_GRAFICO WHERE ID_SALA = 1 ORDER BY ID"),
              QStringList({"muro;300;10;320;210", "muro;0;0;20;100", "muro;0;0;20;100"}));
    EXPECT_EQ(rows("SELECT PARAMETRI FROM OGGETTO_GRAFICO WHERE ID_SALA = 2"),
              QStringList({"muro;1;1;21;101"}));
    // The drawing only: seats and state as another terminal left them; no row for table 77.
    EXPECT_EQ(
        rows("SELECT NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI FROM TAVOLO WHERE ID_SALA = 1 ORDER BY "
             "NUMERO"),
        QStringList(
            {"1|12|3|tavolo;40;50;140;110", "2|6|1|tavolo;10;20;110;80", "3|2|1|tavolo;370;10;470;70"}));
    // Saved again: still three walls.
    plan->m_btnProgetta->click();
    // The click before this one enters design mode again and this one saves. A save that added
    // walls without removing the old ones would leave six.
    plan->m_btnProgetta->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM OGGETTO_GRAFICO WHERE ID_SALA = 1"), 3);
}

TEST_F(RoomPlan, AFailedSaveChangesNothingAndStaysInDesignMode) {
    auto plan = open("1");
    plan->m_btnProgetta->click();
    plan->scelte = {102};
    plan->m_btnAggiungi->click();
    ASSERT_TRUE(plan->m_editor->IsModified());
    sql("CREATE EXCEPTION E_PROVA_SALA 'muro rifiutato'");
    // The room's wall without a size is also saved as 'muro;0;0;20;100', so the refusal comes
    // after the wall at 300 has been written. The test thus needs a real rollback, not just a save
    // that stops before its first row.
    sql("CREATE TRIGGER T_PROVA_SALA FOR OGGETTO_GRAFICO BEFORE INSERT AS BEGIN "
        "IF (NEW.PARAMETRI = 'muro;0;0;20;100') THEN EXCEPTION E_PROVA_SALA; END");
    // With the IDs, so walls deleted and inserted again would not pass for untouched ones.
    const QStringList before = rows("SELECT ID, PARAMETRI FROM OGGETTO_GRAFICO ORDER BY ID");
    // Drops the boxes recorded so far, so the count below belongs to the failed save alone.
    m_boxes.Clear();
    plan->m_btnProgetta->click();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("muro rifiutato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID, PARAMETRI FROM OGGETTO_GRAFICO ORDER BY ID"), before);
    EXPECT_TRUE(plan->IsInDesignMode());
    // Still marked as changed, so the user's work can be saved again or offered for saving later.
    EXPECT_TRUE(plan->m_editor->IsModified());
    // Three tables, the two walls that could be read and the one just added: the failure takes
    // nothing off the plan.
    EXPECT_EQ(plan->m_editor->GetObjectCount(), 6);
}

TEST_F(RoomPlan, DesignAddsModifiesAndDeletesTables) {
    auto plan = open("1");
    plan->m_btnProgetta->click();
    // A new table: the form stores the row, the plan shows it free, in the default size, in a
    // free place.
    plan->numeroTavolo = 4;
    plan->copertiTavolo = 5;
    // Does the form's part: by the time the plan hears of number 4, its row exists. The 5 seats in
    // the statement match copertiTavolo.
    plan->salvaTavolo = [this](long sala, long numero) {
        sql(QStringLiteral(
                "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (%1, %2, 5, 1)")
                .arg(sala)
                .arg(numero));
    };
    plan->scelte = {101};
    plan->m_btnAggiungi->click();
    // The number -1 tells the form that the table is new.
    EXPECT_EQ(plan->log, QStringList({"tavolo 1/-1"}));
    ASSERT_NE(table(*plan, 4), nullptr);
    // Places up to x 470 are taken by the tables and the wall, so the next step of 120 starts at
    // 490.
    EXPECT_EQ(bounds(table(*plan, 4)), "490,10,590,70") << "the first free place, beside the others";
    EXPECT_EQ(table(*plan, 4)->GetStato(), 1);
    EXPECT_EQ(table(*plan, 4)->GetBkColor(), 65280);

    // Modified: number and seats from the form, the bounds kept.
    plan->salvaTavolo = nullptr;
    // The same number again: only the seats differ, which shows that they reach the entity from
    // the form's result.
    plan->numeroTavolo = 2;
    plan->copertiTavolo = 9;
    plan->scelte = {101};
    CDiagramTavolo* due = table(*plan, 2);
    // Index 1 is table 2, as the tables come first in the editor, by number. The right click opens
    // the design menu.
    plan->OnRClickListaSala(1, QPoint(20, 30), due);
    EXPECT_EQ(plan->menus.last(), QStringList({"Modifica tavolo", "Elimina tavolo",
                                               "Elimina elemento divisorio [off]", "Chiudi menù"}));
    EXPECT_EQ(due->GetCoperti(), 9);
    EXPECT_EQ(bounds(due), "10,20,110,80");

    // Deleted: refused while an open ticket holds the table; else asked, and No keeps it.
    openTicket(70, 1, 2);
    m_boxes.Clear();
    // The refusal comes as a single message and no question is asked, so no answer is set for it.
    plan->OnEliminaTavolo(due);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("comanda in corso")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO WHERE ID_COMANDA = 70"), 1);
    // The same entity as before, not one loaded again: the refusal leaves the plan alone.
    EXPECT_EQ(table(*plan, 2), due);
    CDiagramTavolo* tre = table(*plan, 3);
    // Set before the call, as the question is asked and answered inside OnEliminaTavolo.
    m_boxes.Answer(IDNO);
    plan->OnEliminaTavolo(tre);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 3"), 1);
    EXPECT_NE(table(*plan, 3), nullptr);
    m_boxes.Answer(IDYES);
    plan->OnEliminaTavolo(tre);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 3"), 0);
    // Looked up by number: tre has left the plan and its pointer must not be used any more.
    EXPECT_EQ(table(*plan, 3), nullptr);

    // A wall's menu deletes the wall only from the plan.
    CDiagramEntity* muro = plan->m_editor->GetObjectA(3);
    // Which entity stands at index 3 depends on the tables added and deleted above, so the type is
    // checked before the wall's menu is used.
    ASSERT_EQ(muro->GetType(), CDiagramMuro::GetTypeString());
    plan->scelte = {103};
    plan->OnRClickListaSala(3, QPoint(1, 1), muro);
    EXPECT_EQ(plan->menus.last(), QStringList({"Modifica tavolo [off]", "Elimina tavolo [off]",
                                               "Elimina elemento divisorio", "Chiudi menù"}));
    // After the deletion the pointer serves only as a value to search for; it is not followed.
    EXPECT_EQ(plan->m_editor->GetDiagramEntityContainer()->IndexOf(muro), -1);
    // All three rows of the room are still there, the one that cannot be read included: walls
    // change in the database only when the room is saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM OGGETTO_GRAFICO WHERE ID_SALA = 1"), 3);
    EXPECT_TRUE(plan->m_editor->IsModified());
}

TEST_F(RoomPlan, SwitchingRoomsOffersToSaveAChangedLayout) {
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        // Clears the drawing the first round saved. Without this the round answered with No would
        // find the old drawing instead of null.
        sql("UPDATE TAVOLO SET PARAMETRI = NULL WHERE ID_SALA = 1 AND NUMERO = 1");
        // Also stores room 1 again, since the round before switched to room 2.
        auto plan = open("1");
        plan->m_btnProgetta->click();
        table(*plan, 1)->SetRect(200, 200, 300, 260);
        // The mark is set by hand because the entity was moved without the editor; the offer to
        // save hangs on it.
        plan->m_editor->SetModified(1);
        m_boxes.Clear();
        // Must be set before the selection handler runs, because the question comes up inside it.
        m_boxes.Answer(answer);
        plan->m_listSale->SelectItem(1);
        plan->OnSelchangeChsalaSala();
        EXPECT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.LastText().contains("La configurazione della sala è stata modificata."));
        // With Yes or No alike the switch goes ahead and design mode ends; the answer only decides
        // whether the drawing is written.
        EXPECT_EQ(plan->GetSala(), 2);
        EXPECT_FALSE(plan->IsInDesignMode());
        EXPECT_EQ(rows("SELECT PARAMETRI FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 1"),
                  QStringList({answer == IDYES ? "tavolo;200;200;300;260" : "<null>"}));
    }
}

TEST_F(RoomPlan, AClickOffersTheCommandsOfTheTablesState) {
    // Two more states, to see what the menu offers for states that are neither free nor in
    // service.
    sql("INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA, COLORE) VALUES (0, 'Fuori servizio', 3, 0)");
    sql("INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA, COLORE) VALUES (6, 'Prenotato', 3, 0)");
    for (int n = 4; n <= 6; ++n)
        sql(QStringLiteral(
                "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, %1, 4, 1)")
                .arg(n));
    openTicket(70, 1, 2);
    openTicket(71, 1, 4);
    // Opened before the states are set, as the reset at the opening would overwrite some of them.
    auto plan = open("1");
    // The states as the other terminals left them since the plan's reset: table 4's ticket
    // closed at another terminal, tables 5 and 6 set by hand.
    sql("UPDATE COMANDA SET ID_STATO_COMANDA = 2 WHERE ID = 71");
    // Table 4 gets the same state as table 2 but has no open ticket left, so the two differ only
    // in the ticket.
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 1 AND NUMERO IN (2, 4)");
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 0 WHERE ID_SALA = 1 AND NUMERO = 5");
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 6 WHERE ID_SALA = 1 AND NUMERO = 6");
    const QString free = "Occupa tavolo";
    const QStringList service = {
        "Ordina", "Lista ordinazioni", "Visualizza comanda", "Storno", "Sposta", "Tavoli", "Preconto",
        "Conto"};
    // Builds the full menu for three switches: the free command, the eight service commands as one
    // group, and the release. This always gives eleven items, since commands that do not apply are
    // disabled, not removed.
    const auto menu = [&](bool occupa, bool servizio, bool libera) {
        QStringList voci{free + (occupa ? "" : " [off]")};
        for (const QString& s : service)
            voci << s + (servizio ? "" : " [off]");
        voci << QString("Libera tavolo") + (libera ? "" : " [off]") << "Chiudi menù";
        return voci;
    };
    const struct {
        long table;
        QStringList items;
    } cases[] = {
        {1, menu(true, false, false)},  // free
        {2, menu(false, true, true)},   // ordered, with its ticket
        {4, menu(true, false, false)},  // ordered, its ticket closed elsewhere
        {5, menu(false, false, false)}, // state 0
        {6, menu(false, false, false)}, // state 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        plan->menus.clear();
        // The plan has not been refreshed since the updates, so the expected menus also show that
        // a click reads the table's current state.
        clickTable(*plan, c.table);
        ASSERT_EQ(plan->menus.size(), 1);
        EXPECT_EQ(plan->menus[0], c.items);
        EXPECT_EQ(plan->m_editTavolo->text(), QString::number(c.table));
    }
    // The last case was table 6, which has no ticket.
    EXPECT_EQ(plan->m_editComanda->text(), "-------");
    clickTable(*plan, 2);
    EXPECT_EQ(plan->m_editComanda->text(), "70");
    EXPECT_EQ(plan->m_editStato->text(), "ORDINATO");
    // The seats come from the table (MAX_COPERTI 6), the covers below from the ticket
    // (NUMERO_COPERTI 2, as openTicket stores it).
    EXPECT_EQ(plan->m_editPosti->text(), "6");
    EXPECT_EQ(plan->m_editCoperti->text(), "2");

    // A wall or an empty spot: the panel cleared, no menu.
    for (bool wall : {true, false}) {
        plan->menus.clear();
        CDiagramEntity* muro =
            wall ? plan->m_editor->GetObjectA(plan->m_editor->GetObjectCount() - 1) : nullptr;
        // The walls come after the tables in the editor, so the last entity is a wall. The empty
        // spot is passed as -1 with no entity.
        plan->OnClickListaSala(wall ? plan->m_editor->GetObjectCount() - 1 : -1, QPoint(1, 1), muro);
        EXPECT_TRUE(plan->menus.isEmpty());
        EXPECT_EQ(plan->m_editTavolo->text(), "-------");
        EXPECT_EQ(plan->m_editComanda->text(), "-------");
        EXPECT_EQ(plan->GetTavoloSelezionato(), -1);
    }
}

TEST_F(RoomPlan, TheTableMenuOpensTheTicketsWindowsAndProcesses) {
    auto plan = open("1");
    // 100: the occupation's ticket is kept for the next commands.
    plan->nuovaComanda = 81;
    plan->scelte = {CChildSala1::eOccupa};
    clickTable(*plan, 1);
    EXPECT_EQ(plan->log, QStringList({"occupa 1/1"}));
    plan->log.clear();
    // Called without a click, so the commands that follow work on the ticket the plan itself
    // holds.
    plan->TavoloMenuProc(CChildSala1::eOccupa);
    EXPECT_EQ(plan->GetComandaCorrente(), 81);
    plan->TavoloMenuProc(CChildSala1::eVisualizzaComanda);
    EXPECT_EQ(plan->log, QStringList({"occupa 1/1", "visualizza 81"}));
    // Cancelled: the panel's ticket stays.
    plan->nuovaComanda = -1;
    // With -1 as the result the plan must not replace ticket 81, or the next command would run
    // without a ticket.
    plan->TavoloMenuProc(CChildSala1::eOccupa);
    EXPECT_EQ(plan->GetComandaCorrente(), 81);

    // 101 and 104: the kitchen print by the print server or the local processes.
    openTicket(70, 1, 2);
    for (const char* server : {"1", "0"}) {
        SCOPED_TRACE(server);
        // MATCHING (CHIAVE) makes the second round change the row of the first one instead of
        // adding another.
        sql(QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                           "('default/ristorazione/serverstampa', '%1') MATCHING (CHIAVE)")
                .arg(server));
        // A new plan for each setting, with its own empty log, opened after the setting has been
        // stored.
        auto other = open("1");
        other->scelte = {CChildSala1::eOrdina};
        clickTable(*other, 2);
        other->scelte = {CChildSala1::eStorno};
        clickTable(*other, 2);
        // From here on the order process reports a failure, so the third click must log "ordina
        // 70" with no print after it.
        other->processoRiuscito = false;
        other->scelte = {CChildSala1::eOrdina};
        clickTable(*other, 2);
        // The ticket goes in as /c and the document the process handed back as /o. The local
        // processes are told apart by type only.
        EXPECT_EQ(
            other->log,
            QString(server) == "1"
                ? QStringList({"ordina 70", "server stampacomanda /c 70 /o 500", "storna 70",
                               "server stampastornocomanda /c 70 /o 500", "ordina 70"})
                : QStringList({"ordina 70", "locale comanda", "storna 70", "locale storno", "ordina 70"}));
    }

    // 102, 105, 106 and 107 open the window registered for each, with the room, the table and
    // its ticket; one without its window says the function is not there.
    const QList<int> windows = {CChildSala1::eListaOrdinazioni, CChildSala1::eSposta, CChildSala1::eTavoli,
                                CChildSala1::ePreconto};
    QList<QList<long>> opened;
    // The windows are registered with the class, not with one plan, so the plan that is already
    // open sees them too. command is captured by value, as the loop variable changes, while opened
    // is shared by all four.
    for (int command : windows)
        CChildSala1::RegistraFinestra(command,
                                      [&opened, command](QWidget*, CDatabase*, long s, long t, long c) {
                                          opened.append({command, s, t, c});
                                      });
    for (int command : windows) {
        plan->scelte = {command};
        clickTable(*plan, 2);
    }
    EXPECT_EQ(opened, QList<QList<long>>({{CChildSala1::eListaOrdinazioni, 1, 2, 70},
                                          {CChildSala1::eSposta, 1, 2, 70},
                                          {CChildSala1::eTavoli, 1, 2, 70},
                                          {CChildSala1::ePreconto, 1, 2, 70}}));
    // Registering an empty function takes the window away again.
    CChildSala1::RegistraFinestra(CChildSala1::ePreconto, {});
    m_boxes.Clear();
    plan->scelte = {CChildSala1::ePreconto};
    clickTable(*plan, 2);
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    // The registrations outlast this test and their functions refer to the local list opened, so
    // they must be removed before it goes.
    for (int command : windows)
        CChildSala1::RegistraFinestra(command, {});
}

TEST_F(RoomPlan, TheBillIsAskedOnceAndTravelsWhole) {
    // 70000 does not fit in 16 bits: cut to a 16-bit word it would become 4464, and the bill would
    // go to the wrong room.
    sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (70000, 'Giardino')");
    sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (70000, 12, 4, 2)");
    openTicket(90, 70000, 12);
    auto plan = open("70000");
    // The stored room must come back whole too; otherwise no room would be open and the clicks
    // below would mean nothing.
    ASSERT_EQ(plan->GetSala(), 70000);
    // No stops; Yes posts room, table and ticket.
    m_boxes.Answer(IDNO);
    plan->scelte = {CChildSala1::eConto};
    clickTable(*plan, 12);
    EXPECT_EQ(m_boxes.LastText(), "Emettere il conto per il tavolo selezionato?");
    // After No nothing has been posted, though the question was asked.
    EXPECT_TRUE(plan->log.isEmpty());
    m_boxes.Answer(IDYES);
    plan->scelte = {CChildSala1::eConto};
    clickTable(*plan, 12);
    EXPECT_EQ(plan->log, QStringList({"conto 70000/12/90"}));
    // A receipt issued already: told, nothing asked or posted.
    sql("UPDATE COMANDA SET F_RICEVUTA = 1 WHERE ID = 90");
    m_boxes.Clear();
    plan->scelte = {CChildSala1::eConto};
    clickTable(*plan, 12);
    // One box only: the warning takes the place of the question and does not come on top of it.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nConto già emesso!");
    // Still the one request from the earlier Yes.
    EXPECT_EQ(plan->log.size(), 1);
}

TEST_F(RoomPlan, FreeingATableEndsItsTicket) {
    // Ticket 70 holds tables 2 and 3; table 3 is also held by the open ticket 72.
    openTicket(70, 1, 2);
    // Written directly, because openTicket would insert ticket 70 a second time.
    sql("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (70, 1, 3)");
    openTicket(72, 1, 3);
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 1");
    auto plan = open("1");
    m_boxes.Answer(IDNO);
    plan->scelte = {CChildSala1::eLibera};
    clickTable(*plan, 2);
    EXPECT_TRUE(m_boxes.LastText().contains("comanda in corso"));
    // After No the ticket is still open.
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = 70"), QStringList({"1"}));
    m_boxes.Answer(IDYES);
    plan->scelte = {CChildSala1::eLibera};
    clickTable(*plan, 2);
    // Ticket 70 is closed and has an end date; ticket 72 stays open without one.
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA, IIF(DATA_FINE IS NULL, 0, 1) FROM COMANDA ORDER BY ID"),
              QStringList({"2|1", "1|0"}));
    // Table 3 belonged to ticket 70 as well but is not freed with it, since ticket 72 still holds
    // it. Table 1 has no ticket and was freed by the reset at the opening.
    EXPECT_EQ(rows("SELECT NUMERO, ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 ORDER BY NUMERO"),
              QStringList({"1|1", "2|1", "3|2"}));
    // The plan shows the table free, with no ticket to offer again.
    EXPECT_EQ(table(*plan, 2)->GetStato(), 1);
    plan->menus.clear();
    clickTable(*plan, 2);
    // QList's value() gives an empty result when the index is out of range, so a missing menu
    // fails the check instead of crashing the test.
    EXPECT_EQ(plan->menus.value(0).value(0), "Occupa tavolo");
    // Position 9 comes after the free command and the eight service commands.
    EXPECT_EQ(plan->menus.value(0).value(9), "Libera tavolo [off]");
}

TEST_F(RoomPlan, TheRefreshRecoloursOnlyTheTablesThatChanged) {
    auto plan = open("1");
    // The opening's reset freed table 2 (no ticket holds it): the first tick shows it.
    EXPECT_EQ(table(*plan, 2)->GetStato(), 2);
    // The result is the number of tables whose state changed on the plan.
    EXPECT_EQ(plan->AggiornaStatoTavoli(), 1);
    EXPECT_EQ(table(*plan, 2)->GetStato(), 1);
    plan->m_btnProgetta->click(); // in design mode too, the layout stays unmodified
    // Nothing has changed since the last call, so no table is touched.
    EXPECT_EQ(plan->AggiornaStatoTavoli(), 0);
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 3 WHERE ID_SALA = 1 AND NUMERO = 3");
    // A change in the other room, which must not be counted or shown here.
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 3 WHERE ID_SALA = 2");
    EXPECT_EQ(plan->AggiornaStatoTavoli(), 1);
    EXPECT_EQ(table(*plan, 3)->GetStato(), 3);
    EXPECT_EQ(table(*plan, 3)->GetBkColor(), 65535);
    EXPECT_EQ(table(*plan, 1)->GetStato(), 1);
    // Colours and states are not part of the drawing: if they marked it as changed, each tick in
    // design mode could lead to a needless offer to save.
    EXPECT_FALSE(plan->m_editor->IsModified());
    plan->m_btnProgetta->click();

    // The selected table's panel follows its state at the tick.
    plan->m_editor->SelectObject(table(*plan, 1));
    clickTable(*plan, 1);
    EXPECT_EQ(plan->m_editStato->text(), "Libero");
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 5 WHERE ID_SALA = 1 AND NUMERO = 1");
    // Runs the refresh as the timer would, without waiting for it.
    plan->OnTimer(CChildSala1::kTimerAggiorna);
    EXPECT_EQ(plan->m_editStato->text(), "OCCUPATO");
    EXPECT_EQ(plan->GetStatoMostrato(), 5);
}

TEST_F(RoomPlan, AFailingRefreshIsToldOnceAndShownInThePanel) {
    auto plan = open("1");
    // Firebird keeps the view's SELECT in RDB$VIEW_SOURCE. It is read so that the view can be
    // broken and later put back exactly as it was.
    const QString view =
        rows("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAVOLO_COMPLETO'")
            .value(0);
    ASSERT_FALSE(view.isEmpty());
    // The view fails as its rows are read.
    QString broken = view;
    // The divisor is the number minus itself, so zero: the view can still be created and the
    // statement prepared, and the error comes only when a row is fetched.
    broken.replace("T.NUMERO, T.MAX_COPERTI", "T.NUMERO / (T.NUMERO - T.NUMERO), T.MAX_COPERTI");
    // Makes sure the text was found: if the view's wording changed, the replacement would do
    // nothing and the refresh would not fail.
    ASSERT_NE(broken, view);
    // The stored source holds only the SELECT, so the column names have to be given again here and
    // when the view is restored.
    sql("CREATE OR ALTER VIEW TAVOLO_COMPLETO (SALA_ID, SALA_DESCRIZIONE, TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, "
        "TAVOLO_PARAMETRI, STATO_TAVOLO_ID, STATO_TAVOLO_DESCRIZIONE, STATO_TAVOLO_ICONA, "
        "STATO_TAVOLO_COLORE) AS " +
        broken);
    m_boxes.Clear();
    // Three failures in a row must give one box; otherwise the user would get a new one at each
    // tick.
    for (int tick = 0; tick < 3; ++tick)
        plan->OnTimer(CChildSala1::kTimerAggiorna);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(plan->IsStatoNonAggiornato());
    // isVisibleTo, because the plan is never shown in the test: isVisible() would be false even
    // for a label that is switched on.
    EXPECT_TRUE(plan->m_labelAvviso->isVisibleTo(plan.get()));
    EXPECT_EQ(plan->m_labelAvviso->text(), "Stato tavoli non aggiornato");
    sql("CREATE OR ALTER VIEW TAVOLO_COMPLETO (SALA_ID, SALA_DESCRIZIONE, TAVOLO_NUMERO, TAVOLO_MAX_COPERTI, "
        "TAVOLO_PARAMETRI, STATO_TAVOLO_ID, STATO_TAVOLO_DESCRIZIONE, STATO_TAVOLO_ICONA, "
        "STATO_TAVOLO_COLORE) AS " +
        view);
    plan->OnTimer(CChildSala1::kTimerAggiorna);
    EXPECT_FALSE(plan->IsStatoNonAggiornato());
    EXPECT_FALSE(plan->m_labelAvviso->isVisibleTo(plan.get()));
    // The recovery takes the warning away without a message of its own.
    EXPECT_EQ(m_boxes.Count(), 1);
}

// Keeps RoomPlan's set-up and helpers but groups these tests under a name of their own.
class TableStateReset : public RoomPlan {};

TEST_F(TableStateReset, TheDatabaseBringsTheStoredStatesUpToDate) {
    sql("INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA, COLORE) VALUES (4, 'Da pulire', 3, 0)");
    for (int n = 4; n <= 8; ++n)
        sql(QStringLiteral(
                "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, %1, 2, 1)")
                .arg(n));
    // Rows for the order and the pre-bill below to refer to.
    sql("INSERT INTO DOCUMENTO (ID) VALUES (300)");
    sql("INSERT INTO DOCUMENTO (ID) VALUES (301)");
    // 1: free, no ticket; 2: state 2, no ticket; 3: a ticket without orders; 4: a ticket with an
    // order; 5: a ticket with a pre-bill; 6: state 4 chosen by hand, with a ticket; 7: state 4,
    // no ticket; 8: a closed ticket only.
    openTicket(73, 1, 3);
    openTicket(74, 1, 4);
    sql("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (74, 300)");
    openTicket(75, 1, 5);
    sql("UPDATE COMANDA SET ID_PRECONTO = 301 WHERE ID = 75");
    openTicket(76, 1, 6);
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 4 WHERE ID_SALA = 1 AND NUMERO IN (6, 7)");
    openTicket(78, 1, 8);
    sql("UPDATE COMANDA SET ID_STATO_COMANDA = 2 WHERE ID = 78");
    // Table 10 has no ticket, so a reset that ignored the room number would free it.
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 2");
    // The procedure is called directly, without a plan, so the result is the database's work
    // alone.
    sql("{call P_REIMPOSTA_STATO_TAVOLI(1)}");
    // An open ticket gives state 5 without orders, 2 with an order and 3 with a pre-bill. State 4
    // stays only while a ticket is open: table 6 keeps it, table 7 loses it. The closed ticket of
    // table 8 counts as none.
    EXPECT_EQ(rows("SELECT NUMERO, ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 ORDER BY NUMERO"),
              QStringList({"1|1", "2|1", "3|5", "4|2", "5|3", "6|4", "7|1", "8|1"}));
    EXPECT_EQ(rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 2"), QStringList({"2"}))
        << "another room";
}

TEST_F(TableStateReset, ARoomUpToDateWritesNoRowAndWaitsOnNoLock) {
    // The opening runs the reset once and frees table 2. This happens before the trigger exists,
    // so that write is not counted and nothing is left to reset.
    auto plan = open("1");
    sql("CREATE TABLE PROVA_SCRITTURE (N INTEGER)");
    // The trigger fires even for an update that leaves the values as they were, so rewriting a
    // state with itself would be counted as well.
    sql("CREATE TRIGGER T_PROVA_SCRITTURE FOR TAVOLO AFTER UPDATE AS BEGIN INSERT INTO PROVA_SCRITTURE "
        "VALUES (1); END");
    // Another terminal holds an uncommitted change of a table of the room.
    {
        // A second connection with its own transaction, under its own name, as Qt would replace a
        // connection of the same name.
        QSqlDatabase other =
            QSqlDatabase::cloneDatabase(db().Connection(), QStringLiteral("altro_terminale"));
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        ASSERT_TRUE(other.transaction());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("UPDATE TAVOLO SET MAX_COPERTI = 7 WHERE ID_SALA = 1 AND NUMERO = 1"));
        m_boxes.Clear();
        // Table 1 already has the right state, so the reset has no reason to write its row and
        // never meets the lock.
        EXPECT_TRUE(plan->ReImpostaStatoTavoli());
        // The same through the timer, which must not show a box either.
        plan->OnTimer(CChildSala1::kTimerReimposta);
        EXPECT_EQ(m_boxes.Count(), 0);
        other.rollback();
        // The query is released before its connection is closed, and other ends with the block. Qt
        // warns when removeDatabase is called while either is still in use.
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altro_terminale"));
    // The other terminal's update fired the trigger too, but its row went away with the rollback,
    // so a count of 0 speaks for the plan alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVA_SCRITTURE"), 0);
}

} // namespace room_plan_test

namespace room_plan_test {

TEST_F(TableStateReset, ARowAnotherTerminalHoldsIsSkippedAtOnceAndResetAtTheNextTick) {
    auto plan = open("1");
    // table 1 shows "occupied" without a ticket: the reset would free it
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 1 AND NUMERO = 1");
    {
        QSqlDatabase other =
            QSqlDatabase::cloneDatabase(db().Connection(), QStringLiteral("altro_terminale"));
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        ASSERT_TRUE(other.transaction());
        QSqlQuery q(other);
        // Another column than the one the reset writes, yet it conflicts all the same: Firebird
        // locks the whole row.
        ASSERT_TRUE(q.exec("UPDATE TAVOLO SET MAX_COPERTI = 7 WHERE ID_SALA = 1 AND NUMERO = 1"));
        m_boxes.Clear();
        // (waiting for the other terminal would never return here)
        EXPECT_FALSE(plan->ReImpostaStatoTavoli());
        // The skipped row is reported only by the false result, so the caller can try again later.
        EXPECT_EQ(m_boxes.Count(), 0) << "a lock of another terminal is not an error to show";
        other.rollback();
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altro_terminale"));
    // The rollback has released the row, so the same call now succeeds and frees the table.
    EXPECT_TRUE(plan->ReImpostaStatoTavoli());
    EXPECT_EQ(rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 1"), QStringList({"1"}));
}

} // namespace room_plan_test
