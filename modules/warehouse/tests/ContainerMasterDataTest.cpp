// Returnable containers' master data: the container list and form (codes with quotes, checks,
// a container in use), the causals' flags through radios and list texts, the article card's
// "Vuoti" page stored in the card's transaction, and the container selection.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/containers/CDlgCausaleVuoto.h"
#include "warehouse/containers/CDlgChVuotiArticolo.h"
#include "warehouse/containers/CDlgListaCausaleVuoto.h"
#include "warehouse/containers/CDlgListaVuoto.h"
#include "warehouse/containers/CDlgOrdineVuoto.h"
#include "warehouse/containers/CDlgSelezioneVuoto.h"
#include "warehouse/containers/CDlgVuoto.h"
#include "warehouse/containers/ContainerWindows.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace container_master_data_test {

using V = CDlgVuoto;
using C = CDlgCausaleVuoto;

// Runs the container, causal, article-card and movement-line windows over a seeded database,
// reaching their controls by id and checking both the screen and the stored rows. A window opened
// from another one is modal, so its steps are handed to whenShown before the click that opens it.
// Replies to message boxes are likewise set through m_boxes.Answer before the action that asks.
// Two tests call ContainerWindows::Registra to reach the windows through the shared registries,
// and Rimuovi at their end to take the entries out again.
class ContainerMasterData : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The parameters of this database, not those an earlier test left loaded.
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
        // The unit may already be there, so it is updated or inserted. The article below refers to
        // it.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        // The purchase price has three decimals on purpose: 1.999 shows where a value is rounded
        // to 2.00.
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA) "
            "VALUES ('CASSA', 'Cassa birra', '2.5', '1.999', '22')");
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA) "
            "VALUES ('FUSTO', 'Fusto 30 l', '40', '35', '22')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, UM, ID_IVA, ID_TIPO_ARTICOLO, "
            "PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES ('BIRRA', 'Birra chiara', 'Birra', 'PZ', '22', 1, "
            "'10', '12.20')");
    }
    // The result is null when the control is of another class than T, so T has to be the class the
    // window really uses, or a base of it.
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    static void text(QWidget* window, int id, const QString& value) {
        auto* edit = w<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(value);
        // setText emits textChanged but not textEdited, which Qt keeps for typing. Emitting it by
        // hand lets handlers of either signal run as they do for a user.
        emit edit->textEdited(value);
    }
    // The old selection is cleared first, so exactly one row is selected when a command runs.
    static void selectRow(CDorvoListCtrl& list, int row) {
        list.UnselectAllItems();
        list.SelectItem(row, true);
    }
};

} // namespace container_master_data_test

using namespace container_master_data_test;

// A code with a quote goes through insert, modify, view and delete; prices and VAT are stored
// as number texts and shown at the price precision.
TEST_F(ContainerMasterData, AContainerWithAQuoteIsStoredFoundChangedAndDeleted) {
    CDlgListaVuoto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 0), QStringList({"CASSA", "FUSTO"}));
    // The stored text 1.999 is shown as 2.00: the list rounds for display and leaves the row as it
    // is.
    EXPECT_EQ(column(list.List(), 3), QStringList({"2.00", "35.00"}));

    // Registered before the click on "new", which returns only after the form has closed.
    // Everything after that click therefore sees the finished insert.
    whenShown<V>([](V* form) {
        text(form, V::IDC_VUOTO_CODICE, "BOTT'1");
        text(form, V::IDC_VUOTO_DESCRIZIONE, "Bottiglia");
        text(form, V::IDC_VUOTO_PREZZO_VENDITA, "0,25");
        text(form, V::IDC_VUOTO_PREZZO_ACQUISTO, "1.234,5");
        text(form, V::IDC_VUOTO_ALIQUOTA_IVA, "22");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // Numbers are stored in one form whatever was typed: "0,25" as 0.25, "1.234,5" as 1234.50,
    // "22" as 22.00. The doubled quote in the literal stands for the single one in the code.
    EXPECT_EQ(
        rows("SELECT DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA FROM VUOTO WHERE ID = "
             "'BOTT''1'"),
        QStringList({"Bottiglia|0.25|1234.50|22.00"}));
    // The new code sorts before CASSA and so takes row 0. It also comes back selected, and the
    // change and delete below rely on that, as they select nothing themselves.
    ASSERT_EQ(list.List().GetItemText(0, 0), QString("BOTT'1"));
    EXPECT_TRUE(list.List().IsItemSelected(0));
    EXPECT_EQ(list.List().GetItemText(0, 2), QString("0.25"));

    whenShown<V>([](V* form) {
        // The code is the row's key, so a change may touch the other fields but not this one.
        EXPECT_TRUE(w<QLineEdit>(form, V::IDC_VUOTO_CODICE)->isReadOnly());
        EXPECT_EQ(w<QLineEdit>(form, V::IDC_VUOTO_DESCRIZIONE)->text(), QString("Bottiglia"));
        text(form, V::IDC_VUOTO_DESCRIZIONE, "Bottiglia vetro");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(list.List().GetItemText(0, 1), QString("Bottiglia vetro"));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM VUOTO WHERE ID = 'BOTT''1'"), QStringList({"Bottiglia vetro"}));

    // Delete asks, No keeps it, Yes removes it.
    m_boxes.Answer(IDNO);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il vuoto BOTT'1?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VUOTO WHERE ID = 'BOTT''1'"), 1);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // The delete has to match the code with its quote exactly. The list read next shows that the
    // two seeded containers are untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VUOTO WHERE ID = 'BOTT''1'"), 0);
    EXPECT_EQ(column(list.List(), 0), QStringList({"CASSA", "FUSTO"}));

    // Without a selection the list asks for one.
    list.List().UnselectAllItems();
    // The delete questions have already been counted, so only the increase is checked.
    const int before = m_boxes.Count();
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(m_boxes.Count(), before + 1);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Selezionare prima un elemento"))
        << m_boxes.LastText().toStdString();
}

// An empty or taken code stays in the form with its message; a container an article holds or
// a movement moves is kept, the message naming who uses it.
TEST_F(ContainerMasterData, CodesAreCheckedAndAContainerInUseIsKept) {
    V form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    const struct {
        const char* code;
        const char* message;
    } cases[] = {{"", "Inserire il codice del vuoto"}, {"CASSA", "Il vuoto CASSA è già presente."}};
    // One form serves both cases, because a refused OK leaves it open with its text. The second
    // code is well formed but taken.
    for (const auto& c : cases) {
        text(&form, V::IDC_VUOTO_CODICE, c.code);
        text(&form, V::IDC_VUOTO_DESCRIZIONE, "Nuovo");
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
    }
    // The form held "Nuovo" as description, so the old text shows that the refused insert did not
    // overwrite the existing container.
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM VUOTO WHERE ID = 'CASSA'"), QStringList({"Cassa birra"}));
    // The reply is set before leaving, for a question about the text not saved.
    m_boxes.Answer(IDYES);
    form.reject();

    // Each container gets a different reason to stay: CASSA is held by an article, FUSTO is moved
    // by a movement. The movement has a causal because the message names it.
    sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('BIRRA', 'CASSA', '1')");
    sql("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (1, 'Consegna')");
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO) VALUES (1, 7, 2026, 1)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA, PREZZO) VALUES (1, "
        "'FUSTO', 2, "
        "'40')");
    CDlgListaVuoto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    const char* const messages[] = {
        "Il vuoto CASSA è contenuto nell'articolo BIRRA (Birra chiara): non può essere eliminato.",
        "Il vuoto FUSTO è usato nel movimento vuoti n. 7/2026 (Consegna): non può essere eliminato."};
    // The list is ordered by code, so row 0 is CASSA and row 1 FUSTO, the order of the messages.
    // The reply is Yes each time: confirming does not get past the check.
    for (int row = 0; row < 2; ++row) {
        selectRow(list.List(), row);
        m_boxes.Answer(IDYES);
        click(&list, CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(messages[row]));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM VUOTO"), 2);
    EXPECT_EQ(list.List().GetItemCount(), 2);

    // The causal of a stored movement stays too.
    CDlgListaCausaleVuoto causals(nullptr, &db());
    causals.SetOperation(eOperationList);
    causals.show();
    selectRow(causals.List(), 0);
    m_boxes.Answer(IDYES);
    click(&causals, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("La causale è usata dal movimento vuoti n. 7/2026: non può essere "
                                "eliminata."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_VUOTO"), 1);
}

// Each group's radios store 1, -1, 0 and come back; the list shows the flags' texts; the list
// reloads after OK, not after Annulla.
TEST_F(ContainerMasterData, CausalFlagsRadiosAndListTexts) {
    const struct {
        int radio;       // the same index in all four groups
        long flag;       // what is stored
        const char* mov; // list text of the value and quantity columns
        const char* reso;
    } cases[] = {{0, 1, "Carico", "Da cliente"}, {1, -1, "Scarico", "A fornitore"}, {2, 0, "", ""}};
    CDlgListaCausaleVuoto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        // Only the first case ticks the four boxes, so the other two show that an unticked box is
        // stored as 0 and listed as "No".
        const bool check = c.radio == 0;
        // Capturing by reference is fine here: the callback runs inside the click below, while the
        // loop variables still exist.
        whenShown<C>([&](C* form) {
            text(form, C::IDC_CAUSVUOTO_DESCRIZIONE, QString("Causale %1").arg(c.radio));
            // Each array holds the control ids of one radio group in the same order, so a single
            // index picks the matching button in all four.
            for (const int* group :
                 {C::kRadioValore, C::kRadioQuantita, C::kRadioResoValore, C::kRadioResoQuantita})
                w<QAbstractButton>(form, group[c.radio])->setChecked(true);
            for (int id : {C::IDC_CAUSVUOTO_CLIENTE, C::IDC_CAUSVUOTO_FORNITORE, C::IDC_CAUSVUOTO_INVENTARIO,
                           C::IDC_CAUSVUOTO_INVENTARIO_CLIENTE})
                w<QAbstractButton>(form, id)->setChecked(check);
            text(form, C::IDC_CAUSVUOTO_REPORT, "movimento.xml");
            click(form, IDOK);
        });
        click(&list, CDorvoListDialogCore::IDC_NEW);
        ++n;
        ASSERT_EQ(list.List().GetItemCount(), n);
        // arg fills every place with the same number, so case 0 expects
        // "1|1|1|1|1|1|1|1|movimento.xml" and case 1 "-1|-1|-1|-1|0|0|0|0|movimento.xml".
        EXPECT_EQ(
            rows("SELECT F_VALORE, F_QUANTITA, F_RESO_VALORE, F_RESO_QUANTITA, F_FORNITORE, F_CLIENTE, "
                 "F_INVENTARIO_INIZIALE, F_INVENTARIO_CLIENTE, F_REPORT FROM CAUSALE_VUOTO WHERE DESCRIZIONE "
                 "= ?",
                 {QString("Causale %1").arg(c.radio)}),
            QStringList({QString("%1|%1|%1|%1|%2|%2|%2|%2|movimento.xml").arg(c.flag).arg(check ? 1 : 0)}));
        // The row is looked up by its description, so the test does not depend on where the list
        // places a new causal.
        const int row = column(list.List(), 1).indexOf(QString("Causale %1").arg(c.radio));
        ASSERT_GE(row, 0);
        QStringList cells;
        // These are the nine columns after id and description. The texts for returns stand in
        // columns 7 and 8, between the yes/no columns, hence the order of the expected list.
        for (int col = 2; col <= 10; ++col)
            cells << list.List().GetItemText(row, col);
        const QString yn = check ? QString::fromUtf8("Sì") : QString("No");
        EXPECT_EQ(cells,
                  QStringList({QString::fromUtf8(c.mov), QString::fromUtf8(c.mov), yn, yn, yn,
                               QString::fromUtf8(c.reso), QString::fromUtf8(c.reso), yn, "movimento.xml"}));
        // Opened again, the radios and checks are as stored.
        C form(nullptr, &db());
        // Operation and id are set before show, so the form opens on the stored record. It is
        // opened directly, not through the list, to check what was really saved.
        form.SetOperation(eOperationView);
        form.SetId(list.List().GetItemText(row, 0).toLong());
        form.show();
        for (const int* group :
             {C::kRadioValore, C::kRadioQuantita, C::kRadioResoValore, C::kRadioResoQuantita})
            EXPECT_TRUE(w<QAbstractButton>(&form, group[c.radio])->isChecked());
        EXPECT_EQ(w<QAbstractButton>(&form, C::IDC_CAUSVUOTO_INVENTARIO_CLIENTE)->isChecked(), check);
        form.reject();
    }

    // A change confirmed reloads the list; a cancelled one does not.
    sql("UPDATE CAUSALE_VUOTO SET DESCRIZIONE = 'Cambiata fuori' WHERE DESCRIZIONE = 'Causale 0'");
    const int rowOfFirst = column(list.List(), 1).indexOf("Causale 0");
    ASSERT_GE(rowOfFirst, 0);
    selectRow(list.List(), rowOfFirst);
    // The form is left with unsaved text and a Yes ready for its question. Nothing may be stored
    // and the list must keep its old row.
    whenShown<C>([this](C* form) {
        text(form, C::IDC_CAUSVUOTO_DESCRIZIONE, "Mai salvata");
        m_boxes.Answer(IDYES);
        form->reject();
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(list.List().GetItemText(rowOfFirst, 1), QString("Causale 0"));
    selectRow(list.List(), rowOfFirst);
    // The form is changed in one radio group only. The outside description survives the save, so
    // the form had read the record afresh and not taken the text from the list.
    whenShown<C>([](C* form) {
        w<QAbstractButton>(form, C::kRadioValore[1])->setChecked(true);
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(list.List().GetItemText(rowOfFirst, 1), QString("Cambiata fuori"));
    EXPECT_EQ(list.List().GetItemText(rowOfFirst, 2), QString("Scarico"));
    EXPECT_EQ(list.List().GetItemText(rowOfFirst, 3), QString("Carico"));

    // Chosen in select mode: id and description, also as the virtual property.
    list.SetOperation(eOperationSelect);
    selectRow(list.List(), column(list.List(), 1).indexOf("Causale 2"));
    click(&list, IDOK);
    EXPECT_EQ(list.GetDescrizione(), QString("Causale 2"));
    EXPECT_EQ(list.GetVirtualPropertyAsLong("idCausaleVuoto"), list.GetId());
    // Without this check the line above would also pass with both values at zero.
    EXPECT_GT(list.GetId(), 0);
}

// The article card's "Vuoti" page: a container already there adds its count when asked
// (2 + 3 = "5.00000"), keeps it when not; the rows replace the article's when the card is
// stored, an emptied page deletes them, and a refused row undoes the whole card.
TEST_F(ContainerMasterData, TheArticleCardStoresItsContainers) {
    sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('BIRRA', 'CASSA', '2')");
    // A stored card closes, so each round needs a new one. Operation and article code are given
    // before show.
    auto open = [this] {
        auto card = std::make_unique<CDlgArticolo>(nullptr, &db(), 4);
        card->SetOperation(eOperationModify);
        card->SetCodiceArticolo("BIRRA");
        card->show();
        return card;
    };
    auto card = open();
    auto* page = qobject_cast<CDlgChVuotiArticolo*>(card->Pagina("Vuoti"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(column(page->List(), 2), QStringList({"2"}));
    m_boxes.Answer(IDNO);
    // The container is already on the page, so this asks first. After No the count stays 2 and no
    // second row is added.
    page->AggiungiVuoto("CASSA", "Cassa birra", "3");
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("Vuoto \"Cassa birra\" già presente.\n\nAggiungere le quantità "
                                "inserite?"));
    EXPECT_EQ(column(page->List(), 2), QStringList({"2"}));
    m_boxes.Answer(IDYES);
    // After Yes the counts are added and the sum is written with five decimals, 2 + 3 as
    // "5.00000". A count that was not summed keeps the text it came with, like the "1" of the next
    // container.
    page->AggiungiVuoto("CASSA", "Cassa birra", "3");
    page->AggiungiVuoto("FUSTO", "Fusto 30 l", "1");
    // A container new to the page goes in at the top, before the one loaded from the database.
    EXPECT_EQ(column(page->List(), 0), QStringList({"FUSTO", "CASSA"}));
    EXPECT_EQ(column(page->List(), 2), QStringList({"1", "5.00000"}));
    // Nothing reaches the database before the card stores.
    EXPECT_EQ(rows("SELECT NUMERO FROM ARTICOLO_CONTIENE_VUOTO WHERE ID_ARTICOLO = 'BIRRA'"),
              QStringList({"2"}));
    click(card.get(), IDOK);
    EXPECT_FALSE(card->isVisible()) << m_boxes.LastText().toStdString();
    // Sorted by container, so the result does not depend on the order of the page. The old "2" is
    // gone: the rows were replaced, not added to.
    EXPECT_EQ(
        rows("SELECT ID_VUOTO, NUMERO FROM ARTICOLO_CONTIENE_VUOTO WHERE ID_ARTICOLO = 'BIRRA' ORDER BY 1"),
        QStringList({"CASSA|5.00000", "FUSTO|1"}));

    // A row naming a container deleted meanwhile: the card stays open and nothing is stored,
    // the article's own fields neither.
    card = open();
    // The new card replaced the old one, so the page has to be fetched again; the earlier pointer
    // belonged to the destroyed card.
    page = qobject_cast<CDlgChVuotiArticolo*>(card->Pagina("Vuoti"));
    // The page accepts a code that no container has; the refusal comes only when the card is
    // stored.
    page->AggiungiVuoto("SPARITO", "Sparito", "1");
    // A change to the article itself goes into the same save. If it were stored apart from the
    // container rows, "Birra rossa" would remain after the failure.
    card->m_editDescrizione->setText("Birra rossa");
    click(card.get(), IDOK);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = 'BIRRA'"), QStringList({"Birra chiara"}));
    // Saving replaces the article's rows, so the two still there show that their removal was
    // undone as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_CONTIENE_VUOTO WHERE ID_ARTICOLO = 'BIRRA'"), 2);

    // Every row removed (each asked): the article holds no container any more.
    card->m_editDescrizione->setText("Birra chiara");
    // Three rows: the two stored ones and the one just refused. The rest move up after each
    // removal, so it is always row 0, and the reply is set each time because each removal asks.
    for (int i = 0; i < 3; ++i) {
        selectRow(page->List(), 0);
        m_boxes.Answer(IDYES);
        page->OnChvuotiartDissocia();
    }
    EXPECT_EQ(page->List().GetItemCount(), 0);
    click(card.get(), IDOK);
    EXPECT_FALSE(card->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_CONTIENE_VUOTO WHERE ID_ARTICOLO = 'BIRRA'"), 0);
}

// The selection's OK waits for a code naming a container; the "..." list fills code and
// description.
TEST_F(ContainerMasterData, TheSelectionWaitsForAnExistingCode) {
    CDlgSelezioneVuoto dlg(nullptr, &db());
    dlg.show();
    auto* ok = w<QPushButton>(&dlg, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(w<QLineEdit>(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_NUMERO)->text(), QString("1"));
    // The order matters. The valid code stands between refused ones, so OK and the description
    // must also go back when the code stops matching. "CAS" shows that the start of a code is not
    // enough, "CASSA'" that a quote counts as part of the code.
    const struct {
        const char* code;
        bool enabled;
        const char* description;
    } cases[] = {{"CAS", false, ""}, {"CASSA", true, "Cassa birra"}, {"CASSA'", false, ""}, {"", false, ""}};
    for (const auto& c : cases) {
        text(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_CODICE, c.code);
        EXPECT_EQ(ok->isEnabled(), c.enabled) << c.code;
        EXPECT_EQ(w<QLineEdit>(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_DESCRIZIONE)->text(),
                  QString(c.description));
    }
    whenShown<CDlgListaVuoto>([](CDlgListaVuoto* list) {
        // Row 1 of the list ordered by code is FUSTO.
        selectRow(list->List(), 1);
        click(list, IDOK);
    });
    click(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_LISTA);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(w<QLineEdit>(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_CODICE)->text(), QString("FUSTO"));
    // The number does not govern the button, which stays enabled; it is checked when OK is
    // clicked, and the dialog then stays open.
    w<QLineEdit>(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_NUMERO)->setText("");
    click(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire il numero di vuoti."));
    EXPECT_EQ(m_boxes.Requests().last().caption, QString("Attenzione!"));
    w<QLineEdit>(&dlg, CDlgSelezioneVuoto::IDC_SELVUOTO_NUMERO)->setText("4");
    click(&dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetNumero(), QString("4"));
    // The description came with the code chosen in the list, and the refused OK in between did not
    // clear it.
    EXPECT_EQ(dlg.GetDescrizione(), QString("Fusto 30 l"));
}

// The shell's lists 76 and 146 and the causal page's action open these windows.
TEST_F(ContainerMasterData, TheShellAndTheCausalPageReachTheLists) {
    // The lookups below find the windows only while they are registered.
    ContainerWindows::Registra();
    CDorvoShellCall call;
    call.database = &db();
    for (int operation : {76, 146}) {
        const auto* creator = CDorvoShellRegistry::GetList(operation);
        ASSERT_TRUE(creator && *creator) << operation;
        // The creator may be absent or empty, so both are checked before it is called. The window
        // it returns belongs to the caller.
        std::unique_ptr<CDorvoListWindow> list((*creator)(call));
        ASSERT_NE(list, nullptr);
        // Comparing two booleans tests both directions: list 76 has to be the causal list, and
        // list 146 must not be. The next line does the same for the container list.
        EXPECT_EQ(operation == 76, dynamic_cast<CDlgListaCausaleVuoto*>(list.get()) != nullptr);
        EXPECT_EQ(operation == 146, dynamic_cast<CDlgListaVuoto*>(list.get()) != nullptr);
    }
    EXPECT_TRUE(CApplicationAdministrator::GetInstance()->GetModule()->GetAction(
        CDorvoActionString(QStringLiteral("?module=magazzino&action=listacausalevuoto"))));
    ContainerWindows::Rimuovi();
    // After removal the entry may be missing or be an empty creator; either counts as
    // unregistered.
    EXPECT_FALSE(CDorvoShellRegistry::GetList(146) && *CDorvoShellRegistry::GetList(146));
    EXPECT_FALSE(CApplicationAdministrator::GetInstance()->GetModule()->GetAction(
        CDorvoActionString(QStringLiteral("?module=magazzino&action=listacausalevuoto"))));
}

// A movement line's taxable amount, VAT and total are worked exactly: 10.0125 x 7 at 22% is
// 70.0875 + 15.41925, rounded half up, which floating point would round down.
TEST_F(ContainerMasterData, MovementLineAmountsAreExact) {
    sql("INSERT INTO VUOTO (ID, ALIQUOTA_IVA) VALUES ('V22', '22')");
    sql("INSERT INTO VUOTO (ID, ALIQUOTA_IVA) VALUES ('V10', '10')");
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO) VALUES (1, 1, 2026)");
    // In the second case 3.3335 x 3 is 10.0005, its 10% is 1.00005, rounded up to 1.0001, and the
    // total is 11.0006. The third amount is too large and the fourth has no price: both give null
    // in all three columns, not an error or a zero.
    const struct {
        const char* container;
        const char* price;
        int quantity;
        const char* expected;
    } cases[] = {{"V22", "10.0125", 7, "70.0875|15.4193|85.5068"},
                 {"V10", "3.3335", 3, "10.0005|1.0001|11.0006"},
                 {"V10", "999999999999.9999", 1000, "<null>|<null>|<null>"},
                 {"V10", "", 2, "<null>|<null>|<null>"}};
    for (const auto& c : cases) {
        // The view is read without a filter, so only the line under test may exist.
        sql("DELETE FROM VOCI_DOCUMENTO_VUOTO");
        db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, PREZZO, QUANTITA) "
                        "VALUES (1, ?, ?, ?)",
                        {QString(c.container), QString(c.price), c.quantity});
        // The cast is done in the database, so exact decimal texts are compared and no conversion
        // to floating point can hide a difference in the last digit.
        EXPECT_EQ(rows("SELECT CAST(TOTALE_IMPONIBILE AS VARCHAR(30)), CAST(TOTALE_IVA AS VARCHAR(30)), "
                       "CAST(TOTALE AS VARCHAR(30)) FROM VOCI_DOCUMENTO_VUOTO_COMPLETE"),
                  QStringList({c.expected}))
            << c.price;
    }
}

// The line editor through the cart's seam: a locked preset shows the container at once with
// the price the unload flag chooses; an unknown code and a quantity below one are refused.
TEST_F(ContainerMasterData, TheLineEditorPricesAndChecksTheLine) {
    using O = CDlgOrdineVuoto;
    // The editor is reached through the registry as the cart does it, so it has to be registered
    // first.
    ContainerWindows::Registra();
    const auto* editor = CDocumentWindowRegistry::GetContainerLineEditor();
    ASSERT_TRUE(editor && *editor);
    for (long scarico : {1L, 0L}) {
        SCOPED_TRACE(scarico);
        // The line goes both ways: it brings code and quantity in, and after OK it carries
        // description, price and VAT rate back.
        CDocumentWindowRegistry::SVoceVuoto voce;
        voce.codice = "CASSA";
        voce.quantita = 4;
        whenShown<O>([](O* dlg) {
            EXPECT_TRUE(w<QLineEdit>(dlg, O::IDC_ORDVT_CODICE_VUOTO)->isReadOnly());
            EXPECT_FALSE(w<QPushButton>(dlg, O::IDC_ORDVT_SELEZ_COD_VUOTO)->isEnabled());
            EXPECT_EQ(w<QLineEdit>(dlg, O::IDC_ORDVT_DESCRIZIONE)->text(), QString("Cassa birra"));
            EXPECT_EQ(w<QLineEdit>(dlg, O::IDC_ORDVT_QUANTITA)->text(), QString("4"));
            click(dlg, IDOK);
        });
        // The modify operation is what locks the code field and its button in the callback above.
        // The call returns true when the dialog was confirmed.
        ASSERT_TRUE((*editor)(nullptr, &db(), eOperationModify, scarico, voce));
        EXPECT_EQ(voce.descrizione, QString("Cassa birra"));
        // With the flag at 1 the selling price 2.5 is taken, with 0 the purchase price 1.999; both
        // are rounded to two decimals.
        EXPECT_EQ(voce.prezzo.ToStoredString(), QString(scarico ? "2.50" : "2.00"));
        EXPECT_EQ(voce.aliquotaIva.ToStoredString(), QString("22.00"));
        EXPECT_EQ(voce.quantita, 4);
    }

    // Built directly in insert mode, without a preset line, so the code can be typed and checked.
    O dlg(nullptr, &db());
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    // Each case gets past the checks before it: first an empty code, then a code no container has,
    // then a known container with a quantity of 0.
    const struct {
        const char* code;
        const char* quantity;
        const char* message;
    } cases[] = {{"", "1", "Inserire il vuoto da movimentare"},
                 {"NESSUNO", "1", "Vuoto inesistente"},
                 {"FUSTO", "0", "Quantità minore di uno."}};
    for (const auto& c : cases) {
        w<QLineEdit>(&dlg, O::IDC_ORDVT_CODICE_VUOTO)->setText(c.code);
        w<QLineEdit>(&dlg, O::IDC_ORDVT_QUANTITA)->setText(c.quantity);
        click(&dlg, IDOK);
        EXPECT_TRUE(dlg.isVisible()) << c.code;
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
    }
    // The unknown code empties what the last container showed.
    w<QLineEdit>(&dlg, O::IDC_ORDVT_CODICE_VUOTO)->setText("NESSUNO");
    // setText alone is enough here, without textEdited: the description follows a code set from
    // the program as well as a typed one.
    EXPECT_EQ(w<QLineEdit>(&dlg, O::IDC_ORDVT_DESCRIZIONE)->text(), QString());
    w<QLineEdit>(&dlg, O::IDC_ORDVT_CODICE_VUOTO)->setText("FUSTO");
    EXPECT_EQ(w<QLineEdit>(&dlg, O::IDC_ORDVT_DESCRIZIONE)->text(), QString("Fusto 30 l"));
    w<QLineEdit>(&dlg, O::IDC_ORDVT_QUANTITA)->setText("2");
    click(&dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
    // The dialog was given no unload flag, and the price is FUSTO's selling price of 40, not its
    // purchase price of 35.
    EXPECT_EQ(dlg.m_prezzo.ToStoredString(), QString("40.00"));
    // The registry outlives the test, so the editor is taken out again; the lookup then gives
    // null.
    ContainerWindows::Rimuovi();
    EXPECT_EQ(CDocumentWindowRegistry::GetContainerLineEditor(), nullptr);
}
