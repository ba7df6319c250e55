// The workstation form and list on real widgets over a private database.
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/controlpanel/CChildGestioni.h"
#include "partners/partners/CBeanComboStampanteWindows.h"
#include "partners/people/CDlgListaPostazioni.h"
#include "partners/people/CDlgPostazione.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <functional>

namespace {

// The tests work on the database that TableFixture hands out through db(), with the printer names
// replaced by two fixed ones. The helpers below write and read POSTAZIONE directly, so what the
// form stores is checked without going through the form again.
class Workstation : public TableFixture {
protected:
    // Tests pick "Laser" and "Termica" by exact text, so the names must be in place before a form
    // fills its printer combo. Otherwise the outcome would hang on the printers installed on the
    // machine.
    void SetUp() override { CBeanComboStampanteWindows::SetPrinterNamesForTesting(QStringList{"Laser", "Termica"}); }
    // The names are static state shared by the whole process, so they are withdrawn after each
    // test. nullopt means no list given, which is not the same as a list with no printers.
    void TearDown() override { CBeanComboStampanteWindows::SetPrinterNamesForTesting(std::nullopt); }

    // The columns of the named row, "NULL" for a null, joined by '|'; empty without a row.
    std::string row(const QString& name) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA, PARAMETRI, STAMPANTE_RICEVUTE, "
                  "STAMPANTE_RICEVUTE_PARAMETRI, CUSTOMER_DISPLAY, CUSTOMER_DISPLAY_PARAMETRI FROM POSTAZIONE "
                  "WHERE ID = ?");
        q.addBindValue(name);
        // EXPECT and not ASSERT: the ASSERT macros of GoogleTest return without a value, which a
        // function returning a string can't compile.
        EXPECT_TRUE(q.exec());
        // The empty string can't be confused with a row of nulls, which still gives its eight
        // bars. The tests use this to prove that a renamed or deleted row has gone.
        if (!q.next())
            return {};
        QStringList values;
        // The 9 must match the number of columns selected above, and their order is the order of
        // the fields in the expected strings.
        for (int i = 0; i < 9; ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values.join('|').toStdString();
    }
    // PRODOTTO is fixed to 'k' and PARAMETRI to 'p', values that the tests expect to find again.
    // The port is a QVariant so that a caller can pass 3, 0 or a typed null, which are three
    // different cases for the form.
    void insert(const QString& name, const QString& model, const QVariant& port, const QString& display = {}) {
        QSqlQuery q(db().Connection());
        q.prepare("INSERT INTO POSTAZIONE (ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA, PARAMETRI, CUSTOMER_DISPLAY) "
                  "VALUES (?, 'k', ?, ?, 'p', ?)");
        q.addBindValue(name);
        // An empty model is bound as NULL, the way the form stores "no device", and not as an
        // empty text.
        q.addBindValue(model.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : model);
        q.addBindValue(port);
        q.addBindValue(display.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : display);
        // A failure here returns from this helper alone. The calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(q.exec());
    }
};

// The cast isn't checked, so the id must belong to a combo box of the form. The same holds for the
// line edits below.
CExtComboBox* combo(CDlgPostazione& form, int id) { return static_cast<CExtComboBox*>(form.GetDlgItem(id)); }
QLineEdit* workstationEdit(CDlgPostazione& form, int id) { return static_cast<QLineEdit*>(form.GetDlgItem(id)); }

// Chooses the item showing `text` as the user would.
void choose(CExtComboBox* box, const QString& text) {
    const int index = box->FindStringExact(-1, text);
    // Stops before an index of -1 could be set, which would clear the selection and make the later
    // checks fail for a misleading reason.
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user. It is
    // emitted by hand so that handlers tied to it run as well.
    emit box->activated(index);
}

// Both conditions count: setReadOnly leaves the focus policy alone, so a field that refuses typing
// could still take the focus, and the other way round.
bool editable(QLineEdit* e) { return !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus; }

// Runs `drive` on the next modal window as soon as it shows.
void onWorkstationModal(std::function<void(QWidget*)> drive) {
    // A zero timer fires when an event loop next runs. Called just before a function that opens a
    // modal form, it fires inside that form's own loop, while the caller is blocked. Queued after
    // that call it would come too late. With no modal window up, `drive` isn't run and the checks
    // after the call fail.
    QTimer::singleShot(0, [drive] {
        if (QWidget* modal = QApplication::activeModalWidget())
            drive(modal);
    });
}

} // namespace

// As the start-up opens it: the computer's name, the station key as given (letters too),
// locked; OK stores the row with no devices and answers the name as "id".
TEST_F(Workstation, StartUpPropertiesAndInsert) {
    // Takes the message boxes in the user's place and counts them, so a test can tell a silent
    // save from a refused one.
    CMessageBoxResponder responder;
    CDlgPostazione form(nullptr, &db());
    QString key = "9f86d081884c7d659a2feaa0c55ad015";
    QString computer = "banco-1";
    bool lock = true;
    form.SetOperation(eOperationInsert);
    form.SetVirtualProperty("prodotto", &key);
    form.SetVirtualProperty("nome", &computer);
    form.SetVirtualProperty("lockProdotto", &lock);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Inserisci postazione");
    EXPECT_EQ(workstationEdit(form, CDlgPostazione::IDC_NOME)->text(), "banco-1");
    EXPECT_EQ(workstationEdit(form, CDlgPostazione::IDC_PRODOTTO)->text(), key);
    EXPECT_TRUE(workstationEdit(form, CDlgPostazione::IDC_PRODOTTO)->isReadOnly());
    // A port belongs to a fiscal printer, so with no model chosen the combo is closed.
    EXPECT_FALSE(combo(form, CDlgPostazione::IDC_PORTA)->isEnabled());
    for (int id : {CDlgPostazione::IDC_PARAMETRI, CDlgPostazione::IDC_STAMPANTE_PARAMETRI,
                   CDlgPostazione::IDC_DISPLAY_PARAMETRI})
        EXPECT_FALSE(editable(workstationEdit(form, id))) << id;
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_MODELLO)->currentText(), "** Nessun misuratore **");
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_STAMPANTE)->currentText(), "** Nessuna stampante **");
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_DISPLAY)->currentText(), "** Nessun visore cliente **");
    form.OnOK();
    EXPECT_EQ(form.result(), IDOK);
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    // The key is stored whole, and the seven device columns are NULL, not empty texts.
    EXPECT_EQ(row("banco-1"), ("banco-1|" + key + "|NULL|NULL|NULL|NULL|NULL|NULL|NULL").toStdString());
    // The name is itself the key of the table, which is why it comes back as "id" once the row is
    // stored.
    EXPECT_EQ(form.GetVirtualPropertyAsString("id"), "banco-1");

    // Unlocked, the key is typed freely.
    CDlgPostazione other(nullptr, &db());
    other.SetOperation(eOperationInsert);
    other.show();
    EXPECT_FALSE(workstationEdit(other, CDlgPostazione::IDC_PRODOTTO)->isReadOnly());
}

// Twelve serial ports and "FILE" after the null item.
TEST_F(Workstation, ThirteenPorts) {
    CDlgPostazione form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    CExtComboBox* ports = combo(form, CDlgPostazione::IDC_PORTA);
    // One null item, twelve COM ports and "FILE" make 14.
    ASSERT_EQ(ports->count(), 14);
    EXPECT_EQ(ports->itemText(0), "** NO **");
    EXPECT_EQ(ports->itemText(1), "COM1");
    EXPECT_EQ(ports->itemText(12), "COM12");
    EXPECT_EQ(ports->itemText(13), "FILE");
    // The item data is the number stored in PORTA, not the position in the combo: "FILE" stands at
    // index 13 and carries 0. A stored 0 is therefore a real choice, while no port is NULL.
    EXPECT_EQ(ports->GetItemData(13), 0u);
    EXPECT_EQ(ports->GetItemData(3), 3u);
}

// Each device: chosen, its parameters become editable; back to none, read-only and empty,
// and the row stores NULL. The fiscal printer also takes the port with it.
TEST_F(Workstation, DeviceChangesEnableAndClear) {
    // Ties a device combo to the item to pick, the item that means none, and the edit holding that
    // device's parameters.
    struct Device {
        int combo;
        const char* item;
        const char* none;
        int parameters;
    };
    const Device devices[] = {
        {CDlgPostazione::IDC_MODELLO, "RCH Onda", "** Nessun misuratore **", CDlgPostazione::IDC_PARAMETRI},
        {CDlgPostazione::IDC_STAMPANTE, "Termica", "** Nessuna stampante **", CDlgPostazione::IDC_STAMPANTE_PARAMETRI},
        {CDlgPostazione::IDC_DISPLAY, "VFD P07303", "** Nessun visore cliente **",
         CDlgPostazione::IDC_DISPLAY_PARAMETRI},
    };
    // A new form for each device, so that nothing set for one can open or clear the fields of the
    // next.
    for (const Device& d : devices) {
        SCOPED_TRACE(d.item);
        CMessageBoxResponder responder;
        CDlgPostazione form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        // The item's text makes the name different on each pass, as in "P-Termica". Names are the
        // key, so a fixed one would collide with the row of the pass before.
        form.SetNumero(QString("P-") + d.item);
        form.SetProdotto("k");
        form.show();
        choose(combo(form, d.combo), d.item);
        EXPECT_TRUE(editable(workstationEdit(form, d.parameters)));
        // Typed so that the check for an empty text further down proves a clearing and not just an
        // untouched field.
        workstationEdit(form, d.parameters)->setText("9600,8,N,1");
        if (d.combo == CDlgPostazione::IDC_MODELLO) {
            EXPECT_TRUE(combo(form, CDlgPostazione::IDC_PORTA)->isEnabled());
            // A port is set here so that its return to "** NO **" can be seen. For the other two
            // devices the port was closed from the start and must stay so.
            choose(combo(form, CDlgPostazione::IDC_PORTA), "COM3");
        }
        choose(combo(form, d.combo), d.none);
        EXPECT_FALSE(editable(workstationEdit(form, d.parameters)));
        EXPECT_EQ(workstationEdit(form, d.parameters)->text(), "");
        EXPECT_EQ(combo(form, CDlgPostazione::IDC_PORTA)->currentText(), "** NO **");
        EXPECT_FALSE(combo(form, CDlgPostazione::IDC_PORTA)->isEnabled());
        form.OnOK();
        EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        EXPECT_EQ(row(form.GetNumero()), (form.GetNumero() + "|k|NULL|NULL|NULL|NULL|NULL|NULL|NULL").toStdString());
    }

    // All three chosen: every value stored, "FILE" as port 0.
    CMessageBoxResponder responder;
    CDlgPostazione form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    // The quotes in the name would break a statement put together as text.
    form.SetNumero("Cassa 'uno'");
    form.SetProdotto("abc");
    form.show();
    // The combo shows "Epson FP90" but the row keeps the code "epsonfp90". The receipt printer and
    // the display are stored by the text shown.
    choose(combo(form, CDlgPostazione::IDC_MODELLO), "Epson FP90");
    choose(combo(form, CDlgPostazione::IDC_PORTA), "FILE");
    workstationEdit(form, CDlgPostazione::IDC_PARAMETRI)->setText("f");
    choose(combo(form, CDlgPostazione::IDC_STAMPANTE), "Laser");
    workstationEdit(form, CDlgPostazione::IDC_STAMPANTE_PARAMETRI)->setText("s");
    choose(combo(form, CDlgPostazione::IDC_DISPLAY), "VFD P07303");
    workstationEdit(form, CDlgPostazione::IDC_DISPLAY_PARAMETRI)->setText("d");
    form.OnOK();
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    EXPECT_EQ(row("Cassa 'uno'"), "Cassa 'uno'|abc|epsonfp90|0|f|Laser|s|VFD P07303|d");
}

// A row is loaded, its devices enabled; a new name renames the row found by the old one.
TEST_F(Workstation, ModifyLoadsAndRenames) {
    // The row has a display but no display parameters, and no receipt printer, so it covers an
    // enabled field left empty as well as a disabled one.
    insert("Banco l'uno", "rchonda", 3, "VFD P07303");
    CMessageBoxResponder responder;
    CDlgPostazione form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetNumero("Banco l'uno");
    form.show();
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_MODELLO)->currentText(), "RCH Onda");
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_PORTA)->currentText(), "COM3");
    EXPECT_TRUE(combo(form, CDlgPostazione::IDC_PORTA)->isEnabled());
    EXPECT_TRUE(editable(workstationEdit(form, CDlgPostazione::IDC_PARAMETRI)));
    EXPECT_EQ(combo(form, CDlgPostazione::IDC_DISPLAY)->currentText(), "VFD P07303");
    EXPECT_TRUE(editable(workstationEdit(form, CDlgPostazione::IDC_DISPLAY_PARAMETRI)));
    // No receipt printer in the row, so its parameters stay closed while those of the other two
    // devices are open.
    EXPECT_FALSE(editable(workstationEdit(form, CDlgPostazione::IDC_STAMPANTE_PARAMETRI)));
    workstationEdit(form, CDlgPostazione::IDC_NOME)->setText("Banco l'altro");
    form.OnOK();
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    // Nothing under the old name and one row under the new: the save updated the record and didn't
    // add a second one.
    EXPECT_EQ(row("Banco l'uno"), "");
    // The display parameters were editable but empty, and they go back as NULL.
    EXPECT_EQ(row("Banco l'altro"), "Banco l'altro|k|rchonda|3|p|NULL|NULL|VFD P07303|NULL");

    // View mode: nothing editable.
    CDlgPostazione view(nullptr, &db());
    view.SetOperation(eOperationView);
    // This row has a model and a port, so the fields closed below are closed by the view mode and
    // not for want of a device.
    view.SetNumero("Banco l'altro");
    view.show();
    EXPECT_FALSE(editable(workstationEdit(view, CDlgPostazione::IDC_PARAMETRI)));
    EXPECT_FALSE(combo(view, CDlgPostazione::IDC_PORTA)->isEnabled());
}

// Refused saves keep the form open and write nothing.
TEST_F(Workstation, RefusedSaves) {
    insert("Sparita", QString(), QVariant(QMetaType(QMetaType::Int)));
    struct Case {
        const char* name;
        int operation;
        // Runs on the open form after it has loaded, just before OK.
        std::function<void(CDlgPostazione&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"model without port", eOperationInsert,
         [](CDlgPostazione& f) {
             // With a valid name, the missing port is the one thing left to refuse.
             workstationEdit(f, CDlgPostazione::IDC_NOME)->setText("Nuova");
             choose(combo(f, CDlgPostazione::IDC_MODELLO), "RCH Onda");
         },
         "ATTENZIONE!!\n\nSelezionare la porta cui è connessa la stampante fiscale"},
        {"empty name", eOperationInsert, [](CDlgPostazione& f) { workstationEdit(f, CDlgPostazione::IDC_NOME)->setText("  "); },
         "ATTENZIONE!!\n\nIl nome della postazione non può essere vuoto"},
        {"row gone", eOperationModify,
         [this](CDlgPostazione& f) {
             // Deleted behind the open form, after its row was loaded, so the update finds no
             // record under the old name.
             sql("DELETE FROM POSTAZIONE WHERE ID = 'Sparita'");
             workstationEdit(f, CDlgPostazione::IDC_PARAMETRI)->setText("x");
         },
         "ATTENZIONE!!\n\nLa postazione \"Sparita\" non esiste più"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageBoxResponder responder;
        CDlgPostazione form(nullptr, &db());
        form.SetOperation(EDorvoWindowOperation(c.operation));
        form.SetNumero("Sparita");
        form.show();
        c.prepare(form);
        form.OnOK();
        EXPECT_TRUE(form.isVisible());
        // ASSERT, because the text compared next means something only when a message was shown.
        ASSERT_EQ(responder.Count(), 1);
        // The source text holds accented letters, hence the conversion from UTF-8. Only the start
        // is compared, so the message may go on.
        EXPECT_TRUE(responder.LastText().startsWith(QString::fromUtf8(c.message))) << responder.LastText().toStdString();
        // 'Sparita' was put there by the test, so it is left out of the count; one more row would
        // be an insert that got through.
        EXPECT_EQ(count("SELECT COUNT(*) FROM POSTAZIONE WHERE ID <> 'Sparita'"), 0);
    }
}

// The list: its rows and columns, insert and modify through the form, delete, and "Cassa".
TEST_F(Workstation, ListAndCassa) {
    // Inserted out of order on purpose: the list must show A, B, C, at rows 0, 1 and 2.
    insert("B", "rchonda", 3);
    insert("A", QString(), QVariant(QMetaType(QMetaType::Int)));
    insert("C", "epsonfp90", 0);
    CMessageBoxResponder responder;
    CDlgListaPostazioni list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    auto* ctrl = static_cast<CDorvoListCtrl*>(list.GetDlgItem(CDorvoListDialogCore::IDC_LIST));
    ASSERT_EQ(ctrl->GetItemCount(), 3);
    EXPECT_EQ(ctrl->GetItemText(0, 0), "A");
    EXPECT_EQ(ctrl->GetItemText(1, 4), "COM3");
    EXPECT_EQ(ctrl->GetItemText(2, 4), "FILE");
    EXPECT_EQ(ctrl->GetItemText(2, 3), "Epson FP90");
    // A has a null port and shows nothing, whereas C has port 0 and shows "FILE".
    EXPECT_EQ(ctrl->GetItemText(0, 4), "");
    EXPECT_EQ(ctrl->GetColumnVisible(2), 0);
    ASSERT_NE(list.GetGestioni(), nullptr);
    EXPECT_EQ(list.GetGestioni()->GetMenuItems().size(), 8);
    EXPECT_EQ(list.GetGestioni()->GetMenuItems().at(7).m_strAction,
              "?module=sistema&action=actionlistclass&moduleexec=magazzino&actionexec=listapromozioni");
    auto* cassa = static_cast<QPushButton*>(list.GetDlgItem(CDlgListaPostazioni::IDC_CASSA));
    EXPECT_EQ(cassa->text(), "Cassa");
    EXPECT_TRUE(cassa->isEnabled());

    // "Cassa": no row, a row without a model, a row with one (the panel gets its values).
    QList<CDlgListaPostazioni::CControlloCassa> opened;
    // Takes the place of the real panel and records what it would have been given, so a click
    // opens no window.
    CDlgListaPostazioni::SetControlloCassa(
        [&](QWidget*, CDatabase* database, const CDlgListaPostazioni::CControlloCassa& c) {
            EXPECT_EQ(database, &db());
            opened << c;
        });
    ctrl->UnselectAllItems();
    cassa->click();
    EXPECT_EQ(responder.LastText(), "Selezionare prima un elemento dalla lista");
    // Row 0 is A, inserted without a model.
    ctrl->SelectItem(0, true);
    cassa->click();
    EXPECT_EQ(responder.LastText(), "ATTENZIONE!\n\nNessuna stampante fiscale definita\nper la postazione selezionata");
    EXPECT_TRUE(opened.isEmpty());
    ctrl->UnselectAllItems();
    // Row 2 is C, whose "epsonfp90", port 0 and 'p' must reach the panel unchanged.
    ctrl->SelectItem(2, true);
    cassa->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].m_strType, "epsonfp90");
    EXPECT_EQ(opened[0].m_strPostazione, "C");
    EXPECT_EQ(opened[0].m_lPorta, 0);
    EXPECT_EQ(opened[0].m_strParametri, "p");
    // The hook is static and its lambda holds references to locals of this test, so it must be
    // taken off before they go.
    CDlgListaPostazioni::SetControlloCassa(nullptr);

    // Insert: the new row first and selected.
    onWorkstationModal([](QWidget* w) {
        // The cast is checked here: it also proves that the window opened is the workstation form.
        auto* form = qobject_cast<CDlgPostazione*>(w);
        ASSERT_NE(form, nullptr);
        workstationEdit(*form, CDlgPostazione::IDC_NOME)->setText("D");
        form->OnOK();
    });
    list.OnEventNew();
    // The rows are now D, A, B, C. The new one goes to the top whatever its name, which moves B
    // from row 1 to row 2.
    ASSERT_EQ(ctrl->GetItemCount(), 4);
    EXPECT_EQ(ctrl->GetItemText(0, 0), "D");
    EXPECT_EQ(list.GetListSelectedItem(), 0);

    // Modify the selected row into a new name: the row is rewritten.
    ctrl->UnselectAllItems();
    ctrl->SelectItem(2, true); // B
    onWorkstationModal([](QWidget* w) {
        auto* form = qobject_cast<CDlgPostazione*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(workstationEdit(*form, CDlgPostazione::IDC_NOME)->text(), "B");
        workstationEdit(*form, CDlgPostazione::IDC_NOME)->setText("B2");
        form->OnOK();
    });
    list.OnEventUpdate();
    // The renamed row keeps its place, and its port is still shown.
    EXPECT_EQ(ctrl->GetItemText(2, 0), "B2");
    EXPECT_EQ(ctrl->GetItemText(2, 4), "COM3");

    // Delete: No keeps, Yes removes row and record.
    responder.Answer(IDNO);
    list.OnEventDelete();
    EXPECT_EQ(responder.LastText(), "Eliminare la postazione selezionata?");
    EXPECT_EQ(ctrl->GetItemCount(), 4);
    responder.Answer(IDYES);
    // B2 is still selected after the No, so the second call asks about the same row and leaves D,
    // A and C.
    list.OnEventDelete();
    EXPECT_EQ(ctrl->GetItemCount(), 3);
    EXPECT_EQ(row("B2"), "");
}
