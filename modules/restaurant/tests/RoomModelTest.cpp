// The room's model without a window: a room loaded into a bare entity container, its layout
// saved and loaded again as it was left; the save all or nothing.
#include "RestaurantUiFixture.h"

#include "platform/CDBException.h"
#include "platform/testing/QStringPrinter.h"
#include "restaurant/diagram/CDiagramEntityContainer.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/plan/CModelloSala.h"

namespace room_model_test {

// Gives each test room 1 with three tables and one wall that has a size. No window is opened: the
// tests talk to CModelloSala and compare its entities with the rows in the database.
class RoomModel : public RestaurantUi {
protected:
    void SetUp() override {
        RestaurantUi::SetUp();
        duerooms();
        sql("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro;300;10;320;210')");
    }
    // The room loaded into `entita`; a read failure fails the test.
    void load(CModelloSala& model) {
        model.SetSala(1);
        // ADD_FAILURE marks the test failed but does not stop it, so the checks after the load
        // still run on whatever was read.
        model.Carica([](const CDBException& e) { ADD_FAILURE() << e.m_strError.toStdString(); });
    }
    // One string for each entity, in container order, so a comparison also checks the order. A
    // table is written as number, seats and drawing ("1 4 tavolo;130;10;230;70"), a wall as its
    // drawing alone.
    static QStringList layout(const CDiagramEntityContainer& entita) {
        QStringList out;
        for (int i = 0; i < entita.GetSize(); ++i) {
            const CDiagramEntity* e = entita.GetAt(i);
            const auto* t = dynamic_cast<const CDiagramTavolo*>(e);
            out << (t ? QStringLiteral("%1 %2 ").arg(t->GetTavolo()).arg(t->GetCoperti()) : QString()) +
                       e->GetString();
        }
        return out;
    }
};

TEST_F(RoomModel, AMovedTableIsSavedAndLoadedAgainAsItWasLeft) {
    CDiagramEntityContainer entita;
    CModelloSala model(&db(), entita);
    load(model);
    // Table 1 has no stored place: the grid place at x 10 is taken by table 2, so it gets 130. For
    // table 3, the place 250 to 350 would cross the wall at 300 to 320, so it gets 370.
    ASSERT_EQ(layout(entita), QStringList({"1 4 tavolo;130;10;230;70", "2 6 tavolo;10;20;110;80",
                                           "3 2 tavolo;370;10;470;70", "muro;300;10;320;210"}));
    ASSERT_NE(model.Tavolo(3), nullptr);
    model.Tavolo(3)->SetRect(500, 400, 600, 460);
    ASSERT_NE(model.AggiungiMuro(), nullptr);
    model.Salva();
    const QStringList saved = layout(entita);

    CDiagramEntityContainer again;
    CModelloSala reloaded(&db(), again);
    load(reloaded);
    EXPECT_EQ(layout(again), saved);
    EXPECT_EQ(reloaded.Tavolo(3)->GetString(), "tavolo;500;400;600;460");
    // Saved again unchanged: the same rows.
    const QStringList rowsBefore =
        rows("SELECT PARAMETRI FROM OGGETTO_GRAFICO WHERE ID_SALA = 1 ORDER BY ID");
    // Only PARAMETRI is compared here, not ID: the drawings and their order must stay the same.
    reloaded.Salva();
    EXPECT_EQ(rows("SELECT PARAMETRI FROM OGGETTO_GRAFICO WHERE ID_SALA = 1 ORDER BY ID"), rowsBefore);
    EXPECT_EQ(rows("SELECT NUMERO, PARAMETRI FROM TAVOLO WHERE ID_SALA = 2"), QStringList({"10|<null>"}))
        << "the other room untouched";
}

TEST_F(RoomModel, ASaveFailingAtTheLastRowWritesNothing) {
    CDiagramEntityContainer entita;
    CModelloSala model(&db(), entita);
    load(model);
    // A change to a table as well as a new wall, so that a partial save would show in TAVOLO too.
    model.Tavolo(1)->SetRect(700, 700, 800, 760);
    ASSERT_NE(model.AggiungiMuro(), nullptr); // the last entity: its row is the last written
    sql("CREATE EXCEPTION E_PROVA_MODELLO 'muro rifiutato'");
    // Refuses only the new wall's default drawing. The wall at 300 still goes in, so the save
    // fails after work has been done.
    sql("CREATE TRIGGER T_PROVA_MODELLO FOR OGGETTO_GRAFICO BEFORE INSERT AS BEGIN "
        "IF (NEW.PARAMETRI = 'muro;0;0;20;100') THEN EXCEPTION E_PROVA_MODELLO; END");
    // The IDs are read too: a wall deleted and inserted again with the same drawing would show as
    // a difference.
    const QStringList walls = rows("SELECT ID, PARAMETRI FROM OGGETTO_GRAFICO ORDER BY ID");
    const QStringList tables = rows("SELECT ID_SALA, NUMERO, PARAMETRI FROM TAVOLO ORDER BY ID_SALA, NUMERO");
    EXPECT_THROW(model.Salva(), CDBException);
    EXPECT_EQ(rows("SELECT ID, PARAMETRI FROM OGGETTO_GRAFICO ORDER BY ID"), walls);
    EXPECT_EQ(rows("SELECT ID_SALA, NUMERO, PARAMETRI FROM TAVOLO ORDER BY ID_SALA, NUMERO"), tables);
}

} // namespace room_model_test
