// The fuel station's reference tables: fuel-movement causals, station-movement causals and
// fuel voucher types, with their keys, flags, list texts and deletes; the credit-card list.
#include "FuelUiFixture.h"

#include "framework/lists/CDorvoListDialogCore.h"
#include "fuel/tables/CDlgBuonoCarburante.h"
#include "fuel/tables/CDlgCausaleMovimentoCarburante.h"
#include "fuel/tables/CDlgCausaleMovimentoDistributore.h"
#include "fuel/tables/CDlgListaBuonoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoDistributore.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/tables/CDlgCartaCredito.h"
#include "warehouse/tables/CDlgListaCartaCredito.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The id must name a radio, check or push button of that window: the cast gives null for a missing
// control or another kind of widget, and the callers use the result directly.
QAbstractButton* button(QWidget* window, int id) {
    return qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
}

} // namespace

// Adds nothing to FuelUi; it only gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test, so no member state passes from one to the next.
class FuelTables_ : public FuelUi {};

// F_QUANTITA 1, 0, -1 and 2 shown as "Carico", "Nessun movimento", "Scarico", "Scarico", and
// saved back as 1, 0, -1, -1.
TEST_F(FuelTables_, AFuelCausalShowsAndSavesItsQuantityMovement) {
    // Each row gives the value put in the table, the radio expected on load and the value expected
    // after OK. The last one does not come back as it was: 2 is shown as "Scarico" and saved as
    // -1, so merely opening and confirming such a causal rewrites it.
    const struct {
        long stored;
        int radio;
        long saved;
    } cases[] = {{1, CDlgCausaleMovimentoCarburante::IDC_CMC_CARICO, 1},
                 {0, CDlgCausaleMovimentoCarburante::IDC_CMC_NESSUN_MOVIMENTO, 0},
                 {-1, CDlgCausaleMovimentoCarburante::IDC_CMC_SCARICO, -1},
                 {2, CDlgCausaleMovimentoCarburante::IDC_CMC_SCARICO, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The five flags alternate 1, 0, 1, 0, 1, so a form that swapped two neighbouring flags
        // would show in the row read back. The ID is left to the table.
        sql(QString(
                "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
                "F_MODIFICA, F_VISUALIZZA, F_ELIMINA) VALUES ('C', %1, 1, 0, 1, 0, 1)")
                .arg(c.stored));
        // The row just inserted has the highest key, so MAX(ID) finds it even with the rows of
        // earlier passes still there.
        const long id = count("SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE");
        CDlgCausaleMovimentoCarburante form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(id);
        form.show();
        EXPECT_TRUE(button(&form, c.radio)->isChecked());
        EXPECT_TRUE(button(&form, CDlgCausaleMovimentoCarburante::IDC_CMC_INVENTARIO)->isChecked());
        EXPECT_FALSE(button(&form, CDlgCausaleMovimentoCarburante::IDC_CMC_NUOVO)->isChecked());
        // Nothing is edited before OK, so what is saved comes only from what the form loaded into
        // its controls.
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
        // rows() joins the columns with a bar: the pass that stored 2 must read "-1|1|0|1|0|1",
        // with only the quantity changed.
        EXPECT_EQ(
            rows(QString("SELECT F_QUANTITA, F_INVENTARIO, F_NUOVO, F_MODIFICA, F_VISUALIZZA, F_ELIMINA FROM "
                         "CAUSALE_MOVIMENTO_CARBURANTE WHERE ID = %1")
                     .arg(id)),
            QStringList({QString("%1|1|0|1|0|1").arg(c.saved)}));
    }
}

// A new fuel causal: "Nessun movimento", every access on, no inventory; an empty description
// is allowed; the key is the identity's, read back; the list puts it on top and deletes after
// asking; a causal that movements use stays.
TEST_F(FuelTables_, ANewFuelCausalTakesItsDefaultsAndItsIdentityKey) {
    // the list starts empty: the causal a new database ships for the dispenser journals goes
    sql("DELETE FROM CAUSALE_MOVIMENTO_CARBURANTE");
    CDlgListaCausaleMovimentoCarburante list(nullptr, &db());
    // This operation opens the list for maintenance, with New and Delete. The pickers at the end
    // of the test leave the call out and are used only to choose an ID.
    list.SetOperation(eOperationList);
    list.show();
    // With -1 as the start value, a form that never opened is caught by the checks on the keys
    // after the loop.
    long ids[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        // The handler is set before the click on New, because the form opens during that click and
        // the handler has to fill it and close it. The index is captured by value, the array by
        // reference so that the keys outlive the handler.
        whenShown<CDlgCausaleMovimentoCarburante>([&ids, i](CDlgCausaleMovimentoCarburante* form) {
            EXPECT_TRUE(button(form, CDlgCausaleMovimentoCarburante::IDC_CMC_NESSUN_MOVIMENTO)->isChecked());
            for (int id : {CDlgCausaleMovimentoCarburante::IDC_CMC_NUOVO,
                           CDlgCausaleMovimentoCarburante::IDC_CMC_MODIFICA,
                           CDlgCausaleMovimentoCarburante::IDC_CMC_VISUALIZZA,
                           CDlgCausaleMovimentoCarburante::IDC_CMC_ELIMINA})
                EXPECT_TRUE(button(form, id)->isChecked()) << id;
            EXPECT_FALSE(button(form, CDlgCausaleMovimentoCarburante::IDC_CMC_INVENTARIO)->isChecked());
            // The first pass leaves both texts empty, to prove that a causal without a description
            // is accepted; only the second fills them.
            if (i == 1) {
                form->Edit("DESCRIZIONE")->setText("Carico cisterna");
                form->Edit("TIPO_MOVIMENTO")->setText("Carico");
            }
            click(form, IDOK);
            // Read after OK, since the key exists only once the row has been inserted.
            ids[i] = form->GetNumericId();
        });
        click(&list, CDorvoListDialogCore::IDC_NEW);
    }
    EXPECT_GT(ids[0], 0);
    EXPECT_GT(ids[1], ids[0]);
    // COALESCE turns a NULL description into "-". The first row must show that dash, so the empty
    // text is saved as NULL and not as an empty string, which would leave nothing between the
    // bars.
    EXPECT_EQ(rows("SELECT ID, COALESCE(DESCRIZIONE, '-'), F_QUANTITA, F_NUOVO, F_ELIMINA, F_INVENTARIO FROM "
                   "CAUSALE_MOVIMENTO_CARBURANTE ORDER BY ID"),
              QStringList(
                  {QString("%1|-|0|1|1|0").arg(ids[0]), QString("%1|Carico cisterna|0|1|1|0").arg(ids[1])}));
    EXPECT_EQ(column(list.List(), 0), QStringList({"Carico cisterna", ""}));
    EXPECT_EQ(column(list.List(), 1), QStringList({"Carico", ""}));
    // The first column's item data carries the row's ID. Row 0 is therefore the second causal, the
    // one the movement inserted below refers to.
    EXPECT_EQ(long(list.List().GetItemData(0, 0)), ids[1]);

    // Used by a movement: refused, the row stays.
    sql(QString("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, "
                "ID_DEPOSITO) "
                "VALUES (1, TIMESTAMP '2026-06-15 00:00:00', %1, 1, 11)")
            .arg(ids[1]));
    // The selection is cleared first so that the delete concerns row 0 alone, whatever the inserts
    // left selected.
    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    m_boxes.Clear();
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Eliminare l'elemento selezionato ?");
    // The second button is the default, so pressing Enter on the question means No and deletes
    // nothing.
    EXPECT_EQ(m_boxes.Requests().at(0).type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    // Two boxes are the question and then the refusal; a count of one would mean that the delete
    // raised no message.
    EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
    EXPECT_EQ(list.List().GetItemCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_CARBURANTE"), 2);

    // Select-one gives the chosen ID; Annulla leaves -1.
    CDlgListaCausaleMovimentoCarburante pick(nullptr, &db());
    // This dialog reads the table afresh, so its order differs from the list above: there the
    // newest causal was on top, here the one without a description is row 0.
    pick.show();
    pick.List().SelectItem(0, true);
    pick.OnOK();
    EXPECT_EQ(pick.GetId(), ids[0]) << "the causal without description sorts first";
    // Leaving with Annulla must give -1 and not the ID of some row, so a caller can tell that
    // nothing was chosen.
    CDlgListaCausaleMovimentoCarburante none(nullptr, &db());
    none.show();
    none.OnCancel();
    EXPECT_EQ(none.GetId(), -1);
}

// Station causal: the "Obbligatorio" of an information follows it; one loaded on without its
// information is shown and saved off; both descriptions are required; the list shows " [O]".
TEST_F(FuelTables_, AStationCausalKeepsMandatoryFlagsWithTheirInformation) {
    CDlgCausaleMovimentoDistributore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    using F = CDlgCausaleMovimentoDistributore;
    EXPECT_TRUE(button(&form, F::IDC_CMD_USCITA)->isChecked());
    EXPECT_FALSE(button(&form, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->isEnabled());
    button(&form, F::IDC_CMD_CLIENTE)->click();
    EXPECT_TRUE(button(&form, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->isEnabled());
    // The mandatory box is checked first so that the next click has something to undo: switching
    // the customer off must both clear and disable it, or a hidden "mandatory" could be saved for
    // an information nobody asks for.
    button(&form, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->click();
    button(&form, F::IDC_CMD_CLIENTE)->click();
    EXPECT_FALSE(button(&form, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->isChecked());
    EXPECT_FALSE(button(&form, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->isEnabled());

    // Each row leaves one of the two descriptions empty and names the message and the field
    // expected to take the focus.
    const struct {
        const char* description;
        const char* shortDescription;
        const char* message;
        const char* focus;
    } checks[] = {
        {"", "CC", "ATTENZIONE!\n\nIl campo descrizione non può essere vuoto", "DESCRIZIONE"},
        {"Carte", "", "ATTENZIONE!\n\nIl campo descrizione ridotta non può essere vuoto", "ABBREVIAZIONE"}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.message);
        m_boxes.Clear();
        // Both fields are set in every pass because the same form stays open after a refusal and
        // would otherwise keep the texts of the previous pass.
        form.Edit("DESCRIZIONE")->setText(c.description);
        form.Edit("ABBREVIAZIONE")->setText(c.shortDescription);
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(form.focusWidget(), form.Edit(c.focus));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_DISTRIBUTORE"), 0);
    // Only the short description is missing now: the last pass left "Carte" in the other field.
    form.Edit("ABBREVIAZIONE")->setText("CC");
    // The order matters: the card's mandatory box can be used only once the card itself is on.
    button(&form, F::IDC_CMD_CARTA)->click();
    button(&form, F::IDC_CMD_CARTA_OBBLIGATORIO)->click();
    button(&form, F::IDC_CMD_ENTRATA)->click();
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    const long id = form.GetNumericId();
    // The customer switched on and off again leaves 0|0, the card with its mandatory flag gives
    // 1|1, and "Entrata" is stored as 1 in F_VALORE.
    EXPECT_EQ(
        rows(QString("SELECT F_CLIENTE, F_CLIENTE_OBBLIGATORIO, F_CARTA, F_CARTA_OBBLIGATORIO, F_VALORE FROM "
                     "CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE ID = %1")
                 .arg(id)),
        QStringList({"0|0|1|1|1"}));

    // Loaded with the customer mandatory but not asked: shown and saved off.
    sql(QString("UPDATE CAUSALE_MOVIMENTO_DISTRIBUTORE SET F_CLIENTE_OBBLIGATORIO = 1, F_VALORE = 5, "
                "F_PEZZI_MONETA = 1 WHERE ID = %1")
            .arg(id));
    CDlgCausaleMovimentoDistributore modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId(id);
    modify.show();
    EXPECT_FALSE(button(&modify, F::IDC_CMD_CLIENTE_OBBLIGATORIO)->isChecked());
    // The 5 written to F_VALORE matches none of the radios' values, so the form falls back to
    // "Nessun valore", and OK then stores it as 0.
    EXPECT_TRUE(button(&modify, F::IDC_CMD_NESSUN_VALORE)->isChecked());
    click(&modify, IDOK);
    EXPECT_FALSE(modify.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        rows(QString(
                 "SELECT F_CLIENTE_OBBLIGATORIO, F_VALORE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE ID = %1")
                 .arg(id)),
        QStringList({"0|0"}));

    CDlgListaCausaleMovimentoDistributore list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    QStringList cells;
    for (int c = 0; c < list.List().GetColumnCount(); ++c)
        cells << list.List().GetItemText(0, c);
    // "Si [O]" is the card, asked and mandatory; "Nessuno" is the value that the modify above
    // brought back to 0.
    EXPECT_EQ(cells, QStringList({"Carte", "No", "No", "Si [O]", "No", "No", "Nessuno", "No", "Si", "No"}));

    // Gone while its form is open: the modify says so and writes nothing.
    list.List().SelectItem(0, true);
    m_boxes.Clear();
    // The row is deleted from inside the handler, when the form has already loaded it, so the save
    // is what finds it gone. The refused form stays open and has to be closed here, with a Yes
    // ready for a question on leaving the edited fields.
    whenShown<CDlgCausaleMovimentoDistributore>([this](CDlgCausaleMovimentoDistributore* gone) {
        sql("DELETE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE");
        gone->Edit("DESCRIZIONE")->setText("X");
        gone->Edit("ABBREVIAZIONE")->setText("X");
        click(gone, IDOK);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE\n\nElemento non presente nella base dati");
        m_boxes.Answer(IDYES);
        gone->OnCancel();
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_DISTRIBUTORE"), 0);

    // Gone before its form opens: said once, the form never opens.
    m_boxes.Clear();
    // The list was not reloaded, so its selected row still points to the deleted causal. The
    // heading has an exclamation mark here and none in the message of the save, which tells the
    // two checks apart.
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nElemento non presente nella base dati");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_DISTRIBUTORE"), 0);
}

// Voucher types and credit cards: a new one is keyed by its own generator or identity and
// comes on top; a modify of one gone warns; a delete names it and warns when it is gone; one
// that a station movement uses stays; select-one returns the ID, Annulla -1.
TEST_F(FuelTables_, VoucherTypesAndCardsAreKeptByTheirLists) {
    sql("INSERT INTO BUONO_CARBURANTE (ID, DESCRIZIONE) VALUES (GEN_ID(GEN_BUONO_CARBURANTE_ID, 1), "
        "'Aziendale')");
    sql("INSERT INTO CARTA_CREDITO (DESCRIZIONE) VALUES ('BANCOMAT')");
    // GEN_ID with a step of 0 reads the generator without moving it; the value is compared again
    // after both inserts.
    const QString porto = rows("SELECT GEN_ID(GEN_PORTO_ID, 0) FROM RDB$DATABASE").first();

    CDlgListaBuonoCarburante vouchers(nullptr, &db());
    vouchers.SetOperation(eOperationList);
    vouchers.show();
    CDlgListaCartaCredito cards(nullptr, &db());
    cards.SetOperation(eOperationList);
    cards.show();
    // Both lists are driven through their common base class, so the same steps run on each; only
    // the table and the texts differ.
    const struct {
        CDlgListaTabella* list;
        const char* table;
        const char* existing;
        const char* added;
    } lists[] = {{&vouchers, "BUONO_CARBURANTE", "Aziendale", "Regalo"},
                 {&cards, "CARTA_CREDITO", "BANCOMAT", "VISA"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.table);
        const QString table = QString::fromLatin1(l.table);
        EXPECT_EQ(column(l.list->List(), 0), QStringList({l.existing}));
        const QString added = QString::fromLatin1(l.added);
        whenShown<CDlgTabella>([added](CDlgTabella* form) {
            form->Edit("DESCRIZIONE")->setText(added);
            click(form, IDOK);
        });
        click(l.list, CDorvoListDialogCore::IDC_NEW);
        // "Regalo" stands above "Aziendale", so a new row goes on top and is not put in
        // alphabetical order.
        EXPECT_EQ(column(l.list->List(), 0), QStringList({added, l.existing}));
        // The modify and the delete below rely on this selection: neither selects a row first.
        EXPECT_TRUE(l.list->List().IsItemSelected(0));
        const long newId = long(l.list->List().GetItemData(0, 0));
        EXPECT_EQ(rows("SELECT DESCRIZIONE FROM " + table + " WHERE ID = " + QString::number(newId)),
                  QStringList({added}));

        // A modify of a row gone while its form is open.
        m_boxes.Clear();
        // The handler takes the common form class and so serves both tables. It removes the row
        // after the form has loaded it, to make the save fail.
        whenShown<CDlgTabella>([this, table, newId](CDlgTabella* form) {
            sql("DELETE FROM " + table + " WHERE ID = " + QString::number(newId));
            form->Edit("DESCRIZIONE")->setText("Altro");
            click(form, IDOK);
            EXPECT_EQ(
                m_boxes.LastText(),
                "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");
            m_boxes.Answer(IDYES);
            form->OnCancel();
        });
        click(l.list, CDorvoListDialogCore::IDC_UPDATE);
        // Its delete names it and warns; the row stays until "Aggiorna".
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        click(l.list, CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(m_boxes.Requests().at(0).text, QString("Eliminare l'elemento <%1> ?").arg(added));
        // The mask keeps only the default-button bits of the box type, so icon and button set are
        // not compared here.
        EXPECT_EQ(m_boxes.Requests().at(0).type & 0xF00, UINT(MB_DEFBUTTON2));
        EXPECT_EQ(m_boxes.LastText(),
                  "ATTENZIONE!!\n\nL'elemento che si sta eliminando non è più presente nella base dati.");
        // The list still shows two rows while the table holds one: the warning alone does not
        // remove the stale row.
        EXPECT_EQ(l.list->List().GetItemCount(), 2);
    }
    EXPECT_EQ(rows("SELECT GEN_ID(GEN_PORTO_ID, 0) FROM RDB$DATABASE").first(), porto)
        << "neither takes the carriage terms' key";

    // Named by a station movement: both stay.
    sql("INSERT INTO MOVIMENTO_DISTRIBUTORE (ID, ID_BUONO_CARBURANTE, ID_CARTA_CREDITO, ID_SOCIETA, "
        "ID_DEPOSITO) "
        "SELECT 1, B.ID, C.ID, 1, 11 FROM BUONO_CARBURANTE B, CARTA_CREDITO C");
    for (const auto& l : lists) {
        SCOPED_TRACE(l.table);
        // The reload drops the row deleted behind the list's back. One row per table is left, the
        // one the movement refers to.
        l.list->OnEventLoad();
        ASSERT_EQ(l.list->List().GetItemCount(), 1);
        l.list->List().SelectItem(0, true);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        click(l.list, CDorvoListDialogCore::IDC_DELETE);
        // The refusal must name the table that holds the reference, so the user can see what keeps
        // the row.
        EXPECT_TRUE(m_boxes.LastText().contains("MOVIMENTO_DISTRIBUTORE"))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(l.list->List().GetItemCount(), 1);
    }

    CDlgListaBuonoCarburante pickVoucher(nullptr, &db());
    pickVoucher.show();
    pickVoucher.List().SelectItem(0, true);
    pickVoucher.OnOK();
    // count() returns the first value of any query; here it reads the ID of the only voucher left.
    EXPECT_EQ(pickVoucher.GetId(), count("SELECT ID FROM BUONO_CARBURANTE"));
    CDlgListaCartaCredito pickCard(nullptr, &db());
    pickCard.show();
    pickCard.OnCancel();
    EXPECT_EQ(pickCard.GetId(), -1);
}
